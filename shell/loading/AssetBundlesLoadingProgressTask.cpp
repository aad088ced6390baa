/*
 * Ties a loading step to the asset manager: the constructor subscribes, the load event completes
 * the step and the destructor unsubscribes.
 */
#include "shell/loading/AssetBundlesLoadingProgressTask.h"

#include "foundation/assets/IAssetManager.h"

AssetBundlesLoadingProgressTask::AssetBundlesLoadingProgressTask(
    Halvorn::AssetManagement::IAssetManager& assetManager, float totalProgress, float minProgressRate,
    const Halvorn::Time::IGameTimeService& gameTime)
    : LoadingProgressTask(totalProgress, minProgressRate, gameTime), assetManager(assetManager) {
    subscription_ = assetManager.LoadCompletedEvent().Add([this](bool) { OnCompleted(); });
}

AssetBundlesLoadingProgressTask::~AssetBundlesLoadingProgressTask() {
    // The handler captures this, so it must go before the task does; the manager has to outlive
    // the task.
    assetManager.LoadCompletedEvent().Remove(subscription_);
}

float AssetBundlesLoadingProgressTask::GetProgress() const {
    return assetManager.downloadProgress();
}
