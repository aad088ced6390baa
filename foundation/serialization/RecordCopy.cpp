/*
 * Deep-copies a record tree without going through text: an object is created from its registered
 * class and then filled field by field through reflection. CopyObject and CopyFields handle whole
 * records, CopyValue picks how to copy one value by its kind, and lists, maps, optionals and held
 * records lead back into these, so the recursion follows the tree. Class and field lookups are
 * cached per thread, while the nesting depth belongs to one Copier. A failure is thrown from where
 * it is met, and the half-built copy is destroyed on the way out.
 */
#include "foundation/serialization/RecordCopy.h"

#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/reflection/ClassInfo.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/time/DateTime.h"
#include "foundation/json/Json.h"
#include "foundation/util/Exceptions.h"

namespace Halvorn::Serialization {

namespace {

using engine::FieldKind;
using engine::TypeInfo;

class Copier {
  public:
    // The class comes from the object's run-time type, not from the field holding it, so a
    // TestBoardItemNode in a list of TestItemNode is copied whole. Only reflected fields are
    // carried over; a member that is not registered keeps whatever Create gave it.
    std::unique_ptr<engine::Object> CopyObject(const engine::Object& source) {
        const engine::ClassInfo* cls = ClassOf(source);
        if (!cls || !cls->CanCreate())
            throw Halvorn::InvalidOperationException("The record's class is not registered: " +
                                                     std::string(typeid(source).name()));
        std::unique_ptr<engine::Object> copy = cls->Create();
        CopyFields(*cls, source, *copy);
        return copy;
    }

  private:
    template <class T>
    static void Assign(const void* from, void* to) {
        *static_cast<T*>(to) = *static_cast<const T*>(from);
    }

    // The registry's class of an object, remembered by its run-time type (a pointer, cheap to hash).
    static const engine::ClassInfo* ClassOf(const engine::Object& object) {
        // One map per thread, so no lock is needed. The address of a type_info is a usable key
        // because it lives as long as the program.
        thread_local std::unordered_map<const std::type_info*, const engine::ClassInfo*> known;
        const std::type_info* type = &typeid(object);
        if (const auto found = known.find(type); found != known.end())
            return found->second;
        // Only found classes are remembered: a class may still be registered later.
        const engine::ClassInfo* cls = engine::TypeRegistry::ClassOf(object);
        if (cls)
            known.emplace(type, cls);
        return cls;
    }

    // The instance fields of a class and its bases; static ones belong to no record.
    const std::vector<const engine::FieldInfo*>& FieldsOf(const engine::ClassInfo& cls) {
        // CopyFields is still iterating the returned list while nested records add their own
        // classes to this map; unordered_map keeps references to its elements valid as it grows,
        // so do not swap in a container that moves them. A list is built once per thread, so
        // fields registered after that are missed.
        thread_local std::unordered_map<const engine::ClassInfo*, std::vector<const engine::FieldInfo*>>
            known;
        auto found = known.find(&cls);
        if (found == known.end()) {
            std::vector<const engine::FieldInfo*> fields;
            for (const engine::FieldInfo* field : cls.Fields()) {
                if (!field->IsStatic())
                    fields.push_back(field);
            }
            found = known.emplace(&cls, std::move(fields)).first;
        }
        return found->second;
    }

    void CopyFields(const engine::ClassInfo& cls, const engine::Object& source, engine::Object& target) {
        // Counts records inside records, not the lists or maps between them: a root with a list of
        // plain items reaches 2. A throw leaves the count raised, so a Copier must not be used
        // again after one.
        if (++depth_ > MiniJSON::Json::kMaxDepth)
            throw Halvorn::InvalidOperationException("The record is nested too deeply.");
        for (const engine::FieldInfo* field : FieldsOf(cls))
            CopyValue(field->Type(), field->Address(source), field->Address(target));
        --depth_;
    }

    void CopyElement(const TypeInfo& type, const void* from, void* to) {
        // A record held by value has no null state, so only the other holders are checked. A null
        // record directly in a field is allowed and is handled in CopyRecordValue.
        if (const engine::RecordTypeInfo* record = type.AsRecord();
            record && record->Holder() != engine::RecordHolder::Value && !record->Get(from))
            throw Halvorn::InvalidOperationException("A list or map of the record holds a null record.");
        CopyValue(type, from, to);
    }

    void CopyValue(const TypeInfo& type, const void* from, void* to) {
        switch (type.Kind()) {
            case FieldKind::Bool:
                return Assign<bool>(from, to);
            case FieldKind::Int8:
                return Assign<std::int8_t>(from, to);
            case FieldKind::UInt8:
                return Assign<std::uint8_t>(from, to);
            case FieldKind::Int16:
                return Assign<std::int16_t>(from, to);
            case FieldKind::UInt16:
                return Assign<std::uint16_t>(from, to);
            case FieldKind::Int32:
                return Assign<std::int32_t>(from, to);
            case FieldKind::UInt32:
                return Assign<std::uint32_t>(from, to);
            case FieldKind::Int64:
                return Assign<std::int64_t>(from, to);
            case FieldKind::UInt64:
                return Assign<std::uint64_t>(from, to);
            case FieldKind::Float:
                return Assign<float>(from, to);
            case FieldKind::Double:
                return Assign<double>(from, to);
            case FieldKind::String:
                return Assign<std::string>(from, to);
            case FieldKind::DateTime:
                return Assign<engine::DateTime>(from, to);
            case FieldKind::Enum: {
                // The enum's C++ type is not known here, so its type info does the reading and
                // writing.
                const engine::EnumTypeInfo& info = *type.AsEnum();
                info.Set(to, info.Get(from));
                return;
            }
            case FieldKind::Record:
                return CopyRecordValue(*type.AsRecord(), from, to);
            case FieldKind::List: {
                const engine::ListTypeInfo& list = *type.AsList();
                const std::size_t size = list.Size(from);
                // The new object's list may not start empty, and appending without the clear would
                // put the copied elements after the old ones. Each appended slot is filled before
                // the next Append, so its pointer is not used after the list has grown.
                list.Clear(to);
                list.Reserve(to, size);
                for (std::size_t i = 0; i < size; ++i)
                    CopyElement(list.Element(), list.At(from, i), list.Append(to));
                return;
            }
            case FieldKind::Map: {
                const engine::MapTypeInfo& map = *type.AsMap();
                map.Clear(to);
                map.ForEach(from, [&](const void* key, const void* value) {
                    CopyElement(map.Value(), value, map.Insert(to, key));
                });
                return;
            }
            case FieldKind::Converted:
                return CopyConverted(*type.AsConverted(), from, to);
            case FieldKind::Optional: {
                const engine::OptionalTypeInfo& optional = *type.AsOptional();
                if (const void* held = optional.Get(from)) {
                    CopyValue(optional.Value(), held, optional.Emplace(to));
                } else {
                    // Skipping an empty optional would leave in place any value the new object
                    // started with.
                    optional.Reset(to);
                }
                return;
            }
            case FieldKind::Reference:
            case FieldKind::Call:
                throw Halvorn::InvalidOperationException(std::string("A record field holding a ") +
                                                         engine::FieldKindName(type.Kind()) +
                                                         " cannot be copied.");
        }
    }

    // A value kept as a simpler one goes through its stored form.
    template <class Stored>
    static void CopyThrough(const engine::ConvertedTypeInfo& converted, const void* from, void* to) {
        // Stored must be the C++ type that matches converted.Stored().Kind(), since the value is
        // handed over through a pointer to it; the switch in CopyConverted keeps the two in step.
        Stored stored{};
        converted.Store(from, &stored);
        converted.Load(to, &stored);
    }

    static void CopyConverted(const engine::ConvertedTypeInfo& converted, const void* from, void* to) {
        switch (converted.Stored().Kind()) {
            case FieldKind::Int32:
                return CopyThrough<std::int32_t>(converted, from, to);
            case FieldKind::Int64:
                return CopyThrough<std::int64_t>(converted, from, to);
            case FieldKind::String:
                return CopyThrough<std::string>(converted, from, to);
            default:
                throw Halvorn::InvalidOperationException(std::string("A record field kept as a ") +
                                                         engine::FieldKindName(converted.Stored().Kind()) +
                                                         " cannot be copied.");
        }
    }

    void CopyRecordValue(const engine::RecordTypeInfo& record, const void* from, void* to) {
        const engine::Object* source = record.Get(from);
        if (record.Holder() == engine::RecordHolder::Value) {
            // A record held by value is already part of the target, so it is filled in place as
            // its declared class and nothing is created.
            const engine::ClassInfo* cls = record.DeclaredClass();
            if (!cls)
                throw Halvorn::InvalidOperationException("The record's class is not registered.");
            CopyFields(*cls, *source, *record.Get(to));
            return;
        }
        if (!source) {
            record.Set(to, nullptr);
            return;
        }
        // The field takes over the new copy here; a false result means it was not accepted.
        if (!record.Set(to, CopyObject(*source)))
            throw Halvorn::InvalidOperationException("A record does not fit its field.");
    }

    int depth_ = 0;
};

}  // namespace

// A new Copier for each call starts the depth at 0. Release and the second unique_ptr pass on the
// same object, only under the type callers expect.
std::unique_ptr<INode> CopyRecord(const INode& record) {
    std::unique_ptr<engine::Object> copy = Copier().CopyObject(record);
    // The copy is of the record's own class, which is a record.
    return std::unique_ptr<INode>(static_cast<INode*>(copy.release()));
}

}  // namespace Halvorn::Serialization
