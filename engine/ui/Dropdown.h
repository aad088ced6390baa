#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Image;
class TextGraphic;

// A choice among options: the caption shows the chosen option. A click opens
// (or closes) the list; choosing from the open list sets the value and raises
// onValueChanged. The open list is a state here (the game's own views draw
// option lists).
class Dropdown : public Selectable, public IPointerClickHandler, public ISubmitHandler {
  public:
    struct OptionData {
        std::string text;
        std::shared_ptr<const Sprite> image;
    };

    Dropdown() = default;
    Dropdown(const Dropdown& other);
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Dropdown>(*this); }
    void RemapReferences(const CloneMap& map) override;

    Ref<TextGraphic> captionText;
    Ref<Image> captionImage;
    const std::vector<OptionData>& options() const { return options_; }
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& options);

    int value() const { return value_; }
    // Clamped to the options; raises onValueChanged when it changes.
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    void RefreshShownValue();

    bool IsExpanded() const { return expanded_; }
    void Show();
    void Hide();
    // Chooses an option from the open list and closes it.
    void Choose(int index);

    Event<int> onValueChanged;

    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit() override;

  private:
    void Set(int value, bool notify);
    std::vector<OptionData> options_;
    int value_ = 0;
    bool expanded_ = false;
};

}  // namespace engine
