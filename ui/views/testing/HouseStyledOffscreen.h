#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/device/Screen.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/UiRuntime.h"
#include "foundation/assets/content/ContentPackage.h"
#include "ui/style/HouseStyle.h"
#include "ui/templates/ViewStyle.h"

namespace ui_testing {

// Loads the built-in content, whose frame pictures the house style draws with,
// and points `ui` at an off-screen window of the given size. Null, with the
// reason in `error`, when the content or the window is not there.
inline std::unique_ptr<engine::SdlRenderer> OpenHouseStyledOffscreen(engine::UiRuntime& ui, int width,
                                                                     int height, std::string& error) {
    if (!Halvorn::AssetManagement::Content::ContentPackage::Instance().Initialize(
            std::filesystem::path(OSTREL_SOURCE_DIR) / "content/bundle")) {
        error = "the built-in content could not be loaded";
        return nullptr;
    }
    if (!ViewStyle::FrameSprite(HouseStyle::Frames::Panel)) {
        error = "the house style's panel picture is missing";
        return nullptr;
    }
    auto renderer = engine::SdlRenderer::CreateOffscreen(width, height, error);
    if (!renderer)
        return nullptr;
    engine::Screen::SetSize(width, height);
    ui.SetRenderer(renderer.get());
    return renderer;
}

}  // namespace ui_testing
