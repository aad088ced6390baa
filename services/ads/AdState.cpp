/*
 * Holds one ad view from its start to the delivery of its result. Complete only stores the result;
 * FinalizeViewing, called later, hands it to the callback and does nothing while none is waiting.
 */
#include "services/ads/AdState.h"

void AdState::Start(Callback onFinished) {
    callback = std::move(onFinished);
    viewing = true;
}

void AdState::Complete(bool finishedView, std::shared_ptr<IImpressionData> impression) {
    finished = finishedView;
    impressionData = std::move(impression);
    viewing = false;
    completed = true;
}

void AdState::FinalizeViewing() {
    if (!completed)
        return;
    // Everything is moved out before Reset, so a callback that starts another view does not have
    // it wiped afterwards.
    Callback deliver = std::move(callback);
    const bool result = finished;
    auto impression = std::move(impressionData);
    Reset();
    if (deliver)
        deliver(result, std::move(impression));
}

void AdState::Reset() {
    viewing = false;
    completed = false;
    callback = nullptr;
    finished = false;
    impressionData.reset();
}
