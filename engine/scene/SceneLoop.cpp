#include "engine/scene/SceneLoop.h"

#include <algorithm>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Hooks.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

struct Lists {
    std::vector<Component*> updates;
    std::size_t holes = 0;
    int iterating = 0;
    std::vector<Component*> pendingStarts;
    std::vector<Component*> startBatch;
    std::vector<Ref<Object>> destroyQueue;
    std::vector<Ref<Object>> destroyBatch;
    int holds = 0;
    std::vector<std::unique_ptr<Object>> held;
};

Lists& L() {
    static Lists lists;
    return lists;
}

// Components of live objects in loaded scenes that have woken, to notify.
std::vector<Ref<Component>> AwakeComponents() {
    std::vector<Ref<Component>> out;
    for (Scene* scene : SceneManager::LoadedScenes())
        for (GameObject* root : scene->GetRootGameObjects())
            root->VisitHierarchy(false, [&out](const GameObject& go) {
                for (int i = 0; i < go.componentCount(); ++i) out.emplace_back(go.GetComponentAt(i));
                return true;
            });
    return out;
}

// One frame pass over the update list. Components added to the list during
// the pass get their first call next frame; removed ones leave a hole that the
// pass skips. An exception is logged and the pass goes on.
template <class F>
void ForEachInUpdateList(F&& call) {
    auto& l = L();
    ++l.iterating;
    const std::size_t count = l.updates.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = l.updates[i];
        if (!c)
            continue;
        detail::InvokeHook(c, [c, &call] { call(c); });
    }
    --l.iterating;
}

}  // namespace

void SceneLoop::QueueStart(Component* c) {
    auto& l = L();
    c->startQueued_ = true;
    c->startIndex_ = static_cast<int>(l.pendingStarts.size());
    l.pendingStarts.push_back(c);
}

void SceneLoop::AddUpdate(Component* c) {
    auto& l = L();
    c->updateIndex_ = static_cast<int>(l.updates.size());
    l.updates.push_back(c);
}

void SceneLoop::RemoveUpdate(Component* c) {
    auto& l = L();
    l.updates[static_cast<std::size_t>(c->updateIndex_)] = nullptr;
    c->updateIndex_ = -1;
    ++l.holes;
}

void SceneLoop::Forget(Component* c) {
    auto& l = L();
    if (c->updateIndex_ >= 0)
        RemoveUpdate(c);
    if (c->startQueued_) {
        // A queued component holds exactly one slot, at its index in one of the two lists
        // (RunStarts swaps them whole, so the index survives the swap).
        const auto i = static_cast<std::size_t>(c->startIndex_);
        if (i < l.startBatch.size() && l.startBatch[i] == c)
            l.startBatch[i] = nullptr;
        else if (i < l.pendingStarts.size() && l.pendingStarts[i] == c)
            l.pendingStarts[i] = nullptr;
        c->startQueued_ = false;
        c->startIndex_ = -1;
    }
}

void SceneLoop::QueueDestroy(Object* target) {
    L().destroyQueue.emplace_back(target);
}

void SceneLoop::RunStarts() {
    auto& l = L();
    l.startBatch.swap(l.pendingStarts);
    // Components enabled by a Start queue theirs for the next frame.
    for (std::size_t i = 0; i < l.startBatch.size(); ++i) {
        Component* c = l.startBatch[i];
        if (!c)
            continue;
        l.startBatch[i] = nullptr;
        c->startQueued_ = false;
        c->startIndex_ = -1;
        if (!c->onEnabled_ || c->started_)
            continue;
        c->started_ = true;
        if (c->receivesFrameCalls_)
            AddUpdate(c);
        detail::InvokeHook(c, [c] { c->Start(); });
    }
    l.startBatch.clear();
}

void SceneLoop::RunFixedUpdates() {
    // Components enabled this frame start first and join from the next fixed step.
    ForEachInUpdateList([](Component* c) {
        if (c->started_)
            c->FixedUpdate();
    });
}

void SceneLoop::RunUpdates() {
    ForEachInUpdateList([](Component* c) { c->Update(); });
}

void SceneLoop::RunLateUpdates() {
    ForEachInUpdateList([](Component* c) { c->LateUpdate(); });
    Compact();
}

void SceneLoop::Compact() {
    auto& l = L();
    if (l.holes == 0 || l.iterating > 0)
        return;
    std::size_t out = 0;
    for (std::size_t i = 0; i < l.updates.size(); ++i) {
        Component* c = l.updates[i];
        if (!c)
            continue;
        c->updateIndex_ = static_cast<int>(out);
        l.updates[out++] = c;
    }
    l.updates.resize(out);
    l.holes = 0;
}

void SceneLoop::ProcessDestroyQueue() {
    auto& l = L();
    // A destroy hook may ask for more destruction; bounded so a loop of them cannot hang the frame.
    for (int pass = 0; pass < 64 && !l.destroyQueue.empty(); ++pass) {
        l.destroyBatch.swap(l.destroyQueue);
        for (std::size_t i = 0; i < l.destroyBatch.size(); ++i) {
            Object* target = l.destroyBatch[i].Get();
            if (!target)
                continue;
            if (auto* go = dynamic_cast<GameObject*>(target))
                DestroyImmediate(go);
            else if (auto* c = dynamic_cast<Component*>(target))
                DestroyImmediate(c);
        }
        l.destroyBatch.clear();
    }
    Compact();
}

void SceneLoop::BroadcastPause(bool paused) {
    for (const auto& ref : AwakeComponents()) {
        Component* c = ref.Get();
        if (c && c->awoken_ && !c->destroying_)
            detail::InvokeHook(c, [c, paused] { c->OnApplicationPause(paused); });
    }
}

void SceneLoop::BroadcastQuit() {
    for (const auto& ref : AwakeComponents()) {
        Component* c = ref.Get();
        if (c && c->awoken_ && !c->destroying_)
            detail::InvokeHook(c, [c] { c->OnApplicationQuit(); });
    }
}

std::size_t SceneLoop::UpdateCount() {
    return L().updates.size() - L().holes;
}

std::size_t SceneLoop::PendingDestroyCount() {
    return L().destroyQueue.size();
}

namespace {
bool inFrame = false;
}

bool SceneLoop::InFrame() {
    return inFrame;
}
void SceneLoop::SetInFrame(bool value) {
    inFrame = value;
}

SceneLoop::DestroyHold::DestroyHold() {
    ++L().holds;
}

SceneLoop::DestroyHold::~DestroyHold() {
    auto& l = L();
    if (--l.holds > 0)
        return;
    // Destructors run with no hold open, so whatever they release goes at once.
    auto held = std::move(l.held);
    l.held.clear();
    held.clear();
}

void SceneLoop::Release(std::unique_ptr<Object> dead) {
    if (!dead)
        return;
    auto& l = L();
    if (l.holds > 0)
        l.held.push_back(std::move(dead));
}

void SceneLoop::Reset() {
    auto& l = L();
    for (Component* c : l.updates)
        if (c)
            c->updateIndex_ = -1;
    for (Component* c : l.pendingStarts)
        if (c) {
            c->startQueued_ = false;
            c->startIndex_ = -1;
        }
    l.updates.clear();
    l.holes = 0;
    l.pendingStarts.clear();
    l.startBatch.clear();
    l.destroyQueue.clear();
}

}  // namespace engine
