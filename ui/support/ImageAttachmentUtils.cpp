/*
 * Copies a picture to RGB, encodes it as PNG and writes it to the temporary cache folder. The
 * one-argument CreateTempImage passes the picture's name to the other form, which makes its own
 * copy, so a caller's picture is never changed. A failure in encoding or writing is logged and
 * ends in an empty path.
 */
#include "ui/support/ImageAttachmentUtils.h"

#include "engine/device/Application.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "engine/render/Picture.h"

namespace {

constexpr const char* kLogTag = "ImageAttachmentUtils";

// Dots and slashes are left out on purpose: "../x" shrinks to "x" and cannot lead out of the
// folder.
bool IsSafe(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

}  // namespace

std::shared_ptr<engine::Picture> ImageAttachmentUtils::CreateImage(const engine::Picture& picture) {
    auto copy = std::make_shared<engine::Picture>(picture.width(), picture.height(),
                                                  engine::PictureFormat::RGB24, picture.name);
    copy->CopyFrom(picture);
    return copy;
}

std::string ImageAttachmentUtils::SafeFileName(const std::string& name) {
    std::string safe;
    for (const char c : name)
        if (IsSafe(c))
            safe += c;
    return safe.empty() ? "attachment" : safe;
}

std::string ImageAttachmentUtils::CreateTempImage(const engine::Picture& picture) {
    return CreateTempImage(picture, picture.name);
}

std::string ImageAttachmentUtils::CreateTempImage(const engine::Picture& picture, const std::string& name) {
    auto copy = CreateImage(picture);
    std::string error;
    const auto bytes = engine::EncodePng(*copy, error);
    DestroyAttachment(copy);
    const auto folder = engine::Application::temporaryCachePath();
    // Names that shrink to the same text share a file: "a b" and "ab" both become "ab.png", and
    // the later picture replaces the earlier one.
    const auto path = folder / (SafeFileName(name) + ".png");
    if (!bytes) {
        engine::Log::Error("The picture " + path.filename().string() + " cannot be made: " + error, kLogTag);
        return {};
    }
    engine::FileError written = engine::Files::CreateFolders(folder, engine::FilePermissions::OwnerOnly);
    // A FileError counts as true when something failed, so the file is written only once the
    // folder is there, and the check below covers both steps.
    if (!written)
        written = engine::Files::ReplaceAtomically(path, *bytes, engine::FilePermissions::OwnerOnly);
    if (written) {
        engine::Log::Error("The picture " + path.string() + " cannot be written: " + written.message,
                           kLogTag);
        return {};
    }
    return path.string();
}

void ImageAttachmentUtils::DestroyAttachment(std::shared_ptr<engine::Picture>& picture) {
    // This drops only the caller's reference; the picture lives on while another shared pointer
    // holds it.
    picture.reset();
}
