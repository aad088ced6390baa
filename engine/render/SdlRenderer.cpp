/*
 * Turns a draw list into SDL calls, in a window or onto a surface in memory, and caches what is
 * costly to make: fonts, picture textures, scaled pictures, text textures and text measures.
 * CreateWindow and CreateOffscreen both finish through InitCommon. Render then walks the commands
 * in order, keeps the clip up to date and hands each visible one to DrawQuad, DrawTriangles or
 * DrawText, which fill the caches on first use. Positions come with y pointing up and are flipped
 * against height_. A texture keeps its tint after a draw, so each use of a texture sets the tint
 * it needs.
 */
#include "engine/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "engine/log/Log.h"

namespace engine {
namespace {

// SDL_ttf and SDL_image keep process-wide state; count the renderers using them.
int& LibraryUsers() {
    static int users = 0;
    return users;
}

bool AcquireLibraries(std::string& error) {
    // Only the first user starts the libraries. A failed TTF_Init leaves the count at zero, so the
    // next call tries again.
    if (LibraryUsers() == 0) {
        if (TTF_Init() != 0) {
            error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
            return false;
        }
        IMG_Init(IMG_INIT_PNG);
    }
    ++LibraryUsers();
    return true;
}

void ReleaseLibraries() {
    // The last user shuts both libraries down, so a renderer must close its fonts before it gets
    // here.
    if (--LibraryUsers() == 0) {
        IMG_Quit();
        TTF_Quit();
    }
}

std::string FontKey(const std::string& family, int size, bool bold, bool italic) {
    // Size and style share one number, with bold and italic in the two low bits: "Brisk" at size
    // 14 in bold gives 14 * 4 + 1 = 57 and the key "Brisk|57". The default font has an empty
    // family, so its keys start with '|', which SetFontPath relies on.
    return family + '|' + std::to_string(size * 4 + (bold ? 1 : 0) + (italic ? 2 : 0));
}

std::string FontKey(const TextRun& run) {
    // The same limits as in OpenFont, so a run of size 600 shares its key with the 512 font it is
    // drawn in.
    return FontKey(run.font, std::clamp(run.size, 1, 512), run.bold, run.italic);
}

SDL_FPoint Point(Vector2 screen, int height) {
    return {screen.x, static_cast<float>(height) - screen.y};
}

}  // namespace

SdlRenderer::~SdlRenderer() {
    // Order matters here: textures belong to the renderer and go before it, fonts need SDL_ttf
    // still running, and the surface or window goes after the renderer that draws into it.
    for (auto& [key, scaled] : scaledPictures_) SDL_DestroyTexture(scaled.texture);
    for (auto& [key, text] : texts_) SDL_DestroyTexture(text.texture);
    for (auto& [key, picture] : pictures_) SDL_DestroyTexture(picture.texture);
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    if (renderer_)
        SDL_DestroyRenderer(renderer_);
    if (surface_)
        SDL_FreeSurface(surface_);
    if (window_)
        SDL_DestroyWindow(window_);
    // The pointer is only tested, not used. An offscreen renderer has no window and did not start
    // the video subsystem.
    if (window_)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    ReleaseLibraries();
}

bool SdlRenderer::InitCommon(std::string& error) {
    if (!renderer_) {
        error = SDL_GetError();
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // Opening the default font now makes an unusable font path fail at creation instead of at the
    // first text. The font stays in the cache.
    if (!OpenFont("", 14, false, false, error))
        return false;
    return true;
}

void SdlRenderer::SetFontPath(std::string path) {
    fontPath_ = std::move(path);
    // Only the default font's entries are closed, those with an empty family before the '|'. Named
    // families do not depend on this path and stay open.
    for (auto it = fonts_.begin(); it != fonts_.end();) {
        if (it->first.starts_with('|')) {
            TTF_CloseFont(it->second);
            it = fonts_.erase(it);
        } else {
            ++it;
        }
    }
    // Measures do not record which file they came from, so they are all dropped; otherwise layouts
    // would keep the old font's widths.
    measures_.clear();
}

void SdlRenderer::AddFontFolder(const std::filesystem::path& folder) {
    fontLibrary_.AddFolder(folder);
}

bool SdlRenderer::HasFont(const std::string& family, std::string& error) const {
    FontLibrary::Match match;
    // An empty family means the default font and needs no search. Asking for the regular face is
    // enough, since bold and italic can be made from it.
    return family.empty() || fontLibrary_.Find(family, false, false, match, error);
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateWindow(const std::string& title, int width, int height,
                                                       std::string& error) {
    std::unique_ptr<SdlRenderer> self(new SdlRenderer());
    if (!AcquireLibraries(error))
        return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        ReleaseLibraries();
        return nullptr;
    }
    self->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                     height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!self->window_) {
        error = SDL_GetError();
        return nullptr;
    }
    // Any driver that waits for the display's refresh is tried first, then SDL's software
    // renderer.
    self->renderer_ = SDL_CreateRenderer(self->window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!self->renderer_)
        self->renderer_ = SDL_CreateRenderer(self->window_, -1, SDL_RENDERER_SOFTWARE);
    // With high density allowed, the output can have more pixels than the window has points, so
    // the size is asked for and not taken from the arguments.
    SDL_GetRendererOutputSize(self->renderer_, &self->width_, &self->height_);
    if (!self->InitCommon(error))
        return nullptr;
    SDL_RendererInfo info{};
    // Scaled copies are kept only when the processor does the scaling, where repeating it at each
    // draw is costly, and only when the driver can draw into textures, which ScaledPicture needs.
    self->keepsScaledPictures_ = SDL_GetRendererInfo(self->renderer_, &info) == 0 &&
                                 (info.flags & SDL_RENDERER_SOFTWARE) &&
                                 (info.flags & SDL_RENDERER_TARGETTEXTURE);
    return self;
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateOffscreen(int width, int height, std::string& error) {
    std::unique_ptr<SdlRenderer> self(new SdlRenderer());
    if (!AcquireLibraries(error))
        return nullptr;
    self->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!self->surface_) {
        error = SDL_GetError();
        return nullptr;
    }
    // The renderer draws straight into surface_, which must therefore stay alive as long as the
    // renderer.
    self->renderer_ = SDL_CreateSoftwareRenderer(self->surface_);
    self->width_ = width;
    self->height_ = height;
    if (!self->InitCommon(error))
        return nullptr;
    return self;
}

void SdlRenderer::Resize(int width, int height) {
    // For a window the arguments are replaced: the resize event reports points, while width_ and
    // height_ are in pixels.
    if (renderer_ && window_)
        SDL_GetRendererOutputSize(renderer_, &width, &height);
    width_ = width;
    height_ = height;
}

TTF_Font* SdlRenderer::OpenFont(const std::string& family, int size, bool bold, bool italic,
                                std::string& error) const {
    size = std::clamp(size, 1, 512);
    const std::string key = FontKey(family, size, bold, italic);
    if (auto it = fonts_.find(key); it != fonts_.end())
        return it->second;
    std::string file = fontPath_;
    // The default font has a single file, so bold and italic are always made by SDL_ttf. A named
    // family needs this only when the library found no file for the style.
    bool synthetic = bold || italic;
    if (!family.empty()) {
        FontLibrary::Match match;
        if (!fontLibrary_.Find(family, bold, italic, match, error))
            return nullptr;
        file = match.file.string();
        synthetic = match.synthetic;
    }
    TTF_Font* font = TTF_OpenFont(file.c_str(), size);
    if (!font) {
        error = "cannot open the font \"" + (family.empty() ? file : family) + "\": " + TTF_GetError();
        return nullptr;
    }
    if (synthetic)
        TTF_SetFontStyle(font, (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0));
    // The cache owns the font from here on, and callers must not close it. Failures are not
    // stored; for named families, missingFonts_ prevents repeated attempts.
    fonts_.emplace(key, font);
    return font;
}

TTF_Font* SdlRenderer::Font(const std::string& family, int size, bool bold, bool italic) const {
    // A family that failed once, in whatever size or style, is not tried again. The error is thus
    // logged once per family and not at each draw, and its texts go straight to the default font.
    if (!family.empty() && !missingFonts_.count(family)) {
        std::string error;
        if (TTF_Font* font = OpenFont(family, size, bold, italic, error))
            return font;
        Log::Error("Cannot draw in the font \"" + family + "\" (" + error + "); the default font is used.",
                   "SdlRenderer");
        missingFonts_.insert(family);
    }
    std::string error;
    // This can still be null when the default font does not open at this size; MeasureText then
    // estimates, and DrawText leaves the text out.
    return OpenFont("", size, bold, italic, error);
}

Vector2 SdlRenderer::MeasureText(const TextRun& run) const {
    // Colour is not part of the key because it does not change the size.
    const std::string key = FontKey(run) + '|' + run.text;
    if (auto it = measures_.find(key); it != measures_.end())
        return it->second;
    TTF_Font* font = Font(run);
    // The estimate is not cached, so a font that opens later takes effect at once.
    if (!font)
        return RenderBackend::MeasureText(run);
    // Empty text has no width but keeps the height of a line, so an empty label does not collapse.
    Vector2 size(0, static_cast<float>(TTF_FontLineSkip(font)));
    if (!run.text.empty()) {
        int w = 0;
        int h = 0;
        TTF_SizeUTF8(font, run.text.c_str(), &w, &h);
        size = Vector2(static_cast<float>(w), static_cast<float>(std::max(h, TTF_FontLineSkip(font))));
    }
    // Texts that change all the time, such as counters, would let the cache grow without end.
    // Emptying it only costs measuring again.
    if (measures_.size() > 20000)
        measures_.clear();
    measures_.emplace(key, size);
    return size;
}

SDL_Texture* SdlRenderer::AddPicture(const std::string& path, SDL_Surface* loaded,
                                     const std::string& decodeError, const std::string& owner) {
    // Takes over `loaded` and frees it on both paths, so the caller must not touch it afterwards.
    // A null surface means that decoding failed, with the reason in decodeError.
    SDL_Texture* texture = loaded ? SDL_CreateTextureFromSurface(renderer_, loaded) : nullptr;
    if (!texture) {
        Log::Warning("Cannot load picture \"" + path + "\": " + (loaded ? SDL_GetError() : decodeError),
                     owner);
        // Remembered so that the file is not read, and the warning not logged, at each frame that
        // draws it.
        missingPictures_.insert(path);
        if (loaded)
            SDL_FreeSurface(loaded);
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Pictures scaled in the window are filtered; off screen (pixel tests) they are not.
    SDL_SetTextureScaleMode(texture, window_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    pictures_[path] = {texture, loaded->w, loaded->h};
    SDL_FreeSurface(loaded);
    return texture;
}

SDL_Texture* SdlRenderer::LoadPicture(const Sprite& sprite, int& textureWidth, int& textureHeight) {
    const std::string& path = sprite.texturePath();
    auto it = pictures_.find(path);
    if (it == pictures_.end()) {
        if (missingPictures_.count(path))
            return nullptr;
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (!AddPicture(path, loaded, loaded ? "" : IMG_GetError(), sprite.name()))
            return nullptr;
        // AddPicture has just stored the entry, so this lookup succeeds.
        it = pictures_.find(path);
    }
    textureWidth = it->second.width;
    textureHeight = it->second.height;
    return it->second.texture;
}

bool SdlRenderer::Preload(const Sprite& sprite) {
    int width = 0;
    int height = 0;
    return sprite.hasPicture() && LoadPicture(sprite, width, height) != nullptr;
}

int SdlRenderer::PreloadAll(const std::vector<const Sprite*>& sprites) {
    // The files not loaded yet, each once.
    std::vector<std::string> paths;
    std::vector<std::string> owners;
    std::unordered_set<std::string> seen;
    for (const Sprite* sprite : sprites) {
        if (!sprite || !sprite->hasPicture())
            continue;
        const std::string& path = sprite->texturePath();
        // insert reports whether the path is new, so sprites that share a file cause one load. The
        // first of them is named in a warning.
        if (!pictures_.count(path) && !missingPictures_.count(path) && seen.insert(path).second) {
            paths.push_back(path);
            owners.push_back(sprite->name());
        }
    }
    // Decoding, and converting to the renderer's own pixel format, are most
    // of the work and need no renderer: they run on a few threads; the
    // textures are made here, where the renderer lives.
    SDL_RendererInfo info{};
    // The first format in the list is the one the renderer prefers; surfaces already in it need no
    // conversion when the textures are made.
    const Uint32 format = SDL_GetRendererInfo(renderer_, &info) == 0 && info.num_texture_formats > 0
                              ? info.texture_formats[0]
                              : static_cast<Uint32>(SDL_PIXELFORMAT_UNKNOWN);
    // Both lists get their full size before the threads start. Each thread writes only to the
    // slots it has claimed, so no lock is needed.
    std::vector<SDL_Surface*> surfaces(paths.size(), nullptr);
    std::vector<std::string> errors(paths.size());
    std::atomic<std::size_t> next{0};
    auto decode = [&] {
        // The atomic counter hands each index to exactly one thread, and a thread slowed by a
        // large file simply takes fewer.
        for (std::size_t i = next++; i < paths.size(); i = next++) {
            surfaces[i] = IMG_Load(paths[i].c_str());
            if (!surfaces[i]) {
                // SDL keeps its error text per thread, so it has to be copied on the thread where
                // the load failed.
                errors[i] = IMG_GetError();
            } else if (format != SDL_PIXELFORMAT_UNKNOWN && surfaces[i]->format->format != format) {
                // When the conversion fails the original surface is kept, and SDL converts it
                // while making the texture.
                if (SDL_Surface* converted = SDL_ConvertSurfaceFormat(surfaces[i], format, 0)) {
                    SDL_FreeSurface(surfaces[i]);
                    surfaces[i] = converted;
                }
            }
        }
    };
    // One helper for each 8 files, at most 3, since this thread decodes as well. With 20 files and
    // 8 cores that is min(2, 3) = 2 helpers; with fewer than 8 files there are none. An unknown
    // core count is reported as 0 and counts as 1.
    const std::size_t helpers =
        std::min<std::size_t>(paths.size() / 8, std::clamp(std::thread::hardware_concurrency(), 1u, 4u) - 1);
    std::vector<std::thread> threads;
    for (std::size_t k = 0; k < helpers; ++k) threads.emplace_back(decode);
    decode();
    // All threads must be done before the surfaces and errors are read below.
    for (auto& thread : threads) thread.join();
    for (std::size_t i = 0; i < paths.size(); ++i) AddPicture(paths[i], surfaces[i], errors[i], owners[i]);
    int ready = 0;
    // This counts sprites, not files: two sprites on one loaded file give 2, and files loaded
    // earlier count too.
    for (const Sprite* sprite : sprites) ready += sprite && pictures_.count(sprite->texturePath()) ? 1 : 0;
    return ready;
}

void SdlRenderer::SetClip(const std::optional<Rect>& clip) {
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // SDL wants the top edge counted downwards. With a height of 600, a clip at y = 100 that is 50
    // high has its upper edge at 150 and so starts at row 450.
    const SDL_Rect r{static_cast<int>(std::floor(clip->x)),
                     static_cast<int>(std::floor(static_cast<float>(height_) - clip->yMax())),
                     static_cast<int>(std::ceil(clip->width)), static_cast<int>(std::ceil(clip->height))};
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderer::DrawQuad(const DrawCommand& c) {
    const SDL_FRect dst{c.rect.x, static_cast<float>(height_) - c.rect.yMax(), c.rect.width, c.rect.height};
    int tw = 0;
    int th = 0;
    SDL_Texture* texture = c.sprite && c.sprite->hasPicture() ? LoadPicture(*c.sprite, tw, th) : nullptr;
    if (!texture) {
        SDL_SetRenderDrawColor(renderer_, Color::Byte(c.color.r), Color::Byte(c.color.g),
                               Color::Byte(c.color.b), Color::Byte(c.color.a));
        // Without a picture, or when it cannot be loaded, the quad becomes a plain box in its
        // colour.
        SDL_RenderFillRectF(renderer_, &dst);
        return;
    }
    // An empty texture rectangle stands for the whole picture.
    Rect area = c.sprite->textureRect();
    if (area.width <= 0 || area.height <= 0)
        area = Rect(0, 0, static_cast<float>(tw), static_cast<float>(th));
    // uv is bottom-up within the sprite; texture rows run top-down.
    const SDL_Rect src{static_cast<int>(std::lround(area.x + c.uv.x * area.width)),
                       static_cast<int>(std::lround(area.y + (1 - c.uv.yMax()) * area.height)),
                       static_cast<int>(std::lround(c.uv.width * area.width)),
                       static_cast<int>(std::lround(c.uv.height * area.height))};
    if (keepsScaledPictures_) {
        // The edges are rounded, not the size, so neighbouring quads meet without a gap. From x =
        // 10.4 with a width of 20.3, the edges are 10 and 31 and the width is 21.
        const int left = static_cast<int>(std::lround(dst.x));
        const int top = static_cast<int>(std::lround(dst.y));
        const SDL_Rect at{left, top, static_cast<int>(std::lround(dst.x + dst.w)) - left,
                          static_cast<int>(std::lround(dst.y + dst.h)) - top};
        // At its own size a picture needs no scaled copy. When none can be had, the drawing falls
        // through to the plain copy below.
        if (at.w > 0 && at.h > 0 && (at.w != src.w || at.h != src.h))
            if (SDL_Texture* scaled = ScaledPicture(texture, src, at.w, at.h)) {
                SDL_SetTextureColorMod(scaled, Color::Byte(c.color.r), Color::Byte(c.color.g),
                                       Color::Byte(c.color.b));
                SDL_SetTextureAlphaMod(scaled, Color::Byte(c.color.a));
                SDL_RenderCopy(renderer_, scaled, nullptr, &at);
                return;
            }
    }
    SDL_SetTextureColorMod(texture, Color::Byte(c.color.r), Color::Byte(c.color.g), Color::Byte(c.color.b));
    SDL_SetTextureAlphaMod(texture, Color::Byte(c.color.a));
    SDL_RenderCopyF(renderer_, texture, &src, &dst);
}

SDL_Texture* SdlRenderer::ScaledPicture(SDL_Texture* picture, const SDL_Rect& source, int width, int height) {
    // The texture's address identifies the picture. That holds because textures in pictures_ stay
    // alive until the destructor.
    const std::array<std::intptr_t, 7> key{
        reinterpret_cast<std::intptr_t>(picture), source.x, source.y, source.w, source.h, width, height};
    if (auto found = scaledPictures_.find(key); found != scaledPictures_.end()) {
        // Marks the copy as used, so that Evict keeps it.
        found->second.lastFrame = frame_;
        return found->second.texture;
    }
    // A picture drawn at ever new sizes (a growing or shrinking item) is scaled at each draw.
    constexpr std::size_t kMostScaledPictures = 2000;
    if (scaledPictures_.size() >= kMostScaledPictures)
        return nullptr;
    SDL_Texture* scaled =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!scaled)
        return nullptr;
    SDL_SetTextureBlendMode(scaled, SDL_BLENDMODE_BLEND);
    // The picture's pixels, alpha and all, scaled into the new texture; the target switch keeps the
    // window's clip and viewport aside and brings them back.
    SDL_Texture* const target = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, scaled);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    // The copy is made untinted, because DrawQuad tints it at each draw and one copy then serves
    // all colours.
    SDL_SetTextureColorMod(picture, 255, 255, 255);
    SDL_SetTextureAlphaMod(picture, 255);
    // Blending is off so that colour and alpha are copied as they are. Blended onto the
    // transparent texture, half-transparent pixels would come out darker and be blended a second
    // time on screen.
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, picture, &source, nullptr);
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer_, target);
    scaledPictures_[key] = {scaled, frame_};
    return scaled;
}

void SdlRenderer::DrawTriangles(const DrawCommand& c) {
    int tw = 0;
    int th = 0;
    SDL_Texture* texture = c.sprite && c.sprite->hasPicture() ? LoadPicture(*c.sprite, tw, th) : nullptr;
    Rect area;
    if (texture) {
        area = c.sprite->textureRect();
        if (area.width <= 0 || area.height <= 0)
            area = Rect(0, 0, static_cast<float>(tw), static_cast<float>(th));
    }
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(c.vertices.size());
    for (const DrawVertex& v : c.vertices) {
        SDL_Vertex out;
        out.position = Point(v.position, height_);
        out.color = SDL_Color{Color::Byte(v.color.r), Color::Byte(v.color.g), Color::Byte(v.color.b),
                              Color::Byte(v.color.a)};
        // uv is bottom-up within the sprite; texture rows run top-down.
        out.tex_coord = texture ? SDL_FPoint{(area.x + v.uv.x * area.width) / static_cast<float>(tw),
                                             (area.y + (1 - v.uv.y) * area.height) / static_cast<float>(th)}
                                : SDL_FPoint{0, 0};
        vertices.push_back(out);
    }
    if (texture) {
        // The colour is in the vertices, so a tint left by an earlier DrawQuad of the same picture
        // must be cleared.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    // Without an index list, each three vertices in a row form one triangle.
    SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
}

void SdlRenderer::DrawText(const DrawCommand& c) {
    // The lines come broken and measured in the label's units; they are drawn
    // at the size the box has on screen.
    const float boxHeight = c.quad ? c.quad->up.magnitude() : c.rect.height;
    const float boxWidth = c.quad ? c.quad->right.magnitude() : c.rect.width;
    // Height decides the scale when there is one, then width. A label laid out 40 high in a box 80
    // high on screen gives 2, and a run of size 14 is then drawn at 28 pixels.
    const float scale = c.layoutSize.y > 0   ? boxHeight / c.layoutSize.y
                        : c.layoutSize.x > 0 ? boxWidth / c.layoutSize.x
                                             : 1.0f;
    if (scale <= 0)
        return;
    float total = 0;
    for (const TextLine& line : c.lines) total += line.height;
    // Alignments are numbered row by row from the top left: 7 gives row 2 and column 1, the bottom
    // centre.
    const int row = static_cast<int>(c.alignment) / 3;
    const int column = static_cast<int>(c.alignment) % 3;
    const Vector2 box = c.layoutSize;
    // Units from the box's top-left corner, y downwards.
    float y = row == 0 ? 0 : row == 1 ? (box.y - total) / 2 : box.y - total;
    for (const TextLine& line : c.lines) {
        const float lineX = column == 0 ? 0 : column == 1 ? (box.x - line.width) / 2 : box.x - line.width;
        for (const TextSegment& s : line.segments) {
            // Segments that point at no existing run, or hold no text, are skipped.
            if (s.run < 0 || static_cast<std::size_t>(s.run) >= c.runs.size() || s.text.empty())
                continue;
            const TextRun& run = c.runs[static_cast<std::size_t>(s.run)];
            const int pixelSize =
                std::max(1, static_cast<int>(std::lround(static_cast<float>(run.size) * scale)));
            // The glyphs are made at their size on screen instead of being stretched, and that
            // size is part of the cache key.
            TextRun drawn = run;
            drawn.size = pixelSize;
            const std::string key = FontKey(drawn) + '|' + s.text;
            auto it = texts_.find(key);
            if (it == texts_.end()) {
                TTF_Font* font = Font(drawn);
                // Drawn in white and tinted later, so a text that changes colour reuses its
                // texture.
                SDL_Surface* surface =
                    font ? TTF_RenderUTF8_Blended(font, s.text.c_str(), SDL_Color{255, 255, 255, 255})
                         : nullptr;
                if (!surface)
                    continue;
                SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
                // The entry is stored even when the texture could not be made. The null is then
                // skipped below and not tried again until Evict removes it.
                it = texts_.emplace(key, TextTexture{texture, surface->w, surface->h, frame_}).first;
                SDL_FreeSurface(surface);
                if (texture) {
                    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
                    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
                }
            }
            TextTexture& t = it->second;
            t.lastFrame = frame_;
            if (!t.texture)
                continue;
            const Color color = run.color * c.color;
            SDL_SetTextureColorMod(t.texture, Color::Byte(color.r), Color::Byte(color.g),
                                   Color::Byte(color.b));
            SDL_SetTextureAlphaMod(t.texture, Color::Byte(color.a));
            const float w = static_cast<float>(t.width);
            const float h = static_cast<float>(t.height);
            // The texture's bottom sits on the line's bottom, so mixed sizes share a baseline area.
            const float left = lineX + s.x;
            const float top = y + line.height - h / scale;
            if (!c.quad) {
                const float screenTop = static_cast<float>(height_) - c.rect.yMax();
                // Whole pixel positions and the texture's own size keep upright text from being
                // blurred by the filter.
                const SDL_FRect dst{std::round(c.rect.x + left * scale), std::round(screenTop + top * scale),
                                    w, h};
                SDL_RenderCopyF(renderer_, t.texture, nullptr, &dst);
                continue;
            }
            // Rotated text: the texture's corners through the quad, as two triangles.
            auto at = [&](float ux, float uy) {
                // The quad takes fractions of the box with y pointing up, so the downward y is
                // flipped.
                return Point(c.quad->At(ux / box.x, 1 - uy / box.y), height_);
            };
            const SDL_Color tint{Color::Byte(color.r), Color::Byte(color.g), Color::Byte(color.b),
                                 Color::Byte(color.a)};
            const SDL_FPoint corners[4] = {at(left, top), at(left + w / scale, top),
                                           at(left + w / scale, top + h / scale), at(left, top + h / scale)};
            const SDL_FPoint uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            SDL_Vertex vertices[4];
            for (int i = 0; i < 4; ++i) vertices[i] = SDL_Vertex{corners[i], tint, uvs[i]};
            const int indices[6] = {0, 1, 2, 0, 2, 3};
            // The vertices carry the colour.
            SDL_SetTextureColorMod(t.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(t.texture, 255);
            SDL_RenderGeometry(renderer_, t.texture, vertices, 4, indices, 6);
        }
        y += line.height;
    }
}

namespace {

// The textures of `kept` last drawn more than `frames` frames before `frame` go.
template <class Kept>
void DestroyUnused(Kept& kept, long frame, long frames) {
    for (auto it = kept.begin(); it != kept.end();) {
        // With 300 frames allowed, an entry last used in frame 100 survives the check in frame 400
        // and goes at the next one.
        if (frame - it->second.lastFrame > frames) {
            SDL_DestroyTexture(it->second.texture);
            it = kept.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace

void SdlRenderer::Evict() {
    // Texts not drawn, and pictures not shown at a size, for a few seconds give their textures back.
    DestroyUnused(texts_, frame_, 300);
    DestroyUnused(scaledPictures_, frame_, 240);
}

void SdlRenderer::Render(const DrawList& list) {
    // Counted before drawing, so everything used below is stamped with this frame.
    ++frame_;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, Color::Byte(list.clearColor.r), Color::Byte(list.clearColor.g),
                           Color::Byte(list.clearColor.b), 255);
    SDL_RenderClear(renderer_);
    std::optional<Rect> clip;
    for (const DrawCommand& c : list.commands) {
        // SDL is called only when the clip changes. `clip` starts empty, which matches the reset
        // above.
        if (c.clip != clip) {
            clip = c.clip;
            SetClip(clip);
        }
        // Invisible commands are skipped after the clip is set, so `clip` and SDL's state stay in
        // step for the next command.
        if (c.color.a <= 0)
            continue;
        switch (c.kind) {
            case DrawCommand::Kind::Quad:
                DrawQuad(c);
                break;
            case DrawCommand::Kind::Triangles:
                DrawTriangles(c);
                break;
            case DrawCommand::Kind::Text:
                DrawText(c);
                break;
        }
    }
    // SDL's clip would otherwise stay set after the frame.
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (window_)
        SDL_RenderPresent(renderer_);
    // The caches are searched once in 120 frames and not at each one, so an unused texture can
    // outlast its limit by up to that many frames.
    if (frame_ % 120 == 0)
        Evict();
}

bool SdlRenderer::SavePng(const std::string& path, std::string& error) {
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) {
        error = SDL_GetError();
        return false;
    }
    // Reads back from the renderer, so it works for a window and off screen alike, and SDL carries
    // out drawing still waiting in its queue first.
    bool ok =
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
    if (!ok)
        error = SDL_GetError();
    if (ok && IMG_SavePNG(shot, path.c_str()) != 0) {
        error = IMG_GetError();
        ok = false;
    }
    SDL_FreeSurface(shot);
    return ok;
}

}  // namespace engine
