#pragma once

#include <string>

// View templates are code: each is a prefab registered by its template name
// ("Templates/UI/Overlays/GenericMessageOverlay"). The content catalog may
// map an address to another prefab; an address it does not list names the
// prefab of the same name.
class ViewTemplates {
  public:
    // The prefab that builds the template at the address. Throws
    // AssetNotFoundException with the address when there is none.
    static std::string PrefabAt(const std::string& address);
};
