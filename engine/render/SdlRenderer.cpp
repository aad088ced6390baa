#include "engine/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>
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
    if (--LibraryUsers() == 0) {
        IMG_Quit();
        TTF_Quit();
    }
}

int FontKey(int size, bool bold, bool italic) {
    return size * 4 + (bold ? 1 : 0) + (italic ? 2 : 0);
}

struct Segment {
    const TextRun* run;
    std::string text;
    float width;
    float height;
};

struct Line {
    std::vector<Segment> segments;
    float width = 0;
    float height = 0;
};

}  // namespace

SdlRenderer::~SdlRenderer() {
    for (auto& [key, text] : texts_) SDL_DestroyTexture(text.texture);
    for (auto& [key, picture] : pictures_) SDL_DestroyTexture(picture.texture);
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    if (renderer_)
        SDL_DestroyRenderer(renderer_);
    if (surface_)
        SDL_FreeSurface(surface_);
    if (window_)
        SDL_DestroyWindow(window_);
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
    if (!Font(14, false, false)) {
        error = "cannot open the font \"" + fontPath_ + "\": " + TTF_GetError();
        return false;
    }
    return true;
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
    self->renderer_ = SDL_CreateRenderer(self->window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!self->renderer_)
        self->renderer_ = SDL_CreateRenderer(self->window_, -1, SDL_RENDERER_SOFTWARE);
    SDL_GetRendererOutputSize(self->renderer_, &self->width_, &self->height_);
    if (!self->InitCommon(error))
        return nullptr;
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
    self->renderer_ = SDL_CreateSoftwareRenderer(self->surface_);
    self->width_ = width;
    self->height_ = height;
    if (!self->InitCommon(error))
        return nullptr;
    return self;
}

void SdlRenderer::Resize(int width, int height) {
    if (renderer_ && window_)
        SDL_GetRendererOutputSize(renderer_, &width, &height);
    width_ = width;
    height_ = height;
}

TTF_Font* SdlRenderer::Font(int size, bool bold, bool italic) const {
    size = std::clamp(size, 1, 512);
    const int key = FontKey(size, bold, italic);
    if (auto it = fonts_.find(key); it != fonts_.end())
        return it->second;
    TTF_Font* font = TTF_OpenFont(fontPath_.c_str(), size);
    if (!font)
        return nullptr;
    TTF_SetFontStyle(font, (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0));
    fonts_.emplace(key, font);
    return font;
}

Vector2 SdlRenderer::MeasureText(const TextRun& run) const {
    const std::string key =
        std::to_string(FontKey(std::clamp(run.size, 1, 512), run.bold, run.italic)) + '|' + run.text;
    if (auto it = measures_.find(key); it != measures_.end())
        return it->second;
    TTF_Font* font = Font(run.size, run.bold, run.italic);
    if (!font)
        return RenderBackend::MeasureText(run);
    Vector2 size(0, static_cast<float>(TTF_FontLineSkip(font)));
    if (!run.text.empty()) {
        int w = 0;
        int h = 0;
        TTF_SizeUTF8(font, run.text.c_str(), &w, &h);
        size = Vector2(static_cast<float>(w), static_cast<float>(std::max(h, TTF_FontLineSkip(font))));
    }
    if (measures_.size() > 20000)
        measures_.clear();
    measures_.emplace(key, size);
    return size;
}

SDL_Texture* SdlRenderer::LoadPicture(const Sprite& sprite, int& textureWidth, int& textureHeight) {
    const std::string& path = sprite.texturePath();
    if (auto it = pictures_.find(path); it != pictures_.end()) {
        textureWidth = it->second.width;
        textureHeight = it->second.height;
        return it->second.texture;
    }
    if (missingPictures_.count(path))
        return nullptr;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    SDL_Texture* texture = loaded ? SDL_CreateTextureFromSurface(renderer_, loaded) : nullptr;
    if (!texture) {
        Log::Warning("Cannot load picture \"" + path + "\": " + IMG_GetError(), sprite.name());
        missingPictures_.insert(path);
        if (loaded)
            SDL_FreeSurface(loaded);
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Pictures scaled in the window are filtered; off screen (pixel tests) they are not.
    SDL_SetTextureScaleMode(texture, window_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    pictures_[path] = {texture, loaded->w, loaded->h};
    textureWidth = loaded->w;
    textureHeight = loaded->h;
    SDL_FreeSurface(loaded);
    return texture;
}

void SdlRenderer::SetClip(const std::optional<Rect>& clip) {
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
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
        SDL_RenderFillRectF(renderer_, &dst);
        return;
    }
    Rect area = c.sprite->textureRect();
    if (area.width <= 0 || area.height <= 0)
        area = Rect(0, 0, static_cast<float>(tw), static_cast<float>(th));
    // uv is bottom-up within the sprite; texture rows run top-down.
    const SDL_Rect src{static_cast<int>(std::lround(area.x + c.uv.x * area.width)),
                       static_cast<int>(std::lround(area.y + (1 - c.uv.yMax()) * area.height)),
                       static_cast<int>(std::lround(c.uv.width * area.width)),
                       static_cast<int>(std::lround(c.uv.height * area.height))};
    SDL_SetTextureColorMod(texture, Color::Byte(c.color.r), Color::Byte(c.color.g), Color::Byte(c.color.b));
    SDL_SetTextureAlphaMod(texture, Color::Byte(c.color.a));
    SDL_RenderCopyF(renderer_, texture, &src, &dst);
}

void SdlRenderer::DrawText(const DrawCommand& c) {
    // Lay the runs out in lines: explicit breaks always, word wrap when asked.
    std::vector<Line> lines(1);
    auto push = [&](const TextRun& run, const std::string& piece) {
        if (piece.empty())
            return;
        TextRun measured = run;
        measured.text = piece;
        const Vector2 size = MeasureText(measured);
        Line& line = lines.back();
        line.segments.push_back({&run, piece, size.x, size.y});
        line.width += size.x;
        line.height = std::max(line.height, size.y);
    };
    for (const TextRun& run : c.runs) {
        std::size_t start = 0;
        while (start <= run.text.size()) {
            const std::size_t newline = run.text.find('\n', start);
            const std::string part =
                run.text.substr(start, newline == std::string::npos ? std::string::npos : newline - start);
            // Words keep their following space so widths add up.
            std::size_t w = 0;
            while (w < part.size()) {
                std::size_t end = part.find(' ', w);
                end = end == std::string::npos ? part.size() : end + 1;
                const std::string word = part.substr(w, end - w);
                TextRun measured = run;
                measured.text = word;
                const float wordWidth = MeasureText(measured).x;
                if (c.wrap && lines.back().width > 0 &&
                    lines.back().width + wordWidth > c.rect.width + 0.5f) {
                    lines.emplace_back();
                }
                push(run, word);
                w = end;
            }
            if (lines.back().height == 0)
                lines.back().height = MeasureText(run).y;
            if (newline == std::string::npos)
                break;
            lines.emplace_back();
            start = newline + 1;
        }
    }
    float total = 0;
    for (const Line& line : lines) total += line.height;
    const int row = static_cast<int>(c.alignment) / 3;
    const int column = static_cast<int>(c.alignment) % 3;
    const float top = static_cast<float>(height_) - c.rect.yMax();
    float y = row == 0 ? top : row == 1 ? top + (c.rect.height - total) / 2 : top + c.rect.height - total;
    for (const Line& line : lines) {
        float x = column == 0   ? c.rect.x
                  : column == 1 ? c.rect.x + (c.rect.width - line.width) / 2
                                : c.rect.x + c.rect.width - line.width;
        for (const Segment& s : line.segments) {
            const std::string key =
                std::to_string(FontKey(s.run->size, s.run->bold, s.run->italic)) + '|' + s.text;
            auto it = texts_.find(key);
            if (it == texts_.end()) {
                TTF_Font* font = Font(s.run->size, s.run->bold, s.run->italic);
                SDL_Surface* surface =
                    font ? TTF_RenderUTF8_Blended(font, s.text.c_str(), SDL_Color{255, 255, 255, 255})
                         : nullptr;
                if (!surface) {
                    x += s.width;
                    continue;
                }
                SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
                it = texts_.emplace(key, TextTexture{texture, surface->w, surface->h, frame_}).first;
                SDL_FreeSurface(surface);
                if (texture)
                    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            }
            TextTexture& t = it->second;
            t.lastFrame = frame_;
            if (t.texture) {
                const Color color = s.run->color * c.color;
                SDL_SetTextureColorMod(t.texture, Color::Byte(color.r), Color::Byte(color.g),
                                       Color::Byte(color.b));
                SDL_SetTextureAlphaMod(t.texture, Color::Byte(color.a));
                const SDL_FRect dst{std::round(x),
                                    std::round(y + (line.height - static_cast<float>(t.height))),
                                    static_cast<float>(t.width), static_cast<float>(t.height)};
                SDL_RenderCopyF(renderer_, t.texture, nullptr, &dst);
            }
            x += s.width;
        }
        y += line.height;
    }
}

void SdlRenderer::Evict() {
    // Texts not drawn for a few seconds give their textures back.
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastFrame > 300) {
            SDL_DestroyTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlRenderer::Render(const DrawList& list) {
    ++frame_;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, Color::Byte(list.clearColor.r), Color::Byte(list.clearColor.g),
                           Color::Byte(list.clearColor.b), 255);
    SDL_RenderClear(renderer_);
    std::optional<Rect> clip;
    for (const DrawCommand& c : list.commands) {
        if (c.clip != clip) {
            clip = c.clip;
            SetClip(clip);
        }
        if (c.color.a <= 0)
            continue;
        if (c.kind == DrawCommand::Kind::Quad) {
            DrawQuad(c);
        } else {
            DrawText(c);
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (window_)
        SDL_RenderPresent(renderer_);
    if (frame_ % 120 == 0)
        Evict();
}

bool SdlRenderer::SavePng(const std::string& path, std::string& error) {
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) {
        error = SDL_GetError();
        return false;
    }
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
