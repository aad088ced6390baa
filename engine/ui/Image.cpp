#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/ui/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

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

void Image::Draw(const UiDrawContext& context, DrawList& out) const {
    const RectTransform* rt = rectTransform();
    if (!rt)
        return;
    Rect local = DrawRect();
    Rect uv(0, 0, 1, 1);
    if (type == Type::Filled) {
        if (fillAmount_ <= 0)
            return;
        // Radial fills are drawn as a fill along the width, the nearest the 2D renderer has.
        const bool vertical = fillMethod == FillMethod::Vertical;
        const int axis = vertical ? 1 : 0;
        const float full = local.size()[axis];
        const float part = full * fillAmount_;
        const bool fromMax = fillOrigin == 1 && (fillMethod == FillMethod::Horizontal || vertical);
        if (axis == 0) {
            if (fromMax) {
                local.x += full - part;
                uv.x = 1 - fillAmount_;
            }
            local.width = part;
            uv.width = fillAmount_;
        } else {
            if (fromMax) {
                local.y += full - part;
                uv.y = 1 - fillAmount_;
            }
            local.height = part;
            uv.height = fillAmount_;
        }
    }
    DrawCommand command;
    if (context.toScreen) {
        command.rect = context.toScreen->Apply(local);
    } else {
        // Map the local rectangle to the screen through the corners.
        Vector3 p0 = rt->TransformPoint(Vector3(local.xMin(), local.yMin(), 0));
        Vector3 p1 = rt->TransformPoint(Vector3(local.xMax(), local.yMax(), 0));
        if (context.camera) {
            p0 = context.camera->WorldToScreenPoint(p0);
            p1 = context.camera->WorldToScreenPoint(p1);
        }
        command.rect = Rect::MinMax(std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::max(p0.x, p1.x),
                                    std::max(p0.y, p1.y));
    }
    command.kind = DrawCommand::Kind::Quad;
    const Color tinted = color * tint;
    command.color = tinted.WithAlpha(tinted.a * context.alpha);
    command.sprite = sprite_;
    command.uv = uv;
    command.clip = context.clip;
    out.commands.push_back(std::move(command));
}

}  // namespace engine
