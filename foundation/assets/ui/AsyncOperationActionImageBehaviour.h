#pragma once

#include "engine/ui/Image.h"
#include "foundation/assets/ui/AsyncOperationActionBehaviour.h"

namespace Halvorn::AssetManagement::UI {

// Holds the load of the sprite an image shows; replacing it releases the old one.
class AsyncOperationActionImageBehaviour : public AsyncOperationActionBehaviour {
  public:
    // First every image behaviour of this image on the object goes (releasing
    // the previous sprite), then this one holds the new load.
    AsyncOperationAction* Initialize(engine::Image& image, const AsyncOperationHandle& handle);
    // Destroys this component when it holds that image's sprite.
    void TryDestroy(const engine::Image& image);

    engine::Image* image() const { return image_; }

  private:
    engine::Image* image_ = nullptr;
};

}  // namespace Halvorn::AssetManagement::UI
