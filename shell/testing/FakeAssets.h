/*
 * Stands in for asset loading in shell tests, with the test deciding when anything progresses or
 * completes. Code under test calls LoadSceneAsync and receives a request; the test finds the same
 * request in sceneLoads and finishes it. Download progress and the manager's events are public
 * members, so a test sets or raises them directly. The remaining operations do nothing or return
 * empty results.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/routines/Routine.h"
#include "engine/routines/Task.h"
#include "foundation/assets/IAssetManager.h"
#include "foundation/assets/IAssetRequest.h"

namespace ShellTesting {

// A request the test finishes by hand: progress is set directly and Finish
// raises Completed once.
class FakeAssetRequest : public Halvorn::AssetManagement::IAssetRequest {
  public:
    float progressValue = 0;
    bool done = false;

    void Finish() {
        // Both values are set before the event is raised, so a Completed handler already sees a
        // finished request with progress 1.
        progressValue = 1;
        done = true;
        Completed(*this);
    }

    engine::Object* assetObject() const override { return nullptr; }
    float progress() const override { return progressValue; }
    bool isDone() const override { return done; }
    bool isCancelled() const override { return false; }
    void Release() override {}
    void Cancel() override {}
    // Gives null without waiting for Finish, so only code that watches isDone, progress or
    // Completed can be held back by the test.
    engine::Task<engine::Object*> task() override { co_return nullptr; }
};

// An asset manager that loads nothing: scene loads are recorded and answered
// with a FakeAssetRequest, the content's download progress and completion are
// set by the test.
class FakeAssetManager : public Halvorn::AssetManagement::IAssetManager {
  public:
    struct SceneLoad {
        std::string name;
        engine::LoadSceneMode mode;
        // Shared with the caller of LoadSceneAsync, so sceneLoads[0].request->Finish() completes
        // the very request the caller is waiting on.
        std::shared_ptr<FakeAssetRequest> request;
    };
    std::vector<SceneLoad> sceneLoads;
    float downloadProgressValue = 0;

    engine::Event<bool> loadCompleted;
    engine::Event<Halvorn::AssetManagement::IAssetDownloadRequest&> downloading;
    engine::Event<Halvorn::AssetManagement::LoadFailedCause> loadFailed;

    // Returns the public member itself, so what the test raises on loadCompleted reaches the
    // subscribers of the interface.
    engine::Event<bool>& LoadCompletedEvent() override { return loadCompleted; }
    engine::Event<Halvorn::AssetManagement::IAssetDownloadRequest&>& DownloadingEvent() override {
        return downloading;
    }
    engine::Event<Halvorn::AssetManagement::LoadFailedCause>& LoadFailedEvent() override {
        return loadFailed;
    }
    bool canUpdateAssetBundles() const override { return false; }
    int loadedVersion() const override { return 0; }
    void latestVersion(int) override {}
    // Ready from the start, so code that waits for the assets goes straight on.
    bool isReady() const override { return true; }
    float downloadProgress() const override { return downloadProgressValue; }
    // Ends at once and raises no event; a test that needs the load reported raises loadCompleted
    // or loadFailed itself.
    engine::Routine ForceUpdateAssetBundles() override { co_return; }
    engine::Routine LoadOrUpdateAssetBundles() override { co_return; }
    void LoadScene(const std::string&) override {}
    std::shared_ptr<Halvorn::AssetManagement::IAssetRequest> LoadSceneAsync(
        const std::string& name, engine::LoadSceneMode mode) override {
        auto request = std::make_shared<FakeAssetRequest>();
        sceneLoads.push_back({name, mode, request});
        return request;
    }
    engine::GameObject* InstantiateSceneObject(const std::string&, engine::Transform*, bool) override {
        return nullptr;
    }
    std::shared_ptr<Halvorn::AssetManagement::IAssetRequestOf<engine::GameObject>> InstantiateAsync(
        const std::string&, engine::Transform*, bool) override {
        // A null request, not an unfinished one, so there is nothing for the caller to wait on.
        return nullptr;
    }
    engine::Object* LoadAssetObject(const std::string&, const Halvorn::AssetManagement::AssetType&) override {
        return nullptr;
    }
    std::shared_ptr<Halvorn::AssetManagement::IAssetRequest> LoadAssetObjectAsync(
        const std::string&, const Halvorn::AssetManagement::AssetType&) override {
        // This request is not recorded, so a test can finish it only through the pointer the
        // caller gets, and its asset stays null.
        return std::make_shared<FakeAssetRequest>();
    }
};

}  // namespace ShellTesting
