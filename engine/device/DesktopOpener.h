#pragma once

#include <chrono>
#include <string>

namespace engine {

// Hands an address (a "mailto:" or web link) to the desktop, which opens it
// with the user's program for it. The opener ("xdg-open", found on PATH) is
// started directly with the address as its one argument, never through a
// shell, so nothing in the address is read as a command. The game does not
// wait for it: its exit is collected on a worker thread.
class DesktopOpener {
  public:
    static constexpr const char* kProgram = "xdg-open";

    // False, with a logged error, when the opener cannot be started.
    static bool Open(const std::string& url);
    // Waits until every opener started so far has ended, at most `timeout`;
    // false when one is still running (tests).
    static bool WaitForOpeners(std::chrono::milliseconds timeout);
};

}  // namespace engine
