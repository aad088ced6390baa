#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "foundation/data/TextStream.h"

namespace Halvorn::IO {

// The text of a file's bytes, exactly as engine::DecodeText gives it, made
// while the bytes come in a piece at a time and handed on the same way, so
// that a large file is never held whole. UTF-8 (with its byte-order mark or
// without) streams through as it is, the mark dropped. Only from the first
// byte that decoding would change (damaged UTF-8) are the bytes held, and
// decoded at the end; a file in UTF-16 or UTF-32 is held whole.
class TextDecoder {
  public:
    explicit TextDecoder(TextSink text) : text_(std::move(text)) {}

    void Add(std::string_view bytes);
    // After the last piece: hands on what was held.
    void Finish();

  private:
    enum class Mode {
        Start,  // fewer than four bytes seen: the byte-order mark is not known yet
        Utf8,   // passing bytes on; pending_ holds a sequence cut by the end of a piece
        Held,   // holding the rest in held_
    };

    void Begin();
    void AddUtf8(std::string_view bytes);
    void Hold(std::string bytes);
    void Emit(std::string_view text) const;

    TextSink text_;
    Mode mode_ = Mode::Start;
    std::string pending_;
    std::string held_;
    bool heldWhole_ = false;  // held_ is the whole file, not the rest of a UTF-8 one
};

}  // namespace Halvorn::IO
