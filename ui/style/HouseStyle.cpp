/*
 * Puts the header's style values onto engine objects: a role's settings onto a label, a frame's
 * border onto a new sprite.
 */
#include "ui/style/HouseStyle.h"

#include "engine/ui/Text.h"

namespace HouseStyle {

void Apply(engine::TextGraphic& label, TextRole role) {
    const TextStyle style = Text(role);
    label.SetFont(style.font);
    label.SetFontSize(style.size);
    label.bold = style.bold;
    label.color = style.color;
}

std::shared_ptr<const engine::Sprite> Sliced(const engine::Sprite& picture, const Frame& frame) {
    // The given picture stays unchanged; only the new sprite has the frame's border.
    return std::make_shared<engine::Sprite>(picture.name(), picture.texturePath(), picture.size(),
                                            picture.textureRect(), frame.border);
}

}  // namespace HouseStyle
