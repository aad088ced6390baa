/*
 * Builds UI trees through chained calls on UiNode, a handle to a game object. Setters such as Size
 * and Preferred change the node's own components and return the same node, while Child, Panel,
 * Label, Row and the like create an object under it and return a new node for that. Setters write
 * straight to the rectangle or layout component, so where two touch the same property the later
 * call wins.
 */
#include "engine/ui/UiBuilder.h"

#include "engine/ui/LayoutElement.h"

namespace engine {
namespace {

// Reuses an existing element, so Preferred, MinSize and Flexible on one node add up in a single
// component.
LayoutElement& ElementOf(GameObject* object) {
    auto* element = object->GetComponent<LayoutElement>();
    return element ? *element : *object->AddComponent<LayoutElement>();
}

void ApplyStyle(TextGraphic& text, const TextStyle& style) {
    text.SetFont(style.font);
    text.SetFontSize(style.size);
    text.color = style.color;
    text.bold = style.bold;
    text.italic = style.italic;
    text.alignment = style.alignment;
    text.wrap = style.wrap;
    text.overflow = style.overflow;
    text.minFontSize = style.minSize;
}

// Children fill the group across its axis and take their preferred size along it.
template <class Group>
UiNode Group1D(UiNode& parent, const std::string& name, float spacing, const RectOffset& padding,
               bool vertical) {
    UiNode node = parent.Child(name);
    auto* group = node.object()->AddComponent<Group>();
    group->SetSpacing(spacing);
    group->SetPadding(padding);
    // The flags are opposites: a column passes true and expands its children's widths only, a row
    // passes false and expands their heights only. The argument has to match the direction of
    // Group.
    group->SetChildForceExpandWidth(vertical);
    group->SetChildForceExpandHeight(!vertical);
    return node;
}

}  // namespace

UiNode& UiNode::Anchors(Vector2 min, Vector2 max) {
    rect()->SetAnchors(min, max);
    return *this;
}

// Moving the pivot along with the anchors makes At an offset between matching points: after
// AnchorAt({1, 1}), At(-10, -10) puts the node's top right corner 10 units inside the parent's.
UiNode& UiNode::AnchorAt(Vector2 point) {
    rect()->SetAnchors(point, point);
    rect()->SetPivot(point);
    return *this;
}

// The arguments are insets from the parent's edges. With the anchors on the parent's corners, the
// size delta is what to add to the parent's size, and the position moves the centre by half the
// difference of opposite insets. For left 10 and right 30 in a parent 200 wide, the delta is -40
// and the shift -10: the node is 160 wide and runs from 10 to 170.
UiNode& UiNode::Stretch(float left, float bottom, float right, float top) {
    RectTransform* rt = rect();
    rt->SetAnchors(Vector2::zero(), Vector2::one());
    rt->SetPivot(Vector2::half());
    rt->SetSizeDelta(Vector2(-(left + right), -(bottom + top)));
    rt->SetAnchoredPosition(Vector2((left - right) / 2, (bottom - top) / 2));
    return *this;
}

// Sets the size delta, which equals the size only while both anchors coincide. After Stretch it
// would overwrite the insets.
UiNode& UiNode::Size(float width, float height) {
    rect()->SetSizeDelta(Vector2(width, height));
    return *this;
}

UiNode& UiNode::At(float x, float y) {
    rect()->SetAnchoredPosition(Vector2(x, y));
    return *this;
}

UiNode& UiNode::Pivot(Vector2 pivot) {
    rect()->SetPivot(pivot);
    return *this;
}

UiNode& UiNode::Preferred(float width, float height) {
    LayoutElement& e = ElementOf(object_);
    e.SetPreferredWidth(width);
    e.SetPreferredHeight(height);
    return *this;
}

UiNode& UiNode::MinSize(float width, float height) {
    LayoutElement& e = ElementOf(object_);
    e.SetMinWidth(width);
    e.SetMinHeight(height);
    return *this;
}

UiNode& UiNode::Flexible(float width, float height) {
    LayoutElement& e = ElementOf(object_);
    e.SetFlexibleWidth(width);
    e.SetFlexibleHeight(height);
    return *this;
}

// Does nothing on a node without a layout group, so call it on the result of Column, Row or Grid.
UiNode& UiNode::Padding(const RectOffset& padding) {
    if (auto* group = Get<LayoutGroup>())
        group->SetPadding(padding);
    return *this;
}

// Looks only for a row or column group; a grid gets its two-way spacing in Grid.
UiNode& UiNode::Spacing(float spacing) {
    if (auto* group = Get<HorizontalOrVerticalLayoutGroup>())
        group->SetSpacing(spacing);
    return *this;
}

UiNode& UiNode::ChildAlignment(TextAnchor alignment) {
    if (auto* group = Get<LayoutGroup>())
        group->SetChildAlignment(alignment);
    return *this;
}

UiNode UiNode::Child(const std::string& name) {
    return UiNode(GameObject::Create<RectTransform>(name, object_));
}

UiNode UiNode::Panel(const std::string& name, Color color) {
    UiNode node = Child(name);
    node.object()->AddComponent<engine::Image>()->color = color;
    return node;
}

UiNode UiNode::Picture(const std::string& name, std::shared_ptr<const Sprite> sprite,
                       engine::Image::Type type, Color tint) {
    UiNode node = Child(name);
    auto* image = node.object()->AddComponent<engine::Image>();
    // Takes the sprite's own size, and has to come before the move below, which empties the
    // pointer. A null sprite leaves the rectangle's size as it was.
    if (sprite)
        node.Size(sprite->size().x, sprite->size().y);
    image->SetSprite(std::move(sprite));
    image->type = type;
    image->color = tint;
    return node;
}

UiNode UiNode::Label(const std::string& name, const std::string& text, const TextStyle& style) {
    UiNode node = Child(name);
    auto* label = node.object()->AddComponent<engine::Text>();
    // The style is in place before the text is set, so the layout that SetText asks for sees the
    // final font and wrapping.
    ApplyStyle(*label, style);
    label->SetText(text);
    return node;
}

UiNode UiNode::Button(const std::string& name, Color color, const std::string& text, const TextStyle& style,
                      std::shared_ptr<const Sprite> sprite) {
    UiNode node = Child(name);
    auto* background = node.object()->AddComponent<engine::Image>();
    background->color = color;
    if (sprite) {
        // A sprite with a border is sliced, so its corners keep their shape when the button is
        // resized. The border is read before the sprite is moved away.
        background->type =
            sprite->border().empty() ? engine::Image::Type::Simple : engine::Image::Type::Sliced;
        background->SetSprite(std::move(sprite));
    }
    auto* button = node.object()->AddComponent<engine::Button>();
    // Hover and press tint the background only; the label keeps its own colour.
    button->targetGraphic = background;
    // An empty text creates no label object at all, so callers can add their own content.
    if (!text.empty()) {
        UiNode label = node.Label("Label", text, style);
        label.Stretch();
        // Keeps the label from catching the pointer in front of the background.
        label.Get<engine::Text>()->raycastTarget = false;
    }
    return node;
}

UiNode UiNode::Column(const std::string& name, float spacing, const RectOffset& padding) {
    return Group1D<VerticalLayoutGroup>(*this, name, spacing, padding, true);
}

UiNode UiNode::Row(const std::string& name, float spacing, const RectOffset& padding) {
    return Group1D<HorizontalLayoutGroup>(*this, name, spacing, padding, false);
}

UiNode UiNode::Grid(const std::string& name, Vector2 cellSize, Vector2 spacing, int columns) {
    UiNode node = Child(name);
    auto* grid = node.object()->AddComponent<GridLayoutGroup>();
    grid->SetCellSize(cellSize);
    grid->SetSpacing(spacing);
    // Zero or a negative count leaves the group's default constraint in place.
    if (columns > 0) {
        grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
        grid->SetConstraintCount(columns);
    }
    return node;
}

}  // namespace engine
