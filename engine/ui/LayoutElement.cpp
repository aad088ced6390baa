/*
 * Changes a layout element's stored settings and marks its rectangle for a layout rebuild only
 * when the value differs, so setting an equal value queues nothing.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/ui/FastCast.h"

#include "engine/ui/LayoutRebuilder.h"

namespace engine {

void LayoutElement::SetIgnoreLayout(bool ignore) {
    if (ignore == ignoreLayout_)
        return;
    ignoreLayout_ = ignore;
    SetDirty();
}

void LayoutElement::SetLayoutPriority(int p) {
    if (p == layoutPriority_)
        return;
    layoutPriority_ = p;
    SetDirty();
}

void LayoutElement::Set(float& field, float value) {
    if (field == value)
        return;
    field = value;
    SetDirty();
}

void LayoutElement::SetDirty() {
    // Without a RectTransform there is no rectangle to rebuild, so the change is stored but
    // nothing is marked.
    if (auto* rt = FastCast<RectTransform>(transform()))
        LayoutRebuilder::MarkLayoutForRebuild(rt);
}

}  // namespace engine
