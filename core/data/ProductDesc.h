#pragma once
// One purchasable product of the shop configuration: what it gives, its store id and the marks
// the shop shows on it.

#include <cstdint>
#include <string>
#include <vector>

#include "core/data/Resource.h"
#include "platform/base/EnumInfo.h"
#include "platform/json/Record.h"

namespace game {

enum class ProductType : int32_t { Empty = 0, Pack = 1, Gold = 2, Offer = 3, Hard = 4 };
PLATFORM_ENUM(ProductType, Empty, Pack, Gold, Offer, Hard)

struct ProductDesc {
    std::string Id;
    std::vector<Resource> Products;
    std::string inAppID;  // the store's product id
    std::string title;    // localisation token
    bool bestPrice = false;
    bool playerChoise = false;
    ProductType type = ProductType::Empty;

    PLAT_RECORD(ProductDesc, F(Id), F(Products), F(inAppID), F(title), F(bestPrice), F(playerChoise), F(type))
};

}  // namespace game
