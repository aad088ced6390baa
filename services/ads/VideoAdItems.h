#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/time/DateTime.h"
#include "services/ads/VideoAdItemDescriptions.h"
#include "state/appointments/Appointment.h"
#include "state/appointments/AppointmentNode.h"
#include "state/items/BaseItem.h"
#include "state/items/ItemNode.h"
#include "state/meta_api/RewardNodes.h"

class InterstitialVideoAdItemNode : public ItemNode {
  public:
    std::shared_ptr<AppointmentNode> resetAppointment;
};

class GiftVideoAdItemNode : public ItemNode {
  public:
    int views = 0;
    std::shared_ptr<AppointmentNode> resetAppointment;
};

class BoostVideoAdItemNode : public ItemNode {
  public:
    std::optional<std::string> matchId;
    std::optional<std::vector<std::shared_ptr<ResourceRewardNode>>> rewards;
};

// The wait between interstitials. Its start is also kept in the preferences
// (InterstitialStartTime), so the wait survives a restart.
class InterstitialVideoAdItem : public BaseItemOf<InterstitialVideoAdItemDescription> {
  public:
    explicit InterstitialVideoAdItem(const InterstitialVideoAdItemDescription* description);

    Appointment resetAppointment;

    bool CanView(engine::DateTime now) const;
    void View(engine::DateTime now);

  protected:
    std::unique_ptr<ItemNode> WriteSaveDataImpl() const override;
    void ReadSaveDataImpl(const ItemNode& node) override;
};

// Gift views in the current period; the first view after a period ends starts the next.
class GiftVideoAdItem : public BaseItemOf<GiftVideoAdItemDescription> {
  public:
    explicit GiftVideoAdItem(const GiftVideoAdItemDescription* description);

    Appointment resetViewsAppointment;
    int views = 0;

    int viewsRemaining() const;
    bool CanClaim(engine::DateTime now) const;
    void View(engine::DateTime now);

  protected:
    std::unique_ptr<ItemNode> WriteSaveDataImpl() const override;
    void ReadSaveDataImpl(const ItemNode& node) override;
};

// A boost placement: no state of its own.
class BoostVideoAdItem : public BaseItemOf<BoostVideoAdItemDescription> {
  public:
    using BaseItemOf::BaseItemOf;

  protected:
    std::unique_ptr<ItemNode> WriteSaveDataImpl() const override;
};
