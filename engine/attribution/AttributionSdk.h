#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class GameObject;

// Where an install came from, as the attribution service reports it. Any field may be missing.
struct AttributionRecord {
    std::optional<std::string> adgroup;
    std::optional<std::string> campaign;
    std::optional<std::string> creative;
    std::optional<std::string> network;
    std::optional<std::string> trackerName;
    std::optional<std::string> trackerToken;
    std::optional<std::string> adid;
};

enum class AttributionEnvironment { Sandbox, Production };
// The SDK's own logging, from everything to nothing but failed assertions.
enum class AttributionLogLevel { Verbose, Debug, Info, Warn, Error, Assert };

struct AttributionConfig {
    // The app's token with the service. A credential: never logged.
    std::string appToken;
    AttributionEnvironment environment = AttributionEnvironment::Production;
    AttributionLogLevel logLevel = AttributionLogLevel::Assert;
    bool launchDeferredDeeplink = false;
    // Called on the main thread whenever the service reports a new attribution.
    std::function<void(std::shared_ptr<const AttributionRecord>)> attributionChanged;
};

// The phone's install-attribution SDK: configured and started once per
// process, it tracks events by their tokens. The desktop has none: the
// stand-in does nothing and never reports an attribution.
class IAttributionSdk {
  public:
    virtual ~IAttributionSdk() = default;
    virtual void Configure(const AttributionConfig& config) = 0;
    // Gives the SDK the scene object it lives on.
    virtual void AddTo(GameObject& sceneObject) = 0;
    virtual void Start() = 0;
    virtual void TrackEvent(const std::string& eventToken) = 0;

    // The SDK of this build (the desktop's stand-in unless one was set).
    static IAttributionSdk& Current();
    // Sets the SDK (null: the stand-in again). The caller keeps it alive.
    static void SetCurrent(IAttributionSdk* sdk);
};

}  // namespace engine
