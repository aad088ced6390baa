/*
 * Finds the class a link stands for; the linker relies on the null answer to leave out links whose
 * class cannot be used.
 */
#include "foundation/descriptions/DescriptionLink.h"

#include "foundation/descriptions/Description.h"

namespace Halvorn::Descriptions {

const AssetManagement::DataAssetClass* DescriptionLink::Type() const {
    if (type)
        return type;
    if (typeName.empty())
        return nullptr;
    const AssetManagement::DataAssetClass* found = AssetManagement::DataAssetRegistry::Find(typeName);
    if (!found || !found->IsA<Description>())
        return nullptr;
    return found;
}

}  // namespace Halvorn::Descriptions
