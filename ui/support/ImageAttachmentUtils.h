#pragma once

#include <memory>
#include <string>

namespace engine {
class Picture;
}

// Prepares pictures to go with an e-mail: an opaque copy, and a PNG file of
// it in the app's temporary cache folder.
class ImageAttachmentUtils {
  public:
    ImageAttachmentUtils() = default;

    // A new picture of the same size in 24-bit RGB (no alpha) with the same pixels.
    static std::shared_ptr<engine::Picture> CreateImage(const engine::Picture& picture);
    // Writes the RGB copy as "<name>.png" in the temporary cache folder and
    // answers its path; the one-argument form names the file after the
    // picture. The name is reduced to letters, digits, "-" and "_"
    // ("attachment" when nothing is left), so the file always lies inside that
    // folder, and it is replaced atomically. Empty, with a logged error, when
    // it cannot be written.
    static std::string CreateTempImage(const engine::Picture& picture);
    static std::string CreateTempImage(const engine::Picture& picture, const std::string& name);
    // Releases a copy made by CreateImage; nothing without one.
    static void DestroyAttachment(std::shared_ptr<engine::Picture>& picture);

    // The file name CreateTempImage uses for `name`, without ".png".
    static std::string SafeFileName(const std::string& name);
};
