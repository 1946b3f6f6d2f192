#pragma once

// What a locked item costs in coins: the one price table. A group is the unlock list the
// item belongs to (1 the designs, 2 the inks, as the stored lists number them).
class CoinPrices {
public:
    static constexpr int kDesignGroup = 1;
    static constexpr int kInkGroup = 2;

    // Designs cost more than inks: a design is the tattoo, an ink one of its colours.
    static constexpr int kDesignPrice = 10;
    static constexpr int kInkPrice = 5;

    // The price of any item of `group`; 0 for a group that sells nothing.
    static constexpr int PriceOf(int group) {
        return group == kDesignGroup ? kDesignPrice : (group == kInkGroup ? kInkPrice : 0);
    }
};
