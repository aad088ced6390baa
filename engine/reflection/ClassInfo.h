#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Object.h"
#include "engine/reflection/TypeInfo.h"

namespace engine {

class ClassInfo;

// One public field of a reflected class: its name, its type and a way to
// reach its storage inside a record. Static fields belong to the class and
// ignore the record they are given.
class FieldInfo {
  public:
    using Accessor = std::function<void*(Object*)>;

    FieldInfo(const ClassInfo& owner, std::string name, const TypeInfo& type, bool isStatic, Accessor address)
        : owner_(&owner),
          name_(std::move(name)),
          type_(&type),
          static_(isStatic),
          address_(std::move(address)) {}

    const std::string& Name() const { return name_; }
    const TypeInfo& Type() const { return *type_; }
    FieldKind Kind() const { return type_->Kind(); }
    bool Nullable() const { return type_->Nullable(); }
    bool IsStatic() const { return static_; }
    // The class that declares the field.
    const ClassInfo& Owner() const { return *owner_; }

    // The field's storage inside `record`, typed as Type() says. Throws
    // std::invalid_argument when `record` is not an instance of Owner().
    void* Address(Object& record) const;
    const void* Address(const Object& record) const { return Address(const_cast<Object&>(record)); }

    // Typed access; throws std::logic_error when V is not the field's C++ type.
    template <class V>
    V& Ref(Object& record) const {
        CheckType(typeid(V));
        return *static_cast<V*>(Address(record));
    }
    template <class V>
    const V& Get(const Object& record) const {
        CheckType(typeid(V));
        return *static_cast<const V*>(Address(record));
    }
    template <class V>
    void Set(Object& record, V value) const {
        Ref<V>(record) = std::move(value);
    }

  private:
    void CheckType(std::type_index wanted) const;

    const ClassInfo* owner_;
    std::string name_;
    const TypeInfo* type_;
    bool static_;
    Accessor address_;
};

// A property of a reflected class reached through its getter and setter (a
// component whose setter redraws or clamps). Readers fill a temporary value,
// which starts as the getter gives it, and the setter takes it.
class PropertyInfo {
  public:
    // Visits the property's current value (of Type()'s C++ type).
    using Getter = std::function<void(const Object&, const std::function<void(const void*)>&)>;
    // Starts a value from the getter, lets `fill` change it and, when `fill`
    // answers true, hands it to the setter.
    using Writer = std::function<bool(Object&, const std::function<bool(void*)>&)>;

    PropertyInfo(const ClassInfo& owner, std::string name, const TypeInfo& type, Getter get, Writer write)
        : owner_(&owner),
          name_(std::move(name)),
          type_(&type),
          get_(std::move(get)),
          write_(std::move(write)) {}

    const std::string& Name() const { return name_; }
    const TypeInfo& Type() const { return *type_; }
    const ClassInfo& Owner() const { return *owner_; }
    void Read(const Object& record, const std::function<void(const void*)>& visit) const {
        get_(record, visit);
    }
    bool Write(Object& record, const std::function<bool(void*)>& fill) const { return write_(record, fill); }

  private:
    const ClassInfo* owner_;
    std::string name_;
    const TypeInfo* type_;
    Getter get_;
    Writer write_;
};

// A method with no arguments that content may bind a call to (a button's
// click, the end of a step): the class's own method table.
class MethodInfo {
  public:
    using Invoker = std::function<void(Object&)>;
    MethodInfo(std::string name, Invoker invoke) : name_(std::move(name)), invoke_(std::move(invoke)) {}
    const std::string& Name() const { return name_; }
    const Invoker& Invoke() const { return invoke_; }

  private:
    std::string name_;
    Invoker invoke_;
};

// A registered class: its qualified name (exactly as registered, e.g.
// "SlotNode, GameLogic"), base class, abstract flag, zeroing factory and the
// public fields it declares, in declaration order.
class ClassInfo {
  public:
    using Factory = std::function<std::unique_ptr<Object>()>;
    // Makes an instance and its shared count in one block (as std::make_shared does).
    using SharedFactory = std::function<std::shared_ptr<Object>()>;
    // Answers "is this object an instance of the class (or a subclass)?".
    using InstanceCheck = bool (*)(const Object&);

    ClassInfo(std::string name, std::type_index type, Factory factory, bool isAbstract,
              InstanceCheck isInstance)
        : name_(std::move(name)),
          type_(type),
          factory_(std::move(factory)),
          abstract_(isAbstract),
          isInstance_(isInstance) {}
    ClassInfo(const ClassInfo&) = delete;
    ClassInfo& operator=(const ClassInfo&) = delete;

    const std::string& Name() const { return name_; }
    std::type_index Type() const { return type_; }
    // The registered base class, or null for a root (or an unregistered base).
    const ClassInfo* Base() const;
    bool IsAbstract() const { return abstract_; }
    // True when CreateZeroed gives an instance.
    bool CanCreate() const { return !abstract_ && factory_ != nullptr; }

    // A new instance as its default constructor makes it (member initialisers
    // applied), as balance data starts; null for an abstract class or one
    // without a factory.
    std::unique_ptr<Object> Create() const { return CanCreate() ? factory_() : nullptr; }
    // As Create, held by a shared pointer; in one allocation with its count
    // where the class was registered with its default constructor.
    std::shared_ptr<Object> CreateShared() const {
        if (!CanCreate())
            return nullptr;
        return sharedFactory_ ? sharedFactory_() : std::shared_ptr<Object>(factory_());
    }
    // A new instance whose reflected fields (own and inherited) are all zero,
    // false, empty or null, whatever the class's member initialisers say.
    // Null for an abstract class or one without a factory.
    std::unique_ptr<Object> CreateZeroed() const;
    // Zeroes the reflected fields of an existing instance of this class.
    void ZeroFields(Object& record) const;

    bool IsInstance(const Object& object) const { return isInstance_(object); }

    // The fields this class declares, in declaration order.
    std::vector<const FieldInfo*> OwnFields() const;
    // Every field, the root class's first, then each subclass's in turn.
    std::vector<const FieldInfo*> Fields() const;
    // The field with exactly `name` (own or inherited; the most derived wins), or null.
    const FieldInfo* FindField(std::string_view name) const;
    // Every property, the root class's first; the one named `name`, or null.
    std::vector<const PropertyInfo*> Properties() const;
    const PropertyInfo* FindProperty(std::string_view name) const;
    // The registered method named `name` (own or inherited), or null.
    const MethodInfo* FindMethod(std::string_view name) const;

    // Registration only (see Reflect).
    void SetBase(std::type_index base) { base_ = base; }
    void AddInterface(std::type_index type) { interfaces_.push_back(type); }
    const std::vector<std::type_index>& Interfaces() const { return interfaces_; }
    void SetAbstract(bool isAbstract) { abstract_ = isAbstract; }
    // A factory of its own replaces the shared one too.
    void SetFactory(Factory factory) {
        factory_ = std::move(factory);
        sharedFactory_ = nullptr;
    }
    void SetSharedFactory(SharedFactory factory) { sharedFactory_ = std::move(factory); }
    // Throws std::logic_error when the class already has a field of that name.
    const FieldInfo& AddField(std::string name, const TypeInfo& type, bool isStatic,
                              FieldInfo::Accessor address);
    // Throws std::logic_error when the class already has a field or property of that name.
    void AddProperty(std::string name, const TypeInfo& type, PropertyInfo::Getter get,
                     PropertyInfo::Writer write);
    void AddMethod(std::string name, MethodInfo::Invoker invoke);

  private:
    void CheckNameFree(const std::string& name) const;
    // This class and its registered bases, the root first.
    std::vector<const ClassInfo*> RootFirst() const;

    std::string name_;
    std::type_index type_;
    std::optional<std::type_index> base_;
    std::vector<std::type_index> interfaces_;
    Factory factory_;
    SharedFactory sharedFactory_;
    bool abstract_;
    InstanceCheck isInstance_;
    // unique_ptr keeps FieldInfo addresses stable while fields are added.
    std::vector<std::unique_ptr<FieldInfo>> fields_;
    std::vector<std::unique_ptr<PropertyInfo>> properties_;
    std::vector<MethodInfo> methods_;
};

}  // namespace engine
