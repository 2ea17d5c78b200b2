#pragma once
// What a statistic action records: its kind, a count and up to two text parameters; the saved
// tallies of the deeds and the collectors that count them toward a goal.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/EnumInfo.h"
#include "platform/json/Record.h"

namespace game {

enum class ActionType : int32_t {
    None = 0,
    CompleteQuest = 1,
    LevelUp = 2,
    ToolsUse = 3,
    OpenChest = 4,
    FinishEvent = 5,
    FinishEventWithPrize = 6,
    CollectCoinsOnBoard = 7,
    CollectionCardOpen = 8,
    CompleteCollection = 9,
    CompleteOrder = 10,
    UpdateRating = 11,
    CompleteRating = 12,
    DecorationOpened = 13,
    EnergyUsed = 14,
    HealImp = 15,
    CompleteDecorationQuest = 16,
    CompleteSimpleQuest = 17,
    CoinsUsed = 18,
    GemsUsed = 19,
    BuyPromo = 20,
    ChangeDecoration = 21,
    BuyInventoryCell = 22,
    DestroyPigOnBoard = 23,
    OpenBoxOnBoard = 24,
    DestroyBubbleOnBoard = 25,
    ContentMerged = 26,
    CollectionPartCardOpen = 27,
    BuyEnergyForGems = 28,
    InventoryIsFull = 29,
    BuyDecorationState = 30,
    OneTimeSpawner = 31,
    BuyOffer = 32,
};
PLATFORM_ENUM(ActionType, None, CompleteQuest, LevelUp, ToolsUse, OpenChest, FinishEvent, FinishEventWithPrize,
              CollectCoinsOnBoard, CollectionCardOpen, CompleteCollection, CompleteOrder, UpdateRating,
              CompleteRating, DecorationOpened, EnergyUsed, HealImp, CompleteDecorationQuest, CompleteSimpleQuest,
              CoinsUsed, GemsUsed, BuyPromo, ChangeDecoration, BuyInventoryCell, DestroyPigOnBoard, OpenBoxOnBoard,
              DestroyBubbleOnBoard, ContentMerged, CollectionPartCardOpen, BuyEnergyForGems, InventoryIsFull,
              BuyDecorationState, OneTimeSpawner, BuyOffer)

// One counted deed: how often (or how much), with up to two qualifiers.
struct ActionParams {
    int32_t Count = 0;
    std::string Parameter1;
    std::string Parameter2;

    ActionParams() = default;
    explicit ActionParams(std::string parameter1) : Count(1), Parameter1(std::move(parameter1)) {}
    explicit ActionParams(int32_t count) : Count(count) {}
    ActionParams(int32_t count, std::string param1, std::string param2 = {})
        : Count(count), Parameter1(std::move(param1)), Parameter2(std::move(param2)) {}

    // The statistics' match: both parameters equal; the count is not compared.
    bool Equals(const ActionParams& other) const;
    int32_t GetHashCode() const;
    // Every field.
    friend bool operator==(const ActionParams&, const ActionParams&) = default;

    PLAT_RECORD(ActionParams, F(Count), F(Parameter1), F(Parameter2))
};

// Every counted deed of one action type, one entry per distinct parameter pair when filled by Add.
struct ActionData {
    std::vector<ActionParams> Params;

    // Raises the count of the entry with equal parameters, or appends the deed.
    void Add(const ActionParams& params);
    // Replaces the first entry, or appends to an empty list.
    void ReplaceFirst(const ActionParams& params);
    // The summed count of the entries matching the given parameters; an empty argument matches any.
    int32_t Value(const std::string& parameter1 = {}, const std::string& parameter2 = {}) const;

    PLAT_RECORD(ActionData, F(Params))
};

// A counter with a goal, listening to one action type for its owner (a daily task, say).
struct CollectorActionParams : ActionParams {
    std::string ID;
    int32_t TargetValue = 0;

    CollectorActionParams() = default;
    CollectorActionParams(std::string id, int32_t target, std::string param1 = {}, std::string param2 = {})
        : ActionParams(0, std::move(param1), std::move(param2)), ID(std::move(id)), TargetValue(target) {}

    bool HasParameters() const { return !Parameter1.empty() || !Parameter2.empty(); }
    bool IsCompleted() const { return Count >= TargetValue; }
    // "{Count}/{TargetValue}".
    std::string GetProgress() const;

    PLAT_RECORD_DERIVED(CollectorActionParams, ActionParams, F(ID), F(TargetValue))
};

// Every counter listening to one action type.
struct CollectorActionData {
    std::vector<CollectorActionParams> Params;

    PLAT_RECORD(CollectorActionData, F(Params))
};

}  // namespace game
