#include "foundation/data/TextDecoder.h"

#include <cstdint>
#include <cstring>
#include <utility>

#include "engine/core/Utf8.h"
#include "engine/io/Files.h"

namespace Halvorn::IO {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

bool StartsWith(std::string_view bytes, std::string_view prefix) {
    return bytes.substr(0, prefix.size()) == prefix;
}

// What the sequence at the start of the bytes is to the decoder.
enum class Sequence {
    Kept,     // a whole, valid sequence: decoding leaves it as it is
    Cut,      // a valid start that the bytes end in the middle of
    Changed,  // decoding replaces it (or may: it is not left to chance)
};

struct Step {
    Sequence kind;
    std::size_t length = 0;
};

Step Look(std::string_view bytes) {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    if (lead < 0x80)
        return {Sequence::Kept, 1};
    const std::size_t length = engine::Utf8::SequenceLength(lead);
    if (length == 1)
        return {Sequence::Changed};
    std::uint32_t cp = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if (i == bytes.size())
            return {Sequence::Cut};
        const auto next = static_cast<unsigned char>(bytes[i]);
        if (!engine::Utf8::IsContinuation(next))
            return {Sequence::Changed};
        cp = cp << 6 | (next & 0x3F);
    }
    // The shortest form of a scalar value, as the decoder's encoder gives it back.
    static constexpr std::uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool kept = cp >= kLeast[length] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
    return {kept ? Sequence::Kept : Sequence::Changed, length};
}

// How many bytes from the start are whole sequences that decoding keeps, and
// what stops the run (Kept when it reaches the end).
Step KeptRun(std::string_view bytes) {
    std::size_t at = 0;
    while (at < bytes.size()) {
        // Plain ASCII, eight bytes at a time: all of a save but its strings' rare letters.
        if (at + 8 <= bytes.size()) {
            std::uint64_t word;
            std::memcpy(&word, bytes.data() + at, 8);
            if ((word & 0x8080808080808080ull) == 0) {
                at += 8;
                continue;
            }
        }
        const Step step = Look(bytes.substr(at));
        if (step.kind != Sequence::Kept)
            return {step.kind, at};
        at += step.length;
    }
    return {Sequence::Kept, at};
}

}  // namespace

void TextDecoder::Add(std::string_view bytes) {
    switch (mode_) {
        case Mode::Start:
            held_.append(bytes);
            if (held_.size() >= 4)
                Begin();
            return;
        case Mode::Utf8:
            AddUtf8(bytes);
            return;
        case Mode::Held:
            held_.append(bytes);
            return;
    }
}

void TextDecoder::Begin() {
    const std::string head = std::exchange(held_, {});
    const std::string_view bytes = head;
    // The other marks engine::DecodeText knows (UTF-32 and UTF-16, either byte order).
    for (std::string_view mark : {std::string_view("\xFF\xFE", 2), std::string_view("\xFE\xFF", 2),
                                  std::string_view("\x00\x00\xFE\xFF", 4)}) {
        if (StartsWith(bytes, mark)) {
            heldWhole_ = true;
            Hold(head);
            return;
        }
    }
    mode_ = Mode::Utf8;
    AddUtf8(StartsWith(bytes, kUtf8Mark) ? bytes.substr(kUtf8Mark.size()) : bytes);
}

void TextDecoder::AddUtf8(std::string_view bytes) {
    if (!pending_.empty()) {
        std::string joined = pending_;
        joined.append(bytes.substr(0, 3));
        const Step step = Look(joined);
        if (step.kind == Sequence::Cut) {
            pending_ = std::move(joined);  // the piece was shorter than the rest of the sequence
            return;
        }
        if (step.kind == Sequence::Changed) {
            Hold(pending_ + std::string(bytes));
            return;
        }
        Emit(std::string_view(joined).substr(0, step.length));
        bytes.remove_prefix(step.length - pending_.size());
        pending_.clear();
    }
    const Step run = KeptRun(bytes);
    Emit(bytes.substr(0, run.length));
    if (run.kind == Sequence::Cut) {
        pending_ = bytes.substr(run.length);
    } else if (run.kind == Sequence::Changed) {
        Hold(std::string(bytes.substr(run.length)));
    }
}

void TextDecoder::Hold(std::string bytes) {
    mode_ = Mode::Held;
    held_ = std::move(bytes);
    pending_.clear();
}

void TextDecoder::Finish() {
    switch (mode_) {
        case Mode::Start:
            Emit(engine::DecodeText(held_));
            break;
        case Mode::Utf8:
            // A sequence cut off by the end of the file: decoding replaces it.
            if (!pending_.empty())
                Emit(engine::DecodeText(std::string(kUtf8Mark) + pending_));
            break;
        case Mode::Held:
            // What follows a run of kept UTF-8 decodes on its own as it would in place.
            Emit(engine::DecodeText(heldWhole_ ? held_ : std::string(kUtf8Mark) + held_));
            break;
    }
    pending_.clear();
    held_.clear();
}

void TextDecoder::Emit(std::string_view text) const {
    if (!text.empty())
        text_(text);
}

}  // namespace Halvorn::IO
