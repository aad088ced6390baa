/*
 * Drives the fixture's view manager and checks which views are active, which hold the screen and
 * overlay slots, and in what order events are raised. A test registers a template, shows it, and
 * steers what follows through the scripted behaviour's answers to a hide or close request. Hides
 * and shows take effect inside the calls, while destruction is checked only after a Frame call, so
 * tests that expect a view to be gone step a frame first.
 */
#include <gtest/gtest.h>

#include "foundation/util/Exceptions.h"
#include "ui/views/testing/ViewFixture.h"

namespace {

using ui_testing::JournalView;
using ui_testing::ScriptedBehaviour;
using ui_testing::ViewFixture;

class ViewManagerTest : public ViewFixture {};

// The overlay slot: empty, showing, switching; every row starts with overlay A current.
TEST_F(ViewManagerTest, OverlayTable) {
    // Each row gives the options for A and B and the state expected as soon as B has been shown.
    // Neither sets a type, so the checks on the overlay slot rely on the default type in
    // ViewOptions being an overlay.
    struct Row {
        const char* what;
        ViewOptions a;
        ViewOptions b;
        bool aAnswersNo;  // A's hiding behaviour holds the hide back
        bool aActiveAfterShowB;
        bool bActiveAfterShowB;
        bool bCurrentAfterShowB;
    } rows[] = {
        {"a hiding behaviour that says yes lets B in at once",
         {.scriptedBehaviour = true},
         {},
         false,
         false,
         true,
         true},
        {"a hiding behaviour that says no keeps B waiting",
         {.scriptedBehaviour = true},
         {},
         true,
         true,
         false,
         false},
        {"forceHidePrevious pushes A out without asking",
         {.scriptedBehaviour = true},
         {.forceHidePrevious = true},
         true,
         false,
         true,
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        View* a = Show(RegisterView("A", row.a));
        // The answer must be in place before B is shown, because showing B is what asks A to hide.
        a->GetComponent<ScriptedBehaviour>()->hideAnswer = !row.aAnswersNo;
        bool shownRaised = false;
        const std::string addressB = RegisterView("B", row.b);
        // The handler holds this pass's flag by reference, so it is removed again before the flag
        // goes out of scope. The |= keeps a true once seen, whatever other view raises the event
        // later. The label is read without a null check, so every view shown while it listens must
        // be a JournalView.
        auto id = viewManager.ViewShown.Add(
            [&](View* v) { shownRaised |= v->GetComponent<JournalView>()->label == "B"; });
        View* b = Show(addressB);
        viewManager.ViewShown.Remove(id);
        EXPECT_TRUE(shownRaised) << "ViewShown is raised when Show returns, also for a waiting view";
        EXPECT_EQ(Active(a), row.aActiveAfterShowB);
        EXPECT_EQ(Active(b), row.bActiveAfterShowB);
        EXPECT_EQ(viewManager.currentOverlay() == b, row.bCurrentAfterShowB);
        // Only the second row gets here: A says no and B does not force, so B sits in the next
        // slot and A has been asked once. After the answer turns to yes, a second Hide lets A go,
        // and B becomes active and current within that same call, with no frame stepped.
        if (row.aAnswersNo && !row.b.forceHidePrevious) {
            EXPECT_EQ(viewManager.nextOverlay(), b);
            EXPECT_EQ(a->GetComponent<ScriptedBehaviour>()->hideAsks, 1);
            a->GetComponent<ScriptedBehaviour>()->hideAnswer = true;
            a->Hide();
            EXPECT_TRUE(Active(b)) << "shown once A is deactivated";
            EXPECT_EQ(viewManager.currentOverlay(), b);
        } else {
            // Forcing skips the question, so the third row counts 0 asks, while the first row
            // counts the one that A agreed to.
            EXPECT_EQ(a->GetComponent<ScriptedBehaviour>()->hideAsks, row.b.forceHidePrevious ? 0 : 1);
        }
        // The next row registers A and B again and counts on an empty overlay slot, so both views
        // must be gone before it starts. The frame lets the destruction finish.
        a->ForceClose();
        b->ForceClose();
        Frame();
        EXPECT_EQ(viewManager.currentOverlay(), nullptr);
        EXPECT_TRUE(viewManager.allViews().empty());
    }
}

// Only one view can wait, so C takes B's place in the next slot while A is still up. A's ask count
// stays at 1 because the hide begun for B is still pending. When A goes, C appears; B is neither
// shown nor destroyed, which is why three views remain listed.
TEST_F(ViewManagerTest, BThenCWhileAIsHidingShowsOnlyC) {
    View* a = Show(RegisterView("A", {.scriptedBehaviour = true}));
    a->GetComponent<ScriptedBehaviour>()->hideAnswer = false;
    View* b = Show(RegisterView("B", {}));
    View* c = Show(RegisterView("C", {}));
    EXPECT_EQ(a->GetComponent<ScriptedBehaviour>()->hideAsks, 1) << "A already hiding is not asked again";
    a->GetComponent<ScriptedBehaviour>()->hideAnswer = true;
    a->Hide();
    EXPECT_TRUE(Active(c));
    EXPECT_FALSE(Active(b));
    EXPECT_EQ(viewManager.currentOverlay(), c);
    EXPECT_EQ(viewManager.allViews().size(), 3u) << "B stays, inactive";
}

TEST_F(ViewManagerTest, ShowingTheCurrentOverlayAgainRaisesShownAndMakesItTop) {
    View* a = Show(RegisterView("A", {}));
    View* other = Show(RegisterView("F", {.type = ViewType::Fixed}));
    EXPECT_EQ(Halvorn::UI::MenuBase::TopMenu(), other);
    // Dropping the entries of the first two shows lets the exact comparison below prove that
    // showing A again logs A.Shown and nothing else, such as an A.Hidden from a needless hide.
    journal.clear();
    viewManager.Show(*a);
    EXPECT_EQ(journal, (std::vector<std::string>{"A.Shown"}));
    EXPECT_EQ(Halvorn::UI::MenuBase::TopMenu(), a);
    EXPECT_TRUE(Active(other)) << "fixed views are not bookkept";
}

// Covers both ways back. B was opened over A, which was hidden and not destroyed, so A can return.
// A itself had no overlay below it, so going back from it leaves the overlay slot empty and the
// screen as it was.
TEST_F(ViewManagerTest, BackFromAnOverlayShowsTheOverlayBelowOrOnlyRemovesIt) {
    View* screen = Show(RegisterView("S", {.type = ViewType::Screen}));
    View* a = Show(RegisterView("A", {}));
    View* b = Show(RegisterView("B", {}));
    ASSERT_TRUE(Active(b));
    // Taken before Back, because the handle reads as empty once the view is destroyed, while the
    // plain pointer would dangle.
    engine::Ref<View> refB = b;
    b->Back();
    Frame();
    EXPECT_FALSE(refB);
    EXPECT_TRUE(Active(a));
    EXPECT_EQ(viewManager.currentOverlay(), a);

    engine::Ref<View> refA = a;
    a->Back();
    Frame();
    EXPECT_FALSE(refA) << "over a screen, back only removes the overlay";
    EXPECT_EQ(viewManager.currentOverlay(), nullptr);
    EXPECT_TRUE(Active(screen));
}

// With closeOnBack false, going back does not destroy the view, so the pointer is still valid
// after the frame and the same instance can be shown again.
TEST_F(ViewManagerTest, CloseOnBackFalseHidesTheOverlayAndKeepsIt) {
    View* a = Show(RegisterView("A", {.closeOnBack = false}));
    a->Back();
    Frame();
    EXPECT_FALSE(Active(a));
    const std::vector<View*> views = viewManager.allViews();
    EXPECT_EQ(views, (std::vector<View*>{a}));
    viewManager.Show(*a);
    EXPECT_TRUE(Active(a));
}

// A screen does not wait as an overlay does. S2 is active and current although S1 refuses to
// close, so two screens are up together for as long as S1 holds its close back.
TEST_F(ViewManagerTest, AScreenWhoseCloseIsHeldStaysWhileTheNewScreenIsCurrent) {
    View* first = Show(RegisterView("S1", {.type = ViewType::Screen, .scriptedBehaviour = true}));
    first->GetComponent<ScriptedBehaviour>()->closeAnswer = false;
    View* second = Show(RegisterView("S2", {.type = ViewType::Screen}));
    Frame();
    EXPECT_TRUE(Active(first));
    EXPECT_TRUE(first->IsClosing());
    EXPECT_TRUE(Active(second));
    EXPECT_EQ(viewManager.currentScreen(), second);
}

TEST_F(ViewManagerTest, FindAndTopCurrentView) {
    View* a = Show(RegisterView("A", {}));
    View* b = viewManager.CreateView<View>(ViewManager::TemplateReference(RegisterView("B", {})));
    EXPECT_FALSE(Active(b)) << "created views wait inactive";
    EXPECT_FALSE(b->showPreviousMenuOnHide);
    EXPECT_FALSE(b->showPreviousMenuOnClose);
    EXPECT_EQ(viewManager.FindView<JournalView>(false), a) << "creation order";
    // B is newer but inactive, so the walk from the newest view passes over it and stops at A.
    EXPECT_EQ(viewManager.GetTopCurrentView(), a);
    EXPECT_TRUE(viewManager.IsViewActive<JournalView>());
    // The address is B's, yet A is found: both templates build a view of the same class, and A was
    // created first. For the same reason FindOrCreateView returns A below and creates nothing.
    EXPECT_EQ(viewManager.FindView(ViewManager::TemplateReference("Test/B"), false), a)
        << "by the class of the template's view";
    EXPECT_EQ(viewManager.FindOrCreateView<JournalView>(ViewManager::TemplateReference("Test/B"), false), a);

    a->ForceHide();
    EXPECT_EQ(viewManager.FindView<JournalView>(true), nullptr);
    EXPECT_EQ(viewManager.GetTopCurrentView(), nullptr) << "everything hidden";
    EXPECT_THROW(viewManager.Show<View>(ViewManager::TemplateReference("Test/Nothing")), std::exception);
}

// Pins the order in which a view is prepared: services, set-up, ViewCreated, and last ViewShown. A
// set-up handler can therefore use the service locator, and a ViewCreated listener can still
// change the view before it becomes active.
TEST_F(ViewManagerTest, CreationRunsSetupBeforeViewCreatedAndTheViewIsStillInactive) {
    std::vector<std::string> steps;
    viewManager.ViewCreated.Add(
        [&](View* v) { steps.push_back(Active(v) ? "created active" : "created inactive"); });
    viewManager.ViewShown.Add([&](View*) { steps.push_back("shown"); });
    viewManager.Show<JournalView>(ViewManager::TemplateReference(RegisterView("A", {})), [&](JournalView* v) {
        steps.push_back(v->serviceLocator() == &locator ? "setup, injected" : "setup, not injected");
    });
    EXPECT_EQ(steps, (std::vector<std::string>{"setup, injected", "created inactive", "shown"}));
}

}  // namespace
