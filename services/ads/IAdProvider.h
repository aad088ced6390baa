#pragma once

#include <functional>
#include <memory>

#include "engine/core/Event.h"

class AdProviderDescription;
class IImpressionData;

// One ad network as the ad manager drives it. A provider is used only once
// it has initialised; its show operations answer on the main thread with
// whether the ad was watched to the end and what the network knows of it.
class IAdProvider {
  public:
    using ShowCallback = std::function<void(bool completed, std::shared_ptr<IImpressionData> impressionData)>;

    virtual ~IAdProvider() = default;

    engine::Event<> AdClickedEvent;
    engine::Event<IAdProvider*> InitializedEvent;

    virtual const AdProviderDescription* description() const = 0;
    virtual bool initialized() const = 0;
    virtual void TryShowRewardedAd(ShowCallback callback) = 0;
    virtual void TryShowInterstitialAd(ShowCallback callback) = 0;
    virtual void Destroy() = 0;
};

// The base of providers, typed by their description class.
template <class T>
class AdProvider : public IAdProvider {
  public:
    explicit AdProvider(const T* description) : description_(description) {}

    const AdProviderDescription* description() const override { return description_; }
    const T* typedDescription() const { return description_; }
    bool initialized() const override { return initialized_; }

  protected:
    virtual void OnInitialized() {
        initialized_ = true;
        InitializedEvent.Invoke(this);
    }
    void FireAdClickedEvent() { AdClickedEvent.Invoke(); }

  private:
    const T* description_;
    bool initialized_ = false;
};
