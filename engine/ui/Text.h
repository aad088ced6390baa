#pragma once

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RichText.h"

namespace engine {

// A text graphic: a string drawn in its rectangle with a size, colour and
// alignment, wrapped at the rectangle's width unless told not to. Its
// preferred size is the unwrapped text's size.
class TextGraphic : public Graphic, public ILayoutElement {
  public:
    TextGraphic() = default;
    TextGraphic(const TextGraphic& other);

    const std::string& text() const { return text_; }
    virtual void SetText(std::string text);
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size);
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    bool bold = false;
    bool italic = false;

    // The runs drawn (after markup and visible-character limits).
    virtual RichTextParse Parse() const;
    void Draw(const UiDrawContext& context, DrawList& out) const override;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    float minWidth() const override { return 0; }
    float preferredWidth() const override { return preferred_.x; }
    float flexibleWidth() const override { return -1; }
    float minHeight() const override { return 0; }
    float preferredHeight() const override { return preferred_.y; }
    float flexibleHeight() const override { return -1; }

  protected:
    TextRun BaseRun() const;
    // Parts of the key a subclass adds (the visible-character limit).
    virtual int MeasureSalt() const { return 0; }

  private:
    // What the preferred size was measured for; measuring text is slow, layout asks every pass.
    struct Measured {
        std::string text;
        int size = 0;
        bool bold = false;
        bool italic = false;
        int measurer = -1;
        int visible = 0;
        bool operator==(const Measured&) const = default;
    };
    Measured MeasureKey() const;
    void Measure();

    std::string text_;
    int fontSize_ = 14;
    Vector2 preferred_;
    Measured measured_;
};

// Plain text: what is written is what is shown.
class Text : public Cloneable<Text, TextGraphic> {
  public:
    RichTextParse Parse() const override { return ParseRichText(text(), BaseRun(), false); }
};

// A rich-text label: the small markup subset of ParseRichText, and a limit on
// how many characters are visible (text reveals step it up).
class RichTextLabel : public Cloneable<RichTextLabel, TextGraphic> {
  public:
    // Negative shows everything.
    int maxVisibleCharacters = -1;
    bool richText = true;

    RichTextParse Parse() const override {
        return ParseRichText(text(), BaseRun(), richText, maxVisibleCharacters);
    }
    // Visible characters of the whole text (markup excluded).
    int characterCount() const { return ParseRichText(text(), BaseRun(), richText).characterCount; }
    // The text's length in 16-bit units.
    int textLength() const { return Utf16Length(text()); }
};

}  // namespace engine
