/*
 * Links a parameter name to the animator on the same object and writes values to it by hash. The
 * animator and the parameter's description are looked up on first use and then kept. OnEnable
 * reads the type from that description to choose which stored value to apply, while the setters
 * write without checking that the parameter exists.
 */
#include "ui/animation/AnimatorParameter.h"

#include "engine/scene/GameObject.h"

void AnimatorParameter::SetParameterName(const std::string& name) {
    if (name == parameterName_)
        return;
    parameterName_ = name;
    parameterNameHash_ = engine::Animator::StringToHash(name);
    // The kept result belongs to the old hash, so both fields are cleared to make the next
    // parameter() call search again.
    parameter_.reset();
    parameterLookedUp_ = false;
}

engine::Animator* AnimatorParameter::animator() {
    if (!animator_)
        animator_ = GetComponent<engine::Animator>();
    return animator_.Get();
}

const engine::AnimatorControllerParameter* AnimatorParameter::parameter() {
    if (!parameterLookedUp_) {
        engine::Animator* a = animator();
        if (!a)
            return nullptr;
        // Set before the search so that a miss is remembered too; with no animator it stays unset,
        // and a later call tries again.
        parameterLookedUp_ = true;
        for (const auto& p : a->parameters())
            if (p.nameHash() == parameterNameHash_) {
                parameter_ = p;
                break;
            }
    }
    return parameter_ ? &*parameter_ : nullptr;
}

bool AnimatorParameter::IsValid() {
    return !parameterName_.empty() && animator() && parameter();
}

void AnimatorParameter::SetBool(bool value) {
    // Stored even when there is no animator, so a later OnEnable can still apply it; the float and
    // integer setters do the same.
    boolValue = value;
    if (engine::Animator* a = animator())
        a->SetBool(parameterNameHash_, value);
}

void AnimatorParameter::SetFloat(float value) {
    floatValue = value;
    if (engine::Animator* a = animator())
        a->SetFloat(parameterNameHash_, value);
}

void AnimatorParameter::SetInteger(int value) {
    intValue = value;
    if (engine::Animator* a = animator())
        a->SetInteger(parameterNameHash_, value);
}

void AnimatorParameter::SetTrigger() {
    if (engine::Animator* a = animator())
        a->SetTrigger(parameterNameHash_);
}

void AnimatorParameter::OnEnable() {
    if (!setValueOnEnable || !IsValid())
        return;
    using Type = engine::AnimatorControllerParameterType;
    switch (parameter()->type) {
        case Type::Float:
            SetFloat(floatValue);
            break;
        case Type::Int:
            SetInteger(intValue);
            break;
        case Type::Bool:
            SetBool(boolValue);
            break;
        // A trigger has no stored value, so enabling the component does not fire it.
        case Type::Trigger:
            break;
    }
}
