#pragma once

#include <memory>
#include <string>

#include "engine/render/Color.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

// How a label's text looks; the view framework's house style names its styles.
struct TextStyle {
    std::string font;
    int size = 24;
    Color color = Color::white();
    bool bold = false;
    bool italic = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    TextOverflow overflow = TextOverflow::Overflow;
    int minSize = 8;
};

// One object of a UI tree built in code, with the steps that place it and
// add children to it, so that a template reads like a description of the
// screen:
//
//   auto root = GameObject::CreateDetached<RectTransform>("Settings");
//   UiNode view(root.get());
//   view.Stretch();
//   UiNode list = view.Column("List", 12, {24, 24, 24, 24}).Stretch(0, 120, 0, 0);
//   list.Label("Title", "Settings", titleStyle).Preferred(-1, 64);
//   list.Button("Close", closeColor, "Close", buttonStyle).Preferred(-1, 96).OnClick(this, &Settings::Close);
//
// Children are new objects with a rect transform, centred in their parent
// until placed otherwise.
class UiNode {
  public:
    explicit UiNode(GameObject* object) : object_(object) {}

    GameObject* object() const { return object_; }
    RectTransform* rect() const { return dynamic_cast<RectTransform*>(object_->transform()); }
    template <class T>
    T* Get() const {
        return object_->GetComponent<T>();
    }

    // Placement in the parent.
    UiNode& Anchors(Vector2 min, Vector2 max);
    // Both anchors at one point of the parent (0..1), the pivot there too.
    UiNode& AnchorAt(Vector2 point);
    // Fills the parent, less margins.
    UiNode& Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    UiNode& Size(float width, float height);
    UiNode& At(float x, float y);
    UiNode& Pivot(Vector2 pivot);
    // Sizes a layout group sees (negative leaves one as it is).
    UiNode& Preferred(float width, float height);
    UiNode& MinSize(float width, float height);
    UiNode& Flexible(float width, float height);
    // For layout groups: the padding, spacing and alignment of their children.
    UiNode& Padding(const RectOffset& padding);
    UiNode& Spacing(float spacing);
    UiNode& ChildAlignment(TextAnchor alignment);
    // For buttons: a click calls a component's own method.
    template <class T>
    UiNode& OnClick(T* target, void (T::*method)()) {
        if (auto* button = Get<engine::Button>())
            button->BindClick(target, method);
        return *this;
    }

    // Children.
    UiNode Child(const std::string& name);
    UiNode Panel(const std::string& name, Color color);
    UiNode Picture(const std::string& name, std::shared_ptr<const Sprite> sprite,
                   engine::Image::Type type = engine::Image::Type::Simple, Color tint = Color::white());
    UiNode Label(const std::string& name, const std::string& text, const TextStyle& style);
    // A button: its background (flat or a sprite, sliced when it has a border)
    // and a label filling it.
    UiNode Button(const std::string& name, Color color, const std::string& text, const TextStyle& style,
                  std::shared_ptr<const Sprite> sprite = nullptr);
    // Layout groups that size their children: a column stacks them top-down,
    // each as wide as the column and as tall as it prefers; a row lines them
    // up left to right, each as tall as the row.
    UiNode Column(const std::string& name, float spacing = 0, const RectOffset& padding = {});
    UiNode Row(const std::string& name, float spacing = 0, const RectOffset& padding = {});
    UiNode Grid(const std::string& name, Vector2 cellSize, Vector2 spacing = {}, int columns = 0);

  private:
    GameObject* object_;
};

}  // namespace engine
