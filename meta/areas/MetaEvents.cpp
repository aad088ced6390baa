/*
 * Success constructors for the area and group events. Each one moves its arguments into the
 * members and derives the description from the item just stored, so the two agree from the start.
 */
#include "meta/areas/MetaEvents.h"

// The this-> matters: the plain name is the parameter, already moved from and empty, so testing it
// would leave the description null.
UnlockAreaGroupEventArgs::UnlockAreaGroupEventArgs(std::shared_ptr<AreaGroupItem> areaGroup,
                                                   std::shared_ptr<AreaItem> area)
    : status(ResultStatus::Success),
      areaGroup(std::move(areaGroup)),
      areaGroupDescription(this->areaGroup ? this->areaGroup->itemDescription() : nullptr),
      area(std::move(area)) {}

CompleteAreaEventArgs::CompleteAreaEventArgs(std::shared_ptr<AreaItem> area, ResourceCostList costs,
                                             MetaRewards rewards)
    : status(ResultStatus::Success),
      area(std::move(area)),
      costs(std::move(costs)),
      rewards(std::move(rewards)),
      areaDescription(this->area ? this->area->itemDescription() : nullptr) {}

CompleteAreaGroupEventArgs::CompleteAreaGroupEventArgs(std::shared_ptr<AreaGroupItem> areaGroup,
                                                       MetaRewards rewards)
    : status(ResultStatus::Success),
      areaGroup(std::move(areaGroup)),
      areaGroupDescription(this->areaGroup ? this->areaGroup->itemDescription() : nullptr),
      rewards(std::move(rewards)) {}
