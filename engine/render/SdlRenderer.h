#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/FontLibrary.h"
#include "engine/render/RenderBackend.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Rect;
typedef struct _TTF_Font TTF_Font;

namespace engine {

// Draws through SDL2: a window for play, or an off-screen surface with SDL's
// software renderer (no display needed) for pixel tests, screenshots and the
// benchmark. Pictures come through SDL_image, text through SDL_ttf; fonts are
// named by family and opened once per size and style (content font folders
// first, then the system's). Rotated quads and text go through triangles.
class SdlRenderer : public RenderBackend {
  public:
    // The family of text runs that name none.
    static constexpr const char* kDefaultFamily = "DejaVu Sans";
    static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // A resizable window with an accelerated renderer when there is one.
    static std::unique_ptr<SdlRenderer> CreateWindow(const std::string& title, int width, int height,
                                                     std::string& error);
    // An off-screen surface drawn by the software renderer.
    static std::unique_ptr<SdlRenderer> CreateOffscreen(int width, int height, std::string& error);

    int width() const override { return width_; }
    int height() const override { return height_; }
    void Render(const DrawList& list) override;
    bool SavePng(const std::string& path, std::string& error) override;
    Vector2 MeasureText(const TextRun& run) const override;

    // The window's new size after a resize event (window renderers only).
    void Resize(int width, int height);
    SDL_Window* window() const { return window_; }
    // Loads the sprite's picture into a texture now rather than at its first
    // draw (a start-up loads the bundle's sprites ahead of the first frame);
    // false when the picture cannot be loaded.
    bool Preload(const Sprite& sprite);
    // Preload for many sprites, their files decoded on a few threads;
    // answers how many of them have their picture ready.
    int PreloadAll(const std::vector<const Sprite*>& sprites);
    // The file of the default family (text runs that name no font).
    void SetFontPath(std::string path);
    // A folder of the content's fonts, searched before the system's.
    void AddFontFolder(const std::filesystem::path& folder);
    // Whether a family can be opened; false with `error` naming it when not.
    bool HasFont(const std::string& family, std::string& error) const;

  private:
    SdlRenderer() = default;
    bool InitCommon(std::string& error);
    // The font of a run's family, size and style; a family that cannot be
    // found is logged once and drawn in the default font.
    TTF_Font* Font(const std::string& family, int size, bool bold, bool italic) const;
    TTF_Font* Font(const TextRun& run) const { return Font(run.font, run.size, run.bold, run.italic); }
    TTF_Font* OpenFont(const std::string& family, int size, bool bold, bool italic, std::string& error) const;
    SDL_Texture* LoadPicture(const Sprite& sprite, int& textureWidth, int& textureHeight);
    // Makes a decoded picture's texture (taking the surface), or records the file as missing.
    SDL_Texture* AddPicture(const std::string& path, SDL_Surface* loaded, const std::string& decodeError,
                            const std::string& owner);
    void DrawQuad(const DrawCommand& command);
    // The part `source` of a picture at `width` x `height`, scaled once and kept while it is drawn.
    SDL_Texture* ScaledPicture(SDL_Texture* picture, const SDL_Rect& source, int width, int height);
    void DrawTriangles(const DrawCommand& command);
    void DrawText(const DrawCommand& command);
    void SetClip(const std::optional<Rect>& clip);
    void Evict();

    struct TextTexture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        long lastFrame = 0;
    };
    struct PictureTexture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    long frame_ = 0;
    std::string fontPath_ = kDefaultFont;
    FontLibrary fontLibrary_;
    // Opened fonts by family, size and style; families already reported missing.
    mutable std::unordered_map<std::string, TTF_Font*> fonts_;
    mutable std::unordered_set<std::string> missingFonts_;
    // Text sizes by font and text: layout and drawing ask for the same words every frame.
    mutable std::unordered_map<std::string, Vector2> measures_;
    std::unordered_map<std::string, TextTexture> texts_;
    std::unordered_map<std::string, PictureTexture> pictures_;
    std::unordered_set<std::string> missingPictures_;
    // SDL's software renderer scales a picture anew at every draw, which is most of a frame of a
    // full board. A window it draws keeps each picture at the sizes it is shown at, so a draw is a
    // plain copy; off screen (the pixel tests) every draw is scaled as before.
    bool keepsScaledPictures_ = false;
    struct ScaledPictureTexture {
        SDL_Texture* texture = nullptr;
        long lastFrame = 0;
    };
    std::map<std::array<std::intptr_t, 7>, ScaledPictureTexture> scaledPictures_;
};

}  // namespace engine
