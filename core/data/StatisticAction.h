#pragma once
// What a statistic action records: its kind, a count and up to two text parameters.

#include <cstdint>
#include <string>
#include <utility>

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

struct ActionParams {
    int32_t Count = 0;
    std::string Parameter1;
    std::string Parameter2;

    ActionParams() = default;
    ActionParams(int32_t count, std::string param1, std::string param2)
        : Count(count), Parameter1(std::move(param1)), Parameter2(std::move(param2)) {}

    friend bool operator==(const ActionParams&, const ActionParams&) = default;

    PLAT_RECORD(ActionParams, F(Count), F(Parameter1), F(Parameter2))
};

}  // namespace game
