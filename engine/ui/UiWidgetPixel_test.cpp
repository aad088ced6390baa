// What widgets draw beyond their own graphics: the open dropdown list (a
// pixel test against a stored reference, see UiPixel_test.cpp), the input
// field's caret and selection, and particles.

#include <gtest/gtest.h>

#include "engine/anim/ParticleEffect.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDraw.h"
#include "engine/ui/UiParticles.h"
#include "engine/ui/testing/PixelReference.h"
#include "engine/ui/testing/UiFixture.h"

namespace engine {
namespace {

// Drives widgets with simulated pointer and text input on an 800 x 600 screen and checks what they
// add to the drawing. Points are given in canvas units from the centre and turned into screen
// points by OnScreen. The dropdown test compares rendered pixels, while the caret and particle
// tests read the commands of a freshly built draw list and pick out quads by colour. Input events
// change widget state, and a frame is run where that state has to be taken up or drawn.
class UiWidgetDrawTest : public testing::UiFixture {
  protected:
    void SetUp() override {
        MakeEventSystem();
        canvas = MakeCanvas();
    }
    // The screen point of a canvas point (the 800 x 600 screen's centre is the canvas's).
    static Vector2 OnScreen(Vector2 canvasPoint) { return canvasPoint + Vector2(400, 300); }
    void Click(Vector2 canvasPoint) {
        MouseDown(OnScreen(canvasPoint));
        MouseUp(OnScreen(canvasPoint));
    }
    // Builds the list directly, so it shows the present state without running a frame or needing a
    // renderer.
    std::vector<DrawCommand> Drawn() {
        DrawList list;
        BuildUiDrawList(list);
        return list.commands;
    }
    Canvas* canvas = nullptr;
};

TEST_F(UiWidgetDrawTest, OpenDropdownListIsDrawnAndChosenWithThePointer) {
    std::string error;
    auto renderer = SdlRenderer::CreateOffscreen(800, 600, error);
    ASSERT_NE(renderer, nullptr) << error;
    ui->SetRenderer(renderer.get());
    auto* background = MakeGraphic("background", canvas->gameObject(), {0, 0}, {0, 0});
    background->rectTransform()->SetAnchors({0, 0}, {1, 1});
    background->color = Color::FromBytes(40, 44, 60);
    Image* box = MakeGraphic("dropdown", canvas->gameObject(), {0, 150}, {240, 40});
    auto* dropdown = box->gameObject()->AddComponent<Dropdown>();
    dropdown->targetGraphic = box;
    auto* caption = MakeGraphic<Text>("caption", box->gameObject(), {0, 0}, {220, 40});
    caption->color = Color::FromBytes(30, 30, 30);
    caption->alignment = TextAnchor::MiddleLeft;
    caption->SetFontSize(18);
    dropdown->captionText = caption;
    dropdown->AddOptions(std::vector<std::string>{"Easy", "Normal", "Hard"});
    // Sets the start value silently, so the first entry in the changes recorded below comes from
    // the click on an option.
    dropdown->SetValueWithoutNotify(1);
    std::vector<int> changes;
    dropdown->onValueChanged.Add([&](int v) { changes.push_back(v); });
    Frame();

    Click({0, 150});
    ASSERT_TRUE(dropdown->IsExpanded());
    ASSERT_NE(dropdown->list(), nullptr);
    // The list is created by the click, so another frame has to draw it before the picture is
    // compared.
    Frame();
    testing::ExpectMatchesReference(*renderer, "dropdown_open");

    // The list hangs below the box, 40 units an option: "Hard" is the third row.
    Click({0, 150 - 20 - 40 * 2 - 20});
    // The box is centred at 150 and 40 high, so its lower edge is at 130. Two rows of 40 lead down
    // to 50, and half a row more to 30, the middle of the third row, which is index 2.
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(changes, (std::vector<int>{2}));
    EXPECT_EQ(caption->text(), "Hard");
    // Closing ends the expanded state at once, but the list object is checked for only after a
    // frame has passed.
    Frame();
    EXPECT_EQ(dropdown->list(), nullptr) << "the list is gone once closed";

    // A click outside the open list closes it without a choice.
    Click({0, 150});
    ASSERT_TRUE(dropdown->IsExpanded());
    Click({300, -250});
    EXPECT_FALSE(dropdown->IsExpanded());
    // Still the single change from before: closing without a choice must not notify.
    EXPECT_EQ(changes, (std::vector<int>{2}));

    // A screen with its list open can still be copied.
    Click({0, 150});
    ASSERT_TRUE(dropdown->IsExpanded());
    EXPECT_NE(canvas->gameObject()->Clone(), nullptr);
    // The renderer is a local that dies at the end of this test, before the fixture, so the
    // runtime has to let go of its pointer and of the text measurer bound to it.
    ui->SetRenderer(nullptr);
}

TEST_F(UiWidgetDrawTest, FocusedInputFieldDrawsACaretAtTheEndAndItsSelection) {
    Image* box = MakeGraphic("field", canvas->gameObject(), {0, 0}, {200, 40});
    auto* field = box->gameObject()->AddComponent<InputField>();
    field->targetGraphic = box;
    auto* shown = MakeGraphic<Text>("text", box->gameObject(), {0, 0}, {200, 40});
    shown->alignment = TextAnchor::MiddleLeft;
    field->textComponent = shown;
    // A rate of 0 turns blinking off, so the caret checks do not depend on the moment they are
    // made.
    field->caretBlinkRate = 0;
    field->SetText("Name");
    Frame();
    // Finds the caret by its colour, so nothing else in the scene may be a quad of exactly that
    // colour.
    auto caretQuads = [&] {
        std::vector<Rect> out;
        for (const DrawCommand& c : Drawn())
            if (c.kind == DrawCommand::Kind::Quad && c.color == field->caretColor)
                out.push_back(c.rect);
        return out;
    };
    EXPECT_TRUE(caretQuads().empty()) << "no caret before focus";

    Click({0, 0});
    ASSERT_TRUE(field->isFocused());
    // Measured the same way as the shown text, so the expected caret position holds for whatever
    // font measurer is in use.
    const float textWidth = Graphic::MeasureText(TextRun{"Name", {}, shown->fontSize(), false, false}).x;
    auto caret = caretQuads();
    ASSERT_EQ(caret.size(), 1u);
    // The field is 200 wide around x = 400, so its text starts at 300 and the caret stands at 300
    // plus the text's width.
    EXPECT_FLOAT_EQ(caret[0].x, 400 - 100 + textWidth) << "just after the text";

    field->SelectAll();
    // Stays false if no quad in the selection colour is drawn; one that is drawn must start at the
    // text's left edge, 300, and be as wide as the text.
    bool highlighted = false;
    for (const DrawCommand& c : Drawn())
        if (c.kind == DrawCommand::Kind::Quad && c.color == field->selectionColor)
            highlighted = std::abs(c.rect.x - 300) < 0.01f && std::abs(c.rect.width - textWidth) < 0.01f;
    EXPECT_TRUE(highlighted) << "the whole text is highlighted";
    // The typed text waits in the input until the next frame, when the focused field takes it.
    Input::AddInputText("Ada");
    Frame();
    EXPECT_EQ(field->text(), "Ada") << "typing replaces the selection";
    EXPECT_FALSE(field->hasSelection());

    EXPECT_NE(box->gameObject()->Clone(), nullptr) << "a field that has shown its caret can still be copied";

    field->caretBlinkRate = 1;
    // At one blink a second, half a second is half a cycle. Comparing two moments half a cycle
    // apart works whichever phase the caret starts in.
    runtime->Step(0.5);
    const bool first = !caretQuads().empty();
    runtime->Step(0.5);
    EXPECT_NE(!caretQuads().empty(), first) << "the caret blinks";
}

TEST_F(UiWidgetDrawTest, ParticlesAreDrawnAsSpritesWithColourAndSizeOverTheirLife) {
    auto* holder = MakeRect("sparkles", canvas->gameObject(), {0, 0}, {10, 10});
    auto* effect = holder->gameObject()->AddComponent<ParticleEffect>();
    // A burst of three with no steady emission makes the number of particles exact, and a speed of
    // 0 keeps them at the holder's centre, x = 400 on the screen.
    effect->burstCount = 3;
    effect->emissionRate = 0;
    effect->startLifetime = 1;
    effect->startSpeed = 0;
    effect->startColor = Color(1, 1, 0, 1);
    effect->endColor = Color(1, 0, 0, 0);
    effect->startSize = 10;
    effect->endSize = 30;
    holder->gameObject()->AddComponent<UiParticles>();
    // It started on enable, before the burst was set: start it again.
    effect->Stop(true, ParticleEffect::StopBehavior::StopEmittingAndClear);
    effect->Play();
    // Half of the lifetime of 1, so every value should be midway: size 10 + (30 - 10) * 0.5 = 20,
    // and green and alpha both 0.5.
    effect->Simulate(0.5f);
    // By then the particles' green has dropped below 1, which tells them from white quads.
    std::vector<DrawCommand> particles;
    for (const DrawCommand& c : Drawn())
        if (c.kind == DrawCommand::Kind::Quad && c.rect.width > 0 && c.color.g < 1)
            particles.push_back(c);
    ASSERT_EQ(particles.size(), 3u);
    for (const DrawCommand& p : particles) {
        EXPECT_NEAR(p.rect.width, 20, 0.01f) << "half way from 10 to 30";
        EXPECT_NEAR(p.rect.center().x, 400, 0.01f);
        EXPECT_NEAR(p.color.g, 0.5f, 0.01f);
        EXPECT_NEAR(p.color.a, 0.5f, 0.01f);
    }
}

}  // namespace
}  // namespace engine
