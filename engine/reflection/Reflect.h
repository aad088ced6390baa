#pragma once

// Registration of classes and enumerations, written next to each class:
//
//   engine::Reflect<SlotNode>("SlotNode, GameLogic")
//       .Base<Node>()
//       .Field("x", &SlotNode::x)
//       .Field("items", &SlotNode::items);
//
//   engine::ReflectEnum<Colour>("Colour").Value("Red", Colour::Red).Value("Blue", Colour::Blue);
//
// Put the lines in a registration function that the subsystem's registry-init
// calls (static initialisers in a static library are dropped by the linker when
// nothing references their object file). Running a registration twice is harmless.

#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/EnumNames.h"
#include "engine/reflection/ClassInfo.h"
#include "engine/reflection/EnumInfo.h"
#include "engine/reflection/TypeOf.h"
#include "engine/reflection/TypeRegistry.h"

namespace engine {

template <class T>
class ClassBuilder {
  public:
    explicit ClassBuilder(ClassInfo* target) : target_(target) {}

    template <class B>
    ClassBuilder& Base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "Base<B>() needs a base class of T");
        if (target_)
            target_->SetBase(typeid(B));
        return *this;
    }

    // Declares an interface the class implements, so that fields declared
    // with the interface type accept it.
    template <class I>
    ClassBuilder& Implements() {
        static_assert(std::is_base_of_v<I, T>, "Implements<I>() needs an interface of T");
        if (target_)
            target_->AddInterface(typeid(I));
        return *this;
    }

    // Marks the class abstract although C++ could instantiate it: records of
    // it are never created from text.
    ClassBuilder& Abstract() {
        if (target_)
            target_->SetAbstract(true);
        return *this;
    }

    // For a class that is not default-constructible; the result is zeroed after.
    ClassBuilder& Factory(std::function<std::unique_ptr<T>()> make) {
        if (target_)
            target_->SetFactory([make = std::move(make)]() -> std::unique_ptr<Object> { return make(); });
        return *this;
    }

    template <class C, class M>
    ClassBuilder& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the member must belong to T or a base of T");
        if (target_) {
            const ClassInfo* owner = target_;
            target_->AddField(std::move(name), TypeOf<M>(), false, [member, owner](Object* record) -> void* {
                T* typed = dynamic_cast<T*>(record);
                if (!typed)
                    throw std::invalid_argument("the object is not a " + owner->Name());
                return &(typed->*member);
            });
        }
        return *this;
    }

    // A property read through a getter and written through a setter:
    //   .Property("color", &Image::color, &Image::SetColor)
    template <class C, class R, class S, class A>
    ClassBuilder& Property(std::string name, R (C::*getter)() const, void (S::*setter)(A)) {
        static_assert(std::is_base_of_v<C, T> && std::is_base_of_v<S, T>,
                      "the getter and setter must belong to T or a base of T");
        using V = std::remove_cvref_t<R>;
        static_assert(std::is_same_v<V, std::remove_cvref_t<A>>, "the getter and setter take one type");
        if (target_) {
            const ClassInfo* owner = target_;
            // The record as T (const or not, as given); a record of another class is a programming error.
            auto typed = [owner](auto* record) {
                using Target = std::conditional_t<std::is_const_v<std::remove_pointer_t<decltype(record)>>,
                                                  const T*, T*>;
                auto* object = dynamic_cast<Target>(record);
                if (!object)
                    throw std::invalid_argument("the object is not a " + owner->Name());
                return object;
            };
            target_->AddProperty(
                std::move(name), TypeOf<V>(),
                [getter, typed](const Object& record, const std::function<void(const void*)>& visit) {
                    const V value = (typed(&record)->*getter)();
                    visit(&value);
                },
                [getter, setter, typed](Object& record, const std::function<bool(void*)>& fill) {
                    T* object = typed(&record);
                    V value = (object->*getter)();
                    if (!fill(&value))
                        return false;
                    (object->*setter)(std::move(value));
                    return true;
                });
        }
        return *this;
    }

    // A method content may bind a call to (see ReflectedCall): .Method("Close", &Dialog::Close)
    template <class C>
    ClassBuilder& Method(std::string name, void (C::*method)()) {
        static_assert(std::is_base_of_v<C, T>, "the method must belong to T or a base of T");
        if (target_)
            target_->AddMethod(std::move(name), [method](Object& record) {
                if (T* object = dynamic_cast<T*>(&record))
                    (object->*method)();
            });
        return *this;
    }

    template <class M>
    ClassBuilder& StaticField(std::string name, M* variable) {
        if (target_)
            target_->AddField(std::move(name), TypeOf<M>(), true,
                              [variable](Object*) -> void* { return variable; });
        return *this;
    }

  private:
    ClassInfo* target_;
};

template <class T>
ClassBuilder<T> Reflect(std::string qualifiedName) {
    static_assert(std::is_base_of_v<Object, T>, "reflected classes derive from engine::Object");
    ClassInfo::Factory factory;
    ClassInfo::SharedFactory sharedFactory;
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        factory = []() -> std::unique_ptr<Object> { return std::make_unique<T>(); };
        sharedFactory = []() -> std::shared_ptr<Object> { return std::make_shared<T>(); };
    }
    auto isInstance = [](const Object& object) { return dynamic_cast<const T*>(&object) != nullptr; };
    auto info = std::make_unique<ClassInfo>(std::move(qualifiedName), typeid(T), std::move(factory),
                                            std::is_abstract_v<T>, +isInstance);
    info->SetSharedFactory(std::move(sharedFactory));
    return ClassBuilder<T>(TypeRegistry::AddClass(std::move(info)));
}

template <class E>
class EnumBuilder {
  public:
    explicit EnumBuilder(EnumInfo* target) : target_(target) {}

    EnumBuilder& Value(std::string name, E value) {
        if (target_)
            target_->AddMember(std::move(name),
                               static_cast<int64_t>(static_cast<std::underlying_type_t<E>>(value)));
        return *this;
    }

  private:
    EnumInfo* target_;
};

template <class E>
EnumBuilder<E> ReflectEnum(std::string name) {
    static_assert(std::is_enum_v<E>);
    return EnumBuilder<E>(TypeRegistry::AddEnum(std::make_unique<EnumInfo>(std::move(name), typeid(E))));
}

// Registers a named enumeration (engine/core/EnumNames.h) with its member names.
template <class E>
void ReflectEnumMembers(std::string name) {
    auto builder = ReflectEnum<E>(std::move(name));
    const auto& names = EnumMemberNames<E>();
    for (std::size_t i = 0; i < names.size(); ++i) builder.Value(std::string(names[i]), EnumMemberAt<E>(i));
}

// The registered members of E, or null.
template <class E>
const EnumInfo* EnumInfoOf() {
    return TypeRegistry::FindEnum(typeid(E));
}

// The member name of `value`; empty when E is not registered or no member has the value.
template <class E>
std::string_view EnumName(E value) {
    const EnumInfo* info = EnumInfoOf<E>();
    if (!info)
        return {};
    const std::string* name =
        info->NameOf(static_cast<int64_t>(static_cast<std::underlying_type_t<E>>(value)));
    return name ? std::string_view(*name) : std::string_view();
}

// The member named `name`, or nullopt.
template <class E>
std::optional<E> EnumParse(std::string_view name, bool ignoreCase = false) {
    const EnumInfo* info = EnumInfoOf<E>();
    if (!info)
        return std::nullopt;
    auto value = info->ValueOf(name, ignoreCase);
    if (!value)
        return std::nullopt;
    return static_cast<E>(static_cast<std::underlying_type_t<E>>(*value));
}

}  // namespace engine
