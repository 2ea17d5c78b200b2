#pragma once
// Small records with which merge contents describe themselves: item references, weighted
// drops, spawner and chest configurations, and run-time states stored in slot parameters.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/data/ItemColor.h"
#include "platform/json/Record.h"

namespace game {

// An item reference (the board engine's, not the order item).
class ItemData {
public:
    std::string Name;
    game::ItemColor Color = game::ItemColor::Red;
    int32_t Layer = 0;

    ItemData() = default;
    ItemData(std::string name, game::ItemColor color) : Name(std::move(name)), Color(color) {}
    ItemData(std::string name, int32_t layer) : Name(std::move(name)), Layer(layer) {}

    bool Equals(const ItemData& other) const { return Name == other.Name && Color == other.Color && Layer == other.Layer; }
    // An item without a name equals no item.
    bool EqualsNone() const { return Name.empty(); }
    bool Equals(const ItemData* other) const { return other ? Equals(*other) : EqualsNone(); }
    friend bool operator==(const ItemData& a, const ItemData& b) { return a.Equals(b); }
    int32_t GetHashCode() const;

    PLAT_RECORD(ItemData, F(Name), F(Color), F(Layer))
};

// One weighted drop of a spawner; the dropped item's grade is Count + 1.
class ElementProbabilityData {
public:
    std::string Name;
    int32_t Count = 0;
    float Probability = 0.0f;
    // Set by the spawner; not stored.
    float NormalizedValue = 0.0f;
    float MinNormalizedValue = 0.0f;
    float MaxNormalizedValue = 0.0f;

    // The normalised values are not compared.
    bool Equals(const ElementProbabilityData& other) const {
        return Name == other.Name && Count == other.Count && Probability == other.Probability;
    }
    friend bool operator==(const ElementProbabilityData& a, const ElementProbabilityData& b) { return a.Equals(b); }
    int32_t GetHashCode() const;

    PLAT_RECORD(ElementProbabilityData, F(Name), F(Count), F(Probability))
};

// One weighted drop of a chest, with the fewest and most per opening.
class RestrictedProbabilityData {
public:
    ItemData Item;
    float Probability = 0.0f;
    int32_t Min = 0;
    int32_t Max = 0;

    bool Equals(const RestrictedProbabilityData& other) const {
        return Item.Equals(other.Item) && Probability == other.Probability && Min == other.Min && Max == other.Max;
    }
    friend bool operator==(const RestrictedProbabilityData& a, const RestrictedProbabilityData& b) { return a.Equals(b); }

    PLAT_RECORD(RestrictedProbabilityData, F(Item), F(Probability), F(Min), F(Max))
};

// A spawner's configuration at one grade.
class SpawnData {
public:
    int32_t SpawnCost = 1;
    int32_t StartDropsCount = 0;
    int32_t MaxDropsCount = 0;
    int32_t RestoreDropsCount = 0;
    int32_t RestoreDropsCountForSpeedup = 0;
    int32_t RestoreDropsCountForAds = 0;
    int32_t PriceForTime = 0;
    int32_t ChargesCount = 0;
    bool AutoDrop = false;
    int32_t RefreshSeconds = 0;
    bool IsDowngradable = false;
    std::optional<ItemData> Mutation;
    std::optional<std::vector<ItemData>> Chargers;
    int32_t AdsPerDayCount = 0;
    std::optional<std::vector<ElementProbabilityData>> Probability;
    int32_t ChargesCountStars = 0;
    int32_t RefreshTimeStars = 0;

    // ChargesCountStars and RefreshTimeStars are not compared, so a change of only those is
    // not taken over by a spawner's configuration.
    bool Equals(const SpawnData& other) const;

    PLAT_RECORD(SpawnData, F(SpawnCost), F(StartDropsCount), F(MaxDropsCount), F(RestoreDropsCount),
                F(RestoreDropsCountForSpeedup), F(RestoreDropsCountForAds), F(PriceForTime), F(ChargesCount),
                F(AutoDrop), F(RefreshSeconds), F(IsDowngradable), F(Mutation), F(Chargers), F(AdsPerDayCount),
                F(Probability), F(ChargesCountStars), F(RefreshTimeStars))
};

// A chest's configuration at one level.
class ContainerData {
public:
    std::string Id;
    std::optional<std::vector<RestrictedProbabilityData>> DropsProbabilities;
    int32_t SecondsToOpen = 0;
    int32_t PriceForTime = 0;
    int32_t DropsCount = 0;
    bool CanMerge = false;

    // DropsCount and CanMerge are not compared.
    bool Equals(const ContainerData& other) const;

    PLAT_RECORD(ContainerData, F(Id), F(DropsProbabilities), F(SecondsToOpen), F(PriceForTime), F(DropsCount),
                F(CanMerge))
};

// A spawner's run-time state, stored as the JSON text of its content's "spawn" parameter.
// Times are date-time ticks of the device's local clock.
class SpawnerRuntimeData {
public:
    int32_t ChargesLeft = 0;
    int32_t DropsLeft = 0;
    int64_t RefreshStartTime = 0;
    int64_t FreezeTime = 0;
    int32_t ReadyStacksCount = 0;  // no longer used; still stored
    bool IsCooldownComplete = false;
    int32_t AmplifiedDrops = 0;
    int32_t FreeDrops = 0;

    PLAT_RECORD(SpawnerRuntimeData, F(ChargesLeft), F(DropsLeft), F(RefreshStartTime), F(FreezeTime),
                F(ReadyStacksCount), F(IsCooldownComplete), F(AmplifiedDrops), F(FreeDrops))
};

// How often a spawner's drops were restored for an ad, counted per day of the device's local
// clock; stored as the JSON text of the "dropsrestore" parameter.
class DropsRestoreData {
public:
    static constexpr int64_t TicksPerDay = 864000000000;

    int32_t RestoresCounter = 0;
    int64_t RestoreDate = 0;

    DropsRestoreData() = default;
    DropsRestoreData(int32_t counter, int64_t restoreDate) : RestoresCounter(counter), RestoreDate(restoreDate) {}

    // Against the device's local clock now; the forms with `nowTicks` take that time given.
    bool CanRestoreForAds(const SpawnData& data) const;
    bool CanRestoreForAds(const SpawnData& data, int64_t nowTicks) const;
    void ProcessRestore();
    void ProcessRestore(int64_t nowTicks);

    PLAT_RECORD(DropsRestoreData, F(RestoresCounter), F(RestoreDate))
};

// A content entry of a bubble or a chest; an empty name matches any name.
class ContentData {
public:
    std::string Name;
    int32_t Count = 0;
    int32_t Index = 0;
    int64_t Time = 0;
    int32_t Probability = 0;

    ContentData() = default;
    ContentData(std::string name, int32_t count, int32_t index) : Name(std::move(name)), Count(count), Index(index) {}
    ContentData(std::string name, int32_t index, int64_t time) : Name(std::move(name)), Index(index), Time(time) {}
    // A bubble row of the balance tables: grade, life time in seconds, weight.
    ContentData(int32_t layer, int32_t time, int32_t probability) : Count(time), Index(layer), Probability(probability) {}

    bool Equals(const ContentData& other) const {
        return (Name == other.Name || Name.empty() || other.Name.empty()) && Count == other.Count &&
               Index == other.Index && Time == other.Time && Probability == other.Probability;
    }

    PLAT_RECORD(ContentData, F(Name), F(Count), F(Index), F(Time), F(Probability))
};

}  // namespace game
