/*
 * Tests the scene helpers on a real engine runtime, with a new one for each test, so objects made
 * in a test need no clean-up of their own. Deferred effects show up only after the runtime steps,
 * and the pointer tests mark frame borders with Input::EndFrame. Small components defined here
 * make otherwise invisible things checkable: the order of destruction and which object a search
 * found.
 */
#include "foundation/sceneutil/SceneObjectUtils.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/util/Exceptions.h"

namespace {

using engine::Bounds;
using engine::Collider;
using engine::GameObject;
using engine::Renderer;
using engine::Vector2;
using engine::Vector3;

// Records its object's name when destroyed, which turns destruction order into a list. The journal
// is borrowed and must outlive the component.
class DestroyNote : public engine::Component {
  public:
    explicit DestroyNote(std::vector<std::string>* journal) : journal_(journal) {}
    void OnDestroy() override { journal_->push_back(name()); }

  private:
    std::vector<std::string>* journal_;
};

// Carries no data and is looked up by type alone. It is cloneable since the instantiate test
// expects to find it on a copy.
class Marker : public engine::Cloneable<Marker> {};

// Input state is static and not part of the runtime member, so it is reset after each test to keep
// pressed buttons and touches out of the next one.
struct SceneUtilsTest : ::testing::Test {
    std::unique_ptr<engine::Runtime> runtime = engine::Runtime::WithManualClock();
    void TearDown() override { engine::Input::Reset(); }
};

TEST_F(SceneUtilsTest, DestroyAllChildrenImmediateGoesFromTheLast) {
    std::vector<std::string> journal;
    GameObject* parent = GameObject::Create("Parent");
    for (const char* name : {"A", "B", "C"})
        GameObject::Create(name, parent)->AddComponent<DestroyNote>(&journal);
    // The journal proves the order, which the child count alone could not: C, the last child, must
    // be noted first.
    SceneObjectUtils::DestroyAllChildrenImmediate(*parent->transform());
    EXPECT_EQ(parent->childCount(), 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"C", "B", "A"}));
}

TEST_F(SceneUtilsTest, DestroyAllChildrenIsDeferredAndFiltered) {
    GameObject* parent = GameObject::Create("Parent");
    for (const char* name : {"Keep", "Drop1", "Drop2"}) GameObject::Create(name, parent);
    // With the filter, the two matching children are only marked here. All three still count until
    // the step below ends the frame.
    SceneObjectUtils::DestroyAllChildren(
        *parent->transform(), [](engine::Transform& t) { return t.gameObject()->name() != "Keep"; });
    EXPECT_EQ(parent->childCount(), 3) << "ordinary destruction waits for the end of the frame";
    runtime->Step();
    ASSERT_EQ(parent->childCount(), 1);
    EXPECT_EQ(parent->GetChild(0)->name(), "Keep");
    EXPECT_EQ(TransformUtils::Count(*parent->transform(), [](engine::Transform&) { return true; }), 1);
}

TEST_F(SceneUtilsTest, RendererBoundsStayInWorldSpace) {
    GameObject* object = GameObject::Create("Thing");
    EXPECT_EQ(SceneObjectUtils::GetRenderersBounds(*object), Bounds{});
    // A scale of 2 on x makes a mistake visible: applying it again would give extents of (2, 1, 1)
    // instead of (1, 1, 1).
    object->transform()->SetLocalScale({2, 1, 1});
    object->AddComponent<Renderer>()->bounds = Bounds({1, 0, 0}, {2, 2, 2});
    // The box is already in world space: the local scale is not applied again.
    EXPECT_EQ(SceneObjectUtils::GetRenderersBounds(*object).extents, (Vector3{1, 1, 1}));
    // Boxes are given as centre and size, so this one spans x 3 to 5 and the parent's spans 0 to
    // 2. Together they reach from 0 to 5, while y and z stay at -1 to 1.
    GameObject::Create("Child", object)->AddComponent<Renderer>()->bounds = Bounds({4, 0, 0}, {2, 2, 2});
    const Bounds both = SceneObjectUtils::GetRenderersBounds(*object);
    EXPECT_EQ(both.min(), (Vector3{0, -1, -1}));
    EXPECT_EQ(both.max(), (Vector3{5, 1, 1}));
}

TEST_F(SceneUtilsTest, ColliderBounds) {
    EXPECT_THROW(ColliderUtils::GetBounds(nullptr), Halvorn::ArgumentNullException);
    const std::vector<Collider*> none;
    EXPECT_EQ(ColliderUtils::GetBounds(&none), Bounds{});
    GameObject* object = GameObject::Create("Thing");
    object->AddComponent<Collider>()->bounds = Bounds({0, 0, 0}, {2, 2, 2});
    // Spans y 2 to 4 above a box that ends at y = 1, so the joint maximum is 4 on y and stays 1 on
    // x and z.
    GameObject::Create("Child", object)->AddComponent<Collider>()->bounds = Bounds({0, 3, 0}, {2, 2, 2});
    EXPECT_EQ(SceneObjectUtils::GetCollidersBounds(*object).max(), (Vector3{1, 4, 1}));
}

TEST_F(SceneUtilsTest, InstantiateFindsTheComponentOnAChild) {
    GameObject* original = GameObject::Create("Template");
    GameObject::Create("Inner", original)->AddComponent<Marker>();
    GameObject* parent = GameObject::Create("Parent");
    // The marker sits on Inner and not on the clone itself, so the lookup has to go on to the
    // children. Inner is two levels below Parent, which IsChildOf accepts.
    Marker* marker = SceneObjectUtils::InstantiateSceneObject<Marker>(*original, parent->transform(), false);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->gameObject()->name(), "Inner");
    EXPECT_TRUE(marker->gameObject()->IsChildOf(parent));
    // The clone is made here too; the null result comes from the component search, as no object in
    // the template has a DestroyNote.
    EXPECT_EQ(SceneObjectUtils::InstantiateSceneObject<DestroyNote>(*original, nullptr, false), nullptr);
}

TEST_F(SceneUtilsTest, CreateLayersAndGetOrAdd) {
    GameObject* parent = GameObject::Create("Parent");
    // The parent's scale differs from one, so the check below shows that the new object's local
    // scale is one whatever its parent's is.
    parent->transform()->SetLocalScale({3, 3, 3});
    GameObject* made = SceneObjectUtils::CreateSceneObject<Marker>("Made", parent->transform());
    EXPECT_EQ(made->name(), "Made");
    EXPECT_NE(made->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(made->transform()->localScale(), Vector3::one());
    GameObject* grandchild = GameObject::Create("Deep", made);
    // Applied two levels above the checked object, so a version that stopped at direct children
    // would fail.
    SceneObjectUtils::SetLayerRecursively(*parent->transform(), 5);
    EXPECT_EQ(grandchild->layer(), 5);
    Marker* existing = made->GetComponent<Marker>();
    EXPECT_EQ(SceneObjectExtensions::GetOrAddComponent<Marker>(*made), existing);
    EXPECT_NE(SceneObjectExtensions::GetOrAddComponent<Collider>(*made), nullptr);
}

TEST_F(SceneUtilsTest, FindsComponentsSceneBySceneInOrder) {
    engine::SceneManager::RegisterScene(
        "First", [](engine::Scene&) { GameObject::Create("F")->AddComponent<Marker>(); });
    engine::SceneManager::RegisterScene(
        "Second", [](engine::Scene&) { GameObject::Create("S")->AddComponent<Marker>(); });
    engine::SceneManager::LoadScene("First");
    // Additive loading keeps First loaded. Both markers are then found, in the order the scenes
    // were loaded.
    engine::SceneManager::LoadScene("Second", engine::LoadSceneMode::Additive);
    const auto found = SceneUtils::FindAllObjectOfTypeInAllActiveScenes<Marker>(false);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]->name(), "F");
    EXPECT_EQ(found[1]->name(), "S");
    engine::SceneManager::UnregisterScene("First");
    engine::SceneManager::UnregisterScene("Second");
}

TEST_F(SceneUtilsTest, PointerUpWithoutTouch) {
    engine::Input::SetTouchSupported(false);
    // Closes the current frame, so no change of a button from before counts as new.
    engine::Input::EndFrame();
    EXPECT_FALSE(InputUtils::IsAnyPointerUp());
    EXPECT_FALSE(InputUtils::IsAnyPointerDown());
    engine::Input::SetMouseButton(1, true);
    EXPECT_TRUE(InputUtils::IsAnyPointerDown());
    // Ends the frame of the press, so that the release falls into a frame of its own and is
    // reported there as an up.
    engine::Input::EndFrame();
    engine::Input::SetMouseButton(1, false);
    EXPECT_TRUE(InputUtils::IsAnyPointerUp());
    engine::Input::EndFrame();
    EXPECT_FALSE(InputUtils::IsAnyPointerUp());
}

TEST_F(SceneUtilsTest, TouchesInsteadOfTheMouse) {
    engine::Input::SetTouchSupported(true);
    engine::Input::EndFrame();
    // The button really goes down in this frame, so the negative result comes from the touch
    // branch and not from missing input.
    engine::Input::SetMouseButton(0, true);
    EXPECT_FALSE(InputUtils::IsAnyPointerDown()) << "with touch support the mouse is not asked";
    engine::Input::TouchBegan(1, {10, 10});
    EXPECT_TRUE(InputUtils::IsAnyPointerDown());
    engine::Input::EndFrame();
    engine::Input::TouchCanceled(1);
    EXPECT_FALSE(InputUtils::IsAnyPointerUp()) << "a cancelled touch is not an up";
}

// Moves To by the computed position and compares the screen centres of both rectangles. Different
// pivots and sizes are used on purpose: with equal ones the centre offsets would cancel out and an
// error in them would go unnoticed.
TEST_F(SceneUtilsTest, SwitchToRectTransformCentresOneRectangleOverAnother) {
    GameObject* root = GameObject::Create<engine::RectTransform>("Canvas");
    root->AddComponent<engine::Canvas>();
    auto* rootRect = dynamic_cast<engine::RectTransform*>(root->transform());
    rootRect->SetSizeDelta({800, 600});
    // Anchors in the middle of the parent make the anchored position the way from the canvas
    // centre to the rectangle's pivot.
    auto make = [&](const char* name, Vector2 position, Vector2 size, Vector2 pivot) {
        auto* rect = dynamic_cast<engine::RectTransform*>(
            GameObject::Create<engine::RectTransform>(name, root)->transform());
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetPivot(pivot);
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(position);
        return rect;
    };
    // With its pivot in the corner, From has its centre at (120 + 50, -40 + 25) = (170, -15) from
    // the canvas centre.
    engine::RectTransform* from = make("From", {120, -40}, {100, 50}, {0, 0});
    engine::RectTransform* to = make("To", {-200, 100}, {30, 30}, {0.5f, 0.5f});
    // From's centre lies (370, -115) away from To's pivot, so the result is (-200 + 370, 100 -
    // 115) = (170, -15). To's pivot is its centre and needs no correction.
    to->SetAnchoredPosition(RectTransformUtils::SwitchToRectTransform(*from, *to));
    const Vector2 fromCentre = RectTransformUtils::AnchorPosToScreenPos(*from, nullptr);
    const Vector2 toCentre = RectTransformUtils::AnchorPosToScreenPos(*to, nullptr);
    // Compared with a tolerance, because the trip through screen space may leave small rounding
    // differences.
    EXPECT_NEAR(fromCentre.x, toCentre.x, 1e-3);
    EXPECT_NEAR(fromCentre.y, toCentre.y, 1e-3);
}

}  // namespace
