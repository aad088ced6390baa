/*
 * Owns a scene's root objects and frees them from last to first.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/GameObject.h"

namespace engine {

Scene::Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}

Scene::~Scene() {
    MarkDead();
    while (!roots_.empty()) {
        // Taken out of roots_ before it is freed, so destructors never find a dying entry there.
        auto root = std::move(roots_.back());
        roots_.pop_back();
        root.reset();
    }
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (const auto& root : roots_) out.push_back(root.get());
    return out;
}

}  // namespace engine
