/*
 * Builds draw lists from small canvas trees and compares the commands, without drawing any pixels.
 * BuildUiDrawList clears the shared list and fills it from the current state of the objects, so a
 * test can change a component, build again and check just the new result. Drawing order is read
 * from markers in the red channel; alpha, clips, rects and text are read from the commands
 * directly. The expected rects assume an 800 by 600 screen, where a centred element has its middle
 * at (400, 300).
 */
#include "engine/ui/UiDraw.h"

#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "engine/ui/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "engine/ui/testing/UiFixture.h"

namespace engine {
namespace {

class UiDrawTest : public testing::UiFixture {
  protected:
    void SetUp() override { canvas = MakeCanvas(); }
    std::vector<std::string> Names() {
        // Draw commands carry no names: match them to graphics by colour marker (red channel).
        BuildUiDrawList(list);
        std::vector<std::string> out;
        // Adding 0.5 before the cast rounds to the nearest marker; a bare cast would turn a
        // product slightly under 30 into 29.
        for (const auto& c : list.commands)
            out.push_back(std::to_string(static_cast<int>(c.color.r * 100 + 0.5f)));
        return out;
    }
    Image* Marked(const std::string& name, int marker, GameObject* parent = nullptr,
                  Vector2 size = {100, 100}) {
        Image* image = MakeGraphic(name, parent ? parent : canvas->gameObject(), {0, 0}, size);
        image->color = Color(static_cast<float>(marker) / 100.0f, 0, 0, 1);
        return image;
    }
    Canvas* canvas = nullptr;
    // Holds the last build only, including the one Names() makes, so a test may call Names() and
    // then look at the commands behind its result.
    DrawList list;
};

TEST_F(UiDrawTest, CanvasesDrawBySortingOrderAndHierarchy) {
    Canvas* top = MakeCanvas("top", 3);
    Marked("on-top", 30, top->gameObject());
    Image* parent = Marked("parent", 1);
    Marked("child", 2, parent->gameObject());
    Marked("sibling", 3);
    GameObject* popup = MakeRect("popup", canvas->gameObject(), {0, 0}, {10, 10})->gameObject();
    auto* nested = popup->AddComponent<Canvas>();
    // With its own order of 5 the nested canvas leaves the hierarchy and draws after the canvas at
    // 3, although the popup sits between "sibling" and "last".
    nested->overrideSorting = true;
    nested->SetSortingOrder(5);
    Marked("popup-image", 50, popup);
    Marked("last", 4);
    EXPECT_EQ(Names(), (std::vector<std::string>{"1", "2", "3", "4", "30", "50"}));
    // The order of 5 stays set but no longer counts, so 50 returns to the popup's place between 3
    // and 4.
    nested->overrideSorting = false;
    EXPECT_EQ(Names(), (std::vector<std::string>{"1", "2", "3", "50", "4", "30"}))
        << "back in hierarchy order";
}

TEST_F(UiDrawTest, CanvasGroupAlphaMultipliesAndIgnoreParentGroupsResets) {
    auto* outer = canvas->gameObject()->AddComponent<CanvasGroup>();
    outer->alpha = 0.5f;
    Image* a = Marked("a", 1);
    auto* inner = a->gameObject()->AddComponent<CanvasGroup>();
    inner->alpha = 0.5f;
    Image* b = Marked("b", 2, a->gameObject());
    b->color.a = 0.8f;
    BuildUiDrawList(list);
    ASSERT_EQ(list.commands.size(), 2u);
    // A group also counts for the graphic on its own object: a gets 0.5 * 0.5 = 0.25, and b, with
    // 0.8 of its own, 0.8 * 0.25 = 0.2.
    EXPECT_NEAR(list.commands[0].color.a, 0.25f, 1e-5);
    EXPECT_NEAR(list.commands[1].color.a, 0.2f, 1e-5);
    inner->ignoreParentGroups = true;
    BuildUiDrawList(list);
    EXPECT_NEAR(list.commands[0].color.a, 0.5f, 1e-5);
    // The inner group covers both a and its child b, and BuildUiDrawList skips a graphic whose
    // combined alpha is not above zero, so the list ends up empty instead of holding two
    // transparent commands.
    inner->alpha = 0;
    BuildUiDrawList(list);
    EXPECT_EQ(list.commands.size(), 0u) << "nothing drawn at alpha 0";
}

TEST_F(UiDrawTest, MasksClipTheirChildrenAndMayHideTheirOwnGraphic) {
    Image* window = Marked("window", 1, nullptr, {50, 40});
    auto* mask = window->gameObject()->AddComponent<Mask>();
    Marked("inside", 2, window->gameObject(), {200, 200});
    BuildUiDrawList(list);
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_FALSE(list.commands[0].clip.has_value()) << "the mask's own graphic is not clipped by itself";
    ASSERT_TRUE(list.commands[1].clip.has_value());
    // The clip is the window's 50 by 40 rect, from 400 - 25 = 375 and 300 - 20 = 280, and not the
    // child's own 200 by 200.
    EXPECT_EQ(*list.commands[1].clip, Rect(375, 280, 50, 40));
    mask->showMaskGraphic = false;
    BuildUiDrawList(list);
    ASSERT_EQ(list.commands.size(), 1u);
}

TEST_F(UiDrawTest, ImageShapesTable) {
    auto wide = std::make_shared<Sprite>("wide", "", Vector2(40, 20));
    // Each case starts from the 100 by 100 box at (350, 250). The 40 by 20 sprite is twice as wide
    // as high, so preserving its aspect gives 100 by 50, centred from y 250 + 25 = 275. A fill
    // cuts rect and uv by the same share: a quarter from the right starts at x 350 + 75 = 425 with
    // u 0.75, and half from the top at y 300 with v 0.5, since y and v both count upwards.
    struct {
        const char* name;
        bool preserve;
        Image::Type type;
        Image::FillMethod method;
        int origin;
        float amount;
        Rect wantRect;
        Rect wantUv;
    } cases[] = {
        {"simple",
         false,
         Image::Type::Simple,
         Image::FillMethod::Horizontal,
         0,
         1,
         {350, 250, 100, 100},
         {0, 0, 1, 1}},
        {"preserve aspect",
         true,
         Image::Type::Simple,
         Image::FillMethod::Horizontal,
         0,
         1,
         {350, 275, 100, 50},
         {0, 0, 1, 1}},
        {"fill from the left",
         false,
         Image::Type::Filled,
         Image::FillMethod::Horizontal,
         0,
         0.25f,
         {350, 250, 25, 100},
         {0, 0, 0.25f, 1}},
        {"fill from the right",
         false,
         Image::Type::Filled,
         Image::FillMethod::Horizontal,
         1,
         0.25f,
         {425, 250, 25, 100},
         {0.75f, 0, 0.25f, 1}},
        {"fill from the bottom",
         false,
         Image::Type::Filled,
         Image::FillMethod::Vertical,
         0,
         0.5f,
         {350, 250, 100, 50},
         {0, 0, 1, 0.5f}},
        {"fill from the top",
         false,
         Image::Type::Filled,
         Image::FillMethod::Vertical,
         1,
         0.5f,
         {350, 300, 100, 50},
         {0, 0.5f, 1, 0.5f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Image* image = Marked(c.name, 1);
        image->SetSprite(wide);
        image->preserveAspect = c.preserve;
        image->type = c.type;
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->SetFillAmount(c.amount);
        BuildUiDrawList(list);
        ASSERT_EQ(list.commands.size(), 1u);
        EXPECT_EQ(list.commands[0].rect, c.wantRect);
        EXPECT_EQ(list.commands[0].uv, c.wantUv);
        EXPECT_EQ(list.commands[0].sprite, wide);
        // Destroyed at once so that the next case again finds exactly one command in the list.
        DestroyImmediate(image->gameObject());
    }
}

TEST_F(UiDrawTest, LabelsBecomeStyledTextCommands) {
    auto* label = MakeGraphic<RichTextLabel>("label", canvas->gameObject(), {0, 0}, {200, 50});
    label->SetText("Hi <b>there</b>");
    label->SetFontSize(18);
    label->color = Color(0, 1, 0, 1);
    label->alignment = TextAnchor::MiddleRight;
    // The limit counts shown characters, not tags: the first four of "Hi there" are "Hi " and "t",
    // so the cut falls inside the bold run, while characterCount still reports all 8.
    label->maxVisibleCharacters = 4;
    BuildUiDrawList(list);
    ASSERT_EQ(list.commands.size(), 1u);
    const DrawCommand& c = list.commands[0];
    EXPECT_EQ(c.kind, DrawCommand::Kind::Text);
    EXPECT_EQ(c.alignment, TextAnchor::MiddleRight);
    ASSERT_EQ(c.runs.size(), 2u);
    EXPECT_EQ(c.runs[0].text, "Hi ");
    EXPECT_EQ(c.runs[1].text, "t");
    EXPECT_TRUE(c.runs[1].bold);
    EXPECT_EQ(c.runs[0].color, Color(0, 1, 0, 1));
    EXPECT_EQ(label->characterCount(), 8);
    EXPECT_EQ(c.rect, Rect(300, 275, 200, 50));
}

TEST_F(UiDrawTest, ALabelRevealedFurtherDrawsTheNewCharacters) {
    auto* label = MakeGraphic<RichTextLabel>("label", canvas->gameObject(), {0, 0}, {200, 50});
    label->SetText("Hello");
    label->maxVisibleCharacters = 1;
    BuildUiDrawList(list);
    ASSERT_EQ(list.commands.size(), 1u);
    auto drawnText = [this] {
        std::string text;
        for (const TextLine& line : list.commands.at(0).lines)
            for (const TextSegment& segment : line.segments) text += segment.text;
        return text;
    };
    EXPECT_EQ(drawnText(), "H");
    // The limit is assigned directly, with no call that announces a change, so the next build has
    // to notice the new value and not reuse the lines laid out for one character.
    label->maxVisibleCharacters = 4;
    list = {};
    BuildUiDrawList(list);
    EXPECT_EQ(drawnText(), "Hell") << "the drawn lines follow the visible characters";
}

TEST_F(UiDrawTest, SceneSpritesDrawUnderTheCanvasesBySortingOrder) {
    GameObject* camGo = GameObject::Create("camera");
    camGo->SetTag("MainCamera");
    auto* camera = camGo->AddComponent<Camera>();
    camera->orthographicSize = 3;  // 600 pixels for 6 units: 100 pixels a unit
    camGo->transform()->SetPosition({0, 0, -10});
    Marked("ui", 9);
    auto sprite = std::make_shared<Sprite>("s", "", Vector2(100, 50));
    auto* back = GameObject::Create("back")->AddComponent<SpriteRenderer>();
    back->sprite = sprite;
    back->color = Color(0.02f, 0, 0, 1);
    back->sortingOrder = 5;
    auto* front = GameObject::Create("front")->AddComponent<SpriteRenderer>();
    front->sprite = sprite;
    front->color = Color(0.01f, 0, 0, 1);
    front->sortingOrder = 1;
    front->transform()->SetPosition({1, 0, 0});
    EXPECT_EQ(Names(), (std::vector<std::string>{"1", "2", "9"})) << "order 1, then 5, then the canvas";
    // This is the sprite at x 1, whose centre lands at 400 + 100 = 500. It covers 100 by 50
    // pixels, so its rect starts at 500 - 50 = 450 and 300 - 25 = 275.
    EXPECT_EQ(list.commands[0].rect, Rect(450, 275, 100, 50));
}

}  // namespace
}  // namespace engine
