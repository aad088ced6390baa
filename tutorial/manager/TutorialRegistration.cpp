/*
 * Makes the tutorial record and description types known to reflection, by name and with their
 * fields. One function first registers the item, reward, requirement and script types that
 * tutorials build on, then the tutorial types themselves from base to derived. Repeated calls do
 * nothing more.
 */
#include "tutorial/manager/TutorialRegistration.h"

#include "engine/reflection/Reflect.h"
#include "state/items/ItemDataAssets.h"
#include "state/items/ItemRecordTypes.h"
#include "state/meta_api/RewardRegistration.h"
#include "state/requirements/RequirementDataAssets.h"
#include "tutorial/manager/CommandTutorialDescription.h"
#include "tutorial/manager/NarrativeTutorialDescription.h"
#include "tutorial/manager/TemplateTutorialDescription.h"
#include "tutorial/manager/TutorialStateItem.h"
#include "tutorial/script/TutorialScriptRegistration.h"

void RegisterTutorialTypes() {
    // The initializer of a function-local static runs once, even when several threads call at the
    // same time. If it throws, the static stays uninitialized and the next call runs the whole
    // list again.
    static const bool registered = [] {
        RegisterItemRecordTypes();
        RegisterItemDataAssets();
        RegisterRewardDataAssets();
        RegisterRequirementDataAssets();
        RegisterTutorialScriptTypes();
        engine::Reflect<TutorialStateItemNode>("TutorialStateItemNode, GameLogic")
            .Base<ItemNode>()
            .Field("completedIds", &TutorialStateItemNode::completedIds);
        engine::Reflect<TutorialStateItemDescription>("TutorialStateItemDescription").Base<ItemDescription>();
        // The shared fields are registered here only; derived types name their base and add just
        // their own. NarrativeTutorialDescription, for example, reaches id through
        // TemplateTutorialDescription.
        engine::Reflect<TutorialDescription>("TutorialDescription")
            .Field("id", &TutorialDescription::id)
            .Field("preventBatching", &TutorialDescription::preventBatching)
            .Field("manuallyTriggered", &TutorialDescription::manuallyTriggered)
            .Field("requirements", &TutorialDescription::requirements)
            .Field("rewards", &TutorialDescription::rewards)
            .Field("nextTutorial", &TutorialDescription::nextTutorial)
            .Field("notifyAttribution", &TutorialDescription::notifyAttribution)
            .Field("repeatable", &TutorialDescription::repeatable);
        engine::Reflect<TemplateTutorialDescription>("TemplateTutorialDescription")
            .Base<TutorialDescription>()
            .Field("templateReference", &TemplateTutorialDescription::templateReference);
        engine::Reflect<NarrativeTutorialDescription>("NarrativeTutorialDescription")
            .Base<TemplateTutorialDescription>()
            .Field("dialogueSequence", &NarrativeTutorialDescription::dialogueSequence);
        engine::Reflect<CommandTutorialDescription>("CommandTutorialDescription").Base<TutorialDescription>();
        return true;
    }();
    (void)registered;
}
