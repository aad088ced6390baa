/*
 * Ties a loading step to one asset request, which it shares ownership of: the request's completion
 * event completes the step until the destructor unsubscribes.
 */
#include "shell/loading/AsyncLoadingProgressTask.h"

#include "foundation/assets/IAssetRequest.h"
#include "foundation/util/Exceptions.h"

namespace {

// Checks the request inside the initializer list, so a null one throws before the constructor body
// subscribes through it.
std::shared_ptr<Halvorn::AssetManagement::IAssetRequest> NotNull(
    std::shared_ptr<Halvorn::AssetManagement::IAssetRequest> request) {
    if (!request)
        throw Halvorn::ArgumentNullException("assetRequest");
    return request;
}

}  // namespace

AsyncLoadingProgressTask::AsyncLoadingProgressTask(
    std::shared_ptr<Halvorn::AssetManagement::IAssetRequest> request, float totalProgress,
    float minProgressRate, const Halvorn::Time::IGameTimeService& gameTime)
    : LoadingProgressTask(totalProgress, minProgressRate, gameTime),
      assetRequest(NotNull(std::move(request))) {
    // Goes through the member, since the parameter has been moved from by now.
    subscription_ =
        assetRequest->Completed.Add([this](Halvorn::AssetManagement::IAssetRequest&) { OnCompleted(); });
}

AsyncLoadingProgressTask::~AsyncLoadingProgressTask() {
    assetRequest->Completed.Remove(subscription_);
}

float AsyncLoadingProgressTask::GetProgress() const {
    return assetRequest->progress();
}
