#pragma once

#include "engine/core/EnumNames.h"

// The tutorial steps reported to analytics. The member name is the step name on the wire, and
// script templates and dialogue sequences store members by value, so the order is fixed.
OSTREL_NAMED_ENUM(TutorialAnalyticsStepName, int, Undefined, onboarding_meta_01_001, onboarding_meta_01_002,
                  onboarding_meta_01_003, onboarding_meta_01_004, onboarding_core_01_001,
                  onboarding_core_01_002, onboarding_core_01_003, onboarding_core_01_004,
                  onboarding_core_01_005, onboarding_core_01_006, onboarding_core_01_007,
                  onboarding_core_01_008, onboarding_core_01_009, onboarding_core_01_010, core_02_001,
                  core_02_002, core_03, meta_02_001, meta_02_002, meta_02_003, meta_02_004, meta_02_005,
                  meta_02_006, meta_02_007, meta_02_008, core_04_001, core_04_002, core_04_003, core_04_004)

static_assert(engine::EnumMemberCount<TutorialAnalyticsStepName>() == 30,
              "TutorialAnalyticsStepName has 30 members");
