/*
 * Stands in for the bundle service with fixed answers, so an asset manager built on it finds its
 * bundles loaded and has no update to wait for. Callers can subscribe to the three events, but
 * nothing in this class raises them, so code must not wait for one.
 */
#pragma once

#include "engine/core/Event.h"
#include "engine/routines/Routine.h"
#include "foundation/assets/IAssetBundleService.h"

// The built-in content, already loaded: nothing to update, nothing downloaded.
class InstalledBundles : public Halvorn::AssetManagement::IAssetBundleService {
  public:
    engine::Event<bool>& LoadCompletedEvent() override { return completed_; }
    engine::Event<Halvorn::AssetManagement::IAssetDownloadRequest&>& DownloadingEvent() override {
        return downloading_;
    }
    engine::Event<Halvorn::AssetManagement::LoadFailedCause>& LoadFailedEvent() override { return failed_; }
    int loadedVersion() const override { return 1; }
    void latestVersion(int) override {}
    bool isAssetBundlesLoaded() const override { return true; }
    bool canUpdateAssetBundles() const override { return false; }
    float downloadProgress() const override { return 0; }
    // The co_return makes this a coroutine that finishes without ever yielding a frame.
    engine::Routine TryUpdateAssetBundles() override { co_return; }
    engine::Routine ForceUpdateAssetBundles() override { co_return; }
    void Destroy() override {}

  private:
    engine::Event<bool> completed_;
    engine::Event<Halvorn::AssetManagement::IAssetDownloadRequest&> downloading_;
    engine::Event<Halvorn::AssetManagement::LoadFailedCause> failed_;
};
