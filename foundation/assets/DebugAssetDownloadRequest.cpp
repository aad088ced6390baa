/*
 * Turns elapsed whole seconds into a progress fraction.
 */
#include "foundation/assets/DebugAssetDownloadRequest.h"

#include <algorithm>

namespace Halvorn::AssetManagement {

float DebugAssetDownloadRequest::percentComplete() const {
    // Without this, a zero duration would divide by zero.
    if (duration <= 0)
        return 1.0f;
    return std::clamp(static_cast<float>(WholeSeconds()) / static_cast<float>(duration), 0.0f, 1.0f);
}

}  // namespace Halvorn::AssetManagement
