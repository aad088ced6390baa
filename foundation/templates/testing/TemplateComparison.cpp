/*
 * Writes an object tree as text lines so that two trees can be compared. DescribeTree walks the
 * objects from the root down, and each component's fields and properties go through Describe,
 * which calls itself for lists, records and converted values. References are written as paths and
 * not followed, so objects that point at each other do not cause endless recursion. The root is
 * handed along throughout because paths are relative to it.
 */
#include "foundation/templates/testing/TemplateComparison.h"

#include <sstream>

#include "engine/reflection/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace Halvorn::Templates::testing {
namespace {

using engine::FieldKind;

// Climbs from the object and puts each name in front: Icon under Panel gives "/Icon", then
// "/Panel/Icon", and finally "<root>/Panel/Icon". The root's own name is left out, so trees whose
// roots are named differently can still match.
std::string PathOf(const engine::GameObject* object, const engine::GameObject& root) {
    std::string path;
    for (const engine::GameObject* at = object; at && at != &root;
         at = at->transform()->parent() ? at->transform()->parent()->gameObject() : nullptr)
        path = "/" + at->name() + path;
    return "<root>" + path;
}

std::string Describe(const engine::TypeInfo& type, const void* storage, const engine::GameObject& root);

std::string DescribeFields(const engine::ClassInfo& cls, const engine::Object& record,
                           const engine::GameObject& root) {
    std::string out = cls.Name() + "{";
    for (const engine::FieldInfo* field : cls.Fields()) {
        // Static fields belong to the class and not to this record, so they are skipped.
        if (!field->IsStatic())
            out += field->Name() + "=" + Describe(field->Type(), field->Address(record), root) + ";";
    }
    // The value is described inside the callback, the only place where its pointer is handed over.
    for (const engine::PropertyInfo* property : cls.Properties())
        property->Read(record, [&](const void* value) {
            out += property->Name() + "=" + Describe(property->Type(), value, root) + ";";
        });
    return out + "}";
}

std::string Describe(const engine::TypeInfo& type, const void* storage, const engine::GameObject& root) {
    std::ostringstream out;
    switch (type.Kind()) {
        case FieldKind::Bool:
            out << (*static_cast<const bool*>(storage) ? "true" : "false");
            break;
        case FieldKind::Int32:
            out << *static_cast<const std::int32_t*>(storage);
            break;
        case FieldKind::Float:
            out << *static_cast<const float*>(storage) + 0.0f;  // -0 reads as 0
            break;
        case FieldKind::String:
            out << '"' << *static_cast<const std::string*>(storage) << '"';
            break;
        case FieldKind::Enum:
            out << type.AsEnum()->Get(storage);
            break;
        case FieldKind::Converted:
            // Shows the stored form of the value, described by the type it is stored as.
            type.AsConverted()->StoreWith(storage, [&](const void* stored) {
                out << Describe(type.AsConverted()->Stored(), stored, root);
            });
            break;
        case FieldKind::List: {
            const engine::ListTypeInfo& list = *type.AsList();
            out << "[";
            for (std::size_t i = 0; i < list.Size(storage); ++i)
                out << Describe(list.Element(), list.At(storage, i), root) << ",";
            out << "]";
            break;
        }
        case FieldKind::Record: {
            const engine::Object* record = type.AsRecord()->Get(storage);
            // The class is looked up from the record and not from the declared type, so a subclass
            // in a list of its base is described as itself. A null record and one without a
            // registered class both read "null".
            const engine::ClassInfo* cls = record ? engine::TypeRegistry::ClassOf(*record) : nullptr;
            out << (cls ? DescribeFields(*cls, *record, root) : std::string("null"));
            break;
        }
        case FieldKind::Reference: {
            const engine::Object* target = type.AsReference()->Get(storage);
            if (const auto* object = dynamic_cast<const engine::GameObject*>(target))
                out << PathOf(object, root);
            else if (const auto* component = dynamic_cast<const engine::Component*>(target))
                out << PathOf(component->gameObject(), root) << "#" << typeid(*component).name();
            else
                out << "null";
            break;
        }
        default:
            // Other kinds give only their name, so a difference in their values does not show in
            // the comparison.
            out << "(" << engine::FieldKindName(type.Kind()) << ")";
            break;
    }
    return out.str();
}

void DescribeObject(const engine::GameObject& object, const engine::GameObject& root,
                    std::vector<std::string>& lines) {
    const std::string path = PathOf(&object, root);
    lines.push_back(path + " active=" + (object.activeSelf() ? "true" : "false"));
    if (const auto* rect = dynamic_cast<const engine::RectTransform*>(object.transform())) {
        std::ostringstream placement;
        // Gives -0 and 0 the same spelling, as the Float case does.
        const auto axis = [](float value) { return value + 0.0f; };
        placement << path << " rect " << axis(rect->anchorMin().x) << "," << axis(rect->anchorMin().y) << " "
                  << axis(rect->anchorMax().x) << "," << axis(rect->anchorMax().y) << " "
                  << axis(rect->pivot().x) << "," << axis(rect->pivot().y) << " "
                  << axis(rect->anchoredPosition().x) << "," << axis(rect->anchoredPosition().y) << " "
                  << axis(rect->sizeDelta().x) << "," << axis(rect->sizeDelta().y);
        lines.push_back(placement.str());
    }
    for (const engine::Component* component : object.GetComponents<engine::Component>()) {
        // The transform is not listed as a component; a RectTransform's placement is already in
        // the line above.
        if (component == object.transform())
            continue;
        const engine::ClassInfo* cls = engine::TypeRegistry::ClassOf(*component);
        // A component whose class is not registered gives its type name alone, without values.
        lines.push_back(path + " " +
                        (cls ? DescribeFields(*cls, *component, root) : typeid(*component).name()));
    }
    // Children follow their parent in sibling order, so a changed order changes the list.
    for (int i = 0; i < object.transform()->childCount(); ++i)
        DescribeObject(*object.transform()->GetChild(i)->gameObject(), root, lines);
}

}  // namespace

std::vector<std::string> DescribeTree(const engine::GameObject& root) {
    std::vector<std::string> lines;
    DescribeObject(root, root, lines);
    return lines;
}

}  // namespace Halvorn::Templates::testing
