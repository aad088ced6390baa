#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Layout.h"

namespace engine {
namespace {

std::vector<Ref<RectTransform>>& Pending() {
    static std::vector<Ref<RectTransform>> pending;
    return pending;
}

bool IsLive(const Component* c) {
    return c->isActiveAndEnabled();
}

template <class T>
std::vector<T*> LiveComponents(const RectTransform* rect) {
    std::vector<T*> out;
    for (T* c : rect->gameObject()->GetComponents<T>()) {
        if (const auto* component = dynamic_cast<const Component*>(c); component && IsLive(component))
            out.push_back(c);
    }
    return out;
}

bool HasLiveGroup(const RectTransform* rect) {
    return rect && !LiveComponents<ILayoutGroup>(rect).empty();
}

void CalculateInputs(RectTransform* rect, bool horizontal) {
    if (!rect || !rect->gameObject()->activeInHierarchy())
        return;
    const auto elements = LiveComponents<ILayoutElement>(rect);
    // Without layout elements or a group here, nothing below takes part.
    if (elements.empty() && !HasLiveGroup(rect))
        return;
    for (int i = 0; i < rect->childCount(); ++i)
        CalculateInputs(dynamic_cast<RectTransform*>(rect->GetChild(i)), horizontal);
    for (ILayoutElement* e : elements) {
        if (horizontal) {
            e->CalculateLayoutInputHorizontal();
        } else {
            e->CalculateLayoutInputVertical();
        }
    }
}

void Place(RectTransform* rect, bool horizontal) {
    if (!rect || !rect->gameObject()->activeInHierarchy())
        return;
    const auto controllers = LiveComponents<ILayoutController>(rect);
    if (controllers.empty())
        return;
    // Self controllers size the rectangle before groups place its children.
    for (int pass = 0; pass < 2; ++pass) {
        for (ILayoutController* c : controllers) {
            const bool self = dynamic_cast<ILayoutSelfController*>(c) != nullptr;
            if (self != (pass == 0))
                continue;
            if (horizontal) {
                c->SetLayoutHorizontal();
            } else {
                c->SetLayoutVertical();
            }
        }
    }
    for (int i = 0; i < rect->childCount(); ++i)
        Place(dynamic_cast<RectTransform*>(rect->GetChild(i)), horizontal);
}

void Rebuild(RectTransform* rect) {
    if (!rect || !rect->gameObject() || !rect->gameObject()->activeInHierarchy())
        return;
    CalculateInputs(rect, true);
    CalculateInputs(rect, false);
    Place(rect, true);
    Place(rect, false);
}

template <class Getter>
float LayoutProperty(const RectTransform* rect, Getter get, float fallback) {
    if (!rect || !rect->gameObject())
        return fallback;
    float value = fallback;
    int priority = INT_MIN;
    for (ILayoutElement* e : LiveComponents<ILayoutElement>(rect)) {
        const int p = e->layoutPriority();
        if (p < priority)
            continue;
        const float v = get(*e);
        if (v < 0)
            continue;
        if (p > priority) {
            priority = p;
            value = v;
        } else if (v > value) {
            value = v;
        }
    }
    return value;
}

}  // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    if (!rect || !rect->gameObject())
        return;
    RectTransform* root = rect;
    for (;;) {
        RectTransform* parent = root->parentRect();
        if (!HasLiveGroup(parent))
            break;
        root = parent;
    }
    if (root == rect && LiveComponents<ILayoutController>(rect).empty())
        return;
    auto& pending = Pending();
    if (std::find(pending.begin(), pending.end(), Ref<RectTransform>(root)) == pending.end())
        pending.emplace_back(root);
}

void LayoutRebuilder::RebuildPending() {
    std::vector<Ref<RectTransform>> work;
    work.swap(Pending());
    for (auto& ref : work) Rebuild(ref.Get());
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    Rebuild(rect);
}

std::size_t LayoutRebuilder::PendingCount() {
    return Pending().size();
}

void LayoutRebuilder::Clear() {
    Pending().clear();
}

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    return axis == 0 ? LayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0)
                     : LayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    const float min = GetMinSize(rect, axis);
    const float preferred = axis == 0
                                ? LayoutProperty(
                                      rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0)
                                : LayoutProperty(
                                      rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0);
    return std::max(min, preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    return axis == 0 ? LayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0)
                     : LayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0);
}

}  // namespace engine
