/*
 * Gives kinds their message names and holds the parts of the type descriptions that have to ask
 * the TypeRegistry. Each lookup goes by std::type_index and happens at the call, so a description
 * can be built before its class or enum is registered. ZeroRegisteredFields is the step a by-value
 * record's Zero delegates to: it finds the registered class and lets that class zero the fields.
 */
#include "engine/reflection/TypeInfo.h"

#include "engine/reflection/TypeOf.h"
#include "engine/reflection/TypeRegistry.h"

namespace engine {

const char* FieldKindName(FieldKind kind) {
    switch (kind) {
        case FieldKind::Bool:
            return "Bool";
        case FieldKind::Int8:
            return "Int8";
        case FieldKind::UInt8:
            return "UInt8";
        case FieldKind::Int16:
            return "Int16";
        case FieldKind::UInt16:
            return "UInt16";
        case FieldKind::Int32:
            return "Int32";
        case FieldKind::UInt32:
            return "UInt32";
        case FieldKind::Int64:
            return "Int64";
        case FieldKind::UInt64:
            return "UInt64";
        case FieldKind::Float:
            return "Float";
        case FieldKind::Double:
            return "Double";
        case FieldKind::String:
            return "String";
        case FieldKind::Enum:
            return "Enum";
        case FieldKind::DateTime:
            return "DateTime";
        case FieldKind::Record:
            return "Record";
        case FieldKind::List:
            return "List";
        case FieldKind::Map:
            return "Map";
        case FieldKind::Optional:
            return "Optional";
        case FieldKind::Converted:
            return "Converted";
        case FieldKind::Reference:
            return "Reference";
        case FieldKind::Call:
            return "Call";
    }
    // Reached only by a value outside the enumeration, such as an integer cast to FieldKind.
    return "?";
}

const EnumInfo* EnumTypeInfo::Enum() const {
    return TypeRegistry::FindEnum(CppType());
}

const ClassInfo* RecordTypeInfo::DeclaredClass() const {
    return TypeRegistry::FindClass(declared_);
}

bool RecordTypeInfo::Accepts(const ClassInfo& cls) const {
    return TypeRegistry::IsAssignableTo(cls, declared_);
}

namespace detail {

void ZeroRegisteredFields(Object& record, std::type_index type) {
    // Without a registered class the record keeps its contents, so an element just appended to a
    // list still has its member initialisers.
    if (const ClassInfo* cls = TypeRegistry::FindClass(type))
        cls->ZeroFields(record);
}

}  // namespace detail
}  // namespace engine
