#pragma once
// The records every order shares, how a generated order was made, and the orders part of the
// merge save.
//
// They live in game::orders because the board engine's item reference is game::ItemData too
// ({Name, Color, Layer}); the order item ({Name, Layer, Count}) is another record, and the two
// are used side by side where orders meet the board.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/json/Record.h"

namespace platform {
class JsonWriter;
class JsonValue;
}  // namespace platform

namespace game::orders {

// Flags: an order is of one kind, the named sets group kinds.
enum class OrderType : int32_t {
    None = 0,
    Merge = 1,
    MergeTerminable = 2,
    MetaSimpleAction = 4,
    MetaMagicAction = 8,
    MetaInjureAction = 16,
    MetaBuilding = 32,
    OneTimeSpawnerEvent = 64,
    OneTimeSpawnerEventHelp = 128,
    OneTimeSpawnerEventHelpTutorial = 256,
    DecorationState = 512,
    ForcelyAddedForTutorial = 1024,
    // The kinds written into the merge save.
    Savable = Merge | MergeTerminable | ForcelyAddedForTutorial,
    AllMerge = Savable,
    Meta = MetaSimpleAction | MetaMagicAction | MetaInjureAction,
    MetaEarnCoins = MetaSimpleAction | MetaMagicAction | MetaBuilding | DecorationState,
};

constexpr OrderType operator|(OrderType a, OrderType b) {
    return static_cast<OrderType>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr OrderType operator&(OrderType a, OrderType b) {
    return static_cast<OrderType>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
// True when the two share a kind.
constexpr bool HasAny(OrderType a, OrderType b) { return (a & b) != OrderType::None; }

// A kind's name as .NET writes a flags value: its own name, else its single kinds joined by
// ", ", else the number.
std::string OrderTypeName(OrderType type);

enum class TOrderDifficult : int32_t { None = -1, Low = 0, Medium = 1, High = 2 };

// One item an order asks for or gives.
class ItemData {
public:
    std::string Name;  // template name without grade digits
    int32_t Layer = 0;
    int32_t Count = 0;

    ItemData() = default;
    ItemData(std::string name, int32_t layer, int32_t count) : Name(std::move(name)), Layer(layer), Count(count) {}

    // The item-id form of the configuration tables: the name and the grade with nothing between.
    std::string GetUniqueID() const;
    // Of the name and grade only, so the same item asked in other counts hashes alike.
    int32_t GetHashCode() const;
    friend bool operator==(const ItemData&, const ItemData&) = default;

    PLAT_RECORD(ItemData, F(Name), F(Layer), F(Count))
};

// How a generated order was made; kept in memory only.
class OrderGenerationInfo {
public:
    int32_t Level = 0;
    float AskLabourness = 0.f;
    float RealLabourness = 0.f;
    int32_t CoinsReward = 0;
    std::string Items;
    std::string Restrictions;
    bool MetLaborConditions = false;
    int32_t GenerationIndex = 0;
};

class OrderData {
public:
    // Times are local date-times in ticks.
    static constexpr int64_t WaitingAppearTime = INT64_MAX;  // a timed order not shown until started
    static constexpr int32_t NotPredefined = -1;

    orders::OrderType OrderType = orders::OrderType::Merge;
    TOrderDifficult CalculatedDifficulty = TOrderDifficult::Low;
    int64_t AppearTime = 0;
    int64_t TerminationTime = 0;
    std::string TutorialStep;
    int32_t LiveTimeSeconds = 0;
    int64_t FreezeTime = 0;
    int32_t AppearEnergy = 0;
    int32_t Customer = 0;
    float Labor = 0.f;
    std::vector<ItemData> Items;
    std::vector<ItemData> Rewards;
    std::string BlockersData;
    int32_t PredefinedIndex = NotPredefined;
    bool CanCanceled = false;
    bool WasStartedForcely = false;
    // Not saved.
    std::optional<OrderGenerationInfo> Info;
    std::function<void(OrderData&)> OnComplete;
    std::function<void(OrderData&)> OnCancel;

    virtual ~OrderData() = default;
    OrderData() = default;
    OrderData(const OrderData&) = default;
    OrderData& operator=(const OrderData&) = default;
    OrderData(OrderData&&) = default;
    OrderData& operator=(OrderData&&) = default;

    // Customer, kind, items and rewards only: list searches by equality match the first order
    // asking and giving the same for the same customer.
    friend bool operator==(const OrderData& a, const OrderData& b) {
        return a.Customer == b.Customer && a.OrderType == b.OrderType && a.Items == b.Items && a.Rewards == b.Rewards;
    }
    // The order's timing, texts, labour and items; the planner's class, the cancel and forced
    // flags, the generation info and the callbacks start afresh.
    OrderData Clone() const;

    PLAT_RECORD(OrderData, F(OrderType), F(CalculatedDifficulty), F(AppearTime), F(TerminationTime), F(TutorialStep),
                F(LiveTimeSeconds), F(FreezeTime), F(AppearEnergy), F(Customer), F(Labor), F(Items), F(Rewards),
                F(BlockersData), F(PredefinedIndex), F(CanCanceled), F(WasStartedForcely))
};

// An order of a meta quest; made and looked up by the meta-world orders, never saved as a kind
// of its own.
class QuestOrderData : public OrderData {
public:
    std::string QuestName;
};

struct OrdersHelper {
    static ItemData CoinsToItemData(int32_t coins) { return ItemData("CoinsElement", 1, coins); }
    // The items as name+grade joined with "," ; empty for no items.
    static std::string ItemsString(const std::vector<ItemData>& items);
};

class GenerationHistory {
public:
    float ChanceFor2ItemsOrder = 0.f;
    std::vector<std::string> PreviousOrders;
    int32_t CurrentGenIndex = 0;
    // Not saved: rebuilt before every generation.
    std::vector<std::string> CurrentOrders;

    GenerationHistory() = default;
    explicit GenerationHistory(float startChance) : ChanceFor2ItemsOrder(startChance) {}

    // Keeps the newest historyLength item strings; an empty item list changes nothing.
    void AddToHistory(const std::vector<ItemData>& items, int32_t historyLength);
    // The item strings of the given orders that ask for something, in order.
    void UpdateCurrentOrders(const std::vector<OrderData>& currentOrders);
    void AddCurrentOrder(const OrderData& order);

    PLAT_RECORD(GenerationHistory, F(ChanceFor2ItemsOrder), F(PreviousOrders), F(CurrentGenIndex))
};

class OrderDifficult {
public:
    TOrderDifficult orderDifficultType = TOrderDifficult::None;
    float difficultValue = 0.f;

    PLAT_RECORD(OrderDifficult, F(orderDifficultType), F(difficultValue))
};

class PlannerSaveData {
public:
    int32_t CurrentOrderIndex = 0;
    std::vector<OrderDifficult> CurrentDifficultList;

    PLAT_RECORD(PlannerSaveData, F(CurrentOrderIndex), F(CurrentDifficultList))
};

// An absent history or planner state is written as null and read back as absent, so a new
// game's orders part comes back without them and the orders assistant makes them afresh with
// the configured start values (a written default would pass for a real, zeroed history).
// Templates, so that a record itself never converts to its optional and lands here.
void WriteAbsentAsNull(platform::JsonWriter& w, const std::optional<GenerationHistory>& v);
void ReadAbsentAsNull(const platform::JsonValue& j, std::optional<GenerationHistory>& v);
void WriteAbsentAsNull(platform::JsonWriter& w, const std::optional<PlannerSaveData>& v);
void ReadAbsentAsNull(const platform::JsonValue& j, std::optional<PlannerSaveData>& v);

template <class T>
concept AbsentAsNull =
    std::is_same_v<T, std::optional<GenerationHistory>> || std::is_same_v<T, std::optional<PlannerSaveData>>;

template <AbsentAsNull T>
void PlatJsonWrite(platform::JsonWriter& w, const T& v) {
    WriteAbsentAsNull(w, v);
}
template <AbsentAsNull T>
void PlatJsonRead(const platform::JsonValue& j, T& v) {
    ReadAbsentAsNull(j, v);
}

class OrdersSavedData {
public:
    int32_t PredefinedOrderIndex = -1;
    std::vector<int32_t> CompletedPredefinedIndexes;
    std::vector<OrderData> Orders;
    std::optional<GenerationHistory> History;
    std::optional<orders::PlannerSaveData> PlannerSaveData;

    OrdersSavedData() = default;
    OrdersSavedData(int32_t predefinedOrderIndex, std::vector<OrderData> orders)
        : PredefinedOrderIndex(predefinedOrderIndex), Orders(std::move(orders)) {}

    // The orders part in a text; none for a blank text or one that is not readable (logged).
    static std::optional<OrdersSavedData> FromJson(std::string_view json);

    PLAT_RECORD(OrdersSavedData, F(PredefinedOrderIndex), F(CompletedPredefinedIndexes), F(Orders), F(History),
                F(PlannerSaveData))
};

// The timed-order generator's state, kept in the stored preference "tOrderGen".
class TerminableOrderGenerationData {
public:
    int64_t LastTerminableOrderCompleted = 0;
    int32_t EnergySpended = 0;
    bool IsRepeat = false;

    PLAT_RECORD(TerminableOrderGenerationData, F(LastTerminableOrderCompleted), F(EnergySpended), F(IsRepeat))
};

// Tutorial steps and quests the order code tests.
struct OrdersTutorials {
    static constexpr std::string_view QuestName1 = "ch0/q1";
    static constexpr std::string_view QuestName2 = "ch0/q2";
    static constexpr std::string_view TutorialStep1 = "Order1Complete";
    static constexpr std::string_view TutorialStep2 = "Order2Info";
    static constexpr std::string_view TutorialStep3 = "Order2Complete";
    static constexpr std::string_view Terminable = "terminable";
    static constexpr std::string_view Morvigram1 = "Order2Info2";
    static constexpr std::string_view Morvigram2 = "Order2Info3";
    static constexpr std::string_view Decoration = "DecorationStep3";
};

}  // namespace game::orders
