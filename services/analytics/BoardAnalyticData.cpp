/*
 * Fills the merge board's records with text and number parameters. Opening and closing a board
 * share a base that reserves the board state's keys first; AddBoardStateInfo then puts the figures
 * in, and the closing record adds its own results through SetData. Per-spawner figures are
 * flattened into "/"-separated texts that are read side by side by position. The chest helpers
 * differ in that they build and send a record in one call, while the other records are left to the
 * caller to send.
 */
#include "services/analytics/BoardAnalyticData.h"

#include <cmath>

#include "board/engine/BoardEnums.h"
#include "platform/time/DateTime.h"
#include "platform/time/TimeSpan.h"

namespace game {

namespace {

// Walks the map in its own order and puts "/" between entries, so counts 3, 0 and 7 become
// "3/0/7"; an empty map gives an empty text.
template <class F>
std::string Join(const SpawnerAnalyticMap& spawners, F field) {
    std::string text;
    // A flag rather than a test for empty text, because a first field that is itself empty must
    // still be followed by its "/".
    bool first = true;
    for (const auto& entry : spawners) {
        if (!first) text += "/";
        text += field(entry);
        first = false;
    }
    return text;
}

// Shared body of the four chest events, which differ only in the "action" text; the record is sent
// before the call returns.
void SendChest(const char* action, const std::string& chestId, int32_t time, int32_t usage) {
    AnalyticData record(AnalyticsEvents::vpt);
    record.Set("action", action);
    record.Set("lootbox_id", chestId);
    record.Set("time", time);
    record.Set("usage", usage);
    record.Send();
}

}  // namespace

BoardAnalyticData::BoardAnalyticData(AnalyticsEvents event, const std::string& boardId) : AnalyticData(event) {
    // Fixed places for the board state, whatever order it is filled in.
    Set("board_id", boardId);
    for (const char* key : {"empty_blocks", "web_elements", "spawners", "spawner_timer", "spawner_count",
                            "spawner_grade"})
        Set(key, std::string());
}

void BoardAnalyticData::AddBoardStateInfo(int32_t emptyBlocks, int32_t webElements,
                                          const SpawnerAnalyticMap& spawners) {
    Set("empty_blocks", emptyBlocks);
    Set("web_elements", webElements);
    // The joined texts walk the same map, so the same position in each belongs to the same
    // spawner: names "a/b" with counts "2/5" mean that b has 5.
    Set("spawners", Join(spawners, [](const auto& e) { return e.Key; }));
    Set("spawner_timer", Join(spawners, [](const auto& e) { return std::to_string(e.Value.Cooldown); }));
    Set("spawner_count", Join(spawners, [](const auto& e) { return std::to_string(e.Value.Count); }));
    Set("spawner_grade", Join(spawners, [](const auto& e) { return std::to_string(e.Value.Grade); }));
}

OpenBoardAnalyticData::OpenBoardAnalyticData(const std::string& boardId) : BoardAnalyticData(AnalyticsEvents::open_board, boardId) {}

CloseBoardAnalyticData::CloseBoardAnalyticData(const std::string& boardId, const platform::DateTime& start,
                                               MergeExitReason reason)
    : BoardAnalyticData(AnalyticsEvents::close_board, boardId) {
    Set("reason", platform::EnumInfo<MergeExitReason>::ToString(reason));
    // The fraction is cut off, not rounded: 59.9 seconds is reported as 59. The clock is read
    // here, so the record should be made at the moment the board closes.
    Set("time", static_cast<int32_t>(std::trunc((platform::DateTime::Now() - start).TotalSeconds())));
    // Reserved after the base's keys, "reason" and "time"; a key that is never filled goes on
    // holding an empty text.
    for (const char* key : {"order_complete", "total_elements", "boosters", "energy", "spawner_elements", "bubbles"})
        Set(key, std::string());
}

// Extends the base step with the element counts, in the same spawner order as the other joined
// texts.
void CloseBoardAnalyticData::AddBoardStateInfo(int32_t emptyBlocks, int32_t webElements,
                                               const SpawnerAnalyticMap& spawners) {
    BoardAnalyticData::AddBoardStateInfo(emptyBlocks, webElements, spawners);
    Set("spawner_elements", Join(spawners, [](const auto& e) { return std::to_string(e.Value.ElementCount); }));
}

// Covers the session totals but not "spawner_elements", which AddBoardStateInfo fills, so a
// complete closing record needs both calls; either may come first.
void CloseBoardAnalyticData::SetData(int32_t orderComplete, int32_t mergeCount, int32_t boosterUseCount,
                                     int32_t energySpendCount, int32_t bubblesDestroyed) {
    Set("order_complete", orderComplete);
    Set("total_elements", mergeCount);
    Set("boosters", boosterUseCount);
    Set("energy", energySpendCount);
    Set("bubbles", bubblesDestroyed);
}

BoostUsedAnalyticData::BoostUsedAnalyticData(const std::string& boostType) : AnalyticData(AnalyticsEvents::use_boost) {
    Set("boost_type", boostType);
}

// "name", "count", "spawner" (no value without a spawner), "source".
ContentSpawnedAnalyticData::ContentSpawnedAnalyticData(const std::string& spawnerId, const std::string& elementId,
                                                       int32_t count, ContentSpawnSource source)
    : AnalyticData(AnalyticsEvents::content_spawned) {
    Set("name", elementId);
    Set("count", count);
    Set("spawner", spawnerId);
    Set("source", platform::ToString(source));
}

ContentSpawnedAnalyticData::ContentSpawnedAnalyticData(const std::string& elementId, int32_t count,
                                                       ContentSpawnSource source)
    : AnalyticData(AnalyticsEvents::content_spawned) {
    Set("name", elementId);
    Set("count", count);
    // The key is set even without a spawner, so both constructors give the same four keys in the
    // same order.
    Set("spawner", platform::Boxed());
    Set("source", platform::ToString(source));
}

void MergeChestAnalyticData::SendUse(const std::string& chestId, int32_t time, int32_t usage) {
    SendChest("use", chestId, time, usage);
}
void MergeChestAnalyticData::SendSpeedUp(const std::string& chestId, int32_t time, int32_t usage) {
    SendChest("speed_up", chestId, time, usage);
}
void MergeChestAnalyticData::SendPlacing(const std::string& chestId, int32_t time, int32_t usage) {
    SendChest("placing", chestId, time, usage);
}
void MergeChestAnalyticData::SendOpen(const std::string& chestId, int32_t time, int32_t usage) {
    SendChest("open", chestId, time, usage);
}

}  // namespace game
