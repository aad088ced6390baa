#include "foundation/assets/content/Sha256.h"

#include <openssl/evp.h>

#include <stdexcept>

#include "engine/core/Hex.h"

namespace Halvorn::AssetManagement::Content {

std::string Sha256Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1) {
        throw std::runtime_error("SHA-256 failed");
    }
    return engine::Hex::Encode(digest, length);
}

}  // namespace Halvorn::AssetManagement::Content
