/*
 * Checks how anchors, pivot, anchored position and size combine into a rectangle, and how that
 * rectangle maps to world and screen points. The tests build small object trees, change them
 * through setters and compare the results with values worked out by hand. The last two put a
 * rectangle under a canvas, first without a camera and then with one, and run the screen
 * conversions on it.
 */
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "engine/ui/Camera.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/testing/UiFixture.h"

namespace engine {
namespace {

using RectTransformTest = testing::UiFixture;

// Compares with a small tolerance, since the values come from float arithmetic.
void ExpectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.x, want.x, 1e-3);
    EXPECT_NEAR(got.y, want.y, 1e-3);
    EXPECT_NEAR(got.width, want.width, 1e-3);
    EXPECT_NEAR(got.height, want.height, 1e-3);
}

// The size is the anchor span times the parent's size plus sizeDelta, and the rect starts at minus
// pivot times size. With margins, the width is 400 - 20 = 380 and x is -0.5 * 380 = -190. The
// local position is the anchor point plus anchoredPosition: a bottom-left anchor lies at (-200,
// -100), so (10, 20) gives (-190, -80).
TEST_F(RectTransformTest, RectAndPlacementFromAnchorsPivotPositionAndSize) {
    // Parent: 400 x 200, pivot at its centre, so its local rect is (-200, -100, 400, 200).
    GameObject* parent = GameObject::Create<RectTransform>("parent");
    auto* p = dynamic_cast<RectTransform*>(parent->transform());
    p->SetSizeDelta({400, 200});
    struct {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Rect wantRect;
        Vector2 wantLocal;
    } cases[] = {
        {"centred fixed size",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {-50, -25, 100, 50},
         {0, 0}},
        {"moved",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {30, -10},
         {100, 50},
         {-50, -25, 100, 50},
         {30, -10}},
        {"bottom-left anchor and pivot",
         {0, 0},
         {0, 0},
         {0, 0},
         {10, 20},
         {100, 50},
         {0, 0, 100, 50},
         {-190, -80}},
        {"top-right anchor, pivot top-right",
         {1, 1},
         {1, 1},
         {1, 1},
         {0, 0},
         {100, 50},
         {-100, -50, 100, 50},
         {200, 100}},
        {"stretch fills parent",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {0, 0},
         {-200, -100, 400, 200},
         {0, 0}},
        {"stretch with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -40},
         {-190, -80, 380, 160},
         {0, 0}},
        {"stretch horizontally only",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, -5},
         {0, 30},
         {-200, -30, 400, 30},
         {0, 95}},
    };
    for (const auto& c : cases) {
        // A failure inside ExpectRect is reported at the helper's own lines, so the trace is what
        // names the row.
        SCOPED_TRACE(c.name);
        GameObject* go = GameObject::Create<RectTransform>(c.name, parent);
        auto* rt = dynamic_cast<RectTransform*>(go->transform());
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.anchoredPosition);
        ExpectRect(rt->rect(), c.wantRect);
        EXPECT_NEAR(rt->localPosition().x, c.wantLocal.x, 1e-3);
        EXPECT_NEAR(rt->localPosition().y, c.wantLocal.y, 1e-3);
    }
}

// The top-right anchor of a 200 x 200 parent is at (100, 100), so an offset of -10 gives 90. At
// 400 x 300 the anchor moves to (200, 150), which gives 190 and 140 while the anchored position
// stays the same.
TEST_F(RectTransformTest, ChildKeepsAnchoredPositionWhenParentResizes) {
    GameObject* parent = GameObject::Create<RectTransform>("parent");
    auto* p = dynamic_cast<RectTransform*>(parent->transform());
    p->SetSizeDelta({200, 200});
    auto* child = testing::UiFixture::MakeRect("child", parent, {0, 0}, {20, 20});
    child->SetAnchors({1, 1}, {1, 1});
    child->SetAnchoredPosition({-10, -10});
    EXPECT_NEAR(child->localPosition().x, 90, 1e-4);
    p->SetSizeDelta({400, 300});
    EXPECT_NEAR(child->localPosition().x, 190, 1e-4);
    EXPECT_NEAR(child->localPosition().y, 140, 1e-4);
    EXPECT_EQ(child->anchoredPosition(), Vector2(-10, -10));
    // Moving the local position directly moves the anchored position.
    child->SetLocalPosition({0, 0, 0});
    // With the anchor at x = 200, a local x of 0 lies 200 to its left.
    EXPECT_NEAR(child->anchoredPosition().x, -200, 1e-4);
}

TEST_F(RectTransformTest, ATreeBuiltDetachedIsLaidOutAgainstTheParentItIsPlacedUnder) {
    GameObject* parent = GameObject::Create<RectTransform>("parent");
    dynamic_cast<RectTransform*>(parent->transform())->SetSizeDelta({400, 300});
    auto tree = GameObject::CreateDetached<RectTransform>("tree");
    // The raw pointers are taken now because tree itself is moved away below.
    auto* root = dynamic_cast<RectTransform*>(tree->transform());
    root->SetAnchors({0, 0}, {1, 1});
    root->SetSizeDelta({0, 0});
    GameObject* band = GameObject::Create<RectTransform>("band", tree.get());
    auto* rect = dynamic_cast<RectTransform*>(band->transform());
    rect->SetAnchors({0, 0}, {1, 0.25f});
    rect->SetSizeDelta({0, 0});
    GameObject::Adopt(std::move(tree), parent, false);
    // No setter runs after the adoption, so these values show that the new parent's size reaches
    // down to the band. The root takes the height of 300 and the band a quarter of it, 75, with
    // its centre 37.5 above the bottom edge at -150.
    EXPECT_EQ(root->rect().height, 300);
    EXPECT_NEAR(rect->localPosition().y, -150 + 37.5f, 1e-4)
        << "the band sits at the bottom of the new parent";
    EXPECT_EQ(rect->rect().height, 75);
}

TEST_F(RectTransformTest, OffsetsSizeWithAnchorsAndParentEdges) {
    GameObject* parent = GameObject::Create<RectTransform>("parent");
    dynamic_cast<RectTransform*>(parent->transform())->SetSizeDelta({300, 100});
    auto* rt = testing::UiFixture::MakeRect("r", parent, {0, 0}, {0, 0});
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetOffsetMin({10, 5});
    rt->SetOffsetMax({-20, -5});
    // The offsets take 10 + 20 from the width of 300 and 5 + 5 from the height of 100, leaving 270
    // x 90. The rect is measured from its centred pivot, so x is -135, not the -140 of the left
    // edge in the parent's space.
    ExpectRect(rt->rect(), {-135, -45, 270, 90});
    EXPECT_EQ(rt->offsetMin(), Vector2(10, 5));
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_NEAR(rt->rect().width, 100, 1e-4);
    // The anchors still span the parent's 300, so a width of 100 needs a sizeDelta of 100 - 300 =
    // -200.
    EXPECT_NEAR(rt->sizeDelta().x, -200, 1e-4);
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 10, 30);
    // Placing from the top edge puts both vertical anchors on it. The top is then at 50 - 10 = 40
    // and the bottom at 40 - 30 = 10.
    EXPECT_EQ(rt->anchorMin().y, 1);
    EXPECT_EQ(rt->anchorMax().y, 1);
    const auto corners = rt->GetWorldCorners();
    EXPECT_NEAR(corners[1].y, 40, 1e-4) << "top edge 10 below the parent's top (50)";
    EXPECT_NEAR(corners[0].y, 10, 1e-4);
}

TEST_F(RectTransformTest, WorldCornersFollowScaleAndScreenConversions) {
    Canvas* canvas = MakeCanvas();
    canvas->SetScaleFactor(2);
    canvas->UpdateRootRect();
    // The centre lies 50 * 2 = 100 pixels right of the screen's centre, and the size is 200 x 80
    // pixels. That puts the bottom-left corner at (400, 260) and the top-right at (600, 340).
    auto* rt = MakeRect("r", canvas->gameObject(), {50, 0}, {100, 40});
    const auto corners = rt->GetWorldCorners();
    // Canvas: 400 x 300 units at scale 2, centred on the 800 x 600 screen.
    EXPECT_NEAR(corners[0].x, 400 + 2 * 0, 1e-3);
    EXPECT_NEAR(corners[0].y, 300 - 40, 1e-3);
    EXPECT_NEAR(corners[2].x, 400 + 200, 1e-3);
    EXPECT_NEAR(corners[2].y, 300 + 40, 1e-3);
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {500, 300}, nullptr, local));
    EXPECT_NEAR(local.x, 0, 1e-3) << "screen 500 is the rect's centre";
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rt, {410, 270}, nullptr));
    // The left edge is at 400, so 410 is just inside and 390 just outside.
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rt, {390, 270}, nullptr));
    const Vector2 screen = RectTransformUtility::WorldToScreenPoint(nullptr, rt->position());
    EXPECT_NEAR(screen.x, 500, 1e-3);
}

TEST_F(RectTransformTest, CameraCanvasConversionsRoundTrip) {
    GameObject* camGo = GameObject::Create("camera");
    camGo->SetTag("MainCamera");
    auto* camera = camGo->AddComponent<Camera>();
    camera->orthographicSize = 3;
    camGo->transform()->SetPosition({0, 0, -10});
    EXPECT_EQ(Camera::main(), camera);
    Canvas* canvas = MakeCanvas();
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = camera;
    canvas->planeDistance = 10;
    canvas->UpdateRootRect();
    // One canvas unit covers one pixel in this setup, so the centre lands at 400 + 100 = 500 on
    // the screen.
    auto* rt = MakeRect("r", canvas->gameObject(), {100, 0}, {50, 50});
    const Vector2 screen = RectTransformUtility::WorldToScreenPoint(camera, rt->position());
    EXPECT_NEAR(screen.x, 500, 1e-2) << "100 canvas units right of the centre is 100 pixels";
    EXPECT_NEAR(screen.y, 300, 1e-2);
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {510, 290}, camera, local));
    // The screen point is 10 right of and 10 below the centre at (500, 300), and local points are
    // measured from there.
    EXPECT_NEAR(local.x, 10, 1e-2);
    EXPECT_NEAR(local.y, -10, 1e-2);
    const Vector3 viewport = camera->WorldToViewportPoint(rt->position());
    // Viewport x is the share of the screen's width: 500 / 800 = 0.625.
    EXPECT_NEAR(viewport.x, 0.625f, 1e-4);
}

}  // namespace
}  // namespace engine
