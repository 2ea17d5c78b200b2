/*
 * Names order kinds, copies orders, keeps the generation history as item strings and converts the
 * orders part of the save. The history stores each order as text such as "Cup3,Plate1", and the
 * item generator later splits that text at the commas to learn what to avoid repeating. Absent
 * history and planner state pass through the two optional helpers, which keep "absent" distinct
 * from "present with default values".
 */
#include "merge/orders/OrderData.h"

#include <functional>

#include "platform/base/Exception.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"

namespace game::orders {

namespace {

// Null means the value has no name of its own, which sends OrderTypeName to the bit-by-bit
// spelling. AllMerge equals Savable, so it comes out as "Savable".
const char* KindName(OrderType type) {
    switch (type) {
        case OrderType::None: return "None";
        case OrderType::Merge: return "Merge";
        case OrderType::MergeTerminable: return "MergeTerminable";
        case OrderType::MetaSimpleAction: return "MetaSimpleAction";
        case OrderType::MetaMagicAction: return "MetaMagicAction";
        case OrderType::MetaInjureAction: return "MetaInjureAction";
        case OrderType::MetaBuilding: return "MetaBuilding";
        case OrderType::OneTimeSpawnerEvent: return "OneTimeSpawnerEvent";
        case OrderType::OneTimeSpawnerEventHelp: return "OneTimeSpawnerEventHelp";
        case OrderType::OneTimeSpawnerEventHelpTutorial: return "OneTimeSpawnerEventHelpTutorial";
        case OrderType::DecorationState: return "DecorationState";
        case OrderType::ForcelyAddedForTutorial: return "ForcelyAddedForTutorial";
        case OrderType::Savable: return "Savable";
        case OrderType::Meta: return "Meta";
        case OrderType::MetaEarnCoins: return "MetaEarnCoins";
        default: return nullptr;
    }
}

// A flags name as .NET writes it: the kind's own name, else the single kinds joined by ", ",
// else the number.
}  // namespace

std::string OrderTypeName(OrderType type) {
    if (const char* name = KindName(type)) return name;
    std::string text;
    const auto bits = static_cast<uint32_t>(type);
    // Merge with MetaBuilding is 33, which has no name, so bits 1 and 32 give "Merge,
    // MetaBuilding". One unnamed bit turns the whole result into the number: 2049 gives "2049",
    // not "Merge, 2048". The test for zero ends the loop when the shift runs past the top bit.
    for (uint32_t bit = 1; bit != 0 && bit <= bits; bit <<= 1) {
        if (!(bits & bit)) continue;
        const char* name = KindName(static_cast<OrderType>(bit));
        if (!name) return std::to_string(static_cast<int32_t>(type));
        text += (text.empty() ? "" : ", ") + std::string(name);
    }
    return text;
}


std::string ItemData::GetUniqueID() const { return Name + std::to_string(Layer); }

int32_t ItemData::GetHashCode() const {
    return static_cast<int32_t>(std::hash<std::string>{}(Name + "_" + std::to_string(Layer)));
}

OrderData OrderData::Clone() const {
    // The fields are copied by hand, so a field added to OrderData keeps its default in clones
    // until it is added here as well.
    OrderData copy;
    copy.Customer = Customer;
    copy.OrderType = OrderType;
    copy.PredefinedIndex = PredefinedIndex;
    copy.AppearTime = AppearTime;
    copy.TerminationTime = TerminationTime;
    copy.TutorialStep = TutorialStep;
    copy.LiveTimeSeconds = LiveTimeSeconds;
    copy.FreezeTime = FreezeTime;
    copy.AppearEnergy = AppearEnergy;
    copy.Labor = Labor;
    copy.BlockersData = BlockersData;
    copy.Items = Items;
    copy.Rewards = Rewards;
    return copy;
}

std::string OrdersHelper::ItemsString(const std::vector<ItemData>& items) {
    std::string text;
    for (const auto& item : items) {
        if (!text.empty()) text += ',';
        // Counts are left out, so two orders for the same items in different amounts give the same
        // string.
        text += item.GetUniqueID();
    }
    return text;
}

void GenerationHistory::AddToHistory(const std::vector<ItemData>& items, int32_t historyLength) {
    if (items.empty()) return;
    PreviousOrders.push_back(OrdersHelper::ItemsString(items));
    // A zero or negative length keeps nothing and empties the history, the string just added
    // included. With length 3 and four strings, the oldest one is erased from the front.
    const size_t keep = historyLength > 0 ? static_cast<size_t>(historyLength) : 0;
    if (PreviousOrders.size() > keep)
        PreviousOrders.erase(PreviousOrders.begin(), PreviousOrders.end() - static_cast<std::ptrdiff_t>(keep));
}

void GenerationHistory::UpdateCurrentOrders(const std::vector<OrderData>& currentOrders) {
    CurrentOrders.clear();
    for (const auto& order : currentOrders)
        if (!order.Items.empty()) CurrentOrders.push_back(OrdersHelper::ItemsString(order.Items));
}

void GenerationHistory::AddCurrentOrder(const OrderData& order) {
    // The counter is saved with the history, while the string added below lasts only until
    // UpdateCurrentOrders rebuilds the list.
    ++CurrentGenIndex;
    CurrentOrders.push_back(OrdersHelper::ItemsString(order.Items));
}

namespace {

template <class T>
void WriteOptional(platform::JsonWriter& w, const std::optional<T>& v) {
    if (!v) {
        w.Null();
        return;
    }
    platform::json_detail::WriteValue(w, *v);
}

template <class T>
void ReadOptional(const platform::JsonValue& j, std::optional<T>& v) {
    if (j.GetKind() == platform::JsonValue::Kind::Null) {
        v.reset();
        return;
    }
    // Another kind than an object is passed over, as any field of the wrong kind is.
    if (!j.IsObject()) return;
    // A value must exist before it can be read into. One already present is kept and read over,
    // not replaced by a fresh default first.
    if (!v) v.emplace();
    platform::json_detail::ReadValue(j, *v);
}

}  // namespace

void WriteAbsentAsNull(platform::JsonWriter& w, const std::optional<GenerationHistory>& v) { WriteOptional(w, v); }
void ReadAbsentAsNull(const platform::JsonValue& j, std::optional<GenerationHistory>& v) { ReadOptional(j, v); }
void WriteAbsentAsNull(platform::JsonWriter& w, const std::optional<PlannerSaveData>& v) { WriteOptional(w, v); }
void ReadAbsentAsNull(const platform::JsonValue& j, std::optional<PlannerSaveData>& v) { ReadOptional(j, v); }

std::optional<OrdersSavedData> OrdersSavedData::FromJson(std::string_view json) {
    try {
        return platform::JsonUtility::FromJson<OrdersSavedData>(json);
    } catch (const platform::Exception& e) {
        platform::Debug::LogError(std::string("The saved orders cannot be read: ") + e.what());
        return std::nullopt;
    }
}

}  // namespace game::orders
