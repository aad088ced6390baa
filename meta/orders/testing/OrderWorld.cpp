/*
 * Builds a small playable setting for order tests, then opens, closes and restarts it. The
 * constructor prepares services, customers and the player's requirement context; AddOrder and
 * AddBoard describe content; Open turns it into a scene with a running manager. Only one scene
 * exists at a time, since Open closes the last one first. Restart swaps the live player for one
 * read from the save, and leaves the content as it was.
 */
#include "meta/orders/testing/OrderWorld.h"

#include "engine/ui/RectTransform.h"
#include "meta/orders/OrderCommands.h"
#include "meta/orders/OrderRegistration.h"
#include "state/meta_api/ResourceRewardDescription.h"
#include "state/user/LocalUser.h"

OrderWorld::OrderWorld() {
    // Only the record types are needed, because the descriptions are made in code instead of being
    // read as data assets.
    RegisterOrderRecordTypes();
    stars = &world.descriptions.AddStackable(kStars, "Stars", 0, true);
    experience = &world.descriptions.AddStackable(kExperience, "Experience", 0, true);
    for (int id : {51001, 51002}) {
        auto customer = std::make_shared<CustomerDescription>();
        customer->id = id;
        customer->name = "Customer" + std::to_string(id);
        customers.push_back(&world.descriptions.Add(customer));
    }
    world.locator.Register(&views_);
    world.locator.Register(&tutorials_);
    world.validation->RegisterCommand<CreateOrderValidationCommand>();
    world.validation->RegisterCommand<CompleteOrderValidationCommand>();
    context_ = std::make_unique<OstrelRequirementContext>(world.locator);
    // The context and the player point at each other, and the player gets only a raw pointer.
    // Restart() has to tie both ends again for the new player.
    context_->SetUser(&world.live());
    world.live().requirementContext = context_.get();
}

OrderWorld::~OrderWorld() {
    // Closing here takes the manager and the scene down while the context and the services are
    // still alive, and destroys a live screen, which no member owns.
    Close();
}

OrderItemDescription& OrderWorld::AddOrder(const OrderSetup& setup) {
    auto order = std::make_shared<OrderItemDescription>();
    order->id = setup.id;
    order->name = "Order" + std::to_string(setup.id);
    for (const Candidate& candidate : setup.mergeables) {
        auto mergeable = std::make_shared<OrderMergeableDescription>();
        mergeable->mergeable = DescriptionRef<ItemDescription>::ById(candidate.itemId);
        mergeable->weight_ = candidate.weight;
        order->mergeables.push_back(mergeable);
    }
    order->minMergeables = setup.minMergeables;
    order->maxMergeables = setup.maxMergeables;
    order->priority = setup.priority;
    order->isUnique = setup.isUnique;
    order->isNonRepeatable = setup.isNonRepeatable;
    std::vector<std::pair<int, int>> rewards = setup.rewards;
    // Gives a plain order one coin so that the board's payment entries stay out of it. Star orders
    // get their star below instead.
    if (rewards.empty() && !setup.boardPays && !setup.star)
        rewards.push_back({TestBoardContent::kCoins, 1});
    // The star goes in front: a star order set up with {kExperience, 5} pays one star, then 5
    // experience.
    if (setup.star)
        rewards.insert(rewards.begin(), {kStars, 1});
    for (const auto& [itemId, count] : rewards) {
        auto reward = std::make_shared<ResourceRewardDescription>();
        reward->resourceItemDescription = DescriptionRef<ItemDescription>::ById(itemId);
        reward->count = count;
        order->rewards.rewards.push_back(reward);
    }
    if (setup.customerId)
        order->customer = DescriptionRef<CustomerDescription>::ById(setup.customerId);
    OrderItemDescription& added = world.descriptions.Add(order);
    // Remembered for boards added later and offered on the current one at once, so orders and
    // boards can be added in either sequence.
    orders_.push_back(&added);
    if (boardDescription)
        boardDescription->orders.push_back(DescriptionRef<ItemDescription>(&added));
    return added;
}

BoardItemDescription& OrderWorld::AddBoard(const std::vector<std::string>& rows, int regularCapacity,
                                           int starCapacity, int starBudget) {
    boardDescription = &content.AddBoard(rows);
    boardDescription->baseRegularOrderCapacity = regularCapacity;
    boardDescription->baseStarOrderCapacity = starCapacity;
    boardDescription->baseStarOrderCount = starBudget;
    for (OrderItemDescription* order : orders_)
        boardDescription->orders.push_back(DescriptionRef<ItemDescription>(order));
    return *boardDescription;
}

OrderManager& OrderWorld::Open(const std::function<void(BoardScene&)>& beforeOrders) {
    // The reference from an earlier Open() is dead from here on.
    Close();
    scene = std::make_unique<BoardScene>(world, *boardDescription);
    if (beforeOrders)
        beforeOrders(*scene);
    // Without a card template the screen is detached and owned by `screen`; with one it lives in
    // the active scene and is only watched through `liveScreen`.
    if (cardTemplate.empty()) {
        screen = engine::GameObject::CreateDetached("BoardScreen");
        manager = screen->AddComponent<OrderManager>();
    } else {
        engine::GameObject* live = engine::GameObject::Create<engine::RectTransform>("BoardScreen");
        liveScreen = live;
        strip = engine::GameObject::Create<engine::RectTransform>("Strip", live);
        manager = live->AddComponent<OrderManager>();
        manager->orderViewReference = cardTemplate;
        manager->orderContainer = strip->transform();
    }
    // Services come before the board, because loading the orders already uses them. The manager
    // has no loader here, so the loaded call is made by hand.
    manager->AssignServices(world.locator);
    manager->OnBoardLoaded(scene->display);
    return *manager;
}

// Can be called repeatedly, as each step copes with nothing being open. The manager goes first and
// the scene last, since the manager listens to the scene's board.
void OrderWorld::Close() {
    if (manager)
        manager->OnDestroy();
    manager = nullptr;
    screen.reset();
    if (engine::GameObject* live = liveScreen.Get())
        engine::DestroyImmediate(live);
    liveScreen = nullptr;
    strip = nullptr;
    scene.reset();
}

void OrderWorld::Restart() {
    Close();
    auto user = std::make_shared<LocalUser>(world.database, world.validation.get(), nullptr);
    // Only what was saved survives. State held just in the old live player is lost, as it would be
    // at a real start.
    user->FromNode(world.save());
    world.accountManager.localUser = user;
    context_->SetUser(user.get());
    user->requirementContext = context_.get();
}
