#pragma once

#include <string>
#include <vector>

#include "foundation/json/Json.h"
#include "state/analytics/AnalyticsEvent.h"
#include "state/analytics/IAnalyticsPlatform.h"

// A platform that writes down every call it gets, with the wire text of each
// event it is sent, into a journal that several platforms may share.
class RecordingAnalyticsPlatform : public IAnalyticsPlatform {
  public:
    RecordingAnalyticsPlatform(std::string name, std::vector<std::string>* journal)
        : name_(std::move(name)), journal_(journal) {}

    bool isAvailable() const override { return true; }
    void Start(const std::string& analyticsId) override { Note("Start " + analyticsId); }
    void Stop() override { Note("Stop"); }
    void Send(AnalyticsEvent& analyticsEvent) override {
        Note("Send " + std::string(engine::EnumMemberName(analyticsEvent.eventName)) + " " +
             Halvorn::MiniJSON::Json::Serialize(Halvorn::MiniJSON::JsonValue(analyticsEvent.eventParams())));
    }
    void SwitchAccount(const std::string& userId) override { Note("SwitchAccount " + userId); }
    void OnApplicationPause() override { Note("OnApplicationPause"); }
    void OnApplicationResume() override { Note("OnApplicationResume"); }

  private:
    void Note(const std::string& what) { journal_->push_back(name_ + ": " + what); }
    std::string name_;
    std::vector<std::string>* journal_;
};
