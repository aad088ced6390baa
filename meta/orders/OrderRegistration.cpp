/*
 * Enters the order types into the shared registries: reflection for balance data and save records,
 * the content check, and the board's command table. Each entry point does its work in the
 * initializer of a function-local static, so it runs once however often it is called. The
 * registrations it builds on come first, because the order types use item, reward and requirement
 * types as bases or fields. RegisterOrderTypes runs both halves before it adds the commands.
 */
#include "meta/orders/OrderRegistration.h"

#include "board/commands/BoardCommandTable.h"
#include "board/model/BoardRegistration.h"
#include "engine/reflection/Reflect.h"
#include "foundation/assets/content/ContentCheck.h"
#include "meta/orders/OrderCommands.h"
#include "meta/orders/OrderItemDescription.h"
#include "meta/orders/OrderNode.h"
#include "state/items/ItemDataAssets.h"
#include "state/items/ItemRecordTypes.h"
#include "state/meta_api/RewardRegistration.h"
#include "state/requirements/RequirementDataAssets.h"

namespace {

// Returns an empty string for no problem, which is also the answer for a description that isn't an
// order. The rewards are checked only when the order itself has no problem, so one fault is
// reported at a time.
std::string OrderProblem(const Halvorn::Descriptions::Description& description,
                         const Halvorn::AssetManagement::Content::ContentCheck::DescriptionLookup&) {
    const auto* order = dynamic_cast<const OrderItemDescription*>(&description);
    if (!order)
        return {};
    const std::string problem = order->Problem();
    return problem.empty() ? order->rewards.Problem() : problem;
}

}  // namespace

void RegisterOrderDataAssets() {
    static const bool registered = [] {
        RegisterItemDataAssets();
        RegisterBoardDataAssets();
        RegisterRewardDataAssets();
        RegisterRequirementDataAssets();
        // Being inside the guarded initializer, the rule is added once, however many callers ask
        // for the data assets.
        Halvorn::AssetManagement::Content::ContentCheck::AddDescriptionRule(&OrderProblem);
        engine::Reflect<CustomerDescription>("CustomerDescription").Base<ItemDescription>();
        // The strings are the reflected names and need not match the members: "weight" stands for
        // weight_. Renaming a member must not change them.
        engine::Reflect<OrderMergeableDescription>("OrderMergeableDescription")
            .Field("mergeable", &OrderMergeableDescription::mergeable)
            .Field("weight", &OrderMergeableDescription::weight_);
        engine::Reflect<OrderItemDescription>("OrderItemDescription")
            .Base<ItemDescription>()
            .Field("mergeables", &OrderItemDescription::mergeables)
            .Field("requirements", &OrderItemDescription::requirements)
            .Field("rewards", &OrderItemDescription::rewards)
            .Field("customer", &OrderItemDescription::customer)
            .Field("isUnique", &OrderItemDescription::isUnique)
            .Field("isNonRepeatable", &OrderItemDescription::isNonRepeatable)
            .Field("priority", &OrderItemDescription::priority)
            .Field("minMergeables", &OrderItemDescription::minMergeables)
            .Field("maxMergeables", &OrderItemDescription::maxMergeables);
        return true;
    }();
    (void)registered;
}

void RegisterOrderRecordTypes() {
    static const bool registered = [] {
        RegisterItemRecordTypes();
        RegisterBoardRecordTypes();
        // The ", GameLogic" suffix is part of the registered name, which has to stay the same for
        // records saved under it.
        engine::Reflect<OrderMergeableNode>("OrderMergeableNode, GameLogic")
            .Base<Halvorn::Serialization::INode>()
            .Field("itemId", &OrderMergeableNode::itemId)
            .Field("requiredCount", &OrderMergeableNode::requiredCount);
        engine::Reflect<OrderNode>("OrderNode, GameLogic")
            .Base<ItemNode>()
            .Field("mergeables", &OrderNode::mergeables)
            .Field("customerId", &OrderNode::customerId)
            .Field("boardId", &OrderNode::boardId);
        return true;
    }();
    (void)registered;
}

void RegisterOrderTypes() {
    static const bool registered = [] {
        RegisterOrderDataAssets();
        RegisterOrderRecordTypes();
        // The place is passed explicitly, so the sequence of these two calls doesn't decide where
        // the commands go.
        BoardCommandTable::Join(23, BoardCommandRow::Of<CreateOrderValidationCommand>());
        BoardCommandTable::Join(24, BoardCommandRow::Of<CompleteOrderValidationCommand>());
        return true;
    }();
    (void)registered;
}
