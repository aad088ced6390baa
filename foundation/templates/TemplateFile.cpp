/*
 * Turns the JSON text of a template into a plan of nodes once, then builds detached object trees
 * from that plan. Read checks the nesting, parses the text, lets Planner settle structure, classes
 * and field names, and returns a file only after a trial Build. Build runs Builder over the plan
 * with a TemplateLinks, where references and calls wait until the last node exists. The plan
 * points into the parsed document, so TemplateFile keeps both together. The first error ends the
 * work.
 */
#include "foundation/templates/TemplateFile.h"

#include <utility>

#include "engine/reflection/TypeOf.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/ui/RectTransform.h"
#include "foundation/assets/content/BalanceDataMapper.h"
#include "foundation/json/Json.h"
#include "foundation/templates/TemplateLinks.h"

namespace Halvorn::Templates {

using AssetManagement::Content::BalanceDataMapper;
using AssetManagement::Content::MapperOptions;
using MiniJSON::JsonArray;
using MiniJSON::JsonObject;
using MiniJSON::JsonValue;

namespace {

// One value of a component, resolved to its field or property when the file is read.
struct FieldRead {
    // After planning, exactly one of field and property is set; an instance field wins over a
    // property of the same name.
    const engine::FieldInfo* field = nullptr;
    const engine::PropertyInfo* property = nullptr;
    const JsonValue* value = nullptr;
};

struct ComponentPlan {
    const engine::ClassInfo* cls = nullptr;
    std::vector<FieldRead> reads;
};

// The path counts from the root of the embedded code template, not from the root of the file.
struct OverridePlan {
    std::string path;
    ComponentPlan component;
};

// A part left empty keeps what the object already has, which matters when the rect is laid over an
// embedded code template.
struct RectPlan {
    std::optional<engine::Vector2> anchorMin, anchorMax, pivot, position, size;
};

// Filter for the class lookup, so that a registered class that is no component, such as a plain
// record type, is reported as unknown.
bool IsComponent(const engine::Object& object) {
    return dynamic_cast<const engine::Component*>(&object) != nullptr;
}

// Nesting of the raw text, so that a file deeper than the bound is named as such
// (the reader would only say that it is not well formed).
bool DeeperThanBound(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // A depth equal to the bound still passes; the first bracket beyond it ends the scan.
            if (++depth > MiniJSON::Json::kMaxDepth)
                return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

}  // namespace

struct TemplateFile::Node {
    std::string path;  // for messages: "Root/Panel/Icon"
    std::string name;
    // Kept apart from an empty name: an embedded code template without a name in the file keeps
    // its own.
    bool hasName = false;
    std::optional<bool> active;
    std::optional<RectPlan> rect;
    std::string codeTemplate;  // an embedded code template, by name
    std::vector<OverridePlan> overrides;
    std::vector<ComponentPlan> components;
    std::vector<std::unique_ptr<Node>> children;
};

namespace {

using Node = TemplateFile::Node;

// Reads the structure of the file (nodes, classes, field names); values are
// read by the trial build.
class Planner {
  public:
    explicit Planner(const std::string& fileName) : fileName_(fileName) {}

    // Calls itself for the children and stops at the first error, so the half-made nodes are freed
    // on the way out. The parent path and index serve only the node's path in messages; Read
    // passes an empty parent path for the root.
    std::unique_ptr<Node> PlanNode(const JsonValue& value, const std::string& parentPath, int index,
                                   std::string& error) {
        const JsonObject* object = value.TryObject();
        auto node = std::make_unique<Node>();
        // Stands until the name is known and stays for a node without one: an unnamed third child
        // of Root is "Root/[2]".
        node->path =
            parentPath.empty() ? std::string("<root>") : parentPath + "/[" + std::to_string(index) + "]";
        if (!object)
            return Fail(*node, "a node is not an object", error);
        // Read before the other keys, whatever their order in the file, because messages and the
        // children's paths use the node's path.
        if (const JsonValue* name = object->Find("name")) {
            if (!name->IsString())
                return Fail(*node, "the field \"name\" is not a text", error);
            node->name = name->AsString();
            node->hasName = true;
            node->path = parentPath.empty() ? node->name : parentPath + "/" + node->name;
        }
        for (const auto& [key, item] : *object) {
            if (key == "name") {
                continue;
            } else if (key == "active") {
                if (!item.IsBoolean())
                    return Fail(*node, "the field \"active\" is not a boolean", error);
                node->active = item.AsBoolean();
            } else if (key == "rect") {
                if (!PlanRect(item, *node, error))
                    return nullptr;
            } else if (key == "template") {
                if (!item.IsString() || item.AsString().empty())
                    return Fail(*node, "the field \"template\" is not a code template's name", error);
                node->codeTemplate = item.AsString();
            } else if (key == "components") {
                const JsonArray* list = item.TryArray();
                if (!list)
                    return Fail(*node, "the field \"components\" is not an array", error);
                for (const JsonValue& component : *list) {
                    node->components.emplace_back();
                    if (!PlanComponent(component, *node, node->components.back(), error))
                        return nullptr;
                }
            } else if (key == "overrides") {
                const JsonArray* list = item.TryArray();
                if (!list)
                    return Fail(*node, "the field \"overrides\" is not an array", error);
                for (const JsonValue& entry : *list) {
                    const JsonObject* override = entry.TryObject();
                    const JsonValue* path = override ? override->Find("path") : nullptr;
                    if (!path || !path->IsString())
                        return Fail(*node, "an override names no \"path\"", error);
                    node->overrides.push_back({path->AsString(), {}});
                    // "path" is passed along so that it is not looked up as a field of the class.
                    if (!PlanComponent(entry, *node, node->overrides.back().component, error, "path"))
                        return nullptr;
                }
            } else if (key == "children") {
                const JsonArray* list = item.TryArray();
                if (!list)
                    return Fail(*node, "the field \"children\" is not an array", error);
                int childIndex = 0;
                for (const JsonValue& child : *list) {
                    std::unique_ptr<Node> planned = PlanNode(child, node->path, childIndex++, error);
                    if (!planned)
                        return nullptr;
                    node->children.push_back(std::move(planned));
                }
            } else {
                return Fail(*node, "unknown field \"" + key + "\"", error);
            }
        }
        // Checked after the loop, since "template" may stand after "overrides" in the file.
        if (!node->overrides.empty() && node->codeTemplate.empty())
            return Fail(*node, "overrides need an embedded code template (\"template\")", error);
        if (!node->hasName && node->codeTemplate.empty())
            return Fail(*node, "a node has no \"name\"", error);
        return node;
    }

  private:
    // The null result turns into an empty node pointer; functions that return a bool add ", false"
    // after the call.
    std::nullptr_t Fail(const Node& node, const std::string& message, std::string& error) const {
        error = fileName_ + ": node \"" + node.path + "\": " + message;
        return nullptr;
    }

    bool PlanRect(const JsonValue& value, Node& node, std::string& error) {
        const JsonObject* object = value.TryObject();
        if (!object)
            return Fail(node, "the field \"rect\" is not an object", error), false;
        RectPlan rect;
        const std::pair<const char*, std::optional<engine::Vector2>*> parts[] = {
            {"anchorMin", &rect.anchorMin}, {"anchorMax", &rect.anchorMax}, {"pivot", &rect.pivot},
            {"position", &rect.position},   {"size", &rect.size},
        };
        for (const auto& [key, item] : *object) {
            std::optional<engine::Vector2>* target = nullptr;
            for (const auto& [name, slot] : parts)
                if (key == name)
                    target = slot;
            if (!target)
                return Fail(node, "rect: unknown field \"" + key + "\"", error), false;
            engine::Vector2 read;
            std::string message;
            if (!BalanceDataMapper::ReadValue(item, engine::TypeOf<engine::Vector2>(), &read, key, {},
                                              message))
                return Fail(node, "rect: " + message, error), false;
            *target = read;
        }
        // Set even for an empty rect {}, which is how a node asks for a rect transform with its
        // default values.
        node.rect = rect;
        return true;
    }

    bool PlanComponent(const JsonValue& value, const Node& node, ComponentPlan& plan, std::string& error,
                       const char* extraKey = nullptr) {
        const JsonObject* object = value.TryObject();
        const JsonValue* tag = object ? object->Find("_t") : nullptr;
        if (!tag || !tag->IsString())
            return Fail(node, "a component names no class (\"_t\")", error), false;
        plan.cls = BalanceDataMapper::FindClass(tag->AsString(), &IsComponent);
        if (!plan.cls)
            return Fail(node, "unknown component class '" + tag->AsString() + "'", error), false;
        for (const auto& [key, item] : *object) {
            // A null value counts as absent and is skipped before its name is looked up, so the
            // default stays.
            if (key == "_t" || (extraKey && key == extraKey) || item.IsNull())
                continue;
            FieldRead read;
            read.value = &item;
            read.field = plan.cls->FindField(key);
            // A static field belongs to no single component; it is dropped, and a property of that
            // name gets its chance.
            if (read.field && read.field->IsStatic())
                read.field = nullptr;
            if (!read.field)
                read.property = plan.cls->FindProperty(key);
            if (!read.field && !read.property)
                return Fail(node, plan.cls->Name() + ": unknown field \"" + key + "\"", error), false;
            plan.reads.push_back(read);
        }
        return true;
    }

    const std::string& fileName_;
};

// Builds trees from planned nodes; references and calls wait in the linker
// until the whole tree exists.
class Builder {
  public:
    // The options hand the linker to the data mapper, so that the links it meets while reading
    // values land in the same queue that Build resolves.
    Builder(const std::string& fileName, TemplateLinks& links) : fileName_(fileName), links_(links) {
        options_.start = MapperOptions::Start::ClassDefaults;
        options_.links = &links_;
    }

    // Depth first: the object with its rect, overrides and components is complete before its
    // children are built. Each object is held by a unique_ptr until it is adopted, so an early
    // return frees all that was made so far.
    std::unique_ptr<engine::GameObject> BuildNode(const Node& node, std::string& error) {
        std::unique_ptr<engine::GameObject> object;
        if (!node.codeTemplate.empty()) {
            object = engine::PrefabRegistry::Build(node.codeTemplate);
            if (!object)
                return Fail(node, "the code template \"" + node.codeTemplate + "\" cannot be built", error);
            if (node.hasName)
                object->SetName(node.name);
        } else if (node.rect) {
            object = engine::GameObject::CreateDetached<engine::RectTransform>(node.name);
        } else {
            object = engine::GameObject::CreateDetached(node.name);
        }
        if (node.active)
            object->SetActive(*node.active);
        // Can fail only for an embedded code template, since a plain node with a rect was just
        // created with a rect transform.
        if (node.rect && !PlaceRect(*node.rect, *object))
            return Fail(node, "has a rect, but its object has no rect transform", error);

        // Runs before the file's own components and children are added, so paths and classes match
        // only parts the code template made: an override of an image at "" cannot hit an image
        // listed in "components".
        for (const OverridePlan& override : node.overrides) {
            engine::GameObject* part = TemplateLinks::Resolve(*object, override.path);
            engine::Component* component = part ? FindComponent(*part, *override.component.cls) : nullptr;
            if (!component)
                return Fail(
                    node, "override: no " + override.component.cls->Name() + " at \"" + override.path + "\"",
                    error);
            if (!ReadComponent(node, override.component, *component, error))
                return nullptr;
        }
        for (const ComponentPlan& plan : node.components) {
            std::unique_ptr<engine::Object> created = BalanceDataMapper::Create(*plan.cls, options_);
            auto* component = dynamic_cast<engine::Component*>(created.get());
            if (!component)
                return Fail(node, plan.cls->Name() + ": cannot be made", error);
            // Ownership changes from the Object pointer to a Component pointer. Released only
            // after the cast has succeeded, so that a failed one still frees the object.
            created.release();
            // Added before its values are read, so setters run on a component that already sits on
            // its object; the raw pointer stays usable because the object now owns it.
            object->AddComponent(std::unique_ptr<engine::Component>(component));
            if (!ReadComponent(node, plan, *component, error))
                return nullptr;
        }
        for (const auto& child : node.children) {
            std::unique_ptr<engine::GameObject> built = BuildNode(*child, error);
            if (!built)
                return nullptr;
            engine::GameObject::Adopt(std::move(built), object.get());
        }
        return object;
    }

  private:
    std::nullptr_t Fail(const Node& node, const std::string& message, std::string& error) const {
        error = fileName_ + ": node \"" + node.path + "\": " + message;
        return nullptr;
    }

    static bool PlaceRect(const RectPlan& plan, engine::GameObject& object) {
        auto* rect = dynamic_cast<engine::RectTransform*>(object.transform());
        if (!rect)
            return false;
        if (plan.anchorMin)
            rect->SetAnchorMin(*plan.anchorMin);
        if (plan.anchorMax)
            rect->SetAnchorMax(*plan.anchorMax);
        if (plan.pivot)
            rect->SetPivot(*plan.pivot);
        if (plan.position)
            rect->SetAnchoredPosition(*plan.position);
        if (plan.size)
            rect->SetSizeDelta(*plan.size);
        return true;
    }

    // Returns the first match in component order, so with two of a class on one object an override
    // reaches the first.
    static engine::Component* FindComponent(const engine::GameObject& object, const engine::ClassInfo& cls) {
        for (engine::Component* component : object.GetComponents<engine::Component>())
            if (cls.IsInstance(*component))
                return component;
        return nullptr;
    }

    bool ReadComponent(const Node& node, const ComponentPlan& plan, engine::Component& component,
                       std::string& error) {
        // Set before any value is read: a link queued by the mapper can fail much later, and its
        // message then needs this node and class.
        links_.SetPlace(node.path, plan.cls->Name());
        std::string message;
        for (const FieldRead& read : plan.reads) {
            // A field is written straight to its address; a property goes through its setter,
            // which may change the value, as when a limit cuts 42 to 10.
            const bool ok = read.field ? BalanceDataMapper::ReadValue(*read.value, read.field->Type(),
                                                                      read.field->Address(component),
                                                                      read.field->Name(), options_, message)
                                       : BalanceDataMapper::ReadProperty(*read.value, *read.property,
                                                                         component, options_, message);
            if (!ok)
                return Fail(node, plan.cls->Name() + ": " + message, error), false;
        }
        return true;
    }

    const std::string& fileName_;
    TemplateLinks& links_;
    MapperOptions options_;
};

}  // namespace

// Defined here because the header only declares Node, and the unique_ptr to it needs the full type
// to delete it.
TemplateFile::~TemplateFile() = default;

const std::string& TemplateFile::rootName() const {
    return root_->name;
}

std::shared_ptr<const TemplateFile> TemplateFile::Read(std::string_view text, std::string fileName,
                                                       std::string& error) {
    if (DeeperThanBound(text)) {
        error = fileName + ": nested deeper than " + std::to_string(MiniJSON::Json::kMaxDepth) + " levels";
        return nullptr;
    }
    // On the heap, because the plan points into it and the file then holds it at a fixed address.
    auto document = std::make_unique<JsonValue>(MiniJSON::Json::Deserialize(text));
    if (!document->IsObject()) {
        error = fileName + ": not a template (the text is not one well-formed JSON object)";
        return nullptr;
    }
    std::shared_ptr<TemplateFile> file(new TemplateFile());
    // Moved before planning, since the planner keeps a reference to the file's copy; the parameter
    // is not to be used after this line.
    file->fileName_ = std::move(fileName);
    file->document_ = std::move(document);
    file->root_ = Planner(file->fileName_).PlanNode(*file->document_, "", 0, error);
    if (!file->root_)
        return nullptr;
    // The check: one build, every value and link included.
    if (!file->Build(error))
        return nullptr;
    return file;
}

std::unique_ptr<engine::GameObject> TemplateFile::Build(std::string& error) const {
    TemplateLinks links(fileName_);
    std::unique_ptr<engine::GameObject> tree = Builder(fileName_, links).BuildNode(*root_, error);
    // Needs the complete tree, as a path may name a node that comes later in the file, and is
    // skipped when the tree was not built.
    if (!tree || !links.ResolveAll(*tree, error))
        return nullptr;  // the detached tree goes with its owner; no hook ran on it
    return tree;
}

}  // namespace Halvorn::Templates
