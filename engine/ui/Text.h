#pragma once

#include <string>

#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RichText.h"

namespace engine {

// What a label does with text that does not fit its rectangle.
enum class TextOverflow {
    // Drawn past the rectangle.
    Overflow,
    // Lines past the height are dropped and a cut line ends with "...".
    Truncate,
    // The font shrinks until the text fits, down to the minimum size (then it overflows).
    Shrink,
};

// A text graphic: a string drawn in its rectangle with a font, size, colour
// and alignment, wrapped at the rectangle's width unless told not to. Its
// preferred width is the unwrapped text's; its preferred height is the height
// of the text wrapped at its laid-out width, which is the height it draws.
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
    const std::string& font() const { return font_; }
    // A font family by name ("DejaVu Serif"); empty is the renderer's default font.
    void SetFont(std::string family);
    TextOverflow overflow = TextOverflow::Overflow;
    // The smallest size Shrink goes down to.
    int minFontSize = 8;

    // The runs drawn (after markup and visible-character limits).
    virtual RichTextParse Parse() const;
    // The lines drawn in the current rectangle (after wrapping, truncation and shrinking).
    const TextLayout& DrawnLayout() const;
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
    // What a layout was made for; measuring text is slow, layout asks every pass.
    struct LayoutKey {
        std::string text;
        std::string font;
        int size = 0;
        bool bold = false;
        bool italic = false;
        bool wrap = false;
        TextOverflow overflow = TextOverflow::Overflow;
        int minSize = 0;
        Vector2 box;
        int measurer = -1;
        int visible = 0;
        bool operator==(const LayoutKey&) const = default;
    };
    struct CachedLayout {
        LayoutKey key;
        TextLayout layout;
        bool valid = false;
    };
    LayoutKey KeyFor(Vector2 box, bool forDrawing) const;
    const TextLayout& LayoutFor(CachedLayout& cache, Vector2 box, bool forDrawing) const;
    TextLayout MakeLayout(std::vector<TextRun> runs, Vector2 box, bool forDrawing) const;

    std::string text_;
    std::string font_;
    int fontSize_ = 14;
    Vector2 preferred_;
    mutable CachedLayout unbounded_;
    mutable CachedLayout atWidth_;
    mutable CachedLayout drawn_;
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

  protected:
    // A reveal changes the visible characters every frame: the drawn layout must follow.
    int MeasureSalt() const override { return maxVisibleCharacters; }
};

}  // namespace engine
