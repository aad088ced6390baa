#pragma once

#include <functional>
#include <string_view>

namespace Halvorn::IO {

// Receives a text a piece at a time.
using TextSink = std::function<void(std::string_view)>;

// Hands a text to the sink it is given, a piece at a time, when called on the
// file worker (so it must not touch game state). It fails by throwing, at the
// latest once it has handed out its last piece: whatever was being written
// from it is then given up.
using TextSource = std::function<void(const TextSink&)>;

}  // namespace Halvorn::IO
