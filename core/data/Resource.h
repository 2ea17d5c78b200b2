#pragma once
// A resource amount and why resources change: the vocabulary of rewards, prices and the
// player's balances.

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/base/EnumInfo.h"
#include "platform/json/Record.h"

namespace game {

enum class ResourceType : int32_t {
    Coin = 1,
    Mignon = 15,
    Energy = 16,
    Gem = 17,
    MergeElement = 18,
    Experience = 19,
    Level = 20,
    InventoryCell = 21,
    EventCup = 22,
    CollectionCardPart = 23,
    MergeTool = 24,
    LootBox = 25,
    Souls = 26,
    DecorationObjectState = 27,
};
PLATFORM_ENUM(ResourceType, Coin, Mignon, Energy, Gem, MergeElement, Experience, Level, InventoryCell, EventCup,
              CollectionCardPart, MergeTool, LootBox, Souls, DecorationObjectState)

// Values are whole numbers in the 32-bit range; integer operations truncate them toward zero.
// The id names the item for kinds that need one (a merge element, a tool, a loot box, a card part,
// a decoration state). No id is the empty text: saves write no id as "", so telling the two apart
// would make a resource unequal to itself read back.
struct Resource {
    ResourceType type = ResourceType::Coin;
    double value = 0;
    std::string id;

    Resource() = default;
    Resource(ResourceType type_, double value_) : type(type_), value(value_) {}
    Resource(ResourceType type_, std::string id_, double value_)
        : type(type_), value(value_), id(std::move(id_)) {}

    // Same type, equal value and equal id.
    bool Equals(const Resource& other) const;
    friend bool operator==(const Resource& a, const Resource& b) { return a.Equals(b); }
    // In memory only; never stored.
    int32_t GetHashCode() const;
    Resource Clone() const { return *this; }
    // "Coin_100", "MergeElement_apple_3_1": the type's name, "_" and the id when it is not empty,
    // "_" and the value.
    std::string ToString() const;
    // "x5".
    static std::string GetResourceCountText(const Resource& resource);

    PLAT_RECORD(Resource, F(type), F(value), F(id))
};

enum class ResourceInfoCategory : int32_t {
    Empty = 0,
    LevelUpReward = 1,
    ProductPurchase = 2,
    QuestSpend = 3,
    QuestReward = 4,
    Offer = 5,
    DailyReward = 6,
    BuyLives = 7,
    BuyPreBooster = 8,
    MiniGameSpend = 9,
    BuyBooster = 10,
    BuyMoves = 11,
    BoostBuilding = 12,
    MiniGameReward = 13,
    FindBoxReward = 14,
    Merge = 15,
    Decoration = 16,
    DailyTaskReward = 17,
    OneTimeSpawner = 18,
    RefreshShop = 19,
    BuyItem = 20,
    ShopItem = 21,
    ServerCompensation = 22,
    Rewards = 23,
    JournalPromo = 24,
    Sell = 25,
    Quest = 26,
};
PLATFORM_ENUM(ResourceInfoCategory, Empty, LevelUpReward, ProductPurchase, QuestSpend, QuestReward, Offer,
              DailyReward, BuyLives, BuyPreBooster, MiniGameSpend, BuyBooster, BuyMoves, BoostBuilding,
              MiniGameReward, FindBoxReward, Merge, Decoration, DailyTaskReward, OneTimeSpawner, RefreshShop,
              BuyItem, ShopItem, ServerCompensation, Rewards, JournalPromo, Sell, Quest)

// Why resources changed: a category and the place it happened.
struct ResourceInfoChange {
    ResourceInfoCategory Category = ResourceInfoCategory::Empty;
    std::string PlaceIdentifier;

    ResourceInfoChange() = default;
    ResourceInfoChange(ResourceInfoCategory category, std::string placeIdentifier)
        : Category(category), PlaceIdentifier(std::move(placeIdentifier)) {}
    // The place as text; an enumeration gives its member's name.
    template <class E>
        requires std::is_enum_v<E>
    static ResourceInfoChange Create(ResourceInfoCategory category, E place) {
        return {category, platform::EnumInfo<E>::ToString(place)};
    }
    static ResourceInfoChange Create(ResourceInfoCategory category, std::string place) {
        return {category, std::move(place)};
    }

    // {Empty, ""}.
    static ResourceInfoChange Default() { return {}; }
    // "category/place", lower-cased, white space removed: the source written into analytics.
    std::string ToString() const;

    PLAT_RECORD(ResourceInfoChange, F(Category), F(PlaceIdentifier))
};

// A list of amounts with the reason of their change; the reason is not stored.
struct ResourceList {
    std::vector<Resource> elements;
    ResourceInfoChange Info;

    ResourceList Clone() const { return *this; }
    // Appends the other list's elements.
    void Append(const ResourceList& other);
    // Each element's ToString joined with "/"; "" for an empty list.
    std::string ToAnalyticString() const;

    PLAT_RECORD(ResourceList, F(elements))
};

}  // namespace game
