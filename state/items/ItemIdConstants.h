#pragma once

// Item description ids with a fixed meaning: the content and the rules both rely on them.
struct ItemIdConstants {
    static constexpr int APPOINTMENT_COST_ID = 10001;
    static constexpr int ENERGY_SCALED_COSTS_ID = 10002;
    static constexpr int DAILY_REWARDS_CHEST_ID = 10003;
    // The player-level item: its stack count is the experience.
    static constexpr int LEVEL_ID = 10014;
    static constexpr int PAID_CASH_CURRENCY_ID = 10035;
    // Promotional cash is spent before paid cash.
    static constexpr int PROMO_CASH_CURRENCY_ID = 10034;
    static constexpr int COIN_CURRENCY_ID = 10031;
    static constexpr int STAR_CURRENCY_ID = 10032;
    static constexpr int ENERGY_ID = 10033;
    // The same item as promotional cash.
    static constexpr int GEMS_CURRENCY_ID = 10034;
    static constexpr int EVENT_TOKEN_CURRENCY_ID = 10036;
    // No item: an empty slot, a display bound to nothing, "no next level".
    static constexpr int EMPTY_ITEM_DESCRIPTION_ID = 20000;
    // The merge family that ends a chain of families.
    static constexpr int EMPTY_MERGEABLE_FAMILY_ITEM_DESCRIPTION_ID = 40000;
    static constexpr int MAIN_BOARD_ID = 89999;
};
