#pragma once

#include <optional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"

// Sets one parameter of the animator on the same object, by name, from code
// or (with setValueOnEnable) with the stored value whenever it is enabled.
class AnimatorParameter : public engine::Cloneable<AnimatorParameter> {
  public:
    AnimatorParameter() { receivesFrameCalls_ = false; }

    const std::string& parameterName() const { return parameterName_; }
    // A different name also stores its hash (and forgets the parameter found).
    void SetParameterName(const std::string& name);
    int parameterNameHash() const { return parameterNameHash_; }
    engine::Animator* animator();
    // The animator's parameter with the stored hash, looked up once.
    const engine::AnimatorControllerParameter* parameter();

    bool boolValue = false;
    float floatValue = 0;
    int intValue = 0;
    bool setValueOnEnable = false;

    bool IsValid();
    void SetBool(bool value);
    void SetFloat(float value);
    void SetInteger(int value);
    void SetTrigger();

    void OnEnable() override;

  private:
    std::string parameterName_;
    int parameterNameHash_ = 0;
    engine::Ref<engine::Animator> animator_;
    std::optional<engine::AnimatorControllerParameter> parameter_;
    bool parameterLookedUp_ = false;
};
