/*
 * Turns an image's settings into draw commands. Draw takes the rectangle from DrawRect, lets
 * BuildMesh split it into local pieces or a radial fan, and maps the result to the screen. Upright
 * pieces become one quad command each; turned images and fans become a single triangle command.
 * The uv of each piece travels with it, so cutting the rectangle also cuts the picture.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/ui/Camera.h"
#include "engine/ui/ImageMesh.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Setting the same sprite again returns early and so does not trigger a layout rebuild; a new one
// does, because the preferred size comes from the sprite.
void Image::SetSprite(std::shared_ptr<const Sprite> sprite) {
    if (sprite == sprite_)
        return;
    sprite_ = std::move(sprite);
    SetLayoutDirty();
}

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite_)
        return;
    // With both anchors on one point the size delta is the whole size, not an addition to a
    // stretched parent size.
    rt->SetAnchors(rt->anchorMin(), rt->anchorMin());
    rt->SetSizeDelta(sprite_->size());
}

Rect Image::DrawRect() const {
    const RectTransform* rt = rectTransform();
    if (!rt)
        return {};
    Rect r = rt->rect();
    if (!preserveAspect || !sprite_ || sprite_->size().x <= 0 || sprite_->size().y <= 0 || r.height <= 0)
        return r;
    const float spriteRatio = sprite_->size().x / sprite_->size().y;
    const float rectRatio = r.width / r.height;
    const Vector2 pivot = rt->pivot();
    if (spriteRatio > rectRatio) {
        const float h = r.width / spriteRatio;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        const float w = r.height * spriteRatio;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

// What an image draws, in its local space: rectangles with a part of the
// sprite each, or (radial fills) a fan of triangles.
struct Image::Mesh {
    std::vector<ImagePiece> pieces;
    std::vector<Vector2> fan;
    Rect fanRect;
};

// A case that returns has settled the mesh; one that breaks falls through to the single full piece
// at the end. That is how a sliced image without a border, or a tiled one without a sprite, is
// drawn stretched.
void Image::BuildMesh(const Rect& local, Mesh& mesh) const {
    const Vector2 pixels = sprite_ ? sprite_->size() : Vector2();
    // The floor keeps a zero or negative multiplier from dividing by zero or turning the sizes
    // negative.
    const float unitsPerPixel = 1 / std::max(1e-3f, pixelsPerUnitMultiplier);
    switch (type) {
        case Type::Sliced:
            if (sprite_ && !sprite_->border().empty()) {
                mesh.pieces = SlicedPieces(local, pixels, sprite_->border(), unitsPerPixel);
                return;
            }
            break;
        case Type::Tiled:
            if (sprite_ && pixels.x > 0 && pixels.y > 0) {
                mesh.pieces = TiledPieces(local, pixels * unitsPerPixel);
                return;
            }
            break;
        case Type::Filled: {
            // Leaves the mesh empty, so Draw emits no command.
            if (fillAmount_ <= 0)
                return;
            if (fillMethod == FillMethod::Radial90 || fillMethod == FillMethod::Radial180 ||
                fillMethod == FillMethod::Radial360) {
                const int sweep = fillMethod == FillMethod::Radial90    ? 90
                                  : fillMethod == FillMethod::Radial180 ? 180
                                                                        : 360;
                mesh.fan = RadialFan(sweep, fillOrigin, fillClockwise, fillAmount_);
                mesh.fanRect = local;
                return;
            }
            const int axis = fillMethod == FillMethod::Vertical ? 1 : 0;
            Rect r = local;
            Rect uv(0, 0, 1, 1);
            const float full = local.size()[axis];
            const float part = full * fillAmount_;
            // Filling from the far side shifts the rectangle and the uv together, so the picture
            // is uncovered and not squeezed. Width 200 at 0.25 from the right gives part 50, x
            // moved by 150, and uv from 0.75 to 1.
            const bool fromMax = fillOrigin == 1;
            if (axis == 0) {
                if (fromMax) {
                    r.x += full - part;
                    uv.x = 1 - fillAmount_;
                }
                r.width = part;
                uv.width = fillAmount_;
            } else {
                if (fromMax) {
                    r.y += full - part;
                    uv.y = 1 - fillAmount_;
                }
                r.height = part;
                uv.height = fillAmount_;
            }
            mesh.pieces.push_back({r, uv});
            return;
        }
        case Type::Simple:
            break;
    }
    mesh.pieces.push_back({local, Rect(0, 0, 1, 1)});
}

void Image::Draw(const UiDrawContext& context, DrawList& out) const {
    const RectTransform* rt = rectTransform();
    if (!rt)
        return;
    const Rect local = DrawRect();
    Mesh mesh;
    BuildMesh(local, mesh);
    const Color tinted = color * tint;
    const Color drawn = tinted.WithAlpha(tinted.a * context.alpha);
    // ScreenQuadOf answers nothing for an upright rectangle. A fan needs triangles even then.
    const bool upright = !ScreenQuadOf(context, local);
    if (upright && mesh.fan.empty()) {
        // Upright rectangles go to the renderer as they are (the fast, pixel-exact path).
        for (const ImagePiece& piece : mesh.pieces) {
            DrawCommand command;
            command.kind = DrawCommand::Kind::Quad;
            const Vector2 a = LocalToScreen(context, piece.rect.min());
            const Vector2 b = LocalToScreen(context, piece.rect.max());
            // Taking the minimum and maximum on each axis keeps the size positive whichever way
            // the mapping orders the corners.
            command.rect =
                Rect::MinMax(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
            command.color = drawn;
            command.sprite = sprite_;
            command.uv = piece.uv;
            command.clip = context.clip;
            out.commands.push_back(std::move(command));
        }
        return;
    }
    DrawCommand command;
    command.kind = DrawCommand::Kind::Triangles;
    command.color = drawn;
    command.sprite = sprite_;
    command.clip = context.clip;
    auto vertex = [&](Vector2 localPoint, Vector2 uv) {
        command.vertices.push_back({LocalToScreen(context, localPoint), drawn, uv});
    };
    for (const ImagePiece& p : mesh.pieces) {
        const Vector2 corners[4] = {
            p.rect.min(), {p.rect.xMax(), p.rect.yMin()}, p.rect.max(), {p.rect.xMin(), p.rect.yMax()}};
        const Vector2 uvs[4] = {
            p.uv.min(), {p.uv.xMax(), p.uv.yMin()}, p.uv.max(), {p.uv.xMin(), p.uv.yMax()}};
        // Two triangles that share the diagonal from corner 0 to corner 2.
        for (const int i : {0, 1, 2, 0, 2, 3}) vertex(corners[i], uvs[i]);
    }
    // Fan points are in 0..1 of the rectangle, so the same value places the vertex and serves as
    // its uv.
    auto fanPoint = [&](Vector2 f) {
        vertex(Vector2(mesh.fanRect.x + f.x * mesh.fanRect.width, mesh.fanRect.y + f.y * mesh.fanRect.height),
               f);
    };
    // A fan that holds just its centre yields no triangle here.
    for (std::size_t i = 1; i + 1 < mesh.fan.size(); ++i) {
        fanPoint(mesh.fan[0]);
        fanPoint(mesh.fan[i]);
        fanPoint(mesh.fan[i + 1]);
    }
    if (command.vertices.empty())
        return;
    // The command's rect is the bounding box of its vertices; the empty check above makes reading
    // the first one valid.
    float x0 = command.vertices[0].position.x, x1 = x0, y0 = command.vertices[0].position.y, y1 = y0;
    for (const DrawVertex& v : command.vertices) {
        x0 = std::min(x0, v.position.x);
        x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y);
        y1 = std::max(y1, v.position.y);
    }
    command.rect = Rect::MinMax(x0, y0, x1, y1);
    out.commands.push_back(std::move(command));
}

}  // namespace engine
