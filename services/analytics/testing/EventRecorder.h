/*
 * Lets a test send analytics events and then inspect what reached the platform. Send stores each
 * event's name and parameters in sending order, and the lookups read that list. RecordingSuite
 * puts one recorder behind a suite, so a test sends through the suite and checks the recorder.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/json/Json.h"
#include "state/analytics/AnalyticsEvent.h"
#include "state/analytics/AnalyticsSuite.h"
#include "state/analytics/IAnalyticsPlatform.h"

namespace AnalyticsTesting {

// A platform that keeps the name and the wire parameters of every event it is sent.
class EventRecorder : public IAnalyticsPlatform {
  public:
    struct Sent {
        std::string name;
        Halvorn::MiniJSON::JsonObject params;

        const Halvorn::MiniJSON::JsonValue* Param(const char* key) const { return params.Find(key); }
        // Returns JSON text, so a string value keeps its quotes. That sets a parameter holding the
        // text "missing" apart from an absent key, which gives the bare word.
        std::string Text(const char* key) const {
            const auto* value = Param(key);
            return value ? Halvorn::MiniJSON::Json::Serialize(*value) : "missing";
        }
    };

    bool isAvailable() const override { return true; }
    void Start(const std::string&) override {}
    void Stop() override {}
    void Send(AnalyticsEvent& analyticsEvent) override {
        sent.push_back(
            {std::string(engine::EnumMemberName(analyticsEvent.eventName)), analyticsEvent.eventParams()});
    }
    void SwitchAccount(const std::string&) override {}
    void OnApplicationPause() override {}
    void OnApplicationResume() override {}

    // The names sent, joined with " ".
    std::string Names() const {
        std::string names;
        for (const auto& event : sent) names += (names.empty() ? "" : " ") + event.name;
        return names;
    }
    // Searches from the back, so the newest of several events with one name is found. The pointer
    // refers into the vector, and a later Send can invalidate it.
    const Sent* Last(const std::string& name) const {
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if (it->name == name)
                return &*it;
        return nullptr;
    }

    std::vector<Sent> sent;
};

// A suite over one recorder.
struct RecordingSuite {
    // Must stay declared before the suite, whose initialiser uses it.
    std::shared_ptr<EventRecorder> recorder = std::make_shared<EventRecorder>();
    AnalyticsSuite suite{{recorder}, "0.1.0"};
};

}  // namespace AnalyticsTesting
