#pragma once
// The store purchase manager as the shop screens read it: a product's localised price and its
// currency symbol, and the start of a store purchase. The store answers through its listener.

#include <string>

namespace game {

class InAppManager {
public:
    // Shown for a product whose price cannot be read.
    static constexpr const char* UnknownCost = "Buy";
    // Shown for a product whose currency cannot be read.
    static constexpr const char* DefaultCurrency = "$";

    // The store's localised price rounded to 2 decimals; "Buy" before the store is initialised
    // or for an unknown product; empty for an empty id.
    static std::string GetLocalizedCost(const std::string& productId);
    // The currency symbol of the product's price; DefaultCurrency when the store, the product or
    // the symbol is not there.
    static std::string GetCurrency(const std::string& productId);
    // Starts the store purchase of the product.
    static void BuyProductId(const std::string& productId);
};

}  // namespace game
