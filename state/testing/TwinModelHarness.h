#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/ids/IdPoolInt32.h"
#include "state/user/LocalUser.h"
#include "state/user/LocalUserNode.h"

namespace Halvorn::Descriptions {
class IDescriptionDatabase;
}

// What a model holds of one description: how many items (or records) and how many units.
struct HeldUnits {
    int items = 0;
    int units = 0;
    bool operator==(const HeldUnits&) const = default;
};
using HeldByDescription = std::map<int, HeldUnits>;

HeldByDescription CountsByDescription(const LocalUser& user);
HeldByDescription CountsByDescription(const LocalUserNode& userNode);
// "id 10031: 1 item(s), 25 unit(s); ..." for failure messages.
std::string Describe(const HeldByDescription& held);

// One change made to both player models: the live half and its save-side mirror, as a command
// makes it (first the live model, then the save record).
struct TwinOperation {
    std::string name;
    std::function<void(LocalUser&)> live;
    std::function<void(LocalUserNode&, IdPoolInt32&)> save;
};

// The two player models side by side over one description source, for tests that check that
// every change leaves both models holding the same. Later commands add their own operations.
class TwinModelHarness {
  public:
    explicit TwinModelHarness(Halvorn::Descriptions::IDescriptionDatabase& descriptions);

    LocalUser& live() { return *live_; }
    LocalUserNode& save() { return *save_; }
    IdPoolInt32& uidPool() { return uidPool_; }

    void Apply(const TwinOperation& operation);
    // Empty when both models hold the same per description, else both listings.
    std::string Differences() const;
    // Rebuilds the live model from the save record, as the next start would.
    void ReloadLiveFromSave();

  private:
    Halvorn::Descriptions::IDescriptionDatabase& descriptions_;
    std::unique_ptr<LocalUser> live_;
    std::shared_ptr<LocalUserNode> save_;
    IdPoolInt32 uidPool_{0};
};

// The operations of the player models themselves, paired with their save-side twins.
namespace TwinOps {
// Live AddItem(description, count, ignoreLimit) with save AddItem(description, pool, count).
TwinOperation AddByDescription(const ItemDescription& description, int count, bool ignoreLimit);
// Live TryRemoveItem(description, count) with save TryRemoveItem(description, count); both
// answers must agree with `expectRemoved`.
TwinOperation RemoveByDescription(const ItemDescription& description, int count, bool expectRemoved);
// A command that creates a live item (with `units` in its stack when it has one) and writes the
// live item's record, with its temporary uid, into the save.
TwinOperation AddLiveItemNode(const ItemDescription& description, int units);
// The live FindOrCreateItem with the save-side FindOrCreateItem.
TwinOperation FindOrCreate(const ItemDescription& description);
// One resource cost paid on the live model (TryDeduct), mirrored on the save record either by
// the cost's own save-side TryDeduct or, as a command mirrors a payment, by taking each entry of
// the live model's taken list (DeductOnSave).
TwinOperation PayResourceCost(const ItemDescription& resource, int count, bool mirrorTakenList);
// Using one unit of a held stack, as the use command does: the live count setter with count - 1,
// and the save-side setter with the same value.
TwinOperation UseOne(const ItemDescription& description);
}  // namespace TwinOps
