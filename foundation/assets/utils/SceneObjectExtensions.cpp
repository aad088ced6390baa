/*
 * Attaching an operation adds a new behaviour component to the scene object and initializes it
 * with the handle. The returned action comes from that component, so callers get a plain pointer.
 */
#include "foundation/assets/utils/SceneObjectExtensions.h"

#include "engine/scene/GameObject.h"
#include "foundation/assets/ui/AsyncOperationActionBehaviour.h"

namespace Halvorn::AssetManagement::Utils {

UI::AsyncOperationAction* SceneObjectExtensions::AttachAsyncAction(engine::GameObject& sceneObject,
                                                                   const AsyncOperationHandle& handle) {
    return sceneObject.AddComponent<UI::AsyncOperationActionBehaviour>()->Initialize(handle);
}

}  // namespace Halvorn::AssetManagement::Utils
