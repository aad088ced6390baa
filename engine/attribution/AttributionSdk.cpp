/*
 * Holds the attribution SDK in use as a plain pointer without owning it, and answers a do-nothing
 * SDK while none is set, so callers need no null check.
 */
#include "engine/attribution/AttributionSdk.h"

namespace engine {
namespace {

class NoAttributionSdk : public IAttributionSdk {
  public:
    void Configure(const AttributionConfig&) override {}
    void AddTo(GameObject&) override {}
    void Start() override {}
    void TrackEvent(const std::string&) override {}
};

IAttributionSdk*& CurrentSdk() {
    static IAttributionSdk* current = nullptr;
    return current;
}

}  // namespace

IAttributionSdk& IAttributionSdk::Current() {
    // Static, so the reference stays valid after the call.
    static NoAttributionSdk none;
    IAttributionSdk* current = CurrentSdk();
    return current ? *current : none;
}

void IAttributionSdk::SetCurrent(IAttributionSdk* sdk) {
    CurrentSdk() = sdk;
}

}  // namespace engine
