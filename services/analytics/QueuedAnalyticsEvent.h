#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "foundation/json/JsonValue.h"

// One event waiting in the collection platform's queue: its wire object and
// whether a sending routine owns it right now.
class QueuedAnalyticsEvent {
  public:
    static constexpr std::string_view TRANSACTION_EVENT_NAME = "transaction";

    explicit QueuedAnalyticsEvent(Halvorn::MiniJSON::JsonObject eventParams);

    // The wire object, envelope included.
    const Halvorn::MiniJSON::JsonObject& eventParams() const { return wire_.AsObject(); }
    // The same, as the JSON value the queue is written from.
    const Halvorn::MiniJSON::JsonValue& wire() const { return wire_; }
    bool isSending = false;

    // The envelope entries read back as strings; none when missing or not a string.
    std::optional<std::string> eventName() const;
    std::optional<std::string> eventUUID() const;
    // Named "transaction" (worked out once: the wire object does not change in the queue).
    bool isTransaction() const { return isTransaction_; }

  private:
    std::optional<std::string> StringEntry(std::string_view key) const;

    Halvorn::MiniJSON::JsonValue wire_;
    bool isTransaction_ = false;
};
