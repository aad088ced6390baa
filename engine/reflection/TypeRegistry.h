#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/reflection/ClassInfo.h"
#include "engine/reflection/EnumInfo.h"

namespace engine {

// The closed registry of reflected classes and enumerations. Only what was
// registered can be found, so a class name read from a save file or from
// content can never reach a class that was not meant to be created from text.
//
// Registration happens at start-up on the main thread (Reflect, ReflectEnum);
// afterwards the registry is only read, from any thread.
class TypeRegistry {
  public:
    static const ClassInfo* FindClass(std::string_view qualifiedName);
    static const ClassInfo* FindClass(std::type_index type);
    template <class T>
    static const ClassInfo* Find() {
        return FindClass(typeid(T));
    }
    // The registered class of the object's dynamic type, or null.
    static const ClassInfo* ClassOf(const Object& object) { return FindClass(typeid(object)); }

    // True when `derived` is `base` or inherits from it (through registered
    // bases), or declares `base` as an implemented interface.
    static bool IsAssignableTo(const ClassInfo& derived, std::type_index base);
    static bool IsAssignableTo(const ClassInfo& derived, const ClassInfo& base) {
        return IsAssignableTo(derived, base.Type());
    }
    // Every registered class assignable to `base`, except `base` itself, in registration order.
    static std::vector<const ClassInfo*> SubclassesOf(std::type_index base);
    static std::vector<const ClassInfo*> SubclassesOf(const ClassInfo& base) {
        return SubclassesOf(base.Type());
    }
    // Every registered class, in registration order.
    static std::vector<const ClassInfo*> Classes();

    static const EnumInfo* FindEnum(std::string_view name);
    static const EnumInfo* FindEnum(std::type_index type);

    // Registration only. Returns the new class, or null when the same type was
    // already registered under the same name (registration functions may run
    // twice). Throws std::logic_error when the name or the type is taken by another.
    static ClassInfo* AddClass(std::unique_ptr<ClassInfo> info);
    static EnumInfo* AddEnum(std::unique_ptr<EnumInfo> info);
};

}  // namespace engine
