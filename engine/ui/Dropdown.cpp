#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

Dropdown::Dropdown(const Dropdown& other)
    : Selectable(other),
      captionText(other.captionText),
      captionImage(other.captionImage),
      options_(other.options_),
      value_(other.value_) {}

void Dropdown::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    captionText = map.Map(captionText.Get());
    captionImage = map.Map(captionImage.Get());
}

void Dropdown::ClearOptions() {
    options_.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts) options_.push_back(OptionData{t, nullptr});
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
    value = options_.empty() ? 0 : std::clamp(value, 0, static_cast<int>(options_.size()) - 1);
    if (value == value_) {
        RefreshShownValue();
        return;
    }
    value_ = value;
    RefreshShownValue();
    if (notify)
        onValueChanged.Invoke(value_);
}

void Dropdown::RefreshShownValue() {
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

void Dropdown::Show() {
    if (IsInteractable() && !options_.empty())
        expanded_ = true;
}

void Dropdown::Hide() {
    expanded_ = false;
}

void Dropdown::Choose(int index) {
    if (!expanded_)
        return;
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
    Show();
}

}  // namespace engine
