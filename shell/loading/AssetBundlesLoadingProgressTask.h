#pragma once

#include <cstdint>

#include "shell/loading/LoadingProgressTask.h"

namespace Halvorn::AssetManagement {
class IAssetManager;
}

// The step of loading or updating the downloadable content: the asset
// manager's download progress, complete when the manager reports the load
// finished, whether it succeeded or not.
class AssetBundlesLoadingProgressTask : public LoadingProgressTask {
  public:
    AssetBundlesLoadingProgressTask(Halvorn::AssetManagement::IAssetManager& assetManager,
                                    float totalProgress, float minProgressRate,
                                    const Halvorn::Time::IGameTimeService& gameTime);
    ~AssetBundlesLoadingProgressTask() override;

    Halvorn::AssetManagement::IAssetManager& assetManager;

    float GetProgress() const override;

  private:
    std::uint64_t subscription_ = 0;
};
