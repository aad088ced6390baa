#pragma once

#include <memory>
#include <string>
#include <vector>

#include "state/analytics/AnalyticsProduct.h"
#include "state/costs/ResourceCostDescription.h"

class AnalyticsEvent;
class Reward;
class ResourceRewardDescription;
namespace Halvorn::Descriptions {
class Description;
}

// Writes what a purchase or a reward spent and received as product
// descriptions: coins and gems as virtual currencies, everything else as
// items, each named after its item's asset and typed from its id or kind.
class PurchasesAnalyticsEventExtensions {
  public:
    using Description = Halvorn::Descriptions::Description;

    static void SetProductsReceived(AnalyticsEvent& analyticsEvent,
                                    const std::vector<ResourceRewardDescription>& rewards);
    static void SetProductsReceived(AnalyticsEvent& analyticsEvent,
                                    const std::vector<const Description*>& descriptions);
    static void SetProductsReceived(AnalyticsEvent& analyticsEvent, const ResourceCostList& costs);
    static void SetProductsReceived(AnalyticsEvent& analyticsEvent,
                                    const std::vector<std::shared_ptr<Reward>>& rewards);
    static void SetProductsSpent(AnalyticsEvent& analyticsEvent, const ResourceCostList& costs);

    static AnalyticsProduct CreateProductsAnalytics(const std::vector<ResourceRewardDescription>& rewards);
    static AnalyticsProduct CreateProductsAnalytics(const std::vector<const Description*>& descriptions);
    static AnalyticsProduct CreateProductsAnalytics(const ResourceCostList& costs);
    static AnalyticsProduct CreateProductsAnalytics(const std::vector<std::shared_ptr<Reward>>& rewards);

    // "Gem", "Star", "Coin", "Energy" or "XP" by id, "Board Item" for any item
    // description, else empty.
    static std::string GetAnalyticsType(const Description& description);
    static void AddProduct(AnalyticsProduct& product, int id, const std::string& name,
                           const std::string& type, int amount);
};
