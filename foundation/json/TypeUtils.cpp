/*
 * Cuts registered class names down to the part before ", Version=" and supplies one shared
 * TypeInfo for storage that holds a class pointer.
 */
#include "foundation/json/TypeUtils.h"

namespace Halvorn::MiniJSON {

namespace {

class TypeObjectTypeInfo final : public engine::TypeInfo {
  public:
    TypeObjectTypeInfo() : TypeInfo(engine::FieldKind::Record, typeid(const engine::ClassInfo*), true) {}
    void Zero(void* storage) const override { *static_cast<const engine::ClassInfo**>(storage) = nullptr; }
};

}  // namespace

// "Node, Game, Version=1" becomes "Node, Game". The result is a view into the argument and must
// not outlive it.
std::string_view TypeUtils::ShortenQualifiedName(std::string_view qualifiedName) {
    const std::size_t cut = qualifiedName.find(", Version=");
    return cut == std::string_view::npos ? qualifiedName : qualifiedName.substr(0, cut);
}

std::string TypeUtils::GetShortenedQualifiedName(const engine::ClassInfo& type) {
    return std::string(ShortenQualifiedName(type.Name()));
}

// The instance is built on the first call, and later calls return the same one.
const engine::TypeInfo& TypeUtils::TypeObjectType() {
    static const TypeObjectTypeInfo info;
    return info;
}

}  // namespace Halvorn::MiniJSON
