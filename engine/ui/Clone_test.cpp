#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/testing/UiFixture.h"

namespace engine {
namespace {

using CloneTest = testing::UiFixture;

TEST_F(CloneTest, UiTreeClonesWithItsSettingsAndInnerReferences) {
    Canvas* canvas = MakeCanvas();
    Image* background = MakeGraphic("button", canvas->gameObject(), {10, 20}, {120, 40});
    background->color = Color(0.5f, 0.25f, 1, 1);
    auto* button = background->gameObject()->AddComponent<Button>();
    button->targetGraphic = background;
    auto* label = MakeGraphic<RichTextLabel>("label", background->gameObject(), {0, 0}, {100, 30});
    label->SetText("<b>Play</b>");
    label->maxVisibleCharacters = 2;
    background->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    background->gameObject()->AddComponent<HorizontalLayoutGroup>()->SetSpacing(7);

    std::unique_ptr<GameObject> copy = background->gameObject()->Clone();
    ASSERT_NE(copy, nullptr);
    GameObject* placed = GameObject::Adopt(std::move(copy), canvas->gameObject());
    auto* rt = dynamic_cast<RectTransform*>(placed->transform());
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->anchoredPosition(), Vector2(10, 20));
    EXPECT_EQ(rt->sizeDelta(), Vector2(120, 40));
    auto* copiedButton = placed->GetComponent<Button>();
    ASSERT_NE(copiedButton, nullptr);
    EXPECT_EQ(copiedButton->targetGraphic.Get(), placed->GetComponent<Image>()) << "points at its own image";
    EXPECT_EQ(placed->GetComponent<Image>()->color, Color(0.5f, 0.25f, 1, 1));
    EXPECT_EQ(placed->GetComponent<CanvasGroup>()->alpha, 0.5f);
    EXPECT_EQ(placed->GetComponent<HorizontalLayoutGroup>()->spacing(), 7);
    auto* copiedLabel = placed->GetChild(0)->GetComponent<RichTextLabel>();
    ASSERT_NE(copiedLabel, nullptr);
    EXPECT_EQ(copiedLabel->text(), "<b>Play</b>");
    EXPECT_EQ(copiedLabel->maxVisibleCharacters, 2);
    EXPECT_TRUE(copiedButton->onClick.Empty()) << "click handlers are bound per object, not copied";
}

}  // namespace
}  // namespace engine
