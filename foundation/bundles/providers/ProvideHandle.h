#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace Halvorn::AssetDelivery {

// How a bundle is to be fetched, as the catalog gives it.
struct BundleRequestOptions {
    std::string bundleName;
    std::string hash;  // SHA-256 of the bundle's bytes
    std::uint32_t crc = 0;
    int timeout = 0;  // seconds; 0: none
    int redirectLimit = 0;
    int retryCount = 0;
};

// Where something is: its effective path or address, its options and what it depends on.
struct ResourceLocation {
    std::string internalId;
    std::string primaryKey;
    std::optional<BundleRequestOptions> data;
    std::vector<std::shared_ptr<ResourceLocation>> dependencies;
};

// What the content package hands a provider: the location, the results of its
// dependencies, a progress callback and the completion.
class ProvideHandle {
  public:
    using Completion =
        std::function<void(std::shared_ptr<engine::Object> result, bool success, std::exception_ptr)>;

    ProvideHandle(std::shared_ptr<ResourceLocation> location, Completion completion = {})
        : location(std::move(location)), completion_(std::move(completion)) {}

    const std::shared_ptr<ResourceLocation> location;
    std::vector<std::shared_ptr<engine::Object>> dependencies;
    // True when a list of every asset of the internal id is asked for.
    bool wantsAll = false;

    // The internal id as the resource manager transforms it (unchanged here).
    std::string TransformInternalId() const { return location ? location->internalId : std::string(); }
    void SetProgressCallback(std::function<float()> progress) { progress_ = std::move(progress); }
    float Progress() const { return done_ ? 1.0f : progress_ ? progress_() : 0.0f; }

    // Completes once; later calls are ignored. The result goes to the
    // completion only (a resource holds its handle, not the other way round).
    void Complete(std::shared_ptr<engine::Object> result, bool success, std::exception_ptr exception) {
        if (done_)
            return;
        done_ = true;
        success_ = success;
        exception_ = exception;
        if (completion_)
            completion_(std::move(result), success, std::move(exception));
    }
    bool isDone() const { return done_; }
    bool succeeded() const { return success_; }
    std::exception_ptr exception() const { return exception_; }

  private:
    Completion completion_;
    std::function<float()> progress_;
    bool done_ = false;
    bool success_ = false;
    std::exception_ptr exception_;
};

}  // namespace Halvorn::AssetDelivery
