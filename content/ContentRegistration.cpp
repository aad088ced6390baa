/*
 * Runs the registration calls of the game's libraries and of the engine in one go, so that class
 * and template names written as text in data can be matched to code. It keeps no state here: each
 * call adds to registries held elsewhere. Callers run it before they read records or check
 * content, as the content check command does.
 */
#include "content/ContentRegistration.h"

#include "board/model/BoardRegistration.h"
#include "content/board/BoardTemplates.h"
#include "content/tutorial/TutorialContent.h"
#include "engine/anim/AnimationRecords.h"
#include "engine/ui/UiReflection.h"
#include "foundation/assets/FoundationDataAssets.h"
#include "meta/achievements/AchievementRegistration.h"
#include "meta/daily/DailyRewardsTemplates.h"
#include "meta/events/TimedEventRegistration.h"
#include "meta/level/PlayerLevelRegistration.h"
#include "meta/level/PlayerLevelTemplates.h"
#include "meta/orders/OrderRegistration.h"
#include "meta/orderviews/OrderTemplates.h"
#include "meta/rendering/AreaRenderer.h"
#include "meta/rewardlets/RewardletTemplates.h"
#include "meta/templates/MetaViewTemplates.h"
#include "services/ads/AdRegistration.h"
#include "shell/build/AppConfigurationDescription.h"
#include "state/appointments/AppointmentTypes.h"
#include "state/context/RulesDataAssets.h"
#include "state/items/ItemDataAssets.h"
#include "state/items/ItemRecordTypes.h"
#include "state/meta_api/AreaDataAssets.h"
#include "state/meta_api/AreaRecords.h"
#include "state/results/ServerResultNode.h"
#include "state/services/ServiceDataAssets.h"
#include "state/user/UserRecordTypes.h"
#include "state/webrequests/WebRequestTypes.h"
#include "tutorial/commands/StepCommandRegistration.h"
#include "tutorial/dialogue/DialogueOverlayTemplate.h"
#include "tutorial/dialogue/DialogueRegistration.h"
#include "tutorial/hints/HintRegistration.h"
#include "tutorial/manager/TutorialRegistration.h"
#include "tutorial/overlays/OverlayRegistration.h"
#include "tutorial/overlays/TutorialOverlayTemplates.h"
#include "ui/audio/AudioSourceDescription.h"
#include "ui/templates/BuiltInViewTemplates.h"
#include "ui/webrequests/WebRequestTemplates.h"

// Nothing is skipped on a second call, so every registration listed here has to tolerate being
// repeated. The content update tests rely on this, as their fixture calls it anew for each test.
void RegisterGameClasses() {
    // Save and answer records.
    RegisterItemRecordTypes();
    RegisterUserRecordTypes();
    RegisterAppointmentNodeTypes();
    RegisterAreaRecordTypes();
    // Answers wrap save records: a UserResultNode carries the whole profile in its userNode, so
    // reading one takes these classes as well as those of the user, item and area records.
    RegisterResultRecordTypes();
    RegisterWebRequestClasses();
    RegisterBoardRecordTypes();
    // Balance data and the other content classes.
    Halvorn::AssetManagement::RegisterFoundationDataAssets();
    // Balance files name their classes as text, as DescriptionLinker.json does with
    // "ItemDescription". The content check reports a name without a class as an unknown
    // description class.
    RegisterItemDataAssets();
    RegisterRulesDataAssets();
    RegisterServiceDataAssets();
    RegisterAudioSourceDescription();
    // The code templates of the built-in views, by their template names.
    BuiltInViewTemplates::Register();
    MetaViewTemplates::Register();
    WebRequestTemplates::Register();
    BoardTemplates::Register();
    // From here down to the component group, data assets, record types and templates are mixed, so
    // the heading above covers only some of these calls.
    RegisterAppConfigurationDescription();
    RegisterBoardDataAssets();
    RegisterAreaDataAssets();
    RegisterPlayerLevelTypes();
    RegisterTimedEventTypes();
    RegisterAchievementTypes();
    RegisterAdRecordTypes();
    RegisterAdDataAssets();
    PlayerLevelTemplates::Register();
    DailyRewardsTemplates::Register();
    RegisterOrderTypes();
    OrderTemplates::Register();
    RewardletTemplates::Register();
    RegisterTutorialTypes();
    RegisterDialogueDataAssets();
    DialogueOverlayTemplate::Register();
    RegisterHintDataAssets();
    // Components that template files may name.
    engine::RegisterUiComponents();
    engine::RegisterAnimationTypes();
    // The game's own components stand beside the engine's here because a template file names both
    // in the same way.
    RegisterAreaRenderingComponents();
    // The records tutorial scripts are made of.
    RegisterStepCommandTypes();
    RegisterTutorialOverlayComponents();
    RegisterTutorialContent();
    TutorialOverlayTemplates::Register();
}
