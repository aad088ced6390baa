/*
 * Builds a dialog with UiNode inside a registered template, instantiates it under a canvas and
 * runs a frame, then checks the styled text, the rects the layout produced and the click binding.
 * The checks look objects up by path on the instance, not through the nodes that built it, so the
 * names given while building are part of what is tested.
 */
#include "engine/ui/UiBuilder.h"

#include <gtest/gtest.h>

#include "engine/scene/PrefabRegistry.h"
#include "engine/ui/testing/UiFixture.h"

namespace engine {
namespace {

class Dialog : public Cloneable<Dialog> {
  public:
    int closes = 0;
    void Close() { ++closes; }
};

using UiBuilderTest = testing::UiFixture;

TEST_F(UiBuilderTest, ACodeTemplateBuildsTheScreenItDescribes) {
    PrefabRegistry::Register("Dialog", [] {
        auto root = GameObject::CreateDetached<RectTransform>("Dialog");
        UiNode dialog(root.get());
        auto* behaviour = root->AddComponent<Dialog>();
        dialog.Size(300, 400);
        dialog.Panel("Background", Color(0.1f, 0.1f, 0.2f, 1)).Stretch();
        UiNode column = dialog.Column("Content", 10, {20, 20, 30, 30}).Stretch(0, 60, 0, 0);
        TextStyle title{"DejaVu Serif", 32, Color::white(), true};
        column.Label("Title", "Daily reward", title);
        column.Label("Body", "Come back tomorrow for another chest of coins and gems", TextStyle{});
        // Anchored with its pivot at the bottom centre, the 200 by 50 button spans 50 to 250
        // across the 300 wide dialog and 0 to 50 upwards, which keeps it inside the 60 units the
        // column leaves free.
        dialog.Button("Close", Color(0.3f, 0.7f, 0.4f, 1), "Close", TextStyle{})
            .AnchorAt({0.5f, 0})
            .Size(200, 50)
            .OnClick(behaviour, &Dialog::Close);
        return root;
    });
    Canvas* canvas = MakeCanvas();
    GameObject* dialog = PrefabRegistry::Instantiate("Dialog", canvas->gameObject());
    ASSERT_NE(dialog, nullptr);
    Frame();

    auto* title = dialog->Find("Content/Title")->GetComponent<Text>();
    EXPECT_EQ(title->font(), "DejaVu Serif");
    EXPECT_EQ(title->fontSize(), 32);
    EXPECT_TRUE(title->bold);
    const Rect content = dynamic_cast<RectTransform*>(dialog->Find("Content")->transform())->rect();
    EXPECT_FLOAT_EQ(content.height, 400 - 60) << "stretched above a 60 unit margin";
    const Rect titleRect = title->rectTransform()->rect();
    EXPECT_FLOAT_EQ(titleRect.width, 300 - 40) << "as wide as the column less its padding";
    // Placed from the column's top-left corner: its top edge is 30 units below the column's.
    EXPECT_FLOAT_EQ(title->rectTransform()->anchoredPosition().y + titleRect.yMax(), -30)
        << "below the top padding";
    auto* body = dialog->Find("Content/Body")->GetComponent<Text>();
    EXPECT_GT(body->DrawnLayout().lines.size(), 1u) << "the body wraps at the column's width";
    // The column makes a child as tall as it prefers, which for wrapping text depends on the
    // width: 300 less 40 of padding leaves 260, and the height must come from the lines wrapped
    // there.
    EXPECT_FLOAT_EQ(body->rectTransform()->rect().height, body->DrawnLayout().height);

    dialog->Find("Close")->GetComponent<Button>()->OnSubmit();
    // The count is read from the instance's own Dialog, so a click bound to another one would
    // leave it at 0.
    EXPECT_EQ(dialog->GetComponent<Dialog>()->closes, 1);
    EXPECT_EQ(dialog->Find("Close/Label")->GetComponent<Text>()->text(), "Close");
    PrefabRegistry::Unregister("Dialog");
}

}  // namespace
}  // namespace engine
