#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Object.h"
#include "foundation/locator/IServiceConsumer.h"
#include "state/commands/ValidationCommand.h"

class AreaItemDescription;
class DecorationItemDescription;
class Reward;
class SiteDescription;

// How every subsystem changes the player's state: commands registered once by
// type, fetched by type and run with a success and a failure callback; plus
// the save-side mirrors of the meta game's area, site and decoration changes,
// the batch that holds saves back and the two save requests.
class IValidationService : public virtual engine::Object, public Halvorn::IServiceConsumer {
  public:
    using Rewards = std::vector<std::shared_ptr<Reward>>;
    using CommandFactory = std::function<std::unique_ptr<ValidationCommand>()>;

    // The mirrors of a change the caller has already made on the live model; a
    // null reward list applies nothing.
    virtual void UnlockArea(const AreaItemDescription& areaDescription, const Rewards* rewards) = 0;
    virtual void CompleteArea(const AreaItemDescription& areaDescription, const Rewards* rewards) = 0;
    virtual void UnlockSite(const SiteDescription& siteDescription, const Rewards* rewards) = 0;
    virtual void CompleteSite(const SiteDescription& siteDescription, const Rewards* rewards) = 0;
    virtual void PurchaseDecoration(const DecorationItemDescription& decorationDescription) = 0;
    virtual void StartBatch() = 0;
    virtual void EndBatch() = 0;
    // A save request; held back while a batch is open.
    virtual void Flush() = 0;
    // A save request that ignores the batch.
    virtual void ForceFlush() = 0;

    // Creates the one T, gives it the services and keeps it. A second
    // registration of T throws Halvorn::ArgumentException and keeps the first.
    template <class T>
    void RegisterCommand() {
        static_assert(std::is_base_of_v<ValidationCommand, T>);
        RegisterCommand(typeid(T), [] { return std::make_unique<T>(); });
    }
    // The registered T; throws Halvorn::KeyNotFoundException when T is not registered.
    template <class T>
    T& GetCommand() {
        static_assert(std::is_base_of_v<ValidationCommand, T>);
        return static_cast<T&>(GetCommand(std::type_index(typeid(T))));
    }
    // Drops T's command; nothing when there is none.
    template <class T>
    void UnregisterCommand() {
        UnregisterCommand(std::type_index(typeid(T)));
    }

    virtual void RegisterCommand(std::type_index type, const CommandFactory& create) = 0;
    virtual ValidationCommand& GetCommand(std::type_index type) = 0;
    virtual void UnregisterCommand(std::type_index type) = 0;
};
