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
// (or closes) the list: a panel of the options below the dropdown, on top of
// its canvas, with a screen-wide catcher behind it that closes the list when
// the pointer clicks elsewhere. Clicking an option chooses it, sets the value
// and raises onValueChanged.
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

    // How the open list looks: each option is as tall as itemHeight (the
    // dropdown's own height when 0), its text in the caption's font and size.
    float itemHeight = 0;
    Color listColor{0.97f, 0.97f, 0.97f, 1};
    Color itemColor{0.97f, 0.97f, 0.97f, 1};
    Color chosenItemColor{0.82f, 0.88f, 1, 1};
    Color itemTextColor{0.15f, 0.15f, 0.15f, 1};
    // The open list's object (null while closed).
    GameObject* list() const { return list_.Get(); }

    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit() override;
    void OnDisable() override { Hide(); }

  private:
    void Set(int value, bool notify);
    void BuildList();
    std::vector<OptionData> options_;
    int value_ = 0;
    bool expanded_ = false;
    Ref<GameObject> list_;
    Ref<GameObject> blocker_;
};

}  // namespace engine
