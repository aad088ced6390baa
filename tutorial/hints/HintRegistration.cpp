/*
 * Describes the hint description types and their data fields to the reflection layer under fixed
 * string names. The work happens on the first call only, and renaming a string here breaks data
 * that uses the old one.
 */
#include "tutorial/hints/HintRegistration.h"

#include "board/model/BoardRegistration.h"
#include "engine/reflection/Reflect.h"
#include "tutorial/hints/CheckingOrdersHint.h"
#include "tutorial/hints/HintDescription.h"
#include "tutorial/hints/MergingOvenHint.h"

void RegisterHintDataAssets() {
    // A function-local static is initialized once, even with concurrent callers; its value only
    // serves to run the lambda.
    static const bool registered = [] {
        RegisterBoardDataAssets();
        // The base comes first, as the types below name it and take their id field from it.
        engine::Reflect<HintDescription>("HintDescription").Field("id", &HintDescription::id);
        engine::Reflect<TemplateHintDescription>("TemplateHintDescription")
            .Base<HintDescription>()
            .Field("templateReference", &TemplateHintDescription::templateReference);
        engine::Reflect<MergingOvenHintDescription>("MergingOvenHintDescription")
            .Base<HintDescription>()
            .Field("ovenFilter", &MergingOvenHintDescription::ovenFilter)
            .Field("tutorialDescription", &MergingOvenHintDescription::tutorialDescription);
        engine::Reflect<CheckingOrdersHintDescription>("CheckingOrdersHintDescription")
            .Base<HintDescription>()
            .Field("slotFilter", &CheckingOrdersHintDescription::slotFilter)
            .Field("tutorialDescription", &CheckingOrdersHintDescription::tutorialDescription);
        return true;
    }();
    (void)registered;
}
