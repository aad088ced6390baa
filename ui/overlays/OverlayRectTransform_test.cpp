/*
 * Tests the overlay's placement and the dimming of UI layers on small hand-built canvases. The
 * overlay tests pick a target through TestOverlay, run frames and compare the resulting rectangle.
 * The global allocation functions are replaced for the whole program, so that one test can compare
 * a counter before and after many updates. The layer tests give every layer a child sprite, to see
 * both the canvas group and the renderers change.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/render/Renderer.h"
#include "engine/ui/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/testing/UiFixture.h"
#include "ui/overlays/OverlayRectTransform.h"
#include "ui/overlays/UILayer.h"

// Counts every allocation of this test program, so a test can show that a
// step allocates nothing.
namespace {
// Atomic because the replaced operators serve every thread of the program.
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    ++allocations;
    // Asks for at least one byte, since malloc(0) may return null and that would be taken for a
    // failure.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
// Every other plain form is replaced too, so that no block is taken by the
// runtime's own form and given back through ours (the sanitizers report that).
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++allocations;
    // This form reports failure by returning null, where the plain one throws.
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size) {
    // Goes through the single-object form, which does the counting, so an array is counted once.
    return operator new(size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace {

using engine::RectTransform;
using engine::Vector2;

// An overlay whose target a test chooses.
class TestOverlay : public OverlayRectTransform {
  public:
    engine::Ref<RectTransform> found;
    int asks = 0;

  protected:
    RectTransform* FindTarget() override {
        // Counts the searches, which shows whether the overlay uses its cached target or asks
        // again.
        ++asks;
        return found.Get();
    }
};

class OverlayTest : public engine::testing::UiFixture {
  protected:
    OverlayTest() {
        overlay = MakeRect("Overlay", canvas->gameObject(), {0, 0}, {10, 10})
                      ->gameObject()
                      ->AddComponent<TestOverlay>();
    }
    engine::Canvas* canvas = MakeCanvas("Top", 10);
    TestOverlay* overlay = nullptr;
};

TEST_F(OverlayTest, PaddingWidensTheCoverAroundTheTarget) {
    engine::Canvas* board = MakeCanvas("Board");
    overlay->found = MakeRect("Cell", board->gameObject(), {-150, 80}, {100, 50});
    overlay->padding = {10, 10, 5, 5};
    overlay->offset = {0, 4};
    Frame();
    const RectTransform* self = overlay->selfTransform();
    // The width is 100 + 10 + 10 = 120 and the height 50 + 5 + 5 = 60.
    EXPECT_EQ(self->rect().size(), Vector2(120, 60));
    EXPECT_NEAR(self->anchoredPosition().x, -150, 0.01);
    // The target's 80 plus the offset of 4; the even padding does not move the centre.
    EXPECT_NEAR(self->anchoredPosition().y, 84, 0.01);
}

TEST_F(OverlayTest, ATargetOnACameraCanvasIsCoveredWhereItShowsOnTheScreen) {
    engine::GameObject* cameraObject = engine::GameObject::Create("Camera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    cameraObject->transform()->SetPosition({0, 0, -10});
    engine::Canvas* board = MakeCanvas("Board");
    board->renderMode = engine::RenderMode::ScreenSpaceCamera;
    board->worldCamera = camera;
    // Brings the root rectangle in line with the camera set just above, before the cell is placed
    // under it.
    board->UpdateRootRect();
    RectTransform* cell = MakeRect("Cell", board->gameObject(), {100, -60}, {80, 80});
    overlay->found = cell;
    Frame();
    const Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(camera, cell->position());
    // Screen points count from a corner of the screen and the anchored position from its middle,
    // hence the 400 and 300 taken off.
    EXPECT_NEAR(overlay->selfTransform()->anchoredPosition().x, screen.x - 400, 0.5);
    EXPECT_NEAR(overlay->selfTransform()->anchoredPosition().y, screen.y - 300, 0.5);
    EXPECT_EQ(overlay->selfTransform()->rect().size(), Vector2(80, 80));
}

TEST_F(OverlayTest, WithoutATargetTheOverlayKeepsItsLastPlaceAndLooksAgain) {
    RectTransform* cell = MakeRect("Cell", canvas->gameObject(), {50, 50}, {30, 30});
    overlay->found = cell;
    Frame();
    // Empties both the overlay's cached reference and the one in found, so each later frame
    // searches and gets null.
    engine::DestroyImmediate(cell->gameObject());
    const int asksBefore = overlay->asks;
    Frame(3);
    EXPECT_EQ(overlay->asks, asksBefore + 3) << "asked again every frame";
    EXPECT_EQ(overlay->selfTransform()->anchoredPosition(), Vector2(50, 50));
    EXPECT_EQ(overlay->selfTransform()->rect().size(), Vector2(30, 30));
}

TEST_F(OverlayTest, PlacingTheOverlayAllocatesNothing) {
    overlay->found = MakeRect("Cell", canvas->gameObject(), {20, 20}, {30, 30});
    // Lets the overlay find and cache its target first, so the loop measures only the repeated
    // step.
    Frame();
    const long before = allocations.load();
    for (int i = 0; i < 100; ++i) {
        overlay->found->SetAnchoredPosition({static_cast<float>(i), 20});
        // Called directly, so that allocations made by the rest of a frame are not counted.
        overlay->Update();
    }
    EXPECT_EQ(allocations.load() - before, 0);
    // The last pass moved the target to x = 99, which proves that the updates did their work and
    // did not return early.
    EXPECT_EQ(overlay->selfTransform()->anchoredPosition(), Vector2(99, 20));
}

class UILayerTest : public engine::testing::UiFixture {
  protected:
    UILayer* MakeLayer(UILayerName name) {
        engine::GameObject* go = MakeRect("Layer", canvas->gameObject(), {0, 0}, {10, 10})->gameObject();
        auto* layer = go->AddComponent<UILayer>();
        layer->layer = name;
        // The sprite sits on a child object, so the layer has to reach below itself to switch it
        // off.
        renderers.push_back(engine::GameObject::Create("Sprite", go)->AddComponent<engine::SpriteRenderer>());
        return layer;
    }
    static float Alpha(UILayer* layer) {
        auto* group = layer->gameObject()->GetComponent<engine::CanvasGroup>();
        // A layer that was never dimmed has no group and counts as fully opaque.
        return group ? group->alpha : 1;
    }
    engine::Canvas* canvas = MakeCanvas();
    std::vector<engine::SpriteRenderer*> renderers;
};

TEST_F(UILayerTest, AMaskWithoutTheLayersBitLeavesItAlone) {
    UILayer* main = MakeLayer(UILayerName::Main);
    main->Disable(UILayerMask::GetMask({UILayerName::Left}));
    // The mask test comes before the group is created, so an unselected layer does not even gain
    // the component.
    EXPECT_EQ(main->gameObject()->GetComponent<engine::CanvasGroup>(), nullptr);
    EXPECT_TRUE(renderers[0]->enabled());
}

TEST_F(UILayerTest, EveryLayerDimsUnderTheFullMaskAndComesBack) {
    // Five layers with one bit each: 1 + 2 + 4 + 8 + 16 = 31.
    EXPECT_EQ(UILayerMask::All().value, 31);
    std::vector<UILayer*> layers;
    for (UILayerName name :
         {UILayerName::Left, UILayerName::Main, UILayerName::Right, UILayerName::Bottom, UILayerName::Top})
        layers.push_back(MakeLayer(name));
    for (UILayer* layer : layers) layer->Disable(UILayerMask::All());
    for (std::size_t i = 0; i < layers.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(Alpha(layers[i]), 0.5f);
        EXPECT_FALSE(layers[i]->gameObject()->GetComponent<engine::CanvasGroup>()->interactable);
        EXPECT_FALSE(renderers[i]->enabled());
    }
    // Called without a mask, which selects the layer; the first layer stays dimmed because each
    // one is restored on its own.
    layers[1]->Enable();
    EXPECT_FLOAT_EQ(Alpha(layers[1]), 1);
    EXPECT_TRUE(renderers[1]->enabled());
    EXPECT_FALSE(renderers[0]->enabled());
}

}  // namespace
