/*
 * Stores pixels as tightly packed bytes and moves them to and from PNG through SDL_image. GetPixel
 * and SetPixel do the conversion between Color and the stored bytes, and CopyFrom and DecodePng
 * are built on them. EncodePng lends the pixel buffer to an SDL surface and collects the output in
 * a string through a small write-only stream.
 */
#include "engine/render/Picture.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

Picture::Picture(int width, int height, PictureFormat format, std::string name)
    : name(std::move(name)), format_(format) {
    // format_ has to be set by now, since Resize sizes the buffer from bytesPerPixel().
    Resize(width, height);
}

Color Picture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return Color::clear();
    // The row offset is widened before it is multiplied, so large pictures do not overflow an int.
    // In an RGBA32 picture 10 wide, pixel (3, 2) starts at (2 * 10 + 3) * 4 = 92.
    const std::size_t at = (static_cast<std::size_t>(y) * width_ + x) * bytesPerPixel();
    return Color::FromBytes(pixels_[at], pixels_[at + 1], pixels_[at + 2],
                            format_ == PictureFormat::RGBA32 ? pixels_[at + 3] : 255);
}

void Picture::SetPixel(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    const std::size_t at = (static_cast<std::size_t>(y) * width_ + x) * bytesPerPixel();
    pixels_[at] = Color::Byte(color.r);
    pixels_[at + 1] = Color::Byte(color.g);
    pixels_[at + 2] = Color::Byte(color.b);
    if (format_ == PictureFormat::RGBA32)
        pixels_[at + 3] = Color::Byte(color.a);
}

void Picture::Resize(int width, int height) {
    // Negative sizes count as zero, which leaves an empty picture whose pixels all lie outside.
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    // Old contents are not kept, even at the same size. In RGB24 the zeros read back as opaque
    // black, because GetPixel supplies an alpha of 255.
    pixels_.assign(static_cast<std::size_t>(width_) * height_ * bytesPerPixel(), 0);
}

void Picture::CopyFrom(const Picture& other) {
    Resize(other.width(), other.height());
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) SetPixel(x, y, other.GetPixel(x, y));
}

namespace {

// An SDL stream that appends what is written to a string.
SDL_RWops* StringWriter(std::string& out) {
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream)
        return nullptr;
    // The stream only borrows the string, which must outlive it.
    stream->hidden.unknown.data1 = &out;
    stream->size = [](SDL_RWops* s) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(s->hidden.unknown.data1)->size());
    };
    // Requests to move are ignored and the end is reported, so this suits writers that go straight
    // from start to finish.
    stream->seek = [](SDL_RWops* s, Sint64, int) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(s->hidden.unknown.data1)->size());
    };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    // SDL expects the number of items written, not bytes: 4 items of 8 bytes append 32 bytes and
    // return 4.
    stream->write = [](SDL_RWops* s, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(s->hidden.unknown.data1)
            ->append(static_cast<const char*>(data), size * count);
        return count;
    };
    stream->close = [](SDL_RWops* s) -> int {
        SDL_FreeRW(s);
        return 0;
    };
    return stream;
}

}  // namespace

std::optional<std::string> EncodePng(const Picture& picture, std::string& error) {
    const bool alpha = picture.format() == PictureFormat::RGBA32;
    // The surface uses the picture's own buffer without a copy, so the picture must stay unchanged
    // until the surface is freed. Rows have no padding, hence the pitch of width times bytes per
    // pixel.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(picture.pixels().data()), picture.width(), picture.height(),
        alpha ? 32 : 24, picture.width() * picture.bytesPerPixel(),
        alpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24);
    if (!surface) {
        error = std::string("the picture cannot be encoded: ") + SDL_GetError();
        return std::nullopt;
    }
    std::string bytes;
    SDL_RWops* stream = StringWriter(bytes);
    // The 1 makes SDL_image close the stream, so it is not closed again here.
    const bool ok = stream && IMG_SavePNG_RW(surface, stream, 1) == 0;
    SDL_FreeSurface(surface);
    if (!ok) {
        error = std::string("the picture cannot be encoded: ") + IMG_GetError();
        return std::nullopt;
    }
    return bytes;
}

std::shared_ptr<Picture> DecodePng(std::string_view bytes, std::string& error) {
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = stream ? IMG_LoadPNG_RW(stream) : nullptr;
    if (stream)
        SDL_RWclose(stream);
    // PNGs may be grey, paletted or without alpha; one common format lets the loop below read four
    // bytes per pixel.
    SDL_Surface* surface = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (loaded)
        SDL_FreeSurface(loaded);
    if (!surface) {
        error = std::string("the PNG cannot be decoded: ") + IMG_GetError();
        return nullptr;
    }
    auto picture = std::make_shared<Picture>(surface->w, surface->h);
    for (int y = 0; y < surface->h; ++y) {
        // Rows are stepped by pitch, which may be larger than width * 4.
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < surface->w; ++x)
            picture->SetPixel(x, y,
                              Color::FromBytes(row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]));
    }
    SDL_FreeSurface(surface);
    return picture;
}

}  // namespace engine
