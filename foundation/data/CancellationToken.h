#pragma once

namespace Halvorn {

// Passed through the asynchronous store and file operations. The file
// operations do not observe it, and the game passes the default token, which
// never cancels.
struct CancellationToken {
    bool IsCancellationRequested() const { return false; }
};

}  // namespace Halvorn
