#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/FastCast.h"
#include "engine/ui/Layout.h"

namespace engine {
namespace {

// True while a rebuild runs: what it changes needs no rebuild of its own.
bool& Building() {
    static bool building = false;
    return building;
}

std::vector<Ref<RectTransform>>& Pending() {
    static std::vector<Ref<RectTransform>> pending;
    return pending;
}

// Bumped whenever the pending list is emptied: a root is in the list when its
// stamp equals the current generation, so marking asks in constant time.
std::uint64_t& Generation() {
    static std::uint64_t generation = 1;
    return generation;
}

// Calls f(T*, Component*) for each active and enabled component of type T.
template <class T, class F>
void ForEachLive(const RectTransform* rect, F&& f) {
    ForEachComponent<T>(rect->gameObject(), [&f](T* t, Component* c) {
        if (c->isActiveAndEnabled())
            f(t, c);
    });
}

template <class T>
bool HasLive(const RectTransform* rect) {
    bool found = false;
    if (rect)
        ForEachLive<T>(rect, [&found](T*, Component*) { found = true; });
    return found;
}

bool HasLiveGroup(const RectTransform* rect) {
    return HasLive<ILayoutGroup>(rect);
}

// Children: their parents were checked already, so their own flag is enough.
bool Active(const RectTransform* rect, bool isRoot) {
    return isRoot ? rect->gameObject()->activeInHierarchy() : rect->gameObject()->activeSelf();
}

void CalculateInputs(RectTransform* rect, bool horizontal, bool isRoot = true) {
    if (!rect || !Active(rect, isRoot))
        return;
    // Without layout elements or a group here, nothing below takes part.
    bool takesPart = false;
    ForEachLive<ILayoutElement>(rect, [&takesPart](ILayoutElement*, Component*) { takesPart = true; });
    if (!takesPart && !HasLiveGroup(rect))
        return;
    const int children = rect->childCount();
    for (int i = 0; i < children; ++i)
        CalculateInputs(FastCast<RectTransform>(rect->GetChild(i)), horizontal, false);
    ForEachLive<ILayoutElement>(rect, [horizontal](ILayoutElement* e, Component*) {
        if (horizontal)
            e->CalculateLayoutInputHorizontal();
        else
            e->CalculateLayoutInputVertical();
    });
}

void Place(RectTransform* rect, bool horizontal, bool isRoot = true) {
    if (!rect || !Active(rect, isRoot))
        return;
    // Self controllers size the rectangle before groups place its children.
    bool any = false;
    for (int pass = 0; pass < 2; ++pass) {
        ForEachLive<ILayoutController>(
            rect, [&any, pass, horizontal](ILayoutController* c, Component* component) {
                any = true;
                const bool self = FastCast<ILayoutSelfController>(component) != nullptr;
                if (self != (pass == 0))
                    return;
                if (horizontal)
                    c->SetLayoutHorizontal();
                else
                    c->SetLayoutVertical();
            });
        if (!any)
            return;
    }
    const int children = rect->childCount();
    for (int i = 0; i < children; ++i) Place(FastCast<RectTransform>(rect->GetChild(i)), horizontal, false);
}

void Rebuild(RectTransform* rect) {
    if (!rect || !rect->gameObject() || !rect->gameObject()->activeInHierarchy())
        return;
    // Restored however the passes end (a game's own layout code may throw).
    struct Guard {
        bool previous = Building();
        Guard() { Building() = true; }
        ~Guard() { Building() = previous; }
    } guard;
    // Widths are placed before heights are asked for: a wrapped label's height depends on its width.
    CalculateInputs(rect, true);
    Place(rect, true);
    CalculateInputs(rect, false);
    Place(rect, false);
}

// One scan of the object's layout elements: the highest priority wins, ties take the largest value.
void Sizes(const RectTransform* rect, int axis, float& min, float& preferred, float& flexible) {
    min = 0;
    preferred = 0;
    flexible = 0;
    if (!rect || !rect->gameObject())
        return;
    int pMin = INT_MIN, pPref = INT_MIN, pFlex = INT_MIN;
    auto take = [](float v, int p, float& value, int& priority) {
        if (v < 0 || p < priority)
            return;
        if (p > priority) {
            priority = p;
            value = v;
        } else if (v > value) {
            value = v;
        }
    };
    ForEachLive<ILayoutElement>(rect, [&](ILayoutElement* e, Component*) {
        const int p = e->layoutPriority();
        take(axis == 0 ? e->minWidth() : e->minHeight(), p, min, pMin);
        take(axis == 0 ? e->preferredWidth() : e->preferredHeight(), p, preferred, pPref);
        take(axis == 0 ? e->flexibleWidth() : e->flexibleHeight(), p, flexible, pFlex);
    });
    preferred = std::max(min, preferred);
}

}  // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    if (!rect || !rect->gameObject() || Building())
        return;
    RectTransform* root = rect;
    for (;;) {
        RectTransform* parent = root->parentRect();
        if (!HasLiveGroup(parent))
            break;
        root = parent;
    }
    if (root == rect && !HasLive<ILayoutController>(rect))
        return;
    if (root->layoutQueued_ == Generation())
        return;
    root->layoutQueued_ = Generation();
    Pending().emplace_back(root);
}

void LayoutRebuilder::RebuildPending() {
    std::vector<Ref<RectTransform>> work;
    work.swap(Pending());
    ++Generation();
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
    ++Generation();
}

void LayoutUtility::GetSizes(const RectTransform* rect, int axis, float& min, float& preferred,
                             float& flexible) {
    Sizes(rect, axis, min, preferred, flexible);
}

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    float min, preferred, flexible;
    Sizes(rect, axis, min, preferred, flexible);
    return min;
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    float min, preferred, flexible;
    Sizes(rect, axis, min, preferred, flexible);
    return preferred;
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    float min, preferred, flexible;
    Sizes(rect, axis, min, preferred, flexible);
    return flexible;
}

}  // namespace engine
