/*
 * Keeps one process-wide list of enabled renderers, which OnEnable and OnDisable maintain, and
 * hands out sorted copies of it.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

namespace engine {
namespace {

std::vector<Renderer*>& Registry() {
    static std::vector<Renderer*> renderers;
    return renderers;
}

}  // namespace

void Renderer::OnEnable() {
    Registry().push_back(this);
}

void Renderer::OnDisable() {
    std::erase(Registry(), this);
}

std::vector<Renderer*> Renderer::InDrawOrder() {
    std::vector<Renderer*> out = Registry();
    // Renderers equal in layer and order stay in the order they were enabled.
    std::stable_sort(out.begin(), out.end(), [](const Renderer* a, const Renderer* b) {
        if (a->sortingLayerID != b->sortingLayerID)
            return a->sortingLayerID < b->sortingLayerID;
        return a->sortingOrder < b->sortingOrder;
    });
    return out;
}

}  // namespace engine
