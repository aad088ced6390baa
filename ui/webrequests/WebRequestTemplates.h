#pragma once

// The templates of the web-request screens, registered as prefabs under their
// template names: the reload menu (OfflineReloadMenu::TEMPLATE_PATH) and the
// connection validator with its connection-error menu.
namespace WebRequestTemplates {

inline constexpr const char* kConnectionValidator = "Templates/ConnectionValidator";

// Registers (or replaces) both. Safe to call more than once.
void Register();

}  // namespace WebRequestTemplates
