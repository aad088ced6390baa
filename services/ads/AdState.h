#pragma once

#include <functional>
#include <memory>

class IImpressionData;

// The ad view under way: started, then a result that waits until it is delivered.
class AdState {
  public:
    using Callback = std::function<void(bool completed, std::shared_ptr<IImpressionData> impressionData)>;

    bool viewing = false;
    // A result has arrived and waits to be delivered.
    bool completed = false;
    Callback callback;
    bool finished = false;
    std::shared_ptr<IImpressionData> impressionData;

    void Start(Callback onFinished);
    void Complete(bool finishedView, std::shared_ptr<IImpressionData> impression);
    // Delivers a waiting result, then forgets the view.
    void FinalizeViewing();
    void Reset();
};
