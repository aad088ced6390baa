#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"

// The parts of a row that the entries' components take: one field, two
// coordinate fields, a dropdown.
class InputFieldDebugComponentView : public engine::Component {
  public:
    InputFieldDebugComponentView() { receivesFrameCalls_ = false; }
    engine::Ref<engine::InputField> inputField;
};

class CoordinatesDebugComponentView : public engine::Component {
  public:
    CoordinatesDebugComponentView() { receivesFrameCalls_ = false; }
    engine::Ref<engine::InputField> xInputField;
    engine::Ref<engine::InputField> yInputField;
};

class DropdownDebugComponentView : public engine::Component {
  public:
    DropdownDebugComponentView() { receivesFrameCalls_ = false; }
    engine::Ref<engine::Dropdown> dropdown;
};
