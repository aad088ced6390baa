#pragma once

// Marker of the event bus's payload classes. Each posting subsystem defines
// its own ...EventArgs classes deriving from it.
class IEventArgs {
  public:
    virtual ~IEventArgs() = default;
};
