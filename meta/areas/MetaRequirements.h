#pragma once

#include <memory>

class LocalUser;
class Requirement;

// Whether a meta-game requirement holds for the player in its default requirement context. No
// requirement always holds; a requirement without a context to ask never does.
bool MetaRequirementMet(const std::shared_ptr<Requirement>& requirement, LocalUser& user);
