/*
 * Registers the record root INode as an abstract class, once per process however often
 * RegisterNodeTypes is called.
 */
#include "engine/reflection/Reflect.h"
#include "foundation/serialization/INode.h"

namespace Halvorn::Serialization {

void RegisterNodeTypes() {
    static const bool registered = [] {
        engine::Reflect<INode>("Halvorn.Serialization.INode, GameLogic").Abstract();
        return true;
    }();
    (void)registered;
}

}  // namespace Halvorn::Serialization
