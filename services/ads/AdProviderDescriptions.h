#pragma once

#include <memory>
#include <vector>

#include "engine/device/Device.h"
#include "foundation/assets/content/AssetReference.h"
#include "foundation/descriptions/Description.h"
#include "state/context/DescriptionRef.h"

class IAdProvider;

// One ad network in the balance data: whether it is in use and on which platforms.
class AdProviderDescription : public Halvorn::Descriptions::Description {
  public:
    bool _active = false;
    std::vector<engine::RuntimePlatform> platforms;

    virtual bool active() const { return _active; }
    bool Supports(engine::RuntimePlatform platform) const;
    virtual std::shared_ptr<IAdProvider> CreateAdProvider() const = 0;
};

// The networks of one ad placement, in order of preference.
class AdProviderGroupDescription : public Halvorn::Descriptions::Description {
  public:
    std::vector<DescriptionRef<AdProviderDescription>> adProviders;
};

// The placeholder network: a full-screen view of its own. It is never in use.
class FakeAdProviderDescription : public AdProviderDescription {
  public:
    Halvorn::AssetManagement::AssetReference viewTemplate;

    bool active() const override { return false; }
    std::shared_ptr<IAdProvider> CreateAdProvider() const override;
};
