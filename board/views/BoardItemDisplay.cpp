#include "board/views/BoardItemDisplay.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

engine::Vector3 BoardItemDisplay::worldPosition() const {
    return transform()->position();
}

void BoardItemDisplay::SetWorldPosition(const engine::Vector3& position) {
    transform()->SetPosition(position);
}

void BoardItemDisplay::ReturnItemToOrigin() {
    transform()->SetLocalPosition(engine::Vector3{0, 0, 0});
}
