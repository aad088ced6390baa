/*
 * Keeps a shared, enable-ordered list of UI cameras and looks up each one's camera when it is
 * enabled.
 */
#include "ui/views/UICamera.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

UICamera::~UICamera() {
    std::erase(instances_, this);
}

void UICamera::OnEnable() {
    instances_.push_back(this);
    camera_ = GetComponent<engine::Camera>();
}

void UICamera::OnDisable() {
    std::erase(instances_, this);
}
