#include "content/board/RowWidthFitter.h"

#include <algorithm>

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

void RowWidthFitter::Fit() {
    auto* rect = dynamic_cast<engine::RectTransform*>(transform());
    if (!rect)
        return;
    // The row's own preferred width: its children's, its spacing and its padding.
    const float width = std::max(engine::LayoutUtility::GetPreferredWidth(rect), rect->ParentRect().width);
    if (rect->rect().width != width)
        rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
}
