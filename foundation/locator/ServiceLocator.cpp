/*
 * Keeps the registered services in a list and answers type lookups by scanning it from the front,
 * so the earliest registered match wins. Each entry pairs a raw pointer, used for comparing and
 * returning, with an engine reference that tells whether the object still lives. Registration,
 * removal, lookup and listing all purge dead entries first, so even const calls can shrink the
 * mutable list.
 */
#include "foundation/locator/ServiceLocator.h"

#include <algorithm>

#include "foundation/locator/ServiceNotFoundException.h"
#include "foundation/util/Exceptions.h"

namespace Halvorn {

void ServiceLocator::DropDestroyed() const {
    // A destroyed object's address may be reused by a new one, so dead entries
    // must go before any identity comparison.
    std::erase_if(services, [](const Entry& entry) { return !entry.alive; });
}

void ServiceLocator::Register(engine::Object* service) {
    if (!service)
        throw ArgumentNullException("service");
    DropDestroyed();
    const bool known = std::any_of(services.begin(), services.end(),
                                   [service](const Entry& entry) { return entry.object == service; });
    if (known)
        throw InvalidOperationException("The service is already registered.");
    services.push_back(Entry{service, engine::Ref<engine::Object>(service)});
}

bool ServiceLocator::Unregister(engine::Object* service) {
    if (!service)
        throw ArgumentNullException("service");
    DropDestroyed();
    const auto it = std::find_if(services.begin(), services.end(),
                                 [service](const Entry& entry) { return entry.object == service; });
    if (it == services.end())
        return false;
    services.erase(it);
    return true;
}

engine::Object* ServiceLocator::GetServiceOrDefault(const ServiceQuery& query) const {
    DropDestroyed();
    for (const Entry& entry : services) {
        // The test dereferences the raw pointer, which the purge above makes valid. If A and then
        // B both match, A is returned.
        if (query.matches(*entry.object))
            return entry.object;
    }
    return nullptr;
}

engine::Object* ServiceLocator::GetService(const ServiceQuery& query) const {
    engine::Object* found = GetServiceOrDefault(query);
    // Turns the null answer into an exception naming the requested type.
    if (!found)
        throw ServiceNotFoundException(*query.type);
    return found;
}

std::vector<engine::Object*> ServiceLocator::Services() const {
    DropDestroyed();
    std::vector<engine::Object*> alive;
    alive.reserve(services.size());
    for (const Entry& entry : services) alive.push_back(entry.object);
    return alive;
}

}  // namespace Halvorn
