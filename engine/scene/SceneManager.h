#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/routines/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

// A scene load in progress. Routines can co_yield it (by shared_ptr); progress
// goes 0 -> 0.9 (ready) -> 1 (done); completed is raised once, after the
// scene-loaded notification.
class AsyncOperation final : public CustomYield {
  public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool keepWaiting() const override { return !done_; }
    // While false the load stops at 0.9 (the scene is not built yet).
    bool allowSceneActivation = true;
    // False when the scene could not be loaded (unknown name, failing factory).
    bool succeeded() const { return succeeded_; }
    Event<AsyncOperation&> completed;

  private:
    friend class SceneManager;
    float progress_ = 0;
    bool done_ = false;
    bool succeeded_ = false;
};

// Scenes are code: a registered factory builds a scene's root objects. Loads
// requested during a frame happen at the end of the frame, so the object that
// asked is not destroyed under its own feet; outside a frame they happen at
// once, except that a load asked for by a hook of another load waits for it.
// A scene is loaded once its objects have woken (Awake, OnEnable) and before
// any of them starts; sceneLoaded is raised then.
class SceneManager {
  public:
    using SceneFactory = std::function<void(Scene&)>;

    // Registers (or replaces) a scene by name. The factory creates root objects
    // with GameObject::Create (they land in the scene being built) or Adopt.
    static void RegisterScene(std::string name, SceneFactory factory);
    static bool IsRegistered(std::string_view name);
    static void UnregisterScene(std::string_view name);

    // Single: destroys every object not kept with DontDestroyOnLoad, unloads the
    // other scenes, builds the new one and makes it active. Additive: builds it
    // beside the others. Returns false (and logs) for an unknown name.
    static bool LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // As LoadScene, over frames: the operation reaches 0.9 at the end of the frame
    // it was asked in and is done at the end of the next frame (if allowed).
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    // Unloads a loaded scene (not the last one), destroying its objects.
    static bool UnloadScene(std::string_view name);

    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* scene);
    // Loaded scenes, not counting the one that holds DontDestroyOnLoad objects.
    static int sceneCount();
    static Scene* GetSceneAt(int index);
    static Scene* GetSceneByName(std::string_view name);
    // Where DontDestroyOnLoad objects live.
    static Scene* dontDestroyOnLoadScene();
    // Every loaded scene, the DontDestroyOnLoad one last.
    static std::vector<Scene*> LoadedScenes();

    static inline Event<Scene&, LoadSceneMode> sceneLoaded;
    static inline Event<Scene&> sceneUnloaded;
    // (previous, next); previous is null when it was unloaded first.
    static inline Event<Scene*, Scene*> activeSceneChanged;

    // Runtime hooks: performs the loads due at the end of a frame.
    static void ProcessPendingLoads();
    // Destroys every scene and object and forgets pending loads (runtime shutdown, tests).
    static void Reset();

    // Where GameObject::Create puts a root object: the scene being built, else the active scene.
    static Scene* CreationScene();

  private:
    static void DoLoad(const std::string& name, LoadSceneMode mode, AsyncOperation* operation);
    static void DoUnload(Scene* scene);
    static void RunDeferredNow();
    static Scene* NewScene(std::string name, bool loaded);
    static void Complete(AsyncOperation* operation, bool succeeded);
    static void SetReady(AsyncOperation* operation);
};

// Every component of type T on objects in loaded scenes (active ones unless includeInactive).
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (Scene* scene : SceneManager::LoadedScenes())
        for (GameObject* root : scene->GetRootGameObjects()) {
            auto found = root->GetComponentsInChildren<T>(includeInactive);
            out.insert(out.end(), found.begin(), found.end());
        }
    return out;
}

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    for (Scene* scene : SceneManager::LoadedScenes())
        for (GameObject* root : scene->GetRootGameObjects())
            if (T* found = root->GetComponentInChildren<T>(includeInactive))
                return found;
    return nullptr;
}

}  // namespace engine
