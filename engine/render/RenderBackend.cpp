#include "engine/render/RenderBackend.h"

namespace engine {

Vector2 RenderBackend::MeasureText(const TextRun& run) const {
    // Without a font: a typical sans-serif advance of a little over half the size.
    std::size_t glyphs = 0;
    for (const unsigned char c : run.text) {
        if ((c & 0xC0) != 0x80)
            ++glyphs;
    }
    return {static_cast<float>(glyphs) * static_cast<float>(run.size) * 0.55f,
            static_cast<float>(run.size) * 1.17f};
}

}  // namespace engine
