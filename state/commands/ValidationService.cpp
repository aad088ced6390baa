/*
 * Keeps one command object per type and returns that same instance on each lookup until it is
 * unregistered. The locator must be stored before the first registration, since a new command
 * takes its services from it.
 */
#include "state/commands/ValidationService.h"

#include "foundation/util/TypeName.h"

void ValidationService::RegisterCommand(std::type_index type, const CommandFactory& create) {
    if (!serviceLocator)
        throw Halvorn::InvalidOperationException(
            "The validation service has no service locator; call AssignServices first.");
    std::unique_ptr<ValidationCommand> command = create();
    command->AssignServices(*serviceLocator);
    // Checked after creation and wiring, so a duplicate still runs the factory and its lookups;
    // the throw then destroys the new command and the registered one stays.
    if (commands_.count(type) != 0)
        throw Halvorn::ArgumentException("An item with the same key has already been added. Key: " +
                                         Halvorn::TypeNameOf(type));
    commands_.emplace(type, std::move(command));
}

ValidationCommand& ValidationService::GetCommand(std::type_index type) {
    const auto found = commands_.find(type);
    if (found == commands_.end())
        throw Halvorn::KeyNotFoundException("The given key '" + Halvorn::TypeNameOf(type) +
                                            "' was not present in the dictionary.");
    return *found->second;
}

// Destroys the command, so references from GetCommand end here; an unknown type is ignored.
void ValidationService::UnregisterCommand(std::type_index type) {
    commands_.erase(type);
}
