#pragma once

#include <string>

#include "engine/device/Device.h"

// An ad network's placement ids on the two phones; the one of the running platform is used.
struct AdNetworkUnitId {
    bool debug = false;
    std::string iOSAdUnitId;
    std::string androidAdUnitId;

    std::string unitAdId() const {
        return engine::Device::Platform() == engine::RuntimePlatform::Android ? androidAdUnitId : iOSAdUnitId;
    }
};
