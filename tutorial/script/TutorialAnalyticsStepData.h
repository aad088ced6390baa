#pragma once

#include "tutorial/dialogue/DialogueStepData.h"
#include "tutorial/script/TutorialAnalyticsStepName.h"

// Tutorial analytics riding on a dialogue step: the step event sent when the dialogue step
// starts and the one sent when it finishes, while a tutorial step waits for the dialogue.
// Undefined sends none.
class TutorialAnalyticsStepData : public DialogueStepData {
  public:
    TutorialAnalyticsStepName analyticsStartEventName = TutorialAnalyticsStepName::Undefined;
    TutorialAnalyticsStepName analyticsEndEventName = TutorialAnalyticsStepName::Undefined;
};
