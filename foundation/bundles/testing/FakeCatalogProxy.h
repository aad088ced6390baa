/*
 * Stands in for the catalog and the asset delivery in tests, recording calls and returning results
 * the test has set. Nearly every catalog method goes through Start, which logs the call, throws or
 * prepares an operation, and then finishes it or parks it in pending. With completeAtOnce off, the
 * test lets parked operations finish through FinishAll.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/assets/ICatalogProxy.h"
#include "foundation/bundles/IAssetDeliveryProxy.h"

namespace Halvorn::AssetManagement::testing {

// A catalog proxy whose operations the test completes by hand; it records
// every call in order ("InitializeAsync /1.4/57/2/ /1.4/58/2/", "ClearCatalogs").
class FakeCatalogProxy : public ICatalogProxy {
  public:
    std::vector<std::string> calls;
    // Handles passed to Release, in order; releases do not appear in calls.
    std::vector<AsyncOperationHandle> released;
    // Operations still waiting for the test, by call name.
    std::vector<std::pair<std::string, std::shared_ptr<Content::AsyncOperation>>> pending;
    // When set, the named operations are done at once with these results.
    bool completeAtOnce = true;
    // The ids that CheckForCatalogUpdates reports; UpdateCatalogs returns the ids it was given
    // instead.
    std::vector<std::string> updatedIds;
    std::int64_t downloadSize = 0;
    // A call by this name throws this.
    std::string throwOn;
    // Must hold an exception whenever throwOn is set, since rethrowing a null exception_ptr is
    // undefined.
    std::exception_ptr throwWhat;
    // The call by this name completes Failed.
    std::string failOn;

    // The call is recorded before anything can throw, so a test also sees the calls that failed.
    AsyncOperationHandle Start(const std::string& call,
                               std::function<void(Content::AsyncOperation&)> result = {}) {
        calls.push_back(call);
        // The name ends at the first space: "LoadAssetAsync hero" gives "LoadAssetAsync". Without
        // a space, find returns npos and the whole text is the name, so throwOn and failOn must be
        // given without arguments.
        const std::string name = call.substr(0, call.find(' '));
        if (name == throwOn)
            std::rethrow_exception(throwWhat);
        auto op = std::make_shared<Content::AsyncOperation>();
        op->debugName = call;
        // The result is filled in now, even for an operation left pending, so changing
        // downloadSize or updatedIds later does not affect it.
        if (result)
            result(*op);
        // The failure is set before Finish, so an operation is already marked Failed when it
        // finishes. Its result stays in place.
        if (name == failOn) {
            op->status = AsyncOperationStatus::Failed;
            op->exception = std::make_exception_ptr(std::runtime_error(name + " failed"));
        }
        if (completeAtOnce)
            op->Finish();
        else
            pending.emplace_back(name, op);
        return AsyncOperationHandle(op);
    }
    // Finishes the waiting operations in the order they were started, then forgets them, so a
    // second call does not finish them again.
    void FinishAll() {
        for (auto& [name, op] : pending) op->Finish();
        pending.clear();
    }

    AsyncOperationHandle LoadSceneAsync(const std::string& key, engine::LoadSceneMode, bool, int) override {
        return Start("LoadSceneAsync " + key);
    }
    AsyncOperationHandle LoadAssetAsync(const std::string& key, const AssetType&) override {
        return Start("LoadAssetAsync " + key);
    }
    AsyncOperationHandle InstantiateAsync(const std::string& key, engine::Transform*, bool, bool) override {
        return Start("InstantiateAsync " + key);
    }
    AsyncOperationHandle InitializeAsync() override { return Start("InitializeAsync"); }
    AsyncOperationHandle InitializeAsync(const std::string& current,
                                         const std::string& pendingPath) override {
        return Start("InitializeAsync " + current + " " + pendingPath);
    }
    // The handle is recorded and then really released, so the test's copy in released remains for
    // comparison.
    void Release(const AsyncOperationHandle& handle) override {
        released.push_back(handle);
        handle.Release();
    }
    AsyncOperationHandle GetDownloadSizeAsync(const std::string& key) override {
        return Start("GetDownloadSizeAsync " + key,
                     [this](Content::AsyncOperation& op) { op.result = downloadSize; });
    }
    AsyncOperationHandle DownloadDependenciesAsync(const std::string& key, bool) override {
        return Start("DownloadDependenciesAsync " + key);
    }
    AsyncOperationHandle CheckForCatalogUpdates(bool) override {
        return Start("CheckForCatalogUpdates",
                     [this](Content::AsyncOperation& op) { op.result = updatedIds; });
    }
    AsyncOperationHandle UpdateCatalogs(const std::vector<std::string>& ids, bool) override {
        return Start("UpdateCatalogs", [ids](Content::AsyncOperation& op) { op.result = ids; });
    }
    // There is no operation to return here, so the recording and the throw are done without Start,
    // and failOn has no effect.
    void ClearCatalogs() override {
        calls.push_back("ClearCatalogs");
        if (throwOn == "ClearCatalogs")
            std::rethrow_exception(throwWhat);
    }
};

// The asset delivery as the pipeline sees it: a size query and the switch.
class FakeAssetDelivery : public IAssetDeliveryProxy {
  public:
    // Every value passed to handleSynchronously, in order, so a test can check that the switch was
    // turned on and back off.
    std::vector<bool> switches;
    std::vector<std::string> packs;
    void handleSynchronously(bool value) override { switches.push_back(value); }
    // The key is ignored: each query gets a new operation built from the current packs.
    std::shared_ptr<AssetDelivery::Operations::DownloadSizeAsyncOperation> GetDownloadSizeAsync(
        const std::string&) override {
        return std::make_shared<AssetDelivery::Operations::DownloadSizeAsyncOperation>(packs);
    }
};

}  // namespace Halvorn::AssetManagement::testing
