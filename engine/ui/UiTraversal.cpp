/*
 * Collects the canvases to draw as batches, sorts them, and walks each batch's objects
 * recursively, calling the visitor for each enabled graphic. On the way down every object gets its
 * own copy of the inherited alpha, raycast blocking and clip, which Apply updates from that
 * object's groups and masks. A nested canvas that sorts on its own is skipped by the walk above it
 * and starts its own batch, with the inherited state rebuilt by StateAbove. Where nothing is
 * rotated, a plain scale and move to the screen is carried along as well.
 */
#include "engine/ui/UiTraversal.h"

#include <algorithm>

#include "engine/ui/FastCast.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {
namespace {

struct State {
    float alpha = 1;
    bool blocks = true;
    // No value means unclipped, which is not the same as an empty rect.
    std::optional<Rect> clip;
};

struct Batch {
    Canvas* canvas;
    State start;
    int order;
    // Breaks ties between equal orders. Roots are numbered first, so a nested canvas with the same
    // order as a root draws after it.
    int sequence;
};

std::optional<Rect> ClipTo(const std::optional<Rect>& clip, const GameObject& go, const Camera* camera,
                           const Affine2D* toScreen) {
    // An object without a RectTransform has no area to clip to, so a mask on it changes nothing.
    const auto* rt = FastCast<RectTransform>(go.transform());
    if (!rt)
        return clip;
    if (toScreen) {
        const Rect own = toScreen->Apply(rt->rect());
        return clip ? Rect::Intersect(*clip, own) : own;
    }
    const Rect own = RectTransformUtility::ScreenRect(*rt, camera);
    return clip ? Rect::Intersect(*clip, own) : own;
}

// Applies the groups and masks on one object to the state its children see.
// Answers false when the object holds an enabled canvas that sorts on its own (a batch of its own,
// walked apart; only asked of objects that are not a batch's root). Sets hideOwn when the object's
// own graphic is hidden by its mask.
bool Apply(const GameObject& go, bool isBatchRoot, State& state, const Camera* camera,
           const Affine2D* toScreen, std::optional<Rect>& ownClip, bool& hideOwn) {
    hideOwn = false;
    // Taken before this object's masks are added: a mask clips its children, not the graphics on
    // its own object.
    ownClip = state.clip;
    bool masks = false;
    const int n = go.componentCount();
    for (int i = 0; i < n; ++i) {
        Component* c = go.GetComponentAt(i);
        if (!c->enabled())
            continue;
        const auto [canvas, group, mask, rectMask] = FastCasts<Canvas, CanvasGroup, Mask, RectMask2D>(c);
        // The state may be half changed at this point. That does no harm, as the caller passes its
        // own copy and drops it on false.
        if (canvas && canvas->overrideSorting && !isBatchRoot)
            return false;
        if (group) {
            // A group also counts for graphics on its own object. A group of alpha 0.5 inside
            // another of 0.5 gives 0.25, but with ignoreParentGroups it gives 0.5 and drops the
            // parents' raycast blocking too.
            if (group->ignoreParentGroups) {
                state.alpha = group->alpha;
                state.blocks = group->blocksRaycasts;
            } else {
                state.alpha *= group->alpha;
                state.blocks = state.blocks && group->blocksRaycasts;
            }
        } else if (mask) {
            masks = true;
            hideOwn = !mask->showMaskGraphic;
        } else if (rectMask) {
            masks = true;
        }
    }
    // Clipping after the loop means that several masks on one object narrow the clip just once.
    if (masks)
        state.clip = ClipTo(state.clip, go, camera, toScreen);
    return true;
}

class Walker {
  public:
    explicit Walker(const std::function<void(const UiVisit&)>& visit) : visit_(visit) {}

    void Run() {
        std::vector<Batch> batches;
        int sequence = 0;
        for (Canvas* root : Canvas::RootCanvasesInDrawOrder()) {
            if (!root->isActiveAndEnabled())
                continue;
            batches.push_back(Batch{root, State{}, root->sortingOrder(), sequence++});
        }
        // Nested canvases that sort on their own are batches too, starting
        // with what the groups and masks above them say.
        for (Canvas* c : Canvas::all()) {
            if (!c->overrideSorting || c->isRootCanvas() || !c->isActiveAndEnabled())
                continue;
            batches.push_back(Batch{c, StateAbove(*c->gameObject()), c->sortingOrder(), sequence++});
        }
        std::stable_sort(batches.begin(), batches.end(), [](const Batch& a, const Batch& b) {
            if (a.order != b.order)
                return a.order < b.order;
            return a.sequence < b.sequence;
        });
        // Runs on across the batches, so depth is a place in the whole frame and not in one
        // canvas.
        depth_ = 0;
        for (const Batch& b : batches) Walk(b);
    }

  private:
    // Compares exactly, so even a tiny rotation takes the general path.
    static bool Unrotated(const Quaternion& q) { return q.x == 0 && q.y == 0 && q.z == 0; }

    // The groups and masks between an object and its root, as a walk would have gathered them.
    State StateAbove(const GameObject& go) const {
        State state;
        // Starts at the parent because the walk applies the canvas object's own groups and masks
        // itself; counting them here would apply a group's alpha twice.
        const GameObject* parent = go.parent();
        state.alpha = CanvasGroup::EffectiveAlpha(parent);
        state.blocks = CanvasGroup::AllowsRaycasts(parent);
        const Camera* camera = nullptr;
        if (const Canvas* c = FastGetComponent<Canvas>(&go))
            camera = c->eventCamera();
        for (const GameObject* p = parent; p; p = p->parent()) {
            bool masks = false;
            ForEachComponent<Component>(p, [&masks](Component*, Component* c) {
                masks = masks || (c->enabled() && (FastCast<Mask>(c) || FastCast<RectMask2D>(c)));
            });
            if (masks)
                state.clip = ClipTo(state.clip, *p, camera, nullptr);
        }
        return state;
    }

    void Walk(const Batch& batch) {
        batch_ = &batch;
        camera_ = batch.canvas->eventCamera();
        const GameObject& root = *batch.canvas->gameObject();
        if (!root.activeInHierarchy())
            return;
        // Overlay canvases without rotation map local to screen by a scale and a move.
        std::optional<Affine2D> toScreen;
        const Transform* t = root.transform();
        // With a camera or a rotated root no such map is used, and clips are worked out through
        // RectTransformUtility instead.
        if (!camera_ && Unrotated(t->rotation())) {
            const Vector3 origin = t->position();
            const Vector3 scale = t->lossyScale();
            toScreen = Affine2D{Vector2(scale.x, scale.y), Vector2(origin.x, origin.y)};
        }
        Node(root, batch.start, toScreen ? &*toScreen : nullptr, true);
    }

    // The state is passed by value, so what one child adds is not seen by its siblings.
    void Node(const GameObject& go, State state, const Affine2D* toScreen, bool isBatchRoot) {
        // Parents were checked on the way down.
        if (!isBatchRoot && !go.activeSelf())
            return;
        std::optional<Rect> ownClip;
        bool hideOwn = false;
        if (!Apply(go, isBatchRoot, state, camera_, toScreen, ownClip, hideOwn))
            return;
        for (int i = 0; i < go.componentCount(); ++i) {
            auto* g = FastCast<Graphic>(go.GetComponentAt(i));
            if (!g || !g->enabled())
                continue;
            // The map pointer refers to a local variable of this walk, so a visitor that wants it
            // later must copy the map itself. Graphics hidden by their mask are still visited and
            // still use up a depth.
            visit_(UiVisit{g, batch_->canvas, camera_, batch_->order, depth_++, state.alpha, ownClip,
                           state.blocks, !hideOwn, toScreen});
        }
        // Read once, so a visitor must not remove children of an object being walked.
        const int children = go.childCount();
        for (int i = 0; i < children; ++i) {
            const GameObject& child = *go.GetChild(i);
            const Transform* t = child.transform();
            // Once the map is lost at a rotated object, everything below it goes without one too.
            if (toScreen && Unrotated(t->localRotation())) {
                const Vector3 p = t->localPosition();
                const Vector3 s = t->localScale();
                // For example, scale 2 and offset (100, 50) with a child at (10, 0) of scale 0.5
                // gives scale 1 and offset (120, 50).
                const Affine2D childToScreen = toScreen->Then(Vector2(p.x, p.y), Vector2(s.x, s.y));
                Node(child, state, &childToScreen, false);
            } else {
                Node(child, state, nullptr, false);
            }
        }
    }

    // Kept by reference, which works because the walker lives only for the length of the VisitUi
    // call.
    const std::function<void(const UiVisit&)>& visit_;
    const Batch* batch_ = nullptr;
    const Camera* camera_ = nullptr;
    int depth_ = 0;
};

}  // namespace

void VisitUi(const std::function<void(const UiVisit&)>& visit) {
    Walker(visit).Run();
}

}  // namespace engine
