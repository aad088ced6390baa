/*
 * Opens the purchase view from its real template and checks what it shows, which events and
 * callbacks a buy click causes, and whether the view closes. The fixture wires up localization,
 * accounts, messages and analytics, and describes one offer: 70 of the oil item for 10 coins. Open
 * takes the outcome of the purchase as a flag and answers the callback at once, so a single Press
 * runs the whole path. Each event sent is recorded as one line of text, which lets a test compare
 * content and order together.
 */
#include "ui/purchase/PurchaseView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "state/accounts/AccountManager.h"
#include "state/analytics/AnalyticsComponentDescription.h"
#include "state/analytics/AnalyticsSuite.h"
#include "state/costs/CostsDescription.h"
#include "state/costs/ResourceCostDescription.h"
#include "state/items/components/ItemDataComponentDescriptions.h"
#include "state/meta_api/MetaComponentDescriptions.h"
#include "state/user/LocalUser.h"
#include "ui/analytics/UIAnalyticsEventTrigger.h"
#include "ui/messages/GenericMessageManager.h"
#include "ui/messages/GenericMessageView.h"
#include "ui/templates/BuiltInViewTemplates.h"
#include "ui/views/testing/FakeLocalization.h"
#include "ui/views/testing/ViewFixture.h"

namespace {

using P = AnalyticsEventParameter;

std::shared_ptr<AnalyticsEventParameterDescription> Parameter(P key, std::string value) {
    auto parameter = std::make_shared<AnalyticsEventParameterDescription>();
    parameter->parameter = key;
    parameter->value = std::move(value);
    return parameter;
}

std::string Param(AnalyticsEvent& event, P key) {
    const AnalyticsValue* value = event.GetParam(key);
    return value && value->Text() ? *value->Text() : "<none>";
}

// The purchase view from its template, selling a refill of oil for coins: the coins name their
// not-enough message and the analytics info of the not-enough event, the oil its purchase
// parameters. Every event the suite sends is kept.
class PurchaseViewTest : public ui_testing::ViewFixture {
  protected:
    PurchaseViewTest()
        : messages(viewManager,
                   Halvorn::AssetManagement::AssetReference(BuiltInViewTemplates::kGenericMessageOverlay)) {
        // The templates must be registered before a view is shown, since both the purchase view
        // and the message overlay are created from them.
        BuiltInViewTemplates::Register();
        localization.texts = {{"NotEnoughCoins", "Not enough coins."}};
        // The failure path needs a local user: without one the view shows no message and adds no
        // analytics info.
        accounts.localUser = std::make_shared<LocalUser>(nullptr, nullptr, nullptr);
        for (engine::Object* service :
             std::vector<engine::Object*>{&localization, &accounts, &messages, &suite})
            locator.Register(service);
        // An entry reads name, action, item name and board type. The item name can only come from
        // the coins' info and the board type only from the oil's purchase info, so each entry
        // shows which handler contributed.
        suite.AnalyticsEventSendingEvent.Add([this](AnalyticsEvent& event) {
            sent.push_back(Param(event, P::UIName) + " " + Param(event, P::UIAction) + " " +
                           Param(event, P::itemName) + " " + Param(event, P::boardType));
        });

        coins.id = 10031;
        coins.name = "Coins";
        auto currency = std::make_shared<CurrencyComponentDescription>();
        currency->notEnoughMessage = "NotEnoughCoins";
        auto analytics = std::make_shared<AnalyticsComponentDescription>();
        // The info is tied to an event name, and the not-enough trigger has to send an event of
        // that name for "coins" to appear in it.
        auto info = std::make_shared<AnalyticsEventDescription>(AnalyticsEventName::uiInteraction);
        info->parameters = {Parameter(P::itemName, "coins")};
        analytics->analyticsEvents.push_back(info);
        coins.componentDescriptions = {currency, analytics};
        // The cost points at the coins member, which is declared above price and so is destroyed
        // after it.
        price.costs.push_back(std::make_shared<ResourceCostDescription>(&coins, 10));

        oil.id = 10033;
        oil.name = "LampOil";
        oil.displayName = "LampOil";
        oil.description = "LampOilTooltip";
        auto purchaseInfo = std::make_shared<PurchaseInfoComponentDescription>();
        purchaseInfo->purchaseUIEventParameters = {Parameter(P::boardType, "Refill")};
        oil.componentDescriptions = {purchaseInfo};
    }

    // Opens the view as an opener does: the details, then the purchase.
    PurchaseView* Open(bool paid) {
        // The callback configures the view as part of Show, so the details and the purchase are in
        // place before the frame below runs.
        PurchaseView* view = viewManager.Show<PurchaseView>(
            Halvorn::AssetManagement::AssetReference(PurchaseView::kTemplate),
            [this, paid](PurchaseView* shown) {
                shown->SetPurchaseDetails(&oil, 70, &price);
                shown->tryPurchaseCallback = [this, paid](PurchaseView::Action success,
                                                          PurchaseView::Action failure) {
                    ++attempts;
                    // The answer comes inside the click itself. On success the view is already
                    // going back when RaiseClick returns, so tests must not use the plain pointer
                    // afterwards.
                    paid ? success() : failure();
                };
            });
        Frame();
        return view;
    }
    static std::string Text(PurchaseView* view, const std::string& path) {
        return view->gameObject()->Find(path)->GetComponent<engine::TextGraphic>()->text();
    }
    static void Press(PurchaseView* view, const std::string& button) {
        view->gameObject()->Find("Panel/Buttons/" + button)->GetComponent<engine::Button>()->RaiseClick();
    }

    ui_testing::FakeLocalization localization;
    AccountManager accounts;
    GenericMessageManager messages;
    AnalyticsSuite suite{{}, "1.0"};
    std::vector<std::string> sent;
    ItemDescription coins, oil;
    CostsDescription price;
    int attempts = 0;
};

TEST_F(PurchaseViewTest, ShowsTheItemTheAmountAndThePrice) {
    PurchaseView* view = Open(true);
    EXPECT_EQ(view->itemDescription(), &oil);
    EXPECT_EQ(view->amount(), 70);
    EXPECT_EQ(view->purchaseInfo(), oil.FindComponentDescription<PurchaseInfoComponentDescription>());
    EXPECT_EQ(Text(view, "Panel/Name"), "LampOil");
    // The amount passes through the template's "x{0}" format, while the price count below is the
    // bare number.
    EXPECT_EQ(Text(view, "Panel/Amount"), "x70");
    EXPECT_EQ(Text(view, "Panel/Description"), "LampOilTooltip");
    EXPECT_EQ(Text(view, "Panel/Price/Count"), "10");
}

TEST_F(PurchaseViewTest, TooLittleCurrencyShowsTheMessageSendsTheEventFailsAndStaysOpen) {
    PurchaseView* view = Open(false);
    std::vector<std::string> order;
    // The handler records how many events were sent before it ran, which proves the order and not
    // just that both happened.
    view->PurchaseFailed.Add(
        [&] { order.push_back("failed after " + std::to_string(sent.size()) + " sent"); });
    view->PurchaseSucceed.Add([&] { order.push_back("succeeded"); });
    const engine::Ref<PurchaseView> alive(view);
    Press(view, "Buy");
    Frame();

    EXPECT_EQ(attempts, 1);
    ASSERT_NE(messages.activeView(), nullptr);
    EXPECT_EQ(messages.activeView()->label.Get()->text(), "Not enough coins.");
    // The buy tap with the item's purchase parameters, then the not-enough event with the
    // price's analytics info; PurchaseFailed after both.
    EXPECT_EQ(sent,
              (std::vector<std::string>{"Buy Tap <none> Refill", "NotEnoughCurrency Fail coins <none>"}));
    // A single entry also shows that PurchaseSucceed was not raised.
    EXPECT_EQ(order, (std::vector<std::string>{"failed after 2 sent"}));
    EXPECT_TRUE(alive) << "the view stays open";
}

TEST_F(PurchaseViewTest, EnoughCurrencySucceedsAndCloses) {
    PurchaseView* view = Open(true);
    int succeeded = 0, failed = 0;
    view->PurchaseSucceed.Add([&] { ++succeeded; });
    view->PurchaseFailed.Add([&] { ++failed; });
    // The view is expected to be destroyed, so only this reference may be asked about it after the
    // click.
    const engine::Ref<PurchaseView> alive(view);
    Press(view, "Buy");
    // The frame gives the closed view time to be destroyed before the reference is checked.
    Frame();
    EXPECT_EQ(succeeded, 1);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(messages.activeView(), nullptr);
    EXPECT_FALSE(alive);
}

TEST_F(PurchaseViewTest, WithoutAPurchaseTheBuyButtonDoesNothing) {
    PurchaseView* view = Open(true);
    // Open has set a callback, so it is cleared here to reach the early return in
    // OnBuyButtonClicked.
    view->tryPurchaseCallback = nullptr;
    const engine::Ref<PurchaseView> alive(view);
    Press(view, "Buy");
    Frame();
    EXPECT_EQ(attempts, 0);
    EXPECT_TRUE(alive);
}

TEST_F(PurchaseViewTest, AClosedViewNoLongerAddsItsParametersToTheTriggers) {
    PurchaseView* view = Open(true);
    auto* buy = view->gameObject()->Find("Panel/Buttons/Buy")->GetComponent<UIAnalyticsEventTrigger>();
    // Deactivating the object calls OnDisable, which removes the handlers from the button
    // triggers.
    view->gameObject()->SetActive(false);
    buy->Trigger();
    // The tap is still sent, as the trigger itself works without the view, but the board type
    // "Refill" is no longer added.
    EXPECT_EQ(sent, (std::vector<std::string>{"Buy Tap <none> <none>"}));
}

}  // namespace
