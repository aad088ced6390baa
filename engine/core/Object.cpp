/*
 * Creates an object's liveness block when a token is first asked for, and marks it dead on
 * destruction.
 */
#include "engine/core/Object.h"

namespace engine {

Object::~Object() {
    MarkDead();
}

std::shared_ptr<const Object::Life> Object::LifeToken() const {
    if (!life_)
        life_ = std::make_unique<std::shared_ptr<Life>>(std::make_shared<Life>());
    return *life_;
}

void Object::MarkDead() {
    // Without a block no token was ever handed out, so there is no holder to tell.
    if (life_)
        (*life_)->alive = false;
}

}  // namespace engine
