/*
 * Keeps a chosen index into a list of options, shows that option in the caption, and builds the
 * open list on demand. Show creates a blocker and a panel of rows under the root canvas; a click
 * on a row comes back through Choose, a click on the blocker through Hide. Value changes go
 * through Set, which clamps, refreshes the caption and then notifies. The list is built anew for
 * each opening, so options added while it is open appear the next time.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

// The copy starts closed, even when the source is open: the list and blocker on screen belong to
// the dropdown that built them.
Dropdown::Dropdown(const Dropdown& other)
    : Selectable(other),
      captionText(other.captionText),
      captionImage(other.captionImage),
      options_(other.options_),
      value_(other.value_) {}

void Dropdown::RemapReferences(const CloneMap& map) {
    // The base class remaps its own references first; the caption ones are then moved from the
    // source's objects to their clones.
    Selectable::RemapReferences(map);
    captionText = map.Map(captionText.Get());
    captionImage = map.Map(captionImage.Get());
}

void Dropdown::ClearOptions() {
    options_.clear();
    // The value returns to 0 without raising onValueChanged, and the refresh then empties the
    // caption.
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts) options_.push_back(OptionData{t, nullptr});
    // The value stays as it was, but after a clear index 0 now names a real option, so the caption
    // has to be filled in.
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& options) {
    options_.insert(options_.end(), options.begin(), options.end());
    RefreshShownValue();
}

void Dropdown::SetValue(int value) {
    Set(value, true);
}
void Dropdown::SetValueWithoutNotify(int value) {
    Set(value, false);
}

void Dropdown::Set(int value, bool notify) {
    // With three options, 7 becomes 2 and -1 becomes 0. An empty list is handled apart, since
    // clamp needs an upper bound that is not below the lower one.
    value = options_.empty() ? 0 : std::clamp(value, 0, static_cast<int>(options_.size()) - 1);
    if (value == value_) {
        // The index is the same but the caption may be stale, for instance when captionText was
        // assigned later, so it is still refreshed; no event is raised.
        RefreshShownValue();
        return;
    }
    // Stored and shown before the event, so a handler that reads value() gets the new choice.
    value_ = value;
    RefreshShownValue();
    if (notify)
        onValueChanged.Invoke(value_);
}

void Dropdown::RefreshShownValue() {
    // With no options, value_ is 0 and so is the size, which gives null here: the caption text is
    // emptied and its image switched off.
    const OptionData* option = value_ >= 0 && value_ < static_cast<int>(options_.size())
                                   ? &options_[static_cast<std::size_t>(value_)]
                                   : nullptr;
    if (TextGraphic* caption = captionText.Get())
        caption->SetText(option ? option->text : "");
    if (Image* image = captionImage.Get()) {
        image->SetSprite(option ? option->image : nullptr);
        image->SetEnabled(option && option->image);
    }
}

namespace {

// An option of the open list: a click chooses it.
class DropdownItem : public Component, public IPointerClickHandler {
  public:
    DropdownItem() { receivesFrameCalls_ = false; }
    DropdownItem(const DropdownItem& other) : Component(other), dropdown(other.dropdown), index(other.index) {
        receivesFrameCalls_ = false;
    }
    std::unique_ptr<Component> Clone() const override { return std::make_unique<DropdownItem>(*this); }
    void RemapReferences(const CloneMap& map) override { dropdown = map.Map(dropdown.Get()); }
    Ref<Dropdown> dropdown;
    int index = 0;
    void OnPointerClick(PointerEventData& data) override {
        // The reference is tested first because a row does not own its dropdown.
        if (data.button == InputButton::Left && dropdown)
            dropdown->Choose(index);
    }
};

// The screen-wide catcher behind the open list: a click outside it closes the list.
class DropdownBlocker : public Component, public IPointerClickHandler {
  public:
    DropdownBlocker() { receivesFrameCalls_ = false; }
    DropdownBlocker(const DropdownBlocker& other) : Component(other), dropdown(other.dropdown) {
        receivesFrameCalls_ = false;
    }
    std::unique_ptr<Component> Clone() const override { return std::make_unique<DropdownBlocker>(*this); }
    void RemapReferences(const CloneMap& map) override { dropdown = map.Map(dropdown.Get()); }
    Ref<Dropdown> dropdown;
    void OnPointerClick(PointerEventData&) override {
        if (dropdown)
            dropdown->Hide();
    }
};

RectTransform* MakeRectObject(const std::string& name, GameObject* parent) {
    return dynamic_cast<RectTransform*>(GameObject::Create<RectTransform>(name, parent)->transform());
}

// Takes the reference itself so it can be cleared; an empty one is left alone, which lets Hide run
// when nothing is open.
void Close(Ref<GameObject>& object) {
    if (GameObject* go = object.Get()) {
        // Hidden now, gone at the end of the frame (a click handler of the list may still be running).
        go->SetActive(false);
        Destroy(go);
    }
    // Cleared at once, so list() is already null while the object waits for its destruction.
    object.Reset();
}

}  // namespace

void Dropdown::Show() {
    if (!IsInteractable() || options_.empty() || expanded_)
        return;
    expanded_ = true;
    BuildList();
}

void Dropdown::Hide() {
    expanded_ = false;
    Close(list_);
    Close(blocker_);
}

// Builds the blocker and then the list as children of the root canvas rather than of the dropdown,
// so that they are laid out in its space. Without a RectTransform or a canvas above, nothing is
// created.
void Dropdown::BuildList() {
    const auto* own = dynamic_cast<const RectTransform*>(transform());
    Canvas* canvas = nullptr;
    for (GameObject* p = gameObject(); p && !canvas; p = p->parent()) canvas = p->GetComponent<Canvas>();
    if (canvas)
        canvas = canvas->rootCanvas();
    if (!own || !canvas)
        return;
    RectTransform* root = canvas->rectTransform();
    GameObject* top = canvas->gameObject();

    // Made before the list, so that the list comes later among the siblings and lies in front of
    // it.
    RectTransform* blocker = MakeRectObject("Blocker", top);
    // Anchors at opposite corners with a zero size delta make it exactly as large as the root
    // canvas.
    blocker->SetAnchors(Vector2::zero(), Vector2::one());
    blocker->SetSizeDelta(Vector2::zero());
    blocker->gameObject()->AddComponent<NonDrawingGraphic>();
    blocker->gameObject()->AddComponent<DropdownBlocker>()->dropdown = this;
    blocker_ = blocker->gameObject();

    // The list hangs below the dropdown, as wide as it, in the root canvas's space.
    const auto corners = own->GetWorldCorners();
    // World corners run clockwise from the bottom left: 0 bottom left, 1 top left, 3 bottom right.
    // Converting them takes out the scale of the root canvas.
    const Vector3 bottomLeft = root->InverseTransformPoint(corners[0]);
    const Vector3 bottomRight = root->InverseTransformPoint(corners[3]);
    const Vector3 topLeft = root->InverseTransformPoint(corners[1]);
    const float width = bottomRight.x - bottomLeft.x;
    const float rowHeight = itemHeight > 0 ? itemHeight : topLeft.y - bottomLeft.y;
    const int count = static_cast<int>(options_.size());
    RectTransform* list = MakeRectObject("Dropdown List", top);
    list->SetAnchors(Vector2::half(), Vector2::half());
    // The pivot is the top left corner, so placing it at the dropdown's bottom left makes the list
    // grow downwards.
    list->SetPivot(Vector2(0, 1));
    list->SetSizeDelta(Vector2(width, rowHeight * static_cast<float>(count)));
    list->SetAnchoredPosition(Vector2(bottomLeft.x, bottomLeft.y));
    list->gameObject()->AddComponent<Image>()->color = listColor;
    list_ = list->gameObject();

    const TextGraphic* caption = captionText.Get();
    for (int i = 0; i < count; ++i) {
        RectTransform* item =
            MakeRectObject("Item " + std::to_string(i) + ": " + options_[static_cast<std::size_t>(i)].text,
                           list->gameObject());
        item->SetAnchors(Vector2(0, 1), Vector2(1, 1));
        item->SetPivot(Vector2(0.5f, 1));
        item->SetSizeDelta(Vector2(0, rowHeight));
        // Rows are pinned to the list's top edge and step down: with a height of 40, three rows
        // sit at 0, -40 and -80 in a list 120 high.
        item->SetAnchoredPosition(Vector2(0, -rowHeight * static_cast<float>(i)));
        item->gameObject()->AddComponent<Image>()->color = i == value_ ? chosenItemColor : itemColor;
        auto* choose = item->gameObject()->AddComponent<DropdownItem>();
        choose->dropdown = this;
        choose->index = i;
        RectTransform* label = MakeRectObject("Item Label", item->gameObject());
        label->SetAnchors(Vector2::zero(), Vector2::one());
        label->SetSizeDelta(Vector2(-16, 0));
        auto* text = label->gameObject()->AddComponent<Text>();
        // Pointer hits pass the label by and land on the row's own image.
        text->raycastTarget = false;
        text->alignment = TextAnchor::MiddleLeft;
        text->overflow = TextOverflow::Truncate;
        text->wrap = false;
        text->color = itemTextColor;
        if (caption) {
            text->SetFont(caption->font());
            text->SetFontSize(caption->fontSize());
        }
        text->SetText(options_[static_cast<std::size_t>(i)].text);
    }
}

void Dropdown::Choose(int index) {
    // Once the list is closed, a late call no longer changes the value.
    if (!expanded_)
        return;
    // Closed before the value is set, so a handler of onValueChanged finds the dropdown closed and
    // may open it again.
    Hide();
    SetValue(index);
}

void Dropdown::OnPointerClick(PointerEventData& data) {
    if (data.button != InputButton::Left)
        return;
    if (expanded_) {
        Hide();
    } else {
        Show();
    }
}

void Dropdown::OnSubmit() {
    // Submitting opens but does not toggle: while the list is open, Show returns without doing
    // anything.
    Show();
}

}  // namespace engine
