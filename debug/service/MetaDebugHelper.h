#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Object.h"

class AreaGroupItem;
class AreaItem;
class EventBus;
class Reward;

// Completes an area, or an area group, on the live model with every reward
// it would have paid along the way, and posts the completions on the bus as
// the game's own controllers do. The caller mirrors the change on the save
// record with the rewards answered (IDebugService.CompleteArea or CompleteAreaGroup).
class MetaDebugHelper : public engine::Object {
  public:
    using Rewards = std::vector<std::shared_ptr<Reward>>;

    explicit MetaDebugHelper(EventBus& eventBus) : eventBus_(eventBus) {}

    // False, with no rewards, when the area is already complete. Otherwise every task of its tree
    // (the missing ones added), then every site, then the area itself, with their rewards in
    // that order; one site event per site, then the area's event.
    bool TryCompleteArea(const std::shared_ptr<AreaItem>& area, std::optional<Rewards>& rewards);
    // False, with no rewards, when the group is already complete. Otherwise each of its areas (the
    // player's item of it, made when missing) as above, then the group with its rewards last.
    bool TryCompleteAreaGroup(const std::shared_ptr<AreaGroupItem>& areaGroup,
                              std::optional<Rewards>& rewards);

  private:
    EventBus& eventBus_;
};
