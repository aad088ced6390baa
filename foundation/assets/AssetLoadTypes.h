#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Object.h"
#include "foundation/assets/content/AsyncOperationHandle.h"

namespace Halvorn::AssetManagement {

// Callback of a finished load or update of the downloadable content.
using LoadCompletedAction = std::function<void(bool success)>;

enum class LoadFailedCause : std::int32_t { IOException = 0, Other = 1 };

// Which step of the content update a download belongs to.
enum class DownloadOperationName : std::int32_t { UpdateCatalogs = 0, DownloadDependencies = 1 };

// A download that the bundle service reports; routines may wait on it.
class IAssetDownloadRequest : public virtual engine::Object {
  public:
    virtual DownloadOperationName name() const = 0;
    // Bytes; -1 when unknown.
    virtual std::int64_t size() const = 0;
    virtual bool isDone() const = 0;
    virtual float percentComplete() const = 0;
    virtual AsyncOperationStatus status() const = 0;
    virtual bool isValid() const = 0;
    bool keepWaiting() const { return !isDone(); }
};

}  // namespace Halvorn::AssetManagement
