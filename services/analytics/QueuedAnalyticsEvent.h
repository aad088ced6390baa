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
    // The same, as a JSON value.
    const Halvorn::MiniJSON::JsonValue& wire() const { return wire_; }
    // Its JSON text, built on the first call and kept: the request body of
    // every attempt and the entry's part of the stored queue.
    const std::string& text() const;
    bool isSending = false;
    // False once the entry has left the queue (delivered, pruned, or the
    // queue emptied by an account switch).
    bool inQueue = true;

    // The envelope entries read back as strings; none when missing or not a string.
    std::optional<std::string> eventName() const;
    std::optional<std::string> eventUUID() const;
    // Named "transaction" (worked out once: the wire object does not change in the queue).
    bool isTransaction() const { return isTransaction_; }

  private:
    std::optional<std::string> StringEntry(std::string_view key) const;

    Halvorn::MiniJSON::JsonValue wire_;
    mutable std::optional<std::string> text_;
    bool isTransaction_ = false;
};
