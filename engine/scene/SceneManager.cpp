/*
 * Owns the scenes and carries loads and unloads through one request queue. Public calls append a
 * request; RunDeferredNow carries out plain ones at once when no frame, load or unload is running,
 * and ProcessPendingLoads handles what is left, moving async loads on one stage per call. Both end
 * in DoLoad or DoUnload, which run factories, hooks and event handlers that may call back into the
 * manager. For that reason the code counts its depth, detaches requests before acting on them and
 * holds objects through Refs.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <exception>
#include <map>

#include "engine/log/Log.h"
#include "engine/log/LogExceptions.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/scene/SceneLoop.h"

namespace engine {
namespace {

// One queued request. An unload uses only the name, a plain load has no operation, and an async
// load also uses failed and ready.
struct PendingLoad {
    std::string name;
    LoadSceneMode mode = LoadSceneMode::Single;
    std::shared_ptr<AsyncOperation> operation;  // null for a plain LoadScene
    bool unload = false;
    // The name was unknown when asked for, so the request ends in an unsuccessful completion.
    bool failed = false;
    // Set by the first processing pass; the scene is built in a later one.
    bool ready = false;
};

struct State {
    // The frame lists and the routine scheduler are made first so that they
    // outlive this state at exit: components left in scenes use them when freed.
    State() {
        (void)SceneLoop::UpdateCount();
        (void)RoutineScheduler::Current();
    }
    std::map<std::string, SceneManager::SceneFactory, std::less<>> factories;
    // Also holds a scene whose factory is still running; its loaded_ flag is false until then,
    // which keeps it out of counts and lookups.
    std::vector<std::unique_ptr<Scene>> scenes;
    // Kept apart from scenes, so Single loads, sceneCount and GetSceneByName pass over it.
    std::unique_ptr<Scene> keep;  // DontDestroyOnLoad
    // Not owning; may be null until GetActiveScene or a load fills it.
    Scene* active = nullptr;
    Scene* building = nullptr;
    int nextHandle = 1;
    int loading = 0;  // depth of loads and unloads under way
    std::vector<PendingLoad> pending;
};

State& S() {
    static State state;
    return state;
}

// Works from a snapshot of Refs because destroying one root can run hooks that destroy others or
// change the scene's root list.
void DestroyRoots(Scene& scene) {
    const auto roots = scene.GetRootGameObjects();
    std::vector<Ref<GameObject>> refs(roots.begin(), roots.end());
    for (const auto& ref : refs) DestroyImmediate(ref.Get());
}

// Counts a load or unload as in progress for as long as it lives.
struct LoadingDepth {
    // A counter rather than a flag, since a Single load calls DoUnload inside DoLoad: depth goes
    // 1, 2, then back to 1, and requests from hooks stay deferred throughout. The destructor also
    // covers early returns and exceptions.
    explicit LoadingDepth(int& counter) : depth(counter) { ++depth; }
    ~LoadingDepth() { --depth; }
    int& depth;
};

}  // namespace

Scene* SceneManager::NewScene(std::string name, bool loaded) {
    auto& s = S();
    auto scene = std::make_unique<Scene>(std::move(name), s.nextHandle++);
    scene->loaded_ = loaded;
    Scene* raw = scene.get();
    s.scenes.push_back(std::move(scene));
    return raw;
}

// Plain loads pass null and have nothing to report. The fields are set before completed is raised,
// so its handlers already read the final state.
void SceneManager::Complete(AsyncOperation* operation, bool succeeded) {
    if (!operation)
        return;
    operation->progress_ = 1;
    operation->done_ = true;
    operation->succeeded_ = succeeded;
    operation->completed(*operation);
}

void SceneManager::SetReady(AsyncOperation* operation) {
    if (operation)
        operation->progress_ = 0.9f;
}

void SceneManager::RegisterScene(std::string name, SceneFactory factory) {
    S().factories[std::move(name)] = std::move(factory);
}

bool SceneManager::IsRegistered(std::string_view name) {
    const auto& f = S().factories;
    return f.find(name) != f.end();
}

void SceneManager::UnregisterScene(std::string_view name) {
    auto& f = S().factories;
    if (auto it = f.find(name); it != f.end())
        f.erase(it);
}

bool SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    if (!IsRegistered(name)) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it is not registered.",
                   "SceneManager");
        return false;
    }
    // A load asked for during a frame, or from a hook of another load, waits
    // until the frame (or that load) is over, so no caller is destroyed under itself.
    S().pending.push_back({std::string(name), mode, nullptr, false, false, false});
    // May return with the request still queued, so true means the load was accepted, not that it
    // has happened.
    RunDeferredNow();
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    auto operation = std::make_shared<AsyncOperation>();
    PendingLoad load{std::string(name), mode, operation, false, false, false};
    if (!IsRegistered(name)) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it is not registered.",
                   "SceneManager");
        // Still queued rather than completed here, which gives the caller time to subscribe to
        // completed before it is raised.
        load.failed = true;
    }
    S().pending.push_back(std::move(load));
    return operation;
}

bool SceneManager::UnloadScene(std::string_view name) {
    Scene* scene = GetSceneByName(name);
    // This test is repeated when the request runs, as earlier requests may change the answer. With
    // A and B loaded, unloading both during a frame returns true twice, but after A goes the count
    // is 1 and B stays.
    if (!scene || sceneCount() <= 1) {
        Log::Error(
            "Scene '" + std::string(name) + "' cannot be unloaded: it is not loaded or it is the last one.",
            "SceneManager");
        return false;
    }
    S().pending.push_back({std::string(name), LoadSceneMode::Additive, nullptr, true, false, false});
    RunDeferredNow();
    return true;
}

void SceneManager::RunDeferredNow() {
    auto& s = S();
    if (SceneLoop::InFrame() || s.loading > 0)
        return;
    // Outside a frame: plain loads and unloads happen now, in order; async ones wait for frames.
    while (true) {
        // Searches from the start each time: hooks run by the previous request may have appended
        // to pending and invalidated any iterator into it.
        auto it = std::find_if(s.pending.begin(), s.pending.end(),
                               [](const PendingLoad& p) { return !p.operation; });
        if (it == s.pending.end())
            return;
        // Moved out and erased first, so the request cannot run twice and does not depend on the
        // vector while hooks add to it.
        PendingLoad load = std::move(*it);
        s.pending.erase(it);
        if (load.unload) {
            if (Scene* scene = GetSceneByName(load.name); scene && sceneCount() > 1)
                DoUnload(scene);
        } else {
            DoLoad(load.name, load.mode, nullptr);
        }
    }
}

void SceneManager::ProcessPendingLoads() {
    auto& s = S();
    if (s.pending.empty())
        return;
    std::vector<PendingLoad> batch;
    // Hooks can append to the emptied s.pending while this loop walks the batch.
    batch.swap(s.pending);
    std::vector<PendingLoad> waiting;
    for (auto& load : batch) {
        if (load.unload) {
            if (Scene* scene = GetSceneByName(load.name); scene && sceneCount() > 1)
                DoUnload(scene);
        } else if (!load.operation) {
            DoLoad(load.name, load.mode, nullptr);
        } else if (load.failed) {
            Complete(load.operation.get(), false);
        } else if (!load.ready) {
            // The first pass only reports 0.9 and keeps the request; the next one builds the scene
            // if activation is allowed, or else keeps it waiting at 0.9. Requests behind a waiting
            // load still proceed.
            SetReady(load.operation.get());
            load.ready = true;
            waiting.push_back(std::move(load));
        } else if (!load.operation->allowSceneActivation) {
            waiting.push_back(std::move(load));
        } else {
            DoLoad(load.name, load.mode, load.operation.get());
        }
    }
    // Loads asked for while processing go after the ones still waiting.
    waiting.insert(waiting.end(), std::make_move_iterator(s.pending.begin()),
                   std::make_move_iterator(s.pending.end()));
    s.pending = std::move(waiting);
}

// Runs in a fixed order: unload the old scenes for Single, build, mark loaded, switch the active
// scene, refresh the roots, raise sceneLoaded, then complete the operation.
void SceneManager::DoLoad(const std::string& name, LoadSceneMode mode, AsyncOperation* operation) {
    auto& s = S();
    const LoadingDepth loading(s.loading);
    auto it = s.factories.find(name);
    if (it == s.factories.end()) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it is not registered.", "SceneManager");
        Complete(operation, false);
        return;
    }
    // A copy, so the factory may re-register or unregister its own name while it runs.
    const SceneFactory factory = it->second;
    if (mode == LoadSceneMode::Single) {
        // Collected first because DoUnload erases from s.scenes, which would break a loop over it.
        std::vector<Ref<Scene>> old;
        for (const auto& scene : s.scenes) old.emplace_back(scene.get());
        for (const auto& ref : old)
            if (Scene* scene = ref.Get())
                DoUnload(scene);
    }
    // Starts as not loaded, so lookups do not return a half-built scene.
    Scene* scene = NewScene(name, false);
    Ref<Scene> sceneRef(scene);
    Scene* previousBuilding = s.building;
    // Sends root objects created by the factory to this scene through CreationScene, although it
    // is not active yet.
    s.building = scene;
    RunLoggingExceptions([&] { factory(*scene); }, [&name] { return "Scene '" + name + "'"; },
                         "unknown exception while building the scene");
    s.building = previousBuilding;
    // Reads null if the scene was destroyed while its factory ran; the raw pointer must not be
    // used then.
    if (!sceneRef) {
        Complete(operation, false);
        return;
    }
    // Set before the roots are refreshed, so code run from there can find this scene by name.
    scene->loaded_ = true;
    // An Additive load takes over only when no scene is active.
    if (mode == LoadSceneMode::Single || !s.active) {
        Scene* previous = s.active;
        s.active = scene;
        activeSceneChanged(previous, scene);
    }
    const auto roots = scene->GetRootGameObjects();
    // Refs again, since refreshing one root may destroy a later one.
    std::vector<Ref<GameObject>> refs(roots.begin(), roots.end());
    for (const auto& ref : refs)
        if (GameObject* root = ref.Get())
            root->RefreshLive();
    if (sceneRef)
        sceneLoaded(*scene, mode);
    Complete(operation, static_cast<bool>(sceneRef));
}

void SceneManager::DoUnload(Scene* scene) {
    auto& s = S();
    const LoadingDepth loading(s.loading);
    // Done while the scene is still listed and loaded, so destroy hooks can still look it up.
    DestroyRoots(*scene);
    scene->loaded_ = false;
    auto it =
        std::find_if(s.scenes.begin(), s.scenes.end(), [scene](const auto& p) { return p.get() == scene; });
    if (it == s.scenes.end())
        return;
    // Off the list but still alive, so sceneUnloaded handlers get a valid Scene that lookups no
    // longer return.
    auto owned = std::move(*it);
    s.scenes.erase(it);
    if (s.active == scene) {
        s.active = nullptr;
        // Falls back to the earliest loaded scene left: with A, B and C loaded in that order and A
        // active, unloading A makes B active.
        for (const auto& other : s.scenes)
            if (other->loaded_) {
                s.active = other.get();
                break;
            }
    }
    sceneUnloaded(*owned);
    owned.reset();
}

// Does not return null: it picks the first loaded scene, or creates an empty one, and remembers
// the choice.
Scene* SceneManager::GetActiveScene() {
    auto& s = S();
    if (!s.active) {
        for (const auto& scene : s.scenes)
            if (scene->loaded_)
                return s.active = scene.get();
        // Before any load there is an empty scene, as at start-up.
        s.active = NewScene("Untitled", true);
    }
    return s.active;
}

bool SceneManager::SetActiveScene(Scene* scene) {
    // The DontDestroyOnLoad scene needs its own test because its loaded_ flag is true.
    if (!scene || !scene->loaded_ || scene == S().keep.get())
        return false;
    Scene* previous = S().active;
    if (previous == scene)
        return true;
    S().active = scene;
    activeSceneChanged(previous, scene);
    return true;
}

int SceneManager::sceneCount() {
    int count = 0;
    for (const auto& scene : S().scenes)
        if (scene->loaded_)
            ++count;
    return count;
}

Scene* SceneManager::GetSceneAt(int index) {
    // The index drops only on loaded scenes. With A loaded, B still building and C loaded, index 1
    // skips B and gives C; a negative or too large index gives null.
    for (const auto& scene : S().scenes)
        if (scene->loaded_ && index-- == 0)
            return scene.get();
    return nullptr;
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
    // Several loaded scenes may share a name; the one loaded first wins.
    for (const auto& scene : S().scenes)
        if (scene->loaded_ && scene->name() == name)
            return scene.get();
    return nullptr;
}

Scene* SceneManager::dontDestroyOnLoadScene() {
    auto& s = S();
    // Made on first request, with a handle from the same counter as ordinary scenes, so handles do
    // not collide.
    if (!s.keep) {
        s.keep = std::make_unique<Scene>("DontDestroyOnLoad", s.nextHandle++);
        s.keep->loaded_ = true;
    }
    return s.keep.get();
}

std::vector<Scene*> SceneManager::LoadedScenes() {
    std::vector<Scene*> out;
    for (const auto& scene : S().scenes)
        if (scene->loaded_)
            out.push_back(scene.get());
    if (S().keep)
        out.push_back(S().keep.get());
    return out;
}

Scene* SceneManager::CreationScene() {
    auto& s = S();
    return s.building ? s.building : GetActiveScene();
}

void SceneManager::Reset() {
    auto& s = S();
    // Cleared first, so loads requested earlier cannot run during the teardown.
    s.pending.clear();
    std::vector<Ref<Scene>> all;
    for (const auto& scene : s.scenes) all.emplace_back(scene.get());
    // Objects are destroyed while the scenes still exist, so their hooks can use the manager; the
    // scenes themselves are freed afterwards, the DontDestroyOnLoad one last.
    for (const auto& ref : all)
        if (Scene* scene = ref.Get())
            DestroyRoots(*scene);
    if (s.keep)
        DestroyRoots(*s.keep);
    s.scenes.clear();
    s.keep.reset();
    s.active = nullptr;
    s.building = nullptr;
}

}  // namespace engine
