#pragma once

// Marks the messages that achievements count: an achievement group advances on a message its
// members support.
class IGameEventMessage {
  public:
    virtual ~IGameEventMessage() = default;
};
