#pragma once

#include "foundation/assets/ui/AsyncOperationAction.h"

namespace engine {
class GameObject;
}

namespace Halvorn::AssetManagement::Utils {

// Ties a content operation to a scene object's lifetime.
class SceneObjectExtensions {
  public:
    // Adds an AsyncOperationActionBehaviour to the object; destroying the
    // object then releases the operation exactly once.
    static UI::AsyncOperationAction* AttachAsyncAction(engine::GameObject& sceneObject,
                                                       const AsyncOperationHandle& handle);
};

}  // namespace Halvorn::AssetManagement::Utils
