#include "engine/scene/GameObject.h"
#include "foundation/locator/IServiceConsumer.h"
#include "foundation/locator/ServiceLocator.h"

namespace Halvorn {

void ServiceLocator::ProvideServices(engine::GameObject& sceneObject) {
    // Inactive objects too: a copy is injected before it is first activated.
    const std::vector<IServiceConsumer*> consumers =
        sceneObject.GetComponentsInChildren<IServiceConsumer>(/*includeInactive=*/true);
    for (IServiceConsumer* consumer : consumers) consumer->AssignServices(*this);
}

}  // namespace Halvorn
