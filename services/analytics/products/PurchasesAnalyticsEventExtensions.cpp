/*
 * Converts rewards, costs or bare descriptions into one analytics product and stores it on an
 * event as received or spent. The Set functions call the matching CreateProductsAnalytics, which
 * passes each entry through Add; that finds the type by id or kind, and AddProduct then chooses
 * between virtual currency and item. Entries without a description are left out, and the amounts
 * are passed on unchanged.
 */
#include "services/analytics/products/PurchasesAnalyticsEventExtensions.h"

#include <map>

#include "state/analytics/AnalyticsEvent.h"
#include "state/items/ItemDescription.h"
#include "state/items/ItemIdConstants.h"
#include "state/meta_api/ResourceRewardDescription.h"
#include "state/meta_api/Reward.h"

namespace {

// Built on the first call and kept until the program ends, so the returned reference stays valid.
const std::map<int, std::string>& TypesById() {
    static const std::map<int, std::string> types{{ItemIdConstants::GEMS_CURRENCY_ID, "Gem"},
                                                  {ItemIdConstants::STAR_CURRENCY_ID, "Star"},
                                                  {ItemIdConstants::COIN_CURRENCY_ID, "Coin"},
                                                  {ItemIdConstants::ENERGY_ID, "Energy"},
                                                  {ItemIdConstants::LEVEL_ID, "XP"}};
    return types;
}

// Every list type ends up here, so a null description is skipped in one place, together with its
// amount.
void Add(AnalyticsProduct& product, const Halvorn::Descriptions::Description* description, int amount) {
    if (description)
        PurchasesAnalyticsEventExtensions::AddProduct(
            product, description->id, description->name,
            PurchasesAnalyticsEventExtensions::GetAnalyticsType(*description), amount);
}

// Takes the product by value because its dictionary is moved out, after which the product is of no
// more use.
AnalyticsValue::Map Map(AnalyticsProduct product) {
    return std::move(product.AsDictionary());
}

}  // namespace

// The id is looked up before the kind is tested. Coins can be an ItemDescription too, and with the
// order reversed they would come out as "Board Item" instead of "Coin".
std::string PurchasesAnalyticsEventExtensions::GetAnalyticsType(const Description& description) {
    if (const auto found = TypesById().find(description.id); found != TypesById().end())
        return found->second;
    if (dynamic_cast<const ItemDescription*>(&description))
        return "Board Item";
    return "";
}

// Stars, energy and XP have types of their own but still go in as items; only coins and gems are
// virtual currencies. For example, 20 oil of type "Board Item" becomes an item with amount 20.
void PurchasesAnalyticsEventExtensions::AddProduct(AnalyticsProduct& product, int id, const std::string& name,
                                                   const std::string& type, int amount) {
    if (id == ItemIdConstants::COIN_CURRENCY_ID || id == ItemIdConstants::GEMS_CURRENCY_ID)
        product.AddVirtualCurrency(name, type, amount);
    else
        product.AddItem(name, type, amount);
}

AnalyticsProduct PurchasesAnalyticsEventExtensions::CreateProductsAnalytics(
    const std::vector<ResourceRewardDescription>& rewards) {
    AnalyticsProduct product;
    for (const auto& reward : rewards) Add(product, reward.resourceItemDescription.get(), reward.count);
    return product;
}

// A bare description has no count, so each entry stands for an amount of 1, and one listed twice
// is added twice.
AnalyticsProduct PurchasesAnalyticsEventExtensions::CreateProductsAnalytics(
    const std::vector<const Description*>& descriptions) {
    AnalyticsProduct product;
    for (const Description* description : descriptions) Add(product, description, 1);
    return product;
}

AnalyticsProduct PurchasesAnalyticsEventExtensions::CreateProductsAnalytics(const ResourceCostList& costs) {
    AnalyticsProduct product;
    for (const auto& cost : costs) Add(product, cost.resourceItemDescription.get(), cost.count);
    return product;
}

AnalyticsProduct PurchasesAnalyticsEventExtensions::CreateProductsAnalytics(
    const std::vector<std::shared_ptr<Reward>>& rewards) {
    AnalyticsProduct product;
    // Both the reward pointer and its description may be null, and the count can be read only once
    // the reward is known to exist.
    for (const auto& reward : rewards)
        if (reward && reward->itemDescription)
            Add(product, reward->itemDescription, reward->count);
    return product;
}

void PurchasesAnalyticsEventExtensions::SetProductsReceived(
    AnalyticsEvent& analyticsEvent, const std::vector<ResourceRewardDescription>& rewards) {
    analyticsEvent.AddParam(AnalyticsEventParameter::productsReceived, Map(CreateProductsAnalytics(rewards)));
}

void PurchasesAnalyticsEventExtensions::SetProductsReceived(
    AnalyticsEvent& analyticsEvent, const std::vector<const Description*>& descriptions) {
    analyticsEvent.AddParam(AnalyticsEventParameter::productsReceived,
                            Map(CreateProductsAnalytics(descriptions)));
}

// A cost list can also describe what was received. It is converted just as in SetProductsSpent,
// and only the parameter it is stored under differs.
void PurchasesAnalyticsEventExtensions::SetProductsReceived(AnalyticsEvent& analyticsEvent,
                                                            const ResourceCostList& costs) {
    analyticsEvent.AddParam(AnalyticsEventParameter::productsReceived, Map(CreateProductsAnalytics(costs)));
}

void PurchasesAnalyticsEventExtensions::SetProductsReceived(
    AnalyticsEvent& analyticsEvent, const std::vector<std::shared_ptr<Reward>>& rewards) {
    analyticsEvent.AddParam(AnalyticsEventParameter::productsReceived, Map(CreateProductsAnalytics(rewards)));
}

// Spending is taken only from a cost list, so there are no overloads as there are for what was
// received.
void PurchasesAnalyticsEventExtensions::SetProductsSpent(AnalyticsEvent& analyticsEvent,
                                                         const ResourceCostList& costs) {
    analyticsEvent.AddParam(AnalyticsEventParameter::productsSpent, Map(CreateProductsAnalytics(costs)));
}
