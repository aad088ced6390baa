/*
 * Describes the overlay, prompt and swipe components to reflection under the names that script
 * templates use. One guarded function does the work in order: the board's data types, the tween
 * enums, the two shared bases, and then the components that build on them. A new component that
 * templates should name needs an entry here, after its base.
 */
#include "tutorial/overlays/OverlayRegistration.h"

#include "board/model/BoardRegistration.h"
#include "engine/reflection/Reflect.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "tutorial/overlays/BoardCellOverlayRectTransform.h"
#include "tutorial/overlays/BoardCellSwipeTween.h"
#include "tutorial/overlays/HighlightAreaPointerHandler.h"
#include "tutorial/overlays/TutorialButtonPrompt.h"
#include "tutorial/overlays/TutorialSpotlight.h"
#include "tutorial/overlays/ViewTutorialButtonPrompt.h"

namespace {

// The swipe base has a loopType and an ease field, so the values of both enums get their text
// names here, ahead of the components.
void RegisterTweenEnums() {
    using engine::Ease;
    engine::ReflectEnum<engine::LoopType>("LoopType, Engine")
        .Value("Restart", engine::LoopType::Restart)
        .Value("Yoyo", engine::LoopType::Yoyo)
        .Value("Incremental", engine::LoopType::Incremental);
    // The text on the left is what data refers to, so renaming a C++ enumerator must leave its
    // string alone. An ease added to the enum has no name in data until it gets a line here.
    engine::ReflectEnum<Ease>("Ease, Engine")
        .Value("Unset", Ease::Unset)
        .Value("Linear", Ease::Linear)
        .Value("InSine", Ease::InSine)
        .Value("OutSine", Ease::OutSine)
        .Value("InOutSine", Ease::InOutSine)
        .Value("InQuad", Ease::InQuad)
        .Value("OutQuad", Ease::OutQuad)
        .Value("InOutQuad", Ease::InOutQuad)
        .Value("InCubic", Ease::InCubic)
        .Value("OutCubic", Ease::OutCubic)
        .Value("InOutCubic", Ease::InOutCubic)
        .Value("InBack", Ease::InBack)
        .Value("OutBack", Ease::OutBack)
        .Value("InOutBack", Ease::InOutBack);
}

}  // namespace

void RegisterTutorialOverlayComponents() {
    // A function-local static is initialised once, even with several threads calling, so the
    // second and later calls skip the whole lambda.
    static const bool registered = [] {
        // The swipe component has grid positions and slot filters among its fields, so the board's
        // types are registered before it.
        RegisterBoardDataAssets();
        RegisterTweenEnums();
        // The bases come first because the components below name them through Base and list just
        // the fields they add. A spotlight, for example, gets padding and offset from here and
        // adds its targetUITag.
        engine::Reflect<OverlayRectTransform>("OverlayRectTransform, GameLogic")
            .Base<engine::Component>()
            .Field("padding", &OverlayRectTransform::padding)
            .Field("offset", &OverlayRectTransform::offset);
        // These fields are shared by swipes of every kind, so a board swipe takes its duration and
        // looping from this entry.
        engine::Reflect<SwipeTween>("SwipeTween, GameLogic")
            .Base<engine::Component>()
            .Field("targetTransform", &SwipeTween::targetTransform)
            .Field("playOnEnable", &SwipeTween::playOnEnable)
            .Field("duration", &SwipeTween::duration)
            .Field("isLooping", &SwipeTween::isLooping)
            .Field("loopType", &SwipeTween::loopType)
            .Field("loops", &SwipeTween::loops)
            .Field("ease", &SwipeTween::ease);

        engine::Reflect<TutorialSpotlight>("TutorialSpotlight, GameLogic")
            .Base<OverlayRectTransform>()
            .Field("targetUITag", &TutorialSpotlight::targetUITag);
        engine::Reflect<TutorialButtonPrompt>("TutorialButtonPrompt, GameLogic")
            .Base<OverlayRectTransform>()
            .Field("targetUITag", &TutorialButtonPrompt::targetUITag)
            .Field("finishStep", &TutorialButtonPrompt::finishStep);
        // Derives straight from Component, not from the overlay base, so it has no padding or
        // offset of its own in data.
        engine::Reflect<HighlightAreaPointerHandler>("HighlightAreaPointerHandler, GameLogic")
            .Base<engine::Component>()
            .Field("background", &HighlightAreaPointerHandler::background);
        engine::Reflect<ItemInfoViewTutorialButtonPrompt>("ItemInfoViewTutorialButtonPrompt, GameLogic")
            .Base<OverlayRectTransform>()
            .Field("targetTagName", &ItemInfoViewTutorialButtonPrompt::targetTagName)
            .Field("clickedEvent", &ItemInfoViewTutorialButtonPrompt::clickedEvent);
        // The service locator is left out on purpose of data: AssignServices sets it at run time.
        engine::Reflect<BoardCellOverlayRectTransform>("BoardCellOverlayRectTransform, GameLogic")
            .Base<OverlayRectTransform>()
            .Field("mergeableItemDescription", &BoardCellOverlayRectTransform::mergeableItemDescription);
        // Just the settings are listed. The board pointer, the found cells and the locator are
        // run-time state, filled while the hint is in use, and have no place in a template.
        engine::Reflect<BoardCellSwipeTween>("BoardCellSwipeTween, GameLogic")
            .Base<SwipeTween>()
            .Field("isStartCellFixed", &BoardCellSwipeTween::isStartCellFixed)
            .Field("startCellPosition", &BoardCellSwipeTween::startCellPosition)
            .Field("startSlotFilter", &BoardCellSwipeTween::startSlotFilter)
            .Field("isEndCellFixed", &BoardCellSwipeTween::isEndCellFixed)
            .Field("endCellPosition", &BoardCellSwipeTween::endCellPosition)
            .Field("endSlotFilter", &BoardCellSwipeTween::endSlotFilter)
            .Field("ignoreCells", &BoardCellSwipeTween::ignoreCells)
            .Field("startOffset", &BoardCellSwipeTween::startOffset)
            .Field("endOffset", &BoardCellSwipeTween::endOffset)
            .Field("zDepth", &BoardCellSwipeTween::zDepth);
        // The value carries no meaning. It gives the static something to hold, so that its
        // initialiser runs.
        return true;
    }();
    (void)registered;
}
