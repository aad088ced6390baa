/*
 * Declares the contract for updating downloadable content: callers subscribe to the events, which
 * are returned by reference, and then run one of the update routines.
 */
#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "foundation/assets/AssetLoadTypes.h"

namespace engine {
// A forward declaration is enough for functions that are only declared here; code that defines or
// calls them needs the full type.
class Routine;
}

namespace Halvorn::AssetManagement {

// Keeps the downloaded content current and reports progress and completion.
class IAssetBundleService : public virtual engine::Object {
  public:
    virtual engine::Event<bool>& LoadCompletedEvent() = 0;
    virtual engine::Event<IAssetDownloadRequest&>& DownloadingEvent() = 0;
    virtual engine::Event<LoadFailedCause>& LoadFailedEvent() = 0;
    virtual int loadedVersion() const = 0;
    virtual void latestVersion(int value) = 0;
    virtual bool isAssetBundlesLoaded() const = 0;
    virtual bool canUpdateAssetBundles() const = 0;
    virtual float downloadProgress() const = 0;
    // Routine bodies that run the update.
    virtual engine::Routine TryUpdateAssetBundles() = 0;
    virtual engine::Routine ForceUpdateAssetBundles() = 0;
    virtual void Destroy() = 0;
};

}  // namespace Halvorn::AssetManagement
