/*
 * Turns a bundle's catalog into one labelled PNG. The catalog's picture entries fix the number of
 * rows, which sets the size of the off-screen renderer and of the canvas laid out on it. Each
 * entry then gets a cell, a picture and a label, and a single runtime step draws them all before
 * the file is saved. The pictures borrow their sprites from the load handles, so those handles are
 * held until the sheet is saved and the canvas destroyed.
 */
#include "content/ContactSheetCommand.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "content/ContentCheckCommand.h"
#include "engine/device/Screen.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRuntime.h"
#include "foundation/assets/content/ContentPackage.h"
#include "ui/style/HouseStyle.h"

namespace {

namespace fs = std::filesystem;
using Halvorn::AssetManagement::AssetType;
using Halvorn::AssetManagement::AsyncOperationHandle;
using Halvorn::AssetManagement::Content::CatalogEntry;
using Halvorn::AssetManagement::Content::ContentPackage;

// Cut from the catalog keys when they are gathered and put back to load them, so both uses must
// agree.
constexpr const char* kKeyPrefix = "Assets/AssetBundles/";
constexpr int kColumns = 10;
constexpr int kCellWidth = 172;
// Holds 8 pixels above the picture, the 64 of the picture, a gap of 4 and a label of 112 - 64 - 20
// = 28, which leaves 8 below. A larger picture therefore shrinks the label.
constexpr int kCellHeight = 112;
constexpr int kPicture = 64;
constexpr int kHeader = 64;

// A child placed by its top-left corner in the sheet's pixels (y down).
template <class T>
T* Place(engine::GameObject* canvas, const std::string& name, float x, float y, float w, float h,
         int sheetWidth, int sheetHeight) {
    engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>(name, canvas);
    auto* rect = dynamic_cast<engine::RectTransform*>(go->transform());
    rect->SetSizeDelta({w, h});
    // The anchored position is that of the child's centre, measured from the sheet's centre with y
    // up. On a 1720 by 176 sheet, a 164 by 106 child at (4, 66) lands at 4 + 82 - 860 = -774 and
    // 88 - (66 + 53) = -31.
    rect->SetAnchoredPosition({x + w / 2 - sheetWidth / 2.0f, sheetHeight / 2.0f - (y + h / 2)});
    return go->AddComponent<T>();
}

engine::Text* Label(engine::GameObject* canvas, const std::string& text, float x, float y, float w, float h,
                    int sheetWidth, int sheetHeight) {
    auto* label = Place<engine::Text>(canvas, "label", x, y, w, h, sheetWidth, sheetHeight);
    HouseStyle::Apply(*label, HouseStyle::TextRole::Small);
    // Set after the role's style is applied, so that this size is the one that stands.
    label->SetFontSize(11);
    label->color = HouseStyle::Palette::Cream;
    label->alignment = engine::TextAnchor::UpperCenter;
    // A long name goes from size 11 down to 7 at the least, to stay inside its own cell.
    label->overflow = engine::TextOverflow::Shrink;
    label->minFontSize = 7;
    label->SetText(text);
    return label;
}

}  // namespace

int RunContactSheetCommand(int argc, const char* const* args) {
    // A leading dash is refused, so a mistyped flag is not taken for a file or folder name.
    if (argc < 1 || argc > 2 || std::string(args[0]).rfind("-", 0) == 0 ||
        (argc == 2 && std::string(args[1]).rfind("-", 0) == 0)) {
        std::fprintf(stderr, "usage: --contact-sheet FILE [BUNDLE_DIR]\n");
        return 2;
    }
    const std::string out = args[0];
    const fs::path root = argc == 2 ? args[1] : BuiltInBundleDir();
    ContentPackage package;
    if (!package.Initialize(root)) {
        std::fprintf(stderr, "cannot read the catalog of %s\n", root.string().c_str());
        return 1;
    }
    std::vector<std::string> addresses;
    for (const auto& [key, entry] : package.catalog()->assets()) {
        // The length test keeps the subtraction from wrapping around on short names, and also
        // leaves out a file called just ".png".
        if (entry.kind == CatalogEntry::Kind::File && entry.target.size() > 4 &&
            entry.target.compare(entry.target.size() - 4, 4, ".png") == 0 && key.rfind(kKeyPrefix, 0) == 0)
            addresses.push_back(key.substr(std::string(kKeyPrefix).size()));
    }
    // Rounds up: 23 pictures give (23 + 9) / 10 = 3 rows, and none give 0.
    const int rows = (static_cast<int>(addresses.size()) + kColumns - 1) / kColumns;
    const int width = kColumns * kCellWidth;
    // At least one row is kept, so a bundle without pictures still gets a sheet, 64 + 112 = 176
    // pixels high.
    const int height = kHeader + std::max(rows, 1) * kCellHeight;

    std::string error;
    auto renderer = engine::SdlRenderer::CreateOffscreen(width, height, error);
    if (!renderer) {
        std::fprintf(stderr, "cannot draw off screen: %s\n", error.c_str());
        return 1;
    }
    const auto runtime = engine::Runtime::WithManualClock();
    engine::UiRuntime ui(*runtime);
    engine::Screen::SetSize(width, height);
    ui.SetRenderer(renderer.get());
    engine::GameObject* canvas = engine::GameObject::Create<engine::RectTransform>("ContactSheet");
    canvas->AddComponent<engine::Canvas>()->UpdateRootRect();
    // Made before the other children because it covers the whole sheet and they have to be drawn
    // over it.
    auto* backdrop = Place<engine::Image>(canvas, "backdrop", 0, 0, width, height, width, height);
    backdrop->color = HouseStyle::Palette::Backdrop;
    auto* title = Place<engine::Text>(canvas, "title", 16, 12, width - 32, 44, width, height);
    HouseStyle::Apply(*title, HouseStyle::TextRole::Title);
    title->SetFontSize(30);
    title->SetText("Ostrel: " + std::to_string(addresses.size()) + " pictures of " + root.string());

    std::vector<AsyncOperationHandle> loads;
    int missing = 0;
    for (std::size_t i = 0; i < addresses.size(); ++i) {
        // Picture 23 falls in column 3 of row 2, so its cell starts at x = 516 and y = 64 + 224 =
        // 288.
        const float x = static_cast<float>((i % kColumns) * kCellWidth);
        const float y = static_cast<float>(kHeader + (i / kColumns) * kCellHeight);
        auto* cell = Place<engine::Image>(canvas, "cell", x + 4, y + 2, kCellWidth - 8, kCellHeight - 6,
                                          width, height);
        cell->color = HouseStyle::Palette::Slot;
        const AsyncOperationHandle load =
            package.LoadAssetAsync(kKeyPrefix + addresses[i], AssetType::Of<engine::Sprite>());
        auto* sprite = dynamic_cast<engine::Sprite*>(load.WaitForCompletion());
        auto* picture = Place<engine::Image>(canvas, "picture", x + (kCellWidth - kPicture) / 2.0f, y + 8,
                                             kPicture, kPicture, width, height);
        if (sprite) {
            // An aliasing shared_ptr with an empty owner points at the sprite without keeping it
            // alive; the handle stored below does that.
            picture->SetSprite(
                std::shared_ptr<const engine::Sprite>(std::shared_ptr<const engine::Sprite>(), sprite));
            picture->preserveAspect = true;
            loads.push_back(load);
        } else {
            // Without a sprite the image is a plain coloured square, so the gap shows in its place
            // on the sheet.
            picture->color = HouseStyle::Palette::Warning;
            ++missing;
        }
        // "Sprites/Items/coin" loses its first 8 characters, then breaks at the last slash into
        // "Items" above "coin".
        std::string label = addresses[i].rfind("Sprites/", 0) == 0 ? addresses[i].substr(8) : addresses[i];
        const auto slash = label.rfind('/');
        if (slash != std::string::npos)
            label = label.substr(0, slash) + "\n" + label.substr(slash + 1);
        Label(canvas, label, x + 6, y + 8 + kPicture + 4, kCellWidth - 12, kCellHeight - kPicture - 20, width,
              height);
    }
    // The clock is manual, so the frame is drawn by this step and has to come before the save.
    runtime->Step(1.0 / 60);
    const bool written = renderer->SavePng(out, error);
    // The UI lets go of the renderer first, then the canvas goes with its borrowed sprites, and
    // only then are the handles released.
    ui.SetRenderer(nullptr);
    engine::DestroyImmediate(canvas);
    for (const auto& load : loads) load.Release();
    // Looked at after the teardown, so a failed write cleans up in the same way.
    if (!written) {
        std::fprintf(stderr, "cannot write %s: %s\n", out.c_str(), error.c_str());
        return 1;
    }
    std::printf("%s: %zu pictures of %s\n", out.c_str(), addresses.size(), root.string().c_str());
    if (missing)
        std::printf("%d of them could not be loaded (drawn red)\n", missing);
    // A sheet with missing pictures has been written all the same, but answers 1.
    return missing ? 1 : 0;
}
