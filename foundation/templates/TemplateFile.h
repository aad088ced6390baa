#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/reflection/ClassInfo.h"
#include "engine/scene/GameObject.h"
#include "foundation/json/JsonValue.h"

namespace Halvorn::Templates {

// An object template read from a file of the content bundle: a tree of
// nodes, each with a name, an active flag, an optional rect (anchors, pivot,
// position, size), components and children, or a code template embedded by
// name with overrides of its parts' fields:
//
//   {"name": "Step", "active": false,
//    "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "position": [0, 0], "size": [0,
//    0]}, "components": [{"_t": "Image, Engine", "color": "#FF8000"},
//                   {"_t": "Button, Engine", "onClick": [{"target": "", "method": "Close"}]}],
//    "children": [{"template": "CloseButton", "name": "Close",
//                  "overrides": [{"path": "Label", "_t": "Text, Engine", "text": "OK"}]}]}
//
// Component classes come from the engine's closed class registry only; their
// fields are read by the one data mapper over the class's own defaults, and
// an unknown key fails. Reference fields hold a path inside the template
// ("" is the root, "Panel/Icon" a descendant) and bound calls a target path
// and a method of the target's method table; both are resolved once the whole
// tree exists. A file is read and checked once (a trial build); each Build
// makes a fresh tree from the read definition.
class TemplateFile {
  public:
    ~TemplateFile();
    TemplateFile(const TemplateFile&) = delete;
    TemplateFile& operator=(const TemplateFile&) = delete;

    // Reads and checks a template text; null with `error` naming the file,
    // the node path and the field when it cannot build.
    static std::shared_ptr<const TemplateFile> Read(std::string_view text, std::string fileName,
                                                    std::string& error);

    const std::string& fileName() const { return fileName_; }
    // The root node's name.
    const std::string& rootName() const;

    // A fresh detached tree (no hook has run), or null with `error` set; a
    // failed build leaves nothing behind.
    std::unique_ptr<engine::GameObject> Build(std::string& error) const;

    struct Node;

  private:
    TemplateFile() = default;

    std::string fileName_;
    // The parsed text; the nodes point into it.
    std::unique_ptr<MiniJSON::JsonValue> document_;
    std::unique_ptr<Node> root_;
};

}  // namespace Halvorn::Templates
