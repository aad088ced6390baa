#pragma once

#include <cctype>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/SdlRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"

// What a person sees wrong on a laid-out screen, found from the layout alone (no pixels): parts
// of a bar drawn over each other or past its edges, and labels whose text breaks a word or does
// not fit their box. Each finding is a line that names the objects.
namespace engine::testing {

inline std::string PathOf(const GameObject& object) {
    std::string path = object.name();
    for (const GameObject* parent = object.parent(); parent; parent = parent->parent())
        path = parent->name() + "/" + path;
    return path;
}

inline Rect ScreenRectOf(const GameObject& object) {
    const auto* rect = dynamic_cast<const RectTransform*>(object.transform());
    return rect ? RectTransformUtility::ScreenRect(*rect, nullptr) : Rect();
}

// Active children of `container` drawn over one another or reaching past its rectangle.
inline std::vector<std::string> CrowdedChildren(const GameObject& container) {
    std::vector<const GameObject*> shown;
    for (int i = 0; i < container.transform()->childCount(); ++i)
        if (const GameObject* child = container.transform()->GetChild(i)->gameObject(); child->activeSelf())
            shown.push_back(child);
    constexpr float kSlack = 0.5f;
    const Rect outer = ScreenRectOf(container);
    std::vector<std::string> found;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const Rect a = ScreenRectOf(*shown[i]);
        if (a.xMin() < outer.xMin() - kSlack || a.xMax() > outer.xMax() + kSlack ||
            a.yMin() < outer.yMin() - kSlack || a.yMax() > outer.yMax() + kSlack)
            found.push_back(PathOf(*shown[i]) + " reaches past " + PathOf(container));
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            const Rect b = ScreenRectOf(*shown[j]);
            const Rect common = Rect::Intersect(a, b);
            if (common.width > kSlack && common.height > kSlack)
                found.push_back(PathOf(*shown[i]) + " overlaps " + shown[j]->name());
        }
    }
    return found;
}

// Words of a text, split at white space.
inline std::vector<std::string> WordsOf(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// Active labels under `root` (itself included) whose drawn text breaks a word across lines or
// is wider or taller than the label's box.
inline std::vector<std::string> TextsThatDoNotFit(const GameObject& root) {
    std::vector<std::string> found;
    for (TextGraphic* label : root.GetComponentsInChildren<TextGraphic>()) {
        if (!label->enabled() || WordsOf(label->text()).empty())
            continue;
        const TextLayout& drawn = label->DrawnLayout();
        const Rect box = dynamic_cast<const RectTransform*>(label->transform())->rect();
        const std::string name = PathOf(*label->gameObject()) + " '" + label->text() + "'";
        std::size_t pieces = 0;
        for (const TextLine& line : drawn.lines) {
            std::string joined;
            for (const TextSegment& segment : line.segments) joined += segment.text;
            pieces += WordsOf(joined).size();
        }
        if (!drawn.truncated && pieces > WordsOf(label->text()).size())
            found.push_back(name + " breaks a word");
        if (!TextFits(drawn, box.width, box.height))
            found.push_back(name + " does not fit its box (" + std::to_string(static_cast<int>(drawn.width)) +
                            " x " + std::to_string(static_cast<int>(drawn.height)) + " in " +
                            std::to_string(static_cast<int>(box.width)) + " x " +
                            std::to_string(static_cast<int>(box.height)) + ")");
    }
    return found;
}

// Measures text with the content's own fonts, as the game's window does, while it lives; without
// SDL's software renderer the engine's estimate stays.
class ContentFontMeasurer {
  public:
    explicit ContentFontMeasurer(const std::filesystem::path& fontFolder) {
        std::string error;
        renderer_ = SdlRenderer::CreateOffscreen(64, 64, error);
        if (!renderer_)
            return;
        renderer_->AddFontFolder(fontFolder);
        SdlRenderer* renderer = renderer_.get();
        Graphic::SetTextMeasurer([renderer](const TextRun& run) { return renderer->MeasureText(run); });
    }
    ~ContentFontMeasurer() {
        if (renderer_)
            Graphic::SetTextMeasurer(nullptr);
    }
    ContentFontMeasurer(const ContentFontMeasurer&) = delete;
    ContentFontMeasurer& operator=(const ContentFontMeasurer&) = delete;
    bool real() const { return renderer_ != nullptr; }

  private:
    std::unique_ptr<SdlRenderer> renderer_;
};

}  // namespace engine::testing
