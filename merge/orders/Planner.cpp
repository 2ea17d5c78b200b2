/*
 * Plans a chain of order difficulties that grows in four quarters and hands it out one entry per
 * call. The configuration is copied in when the planner is built; the chain and the position in it
 * are the state that a save carries. When the chain is empty, the next request works out the
 * coefficients from the player's level, builds a whole new chain and returns its first entry.
 * Taking the last entry clears the chain, which makes the following request plan again.
 */
#include "merge/orders/Planner.h"

#include <cmath>
#include <string>

#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "platform/log/Log.h"
#include "platform/random/EngineRandom.h"
#include "services/config/RemoteConfigs.h"

namespace game::orders {

namespace {

// The table as the server's entry or as the plain record; the defaults without either.
PlannerConfigData ReadConfig() {
    platform::Ref<RemoteConfigData> table;
    PlannerConfigData config;
    // Stays false also when the table is found but has neither of the two expected types, so that
    // case is logged as missing too.
    bool found = false;
    if (RemoteConfigs::TryGetConfigByType(ConfigType::MergePlanner, table)) {
        if (auto remote = std::dynamic_pointer_cast<PlannerRemoteConfig>(table)) {
            config = remote->Data;
            found = true;
        } else if (auto data = std::dynamic_pointer_cast<PlannerConfigData>(table)) {
            config = *data;
            found = true;
        }
    }
    if (!found) platform::Debug::LogError("Planner config is missing, the default values are used");
    // Checked apart from the missing table, since a table that was read may still hold an empty
    // array.
    if (config.quartersDifficult.empty()) {
        platform::Debug::LogError("Planner config has no quarters, the default ones are used");
        config.SetQuarterDifficult(PlannerConfigData::DefaultQuarters());
    }
    return config;
}

int32_t PlayerLevel() {
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    PlayerDataContext* player = contexts ? contexts->playerData() : nullptr;
    if (player && player->hasLevel()) return player->level()->value;
    platform::Debug::LogError("Planner cannot read the player's level, level 1 is used");
    return 1;
}

}  // namespace

Planner::Planner() : _config(ReadConfig()) {}

// The delegated constructor reads the configuration first; the save then supplies only the chain
// and the position. The coefficients are not restored, because walking an existing chain does not
// use them.
Planner::Planner(const std::optional<PlannerSaveData>& saveData) : Planner() {
    if (!saveData) return;
    _ordersList = saveData->CurrentDifficultList;
    _currentIndex = saveData->CurrentOrderIndex;
}

PlannerSaveData Planner::GetSaveData() const {
    PlannerSaveData data;
    data.CurrentOrderIndex = _currentIndex;
    data.CurrentDifficultList = _ordersList;
    return data;
}

void Planner::ResetState() {
    _currentIndex = 0;
    _ordersList.clear();
}

// Must run before a chain is filled, as it sets the length, the first value and the step. With the
// default table, level 10 and 20 orders, both level coefficients are 5, the first value is 5 + 5 =
// 10, the last is 10 * (10 + 5) = 150 and the step is 150 / 20 = 7.5.
void Planner::RecalculateValues() {
    const int32_t level = PlayerLevel();
    int32_t count = _config.OrdersCount +
                    platform::EngineRandom::Range(_config.MinOrdersCountDelta, _config.MaxOrdersCountDelta);
    if (count < MinOrdersCount) {
        // A shorter chain has no entry before its last, and none at all divides by zero.
        platform::Debug::LogError("Planner orders count " + std::to_string(count) + " is below " +
                                  std::to_string(MinOrdersCount) + ", " + std::to_string(MinOrdersCount) +
                                  " is used");
        count = MinOrdersCount;
    }
    _ordersCount = count;
    // The level is divided by the first setting but multiplied by the second, so the defaults 2
    // and 0.5 both halve it. Rounding up turns level 5 into 3.
    _minDifficultCoef =
        static_cast<int32_t>(std::ceil(static_cast<float>(level) / _config.MinDifficultDenominator()));
    _maxDifficultCoef =
        static_cast<int32_t>(std::ceil(static_cast<float>(level) * _config.MaxDifficultDenominator()));
    _firstOrderDifficult = _config.FirstOrderConst + static_cast<float>(_minDifficultCoef);
    // This value only scales the step; the chain's final entry is computed separately from the
    // entry before it.
    _lastOrderDifficult =
        _firstOrderDifficult * (_config.LastOrderConst + static_cast<float>(_maxDifficultCoef));
    _increaseCoef = _lastOrderDifficult / static_cast<float>(_ordersCount);
}

void Planner::GenerateOrdersList() {
    _ordersList.clear();
    RecalculateValues();
    const int32_t quarterLength = _ordersCount / 4;
    float multiplier = _config.GetQuarterDifficult(0).Value;
    TOrderDifficult difficult = TOrderDifficult::Low;
    int32_t quarter = 0;
    _ordersList.push_back({TOrderDifficult::Low, _firstOrderDifficult});
    for (int32_t p = 0; p + 1 < _ordersCount; ++p) {
        // Each entry builds on the one before. Continuing the level 10 example, a multiplier of
        // 1.5 adds 11.25, so the second order is 21.25.
        const float value = multiplier * _increaseCoef + _ordersList[static_cast<size_t>(p)].difficultValue;
        _ordersList.push_back({difficult, value});
        // After the push the list holds p + 2 entries, so with 20 orders the multiplier changes
        // once 5, 10 and 15 are in. The limit on quarter stops at the fourth one even when the
        // length does not divide evenly, and a length of 0 must be ruled out before the modulo.
        if (quarter <= 2 && quarterLength != 0 && (p + 2) % quarterLength == 0) {
            ++quarter;
            const QuarterDifficult entry = _config.GetQuarterDifficult(quarter);
            if (entry.QuarterType == QuarterType::Random) {
                // Drawn once per quarter, so the entries of a random quarter share one multiplier.
                multiplier = platform::EngineRandom::Range(entry.Min, entry.Max);
                difficult = TOrderDifficult::Medium;
            } else {
                multiplier = entry.Value;
            }
        }
    }
    // The closing order replaces its planned value with a multiple of its predecessor's, which
    // makes it the peak of the chain under the default factors of 1.5 to 3.
    OrderDifficult& last = _ordersList.back();
    last.orderDifficultType = TOrderDifficult::High;
    last.difficultValue = _ordersList[_ordersList.size() - 2].difficultValue *
                          platform::EngineRandom::Range(_config.LasOrderCoefMin, _config.LasOrderCoefMax);
}

float Planner::GetOrderDifficult(TOrderDifficult& difficult, bool& isNewLaborChain) {
    isNewLaborChain = false;
    difficult = TOrderDifficult::Low;
    if (!_ordersList.empty() &&
        (_currentIndex < 0 || static_cast<size_t>(_currentIndex) >= _ordersList.size())) {
        // A broken save: the position lies outside the chain, so a new chain is planned.
        platform::Debug::LogError("Planner index " + std::to_string(_currentIndex) +
                                  " is outside its chain of " + std::to_string(_ordersList.size()) +
                                  ", a new chain is planned");
        ResetState();
    }
    if (!_ordersList.empty()) {
        // Copied, not referenced, because resetting the state below clears the list before the
        // value is returned.
        const OrderDifficult entry = _ordersList[static_cast<size_t>(_currentIndex)];
        difficult = entry.orderDifficultType;
        if (static_cast<size_t>(_currentIndex) + 1 == _ordersList.size())
            ResetState();
        else
            ++_currentIndex;
        return entry.difficultValue;
    }
    isNewLaborChain = true;
    // A save may hold an index without its chain; the new chain is taken from its start.
    _currentIndex = 0;
    GenerateOrdersList();
    // The first entry is handed out right here, so the saved position already points at the
    // second.
    ++_currentIndex;
    return _ordersList.front().difficultValue;
}

}  // namespace game::orders
