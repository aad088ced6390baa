#include "engine/render/RenderBackend.h"

#include "engine/core/Utf8.h"

namespace engine {

Vector2 RenderBackend::MeasureText(const TextRun& run) const {
    // Without a font: a typical sans-serif advance of a little over half the size.
    const std::size_t glyphs = Utf8::CountCodePoints(run.text);
    return {static_cast<float>(glyphs) * static_cast<float>(run.size) * 0.55f,
            static_cast<float>(run.size) * 1.17f};
}

}  // namespace engine
