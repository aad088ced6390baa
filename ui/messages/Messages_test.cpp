/*
 * Runs confirmation and message views through a real view manager, with a fake localization in the
 * locator. The confirmation tests call the button entry points directly and then look at events,
 * texts and whether the view survives. The message test scripts a behaviour that refuses to close,
 * to separate asking for a close from the view really going.
 */
#include <gtest/gtest.h>

#include "ui/messages/ConfirmationView.h"
#include "ui/messages/GenericMessageManager.h"
#include "ui/messages/GenericMessageView.h"
#include "ui/templates/BuiltInViewTemplates.h"
#include "ui/views/testing/FakeLocalization.h"
#include "ui/views/testing/ViewFixture.h"

namespace {

using ui_testing::ScriptedBehaviour;

class MessagesTest : public ui_testing::ViewFixture {
  protected:
    MessagesTest() {
        // The templates have to be registered before a test shows a view, since Show refers to
        // them by key.
        BuiltInViewTemplates::Register();
        locator.Register(&localization);
    }
    ConfirmationView* ShowConfirmation() {
        return viewManager.Show<ConfirmationView>(
            ViewManager::TemplateReference(BuiltInViewTemplates::kQuitConfirmationOverlay));
    }
    ui_testing::FakeLocalization localization;
};

TEST_F(MessagesTest, AnAnswerIsReportedAndClosesTheViewUnlessTold) {
    struct {
        const char* what;
        bool confirm;
        bool closeAfter;
    } cases[] = {{"confirm", true, true},
                 {"confirm, kept open", true, false},
                 {"cancel", false, true},
                 {"cancel, kept open", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ConfirmationView* view = ShowConfirmation();
        view->closeOnConfirm = view->closeOnCancel = c.closeAfter;
        int confirms = 0, cancels = 0;
        view->Confirm.Add([&confirms] { ++confirms; });
        view->Cancel.Add([&cancels] { ++cancels; });
        // The reference turns empty once the view is destroyed, so it can be tested where the raw
        // pointer could not.
        engine::Ref<View> ref = view;
        if (c.confirm)
            view->OnConfirm();
        else
            view->OnCancel();
        Frame();
        EXPECT_EQ(confirms, c.confirm ? 1 : 0);
        EXPECT_EQ(cancels, c.confirm ? 0 : 1);
        EXPECT_EQ(static_cast<bool>(ref), !c.closeAfter);
        // A view kept open is removed here, so it does not stay on for the next case.
        if (ref)
            ref->ForceClose();
        Frame();
    }
}

TEST_F(MessagesTest, TheQuitConfirmationShowsItsTextsInTheLanguage) {
    // Set before the view is shown, so that its labels find the texts.
    localization.texts = {{"UI_QuitTitle", "Leave Mirewick?"}, {"UI_Yes", "Yes"}};
    ConfirmationView* view = ShowConfirmation();
    Frame();
    EXPECT_EQ(view->gameObject()->Find("Panel/Title")->GetComponent<engine::TextGraphic>()->text(),
              "Leave Mirewick?");
    EXPECT_EQ(
        view->gameObject()->Find("Panel/Buttons/Yes/Label")->GetComponent<engine::TextGraphic>()->text(),
        "Yes");
}

TEST_F(MessagesTest, AHeldBackCloseRunsTheCallbackOnceWhenTheViewGoes) {
    GenericMessageManager messages(
        viewManager, Halvorn::AssetManagement::AssetReference(BuiltInViewTemplates::kGenericMessageOverlay));
    int done = 0;
    messages.ShowMessage("Msg", [&done] { ++done; });
    GenericMessageView* view = messages.activeView();
    auto* behaviour = view->gameObject()->AddComponent<ScriptedBehaviour>();
    behaviour->closeAnswer = false;
    // Steps at 60 frames a second for the length of the message and five frames more; a length of
    // 2 seconds would give 125 steps. The margin lets the waiting routine notice that the
    // animation has stopped.
    runtime->StepFrames(static_cast<int>(BuiltInViewTemplates::kMessageSeconds * 60) + 5, 1.0 / 60);
    EXPECT_EQ(behaviour->closeAsks, 1) << "the animation ended and the view asked to close";
    EXPECT_EQ(done, 0) << "not while the close is held";
    view->Close();
    EXPECT_EQ(done, 0);
    behaviour->closeAnswer = true;
    // With the close allowed the callback runs inside Close, before another frame has passed. The
    // second check after the frame shows that the destruction does not run it again.
    view->Close();
    EXPECT_EQ(done, 1);
    Frame();
    EXPECT_EQ(messages.activeView(), nullptr);
    EXPECT_EQ(done, 1);

    // The next message makes a new view.
    messages.ShowMessage("Again");
    EXPECT_NE(messages.activeView(), nullptr);
    EXPECT_TRUE(messages.activeView()->gameObject()->activeSelf());
}

}  // namespace
