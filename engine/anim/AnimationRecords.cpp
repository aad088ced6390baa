/*
 * Converts animation clips and animator controllers to plain records and back, and registers the
 * record types for reflection. The RecordOf functions walk the live objects from the outside in,
 * and ClipOf and ControllerOf rebuild them through the same nesting. Both directions copy field by
 * field, so a new field has to be added to the record, to both conversions and to the
 * registration, or it is lost on the way. Setters bound in code and the object references of
 * events are not carried over.
 */
#include "engine/anim/AnimationRecords.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/reflection/Reflect.h"

namespace engine {
namespace {

// Copies the time, the name and the three plain parameters; objectReferenceParameter is left out,
// so an event rebuilt by EventOf has it null.
AnimationEventRecord RecordOf(const AnimationEvent& event) {
    AnimationEventRecord record;
    record.time = event.time;
    record.functionName = event.functionName;
    record.stringParameter = event.stringParameter;
    record.floatParameter = event.floatParameter;
    record.intParameter = event.intParameter;
    return record;
}

// The inverse of RecordOf for events. Its result keeps the default null object reference.
AnimationEvent EventOf(const AnimationEventRecord& record) {
    AnimationEvent event;
    event.time = record.time;
    event.functionName = record.functionName;
    event.stringParameter = record.stringParameter;
    event.floatParameter = record.floatParameter;
    event.intParameter = record.intParameter;
    return event;
}

// Serves both a state's own transitions and a layer's any-state transitions. The order of
// transitions and of their conditions is kept.
std::vector<AnimatorTransitionRecord> RecordsOf(const std::vector<AnimatorStateTransition>& transitions) {
    std::vector<AnimatorTransitionRecord> records;
    for (const AnimatorStateTransition& transition : transitions) {
        // The reference stays valid for the whole pass, as nothing else is appended to records
        // before the next one.
        AnimatorTransitionRecord& record = records.emplace_back();
        record.destination = transition.destination;
        for (const AnimatorCondition& condition : transition.conditions) {
            AnimatorConditionRecord& written = record.conditions.emplace_back();
            written.mode = condition.mode;
            written.parameter = condition.parameter;
            written.threshold = condition.threshold;
        }
        record.hasExitTime = transition.hasExitTime;
        record.exitTime = transition.exitTime;
        record.duration = transition.duration;
        record.offset = transition.offset;
    }
    return records;
}

// The inverse of RecordsOf, in the same order. An empty list of records gives an empty list of
// transitions.
std::vector<AnimatorStateTransition> TransitionsOf(const std::vector<AnimatorTransitionRecord>& records) {
    std::vector<AnimatorStateTransition> transitions;
    for (const AnimatorTransitionRecord& record : records) {
        AnimatorStateTransition& transition = transitions.emplace_back();
        transition.destination = record.destination;
        // The braces fill the condition by position, so their order must match the order of its
        // members: mode, parameter, threshold.
        for (const AnimatorConditionRecord& condition : record.conditions)
            transition.conditions.push_back({condition.mode, condition.parameter, condition.threshold});
        transition.hasExitTime = record.hasExitTime;
        transition.exitTime = record.exitTime;
        transition.duration = record.duration;
        transition.offset = record.offset;
    }
    return transitions;
}

}  // namespace

// Writes the curves that name a path and a property. A clip driven by setters alone gives a record
// with no curves but still with its name, length, wrap mode and events.
AnimationClipRecord RecordOf(const AnimationClip& clip) {
    AnimationClipRecord record;
    record.name = clip.name();
    // The length is written as well as the keys because a clip may run on past its last key, or
    // have lost its setter curves here.
    record.length = clip.length();
    record.wrapMode = clip.wrapMode;
    for (const AnimationClip::Binding& binding : clip.bindings()) {
        if (binding.set)
            continue;  // a setter bound in code has no written form
        CurveRecord& curve = record.curves.emplace_back();
        curve.path = binding.path;
        curve.property = binding.property;
        // Tangents are copied as they are, including the infinite ones that mark a step.
        for (const Keyframe& key : binding.curve.keys()) {
            KeyframeRecord& written = curve.keys.emplace_back();
            written.time = key.time;
            written.value = key.value;
            written.inTangent = key.inTangent;
            written.outTangent = key.outTangent;
        }
    }
    // The clip holds its events sorted by time, so the record lists them in that order.
    for (const AnimationEvent& event : clip.events()) record.events.push_back(RecordOf(event));
    return record;
}

// Builds a new clip at every call, so two calls with one record give two separate clips.
std::shared_ptr<AnimationClip> ClipOf(const AnimationClipRecord& record) {
    // The recorded length is the starting value, and AddCurve raises it if a key lies later: a
    // record of length 2 whose last key is at 3 gives a clip of length 3.
    auto clip = std::make_shared<AnimationClip>(record.name, record.length, record.wrapMode);
    for (const CurveRecord& curve : record.curves) {
        std::vector<Keyframe> keys;
        for (const KeyframeRecord& key : curve.keys)
            keys.push_back({key.time, key.value, key.inTangent, key.outTangent});
        // The curve's constructor sorts the keys, so a record may list them in any order. This
        // overload leaves the setter empty, which makes SampleAt look the object up by its path.
        clip->AddCurve(AnimationCurve(std::move(keys)), curve.path, curve.property);
    }
    // AddEvent inserts by time, so records out of order are sorted, and those of equal time keep
    // their order.
    for (const AnimationEventRecord& event : record.events) clip->AddEvent(EventOf(event));
    return clip;
}

// Writes the whole controller by value: parameters, then layers with their states, transitions and
// clips. The record shares nothing with the controller, so later changes to one don't reach the
// other.
AnimatorControllerRecord RecordOf(const AnimatorController& controller) {
    AnimatorControllerRecord record;
    record.name = controller.name;
    for (const AnimatorControllerParameter& parameter : controller.parameters) {
        AnimatorParameterRecord& written = record.parameters.emplace_back();
        written.name = parameter.name;
        written.type = parameter.type;
        written.defaultFloat = parameter.defaultFloat;
        written.defaultInt = parameter.defaultInt;
        written.defaultBool = parameter.defaultBool;
    }
    for (const AnimatorControllerLayer& layer : controller.layers) {
        AnimatorLayerRecord& writtenLayer = record.layers.emplace_back();
        // Layers, like states and parameters, are written in the controller's order, which
        // ControllerOf repeats.
        writtenLayer.name = layer.name;
        writtenLayer.defaultState = layer.defaultState;
        writtenLayer.anyStateTransitions = RecordsOf(layer.anyStateTransitions);
        for (const AnimatorState& state : layer.states) {
            AnimatorStateRecord& written = writtenLayer.states.emplace_back();
            written.name = state.name;
            written.length = state.length;
            written.loop = state.loop;
            written.speed = state.speed;
            // A state without a motion leaves the record's pointer unset, and ControllerOf then
            // leaves the motion unset too. The clip is written inside its state, so two states
            // sharing one clip get a record each, and separate clips when read back.
            if (state.motion)
                written.motion = std::make_shared<AnimationClipRecord>(RecordOf(*state.motion));
            // These are the state's own events, apart from those inside its motion, which were
            // written with the clip.
            for (const AnimationEvent& event : state.events) written.events.push_back(RecordOf(event));
            written.transitions = RecordsOf(state.transitions);
        }
    }
    return record;
}

// Builds the controller as a mutable object and hands it out as const, so callers share it without
// changing it through this pointer.
std::shared_ptr<const AnimatorController> ControllerOf(const AnimatorControllerRecord& record) {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = record.name;
    // Filled by position, like the conditions: name, type, then the float, int and bool defaults.
    // Reordering the members of the parameter type would break this line.
    for (const AnimatorParameterRecord& parameter : record.parameters)
        controller->parameters.push_back({parameter.name, parameter.type, parameter.defaultFloat,
                                          parameter.defaultInt, parameter.defaultBool});
    for (const AnimatorLayerRecord& layerRecord : record.layers) {
        // The reference is used while states are added to this layer; the next layer is appended
        // after that work is done, so it doesn't dangle.
        AnimatorControllerLayer& layer = controller->layers.emplace_back();
        layer.name = layerRecord.name;
        layer.defaultState = layerRecord.defaultState;
        layer.anyStateTransitions = TransitionsOf(layerRecord.anyStateTransitions);
        for (const AnimatorStateRecord& stateRecord : layerRecord.states) {
            AnimatorState& state = layer.states.emplace_back();
            state.name = stateRecord.name;
            state.length = stateRecord.length;
            state.loop = stateRecord.loop;
            state.speed = stateRecord.speed;
            if (stateRecord.motion)
                state.motion = ClipOf(*stateRecord.motion);
            // State events are appended as recorded, without the sorting by time that AddEvent
            // does for the events of a clip.
            for (const AnimationEventRecord& event : stateRecord.events)
                state.events.push_back(EventOf(event));
            state.transitions = TransitionsOf(stateRecord.transitions);
        }
    }
    return controller;
}

// May be called more than once: the registration runs in the initialiser of a local static, which
// C++ runs a single time even when threads call together.
void RegisterAnimationTypes() {
    static const bool registered = [] {
        // Names are spelled out as text beside the enumerators, so renaming one in C++ leaves its
        // registered name as it was until the string is changed too.
        ReflectEnum<WrapMode>("WrapMode, Engine")
            .Value("Once", WrapMode::Once)
            .Value("Loop", WrapMode::Loop)
            .Value("PingPong", WrapMode::PingPong)
            .Value("ClampForever", WrapMode::ClampForever);
        ReflectEnum<AnimatorControllerParameterType>("AnimatorControllerParameterType, Engine")
            .Value("Float", AnimatorControllerParameterType::Float)
            .Value("Int", AnimatorControllerParameterType::Int)
            .Value("Bool", AnimatorControllerParameterType::Bool)
            .Value("Trigger", AnimatorControllerParameterType::Trigger);
        using Mode = AnimatorCondition::Mode;
        // The mode is nested inside AnimatorCondition in C++ but registered under a flat name of
        // its own.
        ReflectEnum<Mode>("AnimatorConditionMode, Engine")
            .Value("If", Mode::If)
            .Value("IfNot", Mode::IfNot)
            .Value("Greater", Mode::Greater)
            .Value("Less", Mode::Less)
            .Value("Equals", Mode::Equals)
            .Value("NotEqual", Mode::NotEqual);
        // The name "Keyframe, Engine" stands for the record type here, not for the live Keyframe;
        // the same goes for the other record types below. Records are registered from the inside
        // out, keys before curves and curves before clips.
        Reflect<KeyframeRecord>("Keyframe, Engine")
            .Field("time", &KeyframeRecord::time)
            .Field("value", &KeyframeRecord::value)
            .Field("inTangent", &KeyframeRecord::inTangent)
            .Field("outTangent", &KeyframeRecord::outTangent);
        Reflect<CurveRecord>("AnimationCurveBinding, Engine")
            .Field("path", &CurveRecord::path)
            .Field("property", &CurveRecord::property)
            .Field("keys", &CurveRecord::keys);
        // One event type serves both clips and animator states, which each hold a list of it.
        Reflect<AnimationEventRecord>("AnimationEvent, Engine")
            .Field("time", &AnimationEventRecord::time)
            .Field("functionName", &AnimationEventRecord::functionName)
            .Field("stringParameter", &AnimationEventRecord::stringParameter)
            .Field("floatParameter", &AnimationEventRecord::floatParameter)
            .Field("intParameter", &AnimationEventRecord::intParameter);
        Reflect<AnimationClipRecord>("AnimationClip, Engine")
            .Field("name", &AnimationClipRecord::name)
            .Field("length", &AnimationClipRecord::length)
            .Field("wrapMode", &AnimationClipRecord::wrapMode)
            .Field("curves", &AnimationClipRecord::curves)
            .Field("events", &AnimationClipRecord::events);
        Reflect<AnimatorParameterRecord>("AnimatorControllerParameter, Engine")
            .Field("name", &AnimatorParameterRecord::name)
            .Field("type", &AnimatorParameterRecord::type)
            .Field("defaultFloat", &AnimatorParameterRecord::defaultFloat)
            .Field("defaultInt", &AnimatorParameterRecord::defaultInt)
            .Field("defaultBool", &AnimatorParameterRecord::defaultBool);
        Reflect<AnimatorConditionRecord>("AnimatorCondition, Engine")
            .Field("mode", &AnimatorConditionRecord::mode)
            .Field("parameter", &AnimatorConditionRecord::parameter)
            .Field("threshold", &AnimatorConditionRecord::threshold);
        // Used for two fields further down: the transitions of a state and the anyStateTransitions
        // of a layer.
        Reflect<AnimatorTransitionRecord>("AnimatorStateTransition, Engine")
            .Field("destination", &AnimatorTransitionRecord::destination)
            .Field("conditions", &AnimatorTransitionRecord::conditions)
            .Field("hasExitTime", &AnimatorTransitionRecord::hasExitTime)
            .Field("exitTime", &AnimatorTransitionRecord::exitTime)
            .Field("duration", &AnimatorTransitionRecord::duration)
            .Field("offset", &AnimatorTransitionRecord::offset);
        // The motion field holds a nested clip record or nothing, matching the optional motion of
        // a state.
        Reflect<AnimatorStateRecord>("AnimatorState, Engine")
            .Field("name", &AnimatorStateRecord::name)
            .Field("length", &AnimatorStateRecord::length)
            .Field("loop", &AnimatorStateRecord::loop)
            .Field("speed", &AnimatorStateRecord::speed)
            .Field("motion", &AnimatorStateRecord::motion)
            .Field("events", &AnimatorStateRecord::events)
            .Field("transitions", &AnimatorStateRecord::transitions);
        Reflect<AnimatorLayerRecord>("AnimatorControllerLayer, Engine")
            .Field("name", &AnimatorLayerRecord::name)
            .Field("states", &AnimatorLayerRecord::states)
            .Field("defaultState", &AnimatorLayerRecord::defaultState)
            .Field("anyStateTransitions", &AnimatorLayerRecord::anyStateTransitions);
        Reflect<AnimatorControllerRecord>("AnimatorController, Engine")
            .Field("name", &AnimatorControllerRecord::name)
            .Field("parameters", &AnimatorControllerRecord::parameters)
            .Field("layers", &AnimatorControllerRecord::layers);
        // Unlike the records, this is the live component. "Play" is bound to PlayClip because Play
        // has two overloads, so its bare address would be ambiguous. The named clips and the event
        // table are not registered here.
        Reflect<Animation>("Animation, Engine")
            .Field("clip", &Animation::clip)
            .Field("playAutomatically", &Animation::playAutomatically)
            .Method("Play", &Animation::PlayClip);
        // The controller is registered as a getter and setter pair, so assigning it goes through
        // SetController and not straight into a field.
        Reflect<Animator>("Animator, Engine")
            .Property("controller", &Animator::runtimeAnimatorController, &Animator::SetController);
        // The value exists to give the static something to hold.
        return true;
    }();
    (void)registered;
}

}  // namespace engine
