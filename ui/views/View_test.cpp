/*
 * Follows single views through hiding and closing: a request is put to the behaviours on the view,
 * and one that says no holds it back. The fixture's journal logs events as entries such as
 * "A.Hidden", and counting them shows whether an event was raised once or not at all. Later tests
 * use leave animations on a stepped clock in place of scripted answers, and the last one checks
 * how canvas syncers stack views.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/CanvasGroup.h"
#include "ui/views/MenuCanvasSyncer.h"
#include "ui/views/ViewCanvasSyncer.h"
#include "ui/views/testing/ViewFixture.h"

namespace {

using ui_testing::ScriptedBehaviour;
using ui_testing::ViewFixture;

class ViewTest : public ViewFixture {
  protected:
    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
    }
};

TEST_F(ViewTest, AHideHeldBackLeavesTheViewUpNotInteractableAndHiding) {
    const std::string address = RegisterView("A", {.scriptedBehaviour = true});
    View* a = Show(address);
    auto* behaviour = a->GetComponent<ScriptedBehaviour>();
    // A second behaviour on a child that says yes is asked all the same.
    auto* child = engine::GameObject::Create("Child", a->gameObject())->AddComponent<ScriptedBehaviour>();
    behaviour->hideAnswer = false;

    // One no is enough to hold the hide. The child's count of 1 shows that its yes is still asked
    // for but does not outweigh the refusal.
    a->Hide();
    EXPECT_TRUE(Active(a));
    EXPECT_FALSE(a->interactable());
    EXPECT_TRUE(a->isHiding());
    EXPECT_EQ(child->hideAsks, 1);
    EXPECT_EQ(Count("A.Hidden"), 0);

    behaviour->hideAnswer = true;
    // A new Hide asks again and, now that both behaviours agree, completes inside the call: the
    // view is inactive and A.Hidden is logged without a frame being stepped.
    a->Hide();
    EXPECT_FALSE(Active(a));
    EXPECT_FALSE(a->isHiding());
    EXPECT_EQ(Count("A.Hidden"), 1);

    a->Show();
    EXPECT_TRUE(a->interactable()) << "enabling makes it interactable again";
}

TEST_F(ViewTest, ClosedIsRaisedOnceAtTheCloseThatIsLetThroughAndNeverOnForceClose) {
    const std::string address = RegisterView("A", {.scriptedBehaviour = true});
    View* a = Show(address);
    auto* behaviour = a->GetComponent<ScriptedBehaviour>();
    behaviour->closeAnswer = false;
    a->Close();
    EXPECT_TRUE(a->IsClosing());
    // Closed belongs to the close that goes through, not to the request, so a held close leaves
    // the count at 0 although IsClosing is already true.
    EXPECT_EQ(Count("A.Closed"), 0);
    Frame();
    ASSERT_TRUE(Active(a)) << "held back";

    behaviour->closeAnswer = true;
    engine::Ref<View> ref = a;
    a->Close();
    a->Close();  // before the end of the frame: already on its way
    EXPECT_EQ(Count("A.Closed"), 1);
    Frame();
    EXPECT_FALSE(ref);

    View* b = Show(RegisterView("B", {}));
    engine::Ref<View> refB = b;
    b->ForceClose();
    Frame();
    EXPECT_FALSE(refB);
    EXPECT_EQ(Count("B.Closed"), 0);
    EXPECT_EQ(Count("B.Hidden"), 1) << "a destroyed view is disabled first";
}

TEST_F(ViewTest, HideOnAwakeFindsItsCanvasGroupFirst) {
    const std::string address = RegisterView("A", {});
    // A second prefab wraps the first so that hideOnAwake can be set on the built root before the
    // view manager receives it.
    engine::PrefabRegistry::Register("Test/HiddenA", [] {
        std::unique_ptr<engine::GameObject> root = engine::PrefabRegistry::Build("Test/A");
        root->GetComponent<View>()->hideOnAwake = true;
        return root;
    });
    View* a = viewManager.Show<View>(ViewManager::TemplateReference("Test/HiddenA"));
    EXPECT_FALSE(Active(a));
    EXPECT_NE(a->GetComponent<engine::CanvasGroup>(), nullptr);
    // This name was registered by hand in a registry shared by the whole process, so the test has
    // to remove it itself.
    engine::PrefabRegistry::Unregister("Test/HiddenA");
}

TEST_F(ViewTest, ALeaveAnimationHoldsTheHideUntilItHasPlayed) {
    View* a = Show(RegisterView("A", {.leaveSeconds = 0.3f}));
    Frame();
    a->Hide();
    EXPECT_TRUE(Active(a));
    // These 15 frames fall short of the 0.3 s leave. The 8 that follow make 23 frames, about 0.38
    // s, which is past its end.
    runtime->StepFrames(15, 1.0 / 60);  // 0.25 s
    EXPECT_TRUE(Active(a));
    runtime->StepFrames(8, 1.0 / 60);
    EXPECT_FALSE(Active(a));
    EXPECT_FALSE(a->isHiding());

    // Shown again, the leave plays again on the next hide.
    a->Show();
    Frame();
    a->Hide();
    EXPECT_TRUE(Active(a));
    runtime->StepFrames(30, 1.0 / 60);
    EXPECT_FALSE(Active(a));
}

TEST_F(ViewTest, ALeaveStateThatNeverEndsLetsTheViewGoAfterFiveSeconds) {
    View* a = Show(RegisterView("A", {.leaveSeconds = 0.3f}));
    auto* leave = a->GetComponent<AnimatorViewClosingBehaviour>();
    // The trigger leads nowhere and the looping idle state is taken for the leave: it never ends.
    auto stuck = std::make_shared<engine::AnimatorController>(*ui_testing::LeaveController(0.3f));
    stuck->layers[0].states[0].transitions.clear();
    a->GetComponent<engine::Animator>()->SetController(stuck);
    leave->closingStateName = "Idle";
    Frame();
    engine::Ref<View> ref = a;
    a->Close();
    // Four seconds are still under the five-second limit, so the view must exist; two more bring
    // the total to six, and the close has to have gone through.
    runtime->StepFrames(60 * 4, 1.0 / 60);
    EXPECT_TRUE(ref);
    runtime->StepFrames(60 * 2, 1.0 / 60);
    EXPECT_FALSE(ref) << "never stuck non-interactable";
}

}  // namespace

namespace {

TEST_F(ViewTest, CanvasSyncersPutAViewAboveAnother) {
    View* below = Show(RegisterView("Below", {.type = ViewType::Fixed}));
    below->canvas()->SetSortingOrder(30);
    below->canvas()->planeDistance = 50;
    View* above = Show(RegisterView("Above", {.type = ViewType::Fixed}));
    engine::GameObject* inner =
        engine::GameObject::Create<engine::RectTransform>("Inner", above->gameObject());
    auto* innerCanvas = inner->AddComponent<engine::Canvas>();
    auto* syncer = above->gameObject()->AddComponent<ViewCanvasSyncer>();
    EXPECT_EQ(above->canvasSyncer(), syncer);
    // Syncing puts the upper view 10 sorting orders and 5 units of plane distance from the lower
    // one: 30 becomes 40 and 50 becomes 55. The nested canvas gets the same values as the root
    // canvas.
    syncer->SyncTo(*below);
    for (const engine::Canvas* c : std::vector<const engine::Canvas*>{above->canvas(), innerCanvas}) {
        EXPECT_EQ(c->sortingOrder(), 40);
        EXPECT_EQ(c->planeDistance, 55);
    }

    // A menu syncer follows its previous menu whenever it is enabled.
    above->ForceHide();
    above->SetPreviousMenu(below);
    below->canvas()->SetSortingOrder(70);
    above->gameObject()->AddComponent<Halvorn::UI::MenuCanvasSyncer>();
    // The syncer acts on being enabled, so the view was hidden before the previous menu and its
    // new order were set. Switching it on now reads 70 and gives 80.
    above->gameObject()->SetActive(true);
    EXPECT_EQ(above->canvas()->sortingOrder(), 80);
}

}  // namespace
