#include "foundation/assets/content/Sha256.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <stdexcept>

#include "engine/core/Hex.h"

namespace Halvorn::AssetManagement::Content {
namespace {

// The crypto library is set up before main, on the main thread. Set up lazily
// by the first digest on the file worker, its clean-up at exit would run before
// the worker thread ends, and that thread's state would be left behind.
const bool cryptoReady = OPENSSL_init_crypto(OPENSSL_INIT_LOAD_CONFIG, nullptr) == 1;

}  // namespace

std::string Sha256Hex(std::string_view bytes) {
    (void)cryptoReady;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1) {
        throw std::runtime_error("SHA-256 failed");
    }
    return engine::Hex::Encode(digest, length);
}

}  // namespace Halvorn::AssetManagement::Content
