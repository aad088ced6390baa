#pragma once

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "foundation/assets/content/BalanceDataMapper.h"

namespace Halvorn::Templates {

// The second pass of a template build: references and bound calls met while
// the components were read wait here, and are pointed at the built tree's
// objects once it is whole, so a reference may name a node built later.
class TemplateLinks final : public AssetManagement::Content::IDeferredLinks {
  public:
    explicit TemplateLinks(const std::string& fileName) : fileName_(fileName) {}

    // The node and class whose fields are read next (for messages).
    void SetPlace(const std::string& nodePath, const std::string& className) {
        nodePath_ = nodePath;
        className_ = className;
    }

    void Reference(const engine::ReferenceTypeInfo& type, void* storage, const std::string& path,
                   const std::string& field) override;
    void Call(const engine::CallTypeInfo& type, void* storage, const std::string& targetPath,
              const std::string& method, const std::string& field) override;

    // Resolves every waiting link against the built tree; false, with `error`
    // naming the file, the node, the field and the path, at the first that
    // does not resolve.
    bool ResolveAll(engine::GameObject& root, std::string& error);

    // The object at a path inside a template: "" (or ".") is the root itself,
    // "Panel/Icon" a descendant; null when there is none.
    static engine::GameObject* Resolve(engine::GameObject& root, const std::string& path);

  private:
    struct Pending {
        const engine::ReferenceTypeInfo* reference = nullptr;
        const engine::CallTypeInfo* call = nullptr;
        void* storage = nullptr;
        std::string path;
        std::string method;
        std::string place;  // node "X": Class.field
    };

    const std::string& fileName_;
    std::string nodePath_;
    std::string className_;
    std::vector<Pending> pending_;
};

}  // namespace Halvorn::Templates
