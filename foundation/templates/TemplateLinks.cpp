/*
 * Queues the references and calls met while fields are read, then settles them in that order
 * against the finished tree. Reference and Call fill the same list, and the one type pointer that
 * is set tells ResolveAll which kind a link is. The text for messages is composed when a link is
 * queued, because SetPlace will have moved on by the time it is resolved.
 */
#include "foundation/templates/TemplateLinks.h"

#include "engine/reflection/TypeRegistry.h"

namespace Halvorn::Templates {

void TemplateLinks::Reference(const engine::ReferenceTypeInfo& type, void* storage, const std::string& path,
                              const std::string& field) {
    // Only the field's address is kept, so the field must stay where it is until ResolveAll has
    // run.
    pending_.push_back(
        {&type, nullptr, storage, path, {}, "node \"" + nodePath_ + "\": " + className_ + "." + field});
}

void TemplateLinks::Call(const engine::CallTypeInfo& type, void* storage, const std::string& targetPath,
                         const std::string& method, const std::string& field) {
    pending_.push_back({nullptr, &type, storage, targetPath, method,
                        "node \"" + nodePath_ + "\": " + className_ + "." + field});
}

engine::GameObject* TemplateLinks::Resolve(engine::GameObject& root, const std::string& path) {
    if (path.empty() || path == ".")
        return &root;
    return root.Find(path);
}

bool TemplateLinks::ResolveAll(engine::GameObject& root, std::string& error) {
    for (const Pending& link : pending_) {
        const auto fail = [&](const std::string& message) {
            error = fileName_ + ": " + link.place + ": " + message;
            return false;
        };
        engine::GameObject* target = Resolve(root, link.path);
        if (!target)
            return fail("the path \"" + link.path + "\" names no object of the template");
        if (link.reference) {
            // The object itself, or its first component of the referred type.
            bool set = link.reference->Set(link.storage, target);
            // If the object itself was refused, its components are offered in turn and the first
            // one accepted wins.
            for (engine::Component* component : target->GetComponents<engine::Component>()) {
                if (set)
                    break;
                set = link.reference->Set(link.storage, component);
            }
            if (!set)
                return fail("the object at \"" + link.path + "\" has nothing of the field's type");
            continue;
        }
        bool bound = false;
        // Components without class information or without the named method are passed over; the
        // first that has it receives the call.
        for (engine::Component* component : target->GetComponents<engine::Component>()) {
            const engine::ClassInfo* cls = engine::TypeRegistry::ClassOf(*component);
            const engine::MethodInfo* method = cls ? cls->FindMethod(link.method) : nullptr;
            if (!method)
                continue;
            link.call->Bind(link.storage, *component, method->Invoke());
            bound = true;
            break;
        }
        if (!bound)
            return fail("no component at \"" + link.path + "\" has a method \"" + link.method + "\"");
    }
    // Reached only when every link resolved. After a failure the list is kept, and links before
    // the failing one are already set.
    pending_.clear();
    return true;
}

}  // namespace Halvorn::Templates
