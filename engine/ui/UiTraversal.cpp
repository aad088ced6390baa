#include "engine/ui/UiTraversal.h"

#include "engine/ui/FastCast.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

struct State {
    float alpha = 1;
    bool blocks = true;
    std::optional<Rect> clip;
};

struct Batch {
    Canvas* canvas;
    State start;
    int order;
    int sequence;
};

std::optional<Rect> ClipTo(const std::optional<Rect>& clip, const GameObject& go, const Camera* camera) {
    const auto* rt = FastCast<RectTransform>(go.transform());
    if (!rt)
        return clip;
    auto corners = rt->GetWorldCorners();
    if (camera)
        for (auto& c : corners) c = camera->WorldToScreenPoint(c);
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const auto& p : corners) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    const Rect own = Rect::MinMax(x0, y0, x1, y1);
    return clip ? Rect::Intersect(*clip, own) : own;
}

// Applies the groups and masks on one object to the state its children see.
// Answers whether the object's own graphic is hidden by its mask.
bool Apply(const GameObject& go, State& state, const Camera* camera, std::optional<Rect>& ownClip) {
    bool hideOwn = false;
    ownClip = state.clip;
    bool masks = false;
    for (int i = 0; i < go.componentCount(); ++i) {
        Component* c = go.GetComponentAt(i);
        if (!c->enabled())
            continue;
        if (auto* group = FastCast<CanvasGroup>(c)) {
            if (group->ignoreParentGroups) {
                state.alpha = group->alpha;
                state.blocks = group->blocksRaycasts;
            } else {
                state.alpha *= group->alpha;
                state.blocks = state.blocks && group->blocksRaycasts;
            }
        } else if (auto* mask = FastCast<Mask>(c)) {
            masks = true;
            hideOwn = !mask->showMaskGraphic;
        } else if (FastCast<RectMask2D>(c)) {
            masks = true;
        }
    }
    if (masks)
        state.clip = ClipTo(state.clip, go, camera);
    return hideOwn;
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
        // Walk each batch; nested sorting canvases found on the way join the list.
        for (std::size_t i = 0; i < batches.size(); ++i) {
            pending_.clear();
            Walk(batches[i], /*collectOnly=*/true);
            for (Batch& b : pending_) b.sequence = sequence++;
            batches.insert(batches.end(), pending_.begin(), pending_.end());
        }
        std::stable_sort(batches.begin(), batches.end(), [](const Batch& a, const Batch& b) {
            if (a.order != b.order)
                return a.order < b.order;
            return a.sequence < b.sequence;
        });
        depth_ = 0;
        for (const Batch& b : batches) Walk(b, false);
    }

  private:
    void Walk(const Batch& batch, bool collectOnly) {
        collectOnly_ = collectOnly;
        batch_ = &batch;
        camera_ = batch.canvas->eventCamera();
        Node(*batch.canvas->gameObject(), batch.start, true);
    }

    void Node(const GameObject& go, State state, bool isBatchRoot) {
        // Parents were checked on the way down; the batch root checks its whole chain.
        if (isBatchRoot ? !go.activeInHierarchy() : !go.activeSelf())
            return;
        if (!isBatchRoot) {
            Canvas* nested = nullptr;
            ForEachComponent<Canvas>(&go, [&nested](Canvas* c, Component*) {
                if (!nested && c->enabled() && c->overrideSorting)
                    nested = c;
            });
            if (nested) {
                if (collectOnly_)
                    pending_.push_back(Batch{nested, state, nested->sortingOrder(), 0});
                return;
            }
        }
        std::optional<Rect> ownClip;
        const bool hideOwn = Apply(go, state, camera_, ownClip);
        if (!collectOnly_) {
            for (int i = 0; i < go.componentCount(); ++i) {
                auto* g = FastCast<Graphic>(go.GetComponentAt(i));
                if (!g || !g->enabled())
                    continue;
                visit_(UiVisit{g, batch_->canvas, camera_, batch_->order, depth_++, state.alpha, ownClip,
                               state.blocks, !hideOwn});
            }
        }
        for (int i = 0; i < go.childCount(); ++i) Node(*go.GetChild(i), state, false);
    }

    const std::function<void(const UiVisit&)>& visit_;
    std::vector<Batch> pending_;
    const Batch* batch_ = nullptr;
    const Camera* camera_ = nullptr;
    int depth_ = 0;
    bool collectOnly_ = false;
};

}  // namespace

void VisitUi(const std::function<void(const UiVisit&)>& visit) {
    Walker(visit).Run();
}

}  // namespace engine
