#pragma once

#include <string>
#include <string_view>

#include "engine/reflection/ClassInfo.h"
#include "engine/reflection/TypeInfo.h"

namespace Halvorn::MiniJSON {

// Type names as the save file writes them: the class's full name, a comma, a
// blank and its code module ("LocalUserNode, GameLogic").
class TypeUtils {
  public:
    // The registered name of the class, cut before ", Version=" should it carry one.
    static std::string GetShortenedQualifiedName(const engine::ClassInfo& type);
    static std::string_view ShortenQualifiedName(std::string_view qualifiedName);

    // The TypeInfo of a "type object": storage is a `const engine::ClassInfo*`
    // (null for no class). It is not a record type, so only the type converter
    // claims it.
    static const engine::TypeInfo& TypeObjectType();
};

}  // namespace Halvorn::MiniJSON
