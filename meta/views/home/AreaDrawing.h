#pragma once

#include <memory>

class AreaItem;
class AreaRenderer;

namespace Halvorn {
class IServiceLocator;
}
namespace engine {
class Transform;
}

// Builds an area's own template under a container, with services injected,
// and gives its renderer the area. A template that is missing, does not
// build or has no AreaRenderer is logged and leaves nothing behind: the
// screen goes on without the drawing.
namespace AreaDrawing {

AreaRenderer* Build(Halvorn::IServiceLocator& serviceLocator, const std::shared_ptr<AreaItem>& area,
                    engine::Transform* container);

// Destroys the renderer's scene object, if any.
void Destroy(AreaRenderer* renderer);

}  // namespace AreaDrawing
