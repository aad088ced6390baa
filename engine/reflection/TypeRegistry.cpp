#include "engine/reflection/TypeRegistry.h"

#include <map>
#include <stdexcept>
#include <unordered_map>

namespace engine {
namespace {

struct Registry {
    std::vector<std::unique_ptr<ClassInfo>> classes;
    std::map<std::string, ClassInfo*, std::less<>> classByName;
    std::unordered_map<std::type_index, ClassInfo*> classByType;
    std::vector<std::unique_ptr<EnumInfo>> enums;
    std::map<std::string, EnumInfo*, std::less<>> enumByName;
    std::unordered_map<std::type_index, EnumInfo*> enumByType;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

const ClassInfo* TypeRegistry::FindClass(std::string_view qualifiedName) {
    const auto& r = TheRegistry();
    auto it = r.classByName.find(qualifiedName);
    return it == r.classByName.end() ? nullptr : it->second;
}

const ClassInfo* TypeRegistry::FindClass(std::type_index type) {
    const auto& r = TheRegistry();
    auto it = r.classByType.find(type);
    return it == r.classByType.end() ? nullptr : it->second;
}

bool TypeRegistry::IsAssignableTo(const ClassInfo& derived, std::type_index base) {
    for (const ClassInfo* cls = &derived; cls; cls = cls->Base()) {
        if (cls->Type() == base)
            return true;
        for (const auto& type : cls->Interfaces()) {
            if (type == base)
                return true;
        }
    }
    return false;
}

std::vector<const ClassInfo*> TypeRegistry::SubclassesOf(std::type_index base) {
    std::vector<const ClassInfo*> result;
    for (const auto& cls : TheRegistry().classes) {
        if (cls->Type() != base && IsAssignableTo(*cls, base))
            result.push_back(cls.get());
    }
    return result;
}

std::vector<const ClassInfo*> TypeRegistry::Classes() {
    std::vector<const ClassInfo*> result;
    for (const auto& cls : TheRegistry().classes) result.push_back(cls.get());
    return result;
}

const EnumInfo* TypeRegistry::FindEnum(std::string_view name) {
    const auto& r = TheRegistry();
    auto it = r.enumByName.find(name);
    return it == r.enumByName.end() ? nullptr : it->second;
}

const EnumInfo* TypeRegistry::FindEnum(std::type_index type) {
    const auto& r = TheRegistry();
    auto it = r.enumByType.find(type);
    return it == r.enumByType.end() ? nullptr : it->second;
}

ClassInfo* TypeRegistry::AddClass(std::unique_ptr<ClassInfo> info) {
    auto& r = TheRegistry();
    auto byName = r.classByName.find(info->Name());
    auto byType = r.classByType.find(info->Type());
    if (byName != r.classByName.end() && byType != r.classByType.end() && byName->second == byType->second)
        return nullptr;
    if (byName != r.classByName.end())
        throw std::logic_error("the class name \"" + info->Name() + "\" is registered for another type");
    if (byType != r.classByType.end())
        throw std::logic_error("the type of \"" + info->Name() + "\" is already registered as \"" +
                               byType->second->Name() + "\"");
    ClassInfo* added = info.get();
    r.classByName.emplace(added->Name(), added);
    r.classByType.emplace(added->Type(), added);
    r.classes.push_back(std::move(info));
    return added;
}

EnumInfo* TypeRegistry::AddEnum(std::unique_ptr<EnumInfo> info) {
    auto& r = TheRegistry();
    auto byName = r.enumByName.find(info->Name());
    auto byType = r.enumByType.find(info->Type());
    if (byName != r.enumByName.end() && byType != r.enumByType.end() && byName->second == byType->second)
        return nullptr;
    if (byName != r.enumByName.end())
        throw std::logic_error("the enum name \"" + info->Name() + "\" is registered for another type");
    if (byType != r.enumByType.end())
        throw std::logic_error("the enum type of \"" + info->Name() + "\" is already registered as \"" +
                               byType->second->Name() + "\"");
    EnumInfo* added = info.get();
    r.enumByName.emplace(added->Name(), added);
    r.enumByType.emplace(added->Type(), added);
    r.enums.push_back(std::move(info));
    return added;
}

}  // namespace engine
