/*
 * Holds the table of reflected classes and the one of enums behind the static TypeRegistry
 * functions. AddClass and AddEnum hand ownership to a table, which indexes the entry by name and
 * by type, and the finders return plain pointers into it. Entries are not removed here, so these
 * pointers last as long as the registry. The inheritance queries follow the links kept in each
 * ClassInfo and do not need the base to be registered.
 */
#include "engine/reflection/TypeRegistry.h"

#include <map>
#include <stdexcept>
#include <unordered_map>

namespace engine {
namespace {

// The registered classes or enums: owned, by name and by type. Registering
// the same pair again is a no-op; a name or type taken by another is an error.
template <class Info>
struct Table {
    // Keeps registration order, which neither map does. Growing the vector moves only the
    // unique_ptrs, so the raw pointers in the maps stay valid.
    std::vector<std::unique_ptr<Info>> owned;
    // std::less<> allows a lookup by string_view without building a std::string.
    std::map<std::string, Info*, std::less<>> byName;
    std::unordered_map<std::type_index, Info*> byType;

    const Info* Find(std::string_view name) const {
        auto it = byName.find(name);
        return it == byName.end() ? nullptr : it->second;
    }
    const Info* Find(std::type_index type) const {
        auto it = byType.find(type);
        return it == byType.end() ? nullptr : it->second;
    }

    // `nameTaken` and `typeTaken` open the two error messages ("the class
    // name", "the type of").
    Info* Add(std::unique_ptr<Info> info, const char* nameTaken, const char* typeTaken) {
        auto named = byName.find(info->Name());
        auto typed = byType.find(info->Type());
        // Both lookups must lead to the same entry. If the name belongs to one entry and the type
        // to another, this is a conflict, and the name is reported first. The checks precede the
        // inserts, so a rejected entry leaves the table as it was.
        if (named != byName.end() && typed != byType.end() && named->second == typed->second)
            return nullptr;
        if (named != byName.end())
            throw std::logic_error(std::string(nameTaken) + " \"" + info->Name() +
                                   "\" is registered for another type");
        if (typed != byType.end())
            throw std::logic_error(std::string(typeTaken) + " \"" + info->Name() +
                                   "\" is already registered as \"" + typed->second->Name() + "\"");
        // Taken before the move below empties `info`.
        Info* added = info.get();
        byName.emplace(added->Name(), added);
        byType.emplace(added->Type(), added);
        owned.push_back(std::move(info));
        return added;
    }
};

struct Registry {
    Table<ClassInfo> classes;
    Table<EnumInfo> enums;
};

Registry& TheRegistry() {
    // Built on first use, so registration can run during static initialisation in any order.
    static Registry registry;
    return registry;
}

}  // namespace

const ClassInfo* TypeRegistry::FindClass(std::string_view qualifiedName) {
    return TheRegistry().classes.Find(qualifiedName);
}

const ClassInfo* TypeRegistry::FindClass(std::type_index type) {
    return TheRegistry().classes.Find(type);
}

bool TypeRegistry::IsAssignableTo(const ClassInfo& derived, std::type_index base) {
    for (const ClassInfo* cls = &derived; cls; cls = cls->Base()) {
        if (cls->Type() == base)
            return true;
        // Interfaces are compared at each level of the walk, so one declared by a base class
        // counts for its subclasses too. The match is by exact type.
        for (const auto& type : cls->Interfaces()) {
            if (type == base)
                return true;
        }
    }
    return false;
}

std::vector<const ClassInfo*> TypeRegistry::SubclassesOf(std::type_index base) {
    std::vector<const ClassInfo*> result;
    for (const auto& cls : TheRegistry().classes.owned) {
        // IsAssignableTo accepts a class as its own base, hence the separate test that leaves
        // `base` out.
        if (cls->Type() != base && IsAssignableTo(*cls, base))
            result.push_back(cls.get());
    }
    return result;
}

std::vector<const ClassInfo*> TypeRegistry::Classes() {
    std::vector<const ClassInfo*> result;
    for (const auto& cls : TheRegistry().classes.owned) result.push_back(cls.get());
    return result;
}

const EnumInfo* TypeRegistry::FindEnum(std::string_view name) {
    return TheRegistry().enums.Find(name);
}

const EnumInfo* TypeRegistry::FindEnum(std::type_index type) {
    return TheRegistry().enums.Find(type);
}

ClassInfo* TypeRegistry::AddClass(std::unique_ptr<ClassInfo> info) {
    return TheRegistry().classes.Add(std::move(info), "the class name", "the type of");
}

EnumInfo* TypeRegistry::AddEnum(std::unique_ptr<EnumInfo> info) {
    return TheRegistry().enums.Add(std::move(info), "the enum name", "the enum type of");
}

}  // namespace engine
