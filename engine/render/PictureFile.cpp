/*
 * Checks the PNG signature, then decodes the whole picture in memory just to report its size, so
 * damage beyond the header is found too.
 */
#include "engine/render/PictureFile.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

std::optional<PictureFileInfo> ReadPictureFileInfo(std::string_view bytes, std::string& error) {
    static constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
    // Input shorter than the signature, empty input included, fails the comparison and never
    // reaches the decoder.
    if (bytes.substr(0, kSignature.size()) != kSignature) {
        error = "not a PNG file";
        return std::nullopt;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* surface = stream ? IMG_LoadPNG_RW(stream) : nullptr;
    if (stream)
        SDL_RWclose(stream);
    if (!surface) {
        const std::string why = IMG_GetError();
        error = "the PNG cannot be decoded" + (why.empty() ? std::string() : ": " + why);
        return std::nullopt;
    }
    const PictureFileInfo info{surface->w, surface->h};
    SDL_FreeSurface(surface);
    return info;
}

}  // namespace engine
