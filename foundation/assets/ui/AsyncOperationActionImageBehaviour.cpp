#include "foundation/assets/ui/AsyncOperationActionImageBehaviour.h"

#include "engine/scene/GameObject.h"

namespace Halvorn::AssetManagement::UI {

AsyncOperationAction* AsyncOperationActionImageBehaviour::Initialize(engine::Image& image,
                                                                     const AsyncOperationHandle& handle) {
    for (auto* other : gameObject()->GetComponents<AsyncOperationActionImageBehaviour>()) {
        if (other != this)
            other->TryDestroy(image);
    }
    image_ = &image;
    return AsyncOperationActionBehaviour::Initialize(handle);
}

void AsyncOperationActionImageBehaviour::TryDestroy(const engine::Image& image) {
    if (image_ != &image)
        return;
    // The previous sprite is let go now, not at the end of the frame, so the
    // image never holds two loads.
    ReleaseHeld();
    engine::Destroy(this);
}

}  // namespace Halvorn::AssetManagement::UI
