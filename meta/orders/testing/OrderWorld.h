#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/testing/BoardScene.h"
#include "board/testing/TestBoardContent.h"
#include "meta/orders/OrderItemDescription.h"
#include "meta/orders/OrderManager.h"
#include "state/commands/testing/CommandWorld.h"
#include "state/context/ITutorialManager.h"
#include "state/context/IViewManager.h"
#include "state/requirements/OstrelRequirementContext.h"

// The services, content and board of the order tests: the command world, the board's test
// content with stars and experience, customers 51001 and 51002, order descriptions made in code
// (offered on the board of id 89999 once added), both order commands registered and the game's
// requirement context bound to the live player. Open() loads the board and starts its orders.
class OrderWorld {
  public:
    static constexpr int kStars = 10032;
    static constexpr int kExperience = 10014;

    struct Candidate {
        int itemId;
        float weight = 1;
    };
    struct OrderSetup {
        int id;
        bool star = false;
        std::vector<Candidate> mergeables = {};
        int minMergeables = 1;
        int maxMergeables = 1;
        int priority = 0;
        bool isUnique = false;
        bool isNonRepeatable = false;
        // Resource rewards (item id, count) in order; a star order gets stars first. Without
        // any, the order pays one coin, or nothing of its own when the board pays.
        std::vector<std::pair<int, int>> rewards = {};
        bool boardPays = false;
        int customerId = 0;
    };

    OrderWorld();
    ~OrderWorld();

    CommandWorld world;
    ScopedHeldDescriptions held{world.descriptions};
    TestBoardContent content{world.descriptions};
    ItemDescription* stars = nullptr;
    ItemDescription* experience = nullptr;
    std::vector<const CustomerDescription*> customers;

    OrderItemDescription& AddOrder(const OrderSetup& setup);
    // The board of 89999 with these rows and capacities; its orders are every order added.
    BoardItemDescription& AddBoard(const std::vector<std::string>& rows, int regularCapacity,
                                   int starCapacity, int starBudget);
    // Loads the board (made anew from its description, or the player's own) and its orders;
    // `beforeOrders` sees the board first.
    OrderManager& Open(const std::function<void(BoardScene&)>& beforeOrders = {});
    // Destroys the board screen and its manager.
    void Close();
    // Rebuilds the live player from the save record, as the next start would.
    void Restart();

    // Open() makes the screen in the active scene, with a strip of cards of this template.
    std::string cardTemplate;
    engine::GameObject* strip = nullptr;

    BoardItemDescription* boardDescription = nullptr;
    std::unique_ptr<BoardScene> scene;
    std::unique_ptr<engine::GameObject> screen;
    engine::Ref<engine::GameObject> liveScreen;
    OrderManager* manager = nullptr;

    // How often something asked for a tutorial for the player.
    int tutorialTriggers() const { return tutorials_.triggers; }

  private:
    class NoViews : public engine::Object, public IViewManager {
      public:
        bool IsViewActive(const TypeQuery&) const override { return false; }
    };
    class NoTutorials : public engine::Object, public ITutorialManager {
      public:
        bool HasCompleted(const Halvorn::Descriptions::IDescription*) const override { return false; }
        bool TryTriggerTutorial(LocalUser&) override {
            ++triggers;
            return false;
        }
        int triggers = 0;
    };
    NoViews views_;
    NoTutorials tutorials_;
    std::unique_ptr<OstrelRequirementContext> context_;
    std::vector<OrderItemDescription*> orders_;
};
