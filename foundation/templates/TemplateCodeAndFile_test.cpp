// A code template written with the builder helpers and the same tree as a
// template file build identical trees, bound clicks included.
#include <gtest/gtest.h>

#include "engine/runtime/Runtime.h"
#include "engine/ui/UiBuilder.h"
#include "foundation/templates/TemplateFile.h"
#include "foundation/templates/testing/TemplateComparison.h"
#include "foundation/templates/testing/TemplateTestTypes.h"

namespace Halvorn::Templates {
namespace {

using engine::Color;
using engine::GameObject;
using testing::CardController;

// Has to agree with kStyle below: #FFEEDD is these three bytes, and the style fields not set here
// keep TextStyle's own defaults, which kStyle writes out.
engine::TextStyle CardStyle() {
    engine::TextStyle style;
    style.size = 30;
    style.color = Color::FromBytes(0xFF, 0xEE, 0xDD);
    style.alignment = engine::TextAnchor::MiddleCenter;
    return style;
}

std::unique_ptr<GameObject> BuildCardInCode() {
    auto root = GameObject::CreateDetached<engine::RectTransform>("Card");
    engine::UiNode card(root.get());
    // With the anchors on the parent's corners, the insets turn into the size and position in
    // CardFile: left 10 and right 30 give a width of -40 and an x of (10 - 30) / 2 = -10; bottom
    // 20 and top 40 give -60 and (20 - 40) / 2 = -10.
    card.Stretch(10, 20, 30, 40);
    // Added before the image because CardFile lists the components in this order; kept in a
    // variable as the target of the click bound below.
    auto* controller = root->AddComponent<CardController>();
    root->AddComponent<engine::Image>()->color = Color::FromBytes(0x20, 0x40, 0x60);
    engine::UiNode column = card.Column("List", 12, {1, 2, 3, 4});
    column.Stretch();
    column.Label("Title", "Hello", CardStyle()).Preferred(-1, 64);
    column.Button("Close", Color::FromBytes(0xCC, 0x33, 0x33), "Close", CardStyle())
        .Preferred(-1, 96)
        .OnClick(controller, &CardController::Close);
    return root;
}

constexpr const char* kStretch =
    R"({"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "size": [0, 0]})";
// A run of keys without braces, so that each Text in CardFile can add its own text, and the label
// its raycastTarget, inside the same object.
constexpr const char* kStyle =
    R"("font": "", "fontSize": 30, "color": "#FFEEDD", "bold": false, "italic": false,
       "alignment": "MiddleCenter", "wrap": true, "overflow": "Overflow", "minFontSize": 8)";

// Paths count from the root: the button names itself as List/Close, and the empty click target is
// the Card object that holds the controller. An empty rect still gives the node a rect transform
// with its default values.
std::string CardFile() {
    return std::string(R"({"name": "Card",
      "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "size": [-40, -60], "position": [-10, -10]},
      "components": [{"_t": "CardController, Tests"}, {"_t": "Image, Engine", "color": "#204060"}],
      "children": [{"name": "List", "rect": )") +
           kStretch + R"(,
        "components": [{"_t": "VerticalLayoutGroup, Engine", "spacing": 12, "padding": [1, 2, 3, 4],
                        "childForceExpandWidth": true, "childForceExpandHeight": false}],
        "children": [
          {"name": "Title", "rect": {}, "components": [{"_t": "Text, Engine", )" +
           kStyle + R"(, "text": "Hello"},
              {"_t": "LayoutElement, Engine", "preferredWidth": -1, "preferredHeight": 64}]},
          {"name": "Close", "rect": {}, "components": [
              {"_t": "Image, Engine", "color": "#CC3333"},
              {"_t": "Button, Engine", "targetGraphic": "List/Close", "onClick": [{"target": "", "method": "Close"}]},
              {"_t": "LayoutElement, Engine", "preferredWidth": -1, "preferredHeight": 96}],
           "children": [{"name": "Label", "rect": )" +
           kStretch + R"(, "components": [{"_t": "Text, Engine", )" + kStyle +
           R"(, "text": "Close", "raycastTarget": false}]}]}]}]})";
}

TEST(TemplateCodeAndFileTest, ACodeTemplateAndItsFileBuildIdenticalTrees) {
    // Must come before Read, which looks up each component class by name.
    testing::RegisterTemplateTestTypes();
    const auto runtime = engine::Runtime::WithManualClock();
    std::string error;
    const auto file = TemplateFile::Read(CardFile(), "Card.json", error);
    ASSERT_NE(file, nullptr) << error;
    std::unique_ptr<GameObject> fromCode = BuildCardInCode();
    std::unique_ptr<GameObject> fromFile = file->Build(error);
    ASSERT_NE(fromFile, nullptr) << error;

    const std::vector<std::string> code = testing::DescribeTree(*fromCode);
    const std::vector<std::string> read = testing::DescribeTree(*fromFile);
    // Checked first, since the loop indexes both lists with one counter.
    ASSERT_EQ(code.size(), read.size());
    for (std::size_t i = 0; i < code.size(); ++i) EXPECT_EQ(code[i], read[i]);

    // The bound clicks reach each tree's own controller.
    for (std::unique_ptr<GameObject>* tree : {&fromCode, &fromFile}) {
        // Adopt takes the tree out of its unique_ptr, so it has to be destroyed by hand at the end
        // of the round.
        GameObject* placed = GameObject::Adopt(std::move(*tree));
        placed->Find("List/Close")->GetComponent<engine::Button>()->OnSubmit();
        EXPECT_EQ(placed->GetComponent<CardController>()->closes, 1);
        engine::DestroyImmediate(placed);
    }
}

}  // namespace
}  // namespace Halvorn::Templates
