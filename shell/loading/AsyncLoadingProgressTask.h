#pragma once

#include <memory>

#include "shell/loading/LoadingProgressTask.h"

namespace Halvorn::AssetManagement {
class IAssetRequest;
}

// The step of an asynchronous load (the first game scene): the request's
// progress, complete when the request completes.
class AsyncLoadingProgressTask : public LoadingProgressTask {
  public:
    // Throws ArgumentNullException ("assetRequest") for null.
    AsyncLoadingProgressTask(std::shared_ptr<Halvorn::AssetManagement::IAssetRequest> assetRequest,
                             float totalProgress, float minProgressRate,
                             const Halvorn::Time::IGameTimeService& gameTime);
    ~AsyncLoadingProgressTask() override;

    const std::shared_ptr<Halvorn::AssetManagement::IAssetRequest> assetRequest;

    float GetProgress() const override;

  private:
    std::uint64_t subscription_ = 0;
};
