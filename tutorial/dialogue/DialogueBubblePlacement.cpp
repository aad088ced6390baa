/*
 * Works out in each LateUpdate how high the dialogue bubble has to sit. The targets of the scene's
 * overlays are gathered as screen rectangles, the area covered at the usual place is
 * reconstructed, and Lift turns both into a rise in canvas units. As the usual place is the
 * starting point each time, the bubble comes back down once nothing is in its way.
 */
#include "tutorial/dialogue/DialogueBubblePlacement.h"

#include <algorithm>

#include "engine/device/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "ui/overlays/OverlayRectTransform.h"

namespace {

engine::Rect Grown(const engine::Rect& rect, float by) {
    return engine::Rect::MinMax(rect.xMin() - by, rect.yMin() - by, rect.xMax() + by, rect.yMax() + by);
}

}  // namespace

float DialogueBubblePlacement::Lift(const engine::Rect& covered, const std::vector<engine::Rect>& targets,
                                    float scale, float screenHeight, float margin) {
    const float room = margin * scale;
    engine::Rect placed = covered;
    // Each rise may meet a higher target; there are only ever a few of them.
    for (std::size_t round = 0; round <= targets.size(); ++round) {
        // With scale 1 and margin 10, an area 40..600 high over a target that ends at 170 moves up
        // to 180, a rise of 140.
        float above = placed.yMin();
        for (const engine::Rect& target : targets)
            if (Grown(target, room).Overlaps(placed))
                above = std::max(above, target.yMax() + room);
        if (above == placed.yMin())
            break;
        placed.y = above;
    }
    // No room above the target: the top of the screen, as far from the bottom as it goes.
    if (placed.yMax() > screenHeight - room)
        placed.y = std::max(covered.yMin(), screenHeight - room - placed.height);
    return (placed.yMin() - covered.yMin()) / scale;
}

void DialogueBubblePlacement::LateUpdate() {
    engine::RectTransform* rect = bubble.Get();
    if (!rect)
        return;
    targets_.clear();
    engine::Rect target;
    for (OverlayRectTransform* overlay : engine::FindObjectsOfType<OverlayRectTransform>())
        if (overlay->TargetScreenRect(target))
            targets_.push_back(target);
    const engine::Rect drawn = engine::RectTransformUtility::ScreenRect(*rect, nullptr);
    const float height = rect->rect().height;
    // Both heights end up as divisors: `height` in the scale, and the scale in Lift.
    if (height <= 0 || drawn.height <= 0)
        return;
    const float scale = drawn.height / height;
    // The area the bubble and its characters cover at the usual place.
    const float shift = (rect->anchoredPosition().y - bottom) * scale;
    // Taking off the current rise keeps the result steady; measured at the raised place, the
    // target would no longer be covered and the bubble would drop back onto it.
    const engine::Rect covered(drawn.x, drawn.y - shift, drawn.width, drawn.height + standing * scale);
    const float lift = Lift(covered, targets_, scale, static_cast<float>(engine::Screen::Height()), margin);
    const engine::Vector2 wanted(rect->anchoredPosition().x, bottom + lift);
    if (rect->anchoredPosition() != wanted)
        rect->SetAnchoredPosition(wanted);
}

void DialogueBubblePlacement::RemapReferences(const engine::CloneMap& map) {
    bubble = map.Map(bubble.Get());
}
