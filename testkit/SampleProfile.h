#pragma once
// A realistic player profile in the player-data context, for save tests and benchmarks: the
// currencies and progress, a few hundred key values, dozens of named timers, counted deeds, a merge
// save of a full board's size and a session record. `seed` varies every value, so two profiles
// made with different seeds differ in every part.

#include <cstdint>
#include <string>

#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/Cooldown.h"
#include "core/data/ResourceStatistics.h"
#include "core/data/SessionData.h"
#include "core/data/StatisticAction.h"
#include "core/data/StatisticData.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Ref.h"
#include "platform/time/DateTime.h"
#include "platform/time/TimeSpan.h"

namespace testkit {

struct SampleProfileSize {
    int32_t keyValues = 300;
    int32_t timers = 40;
    int32_t actionTypes = 12;
    int32_t mergeCells = 81;
};

// A merge save text of about the size a full 9 x 9 board with its inventory and orders writes.
inline std::string SampleMergeSave(int32_t cells, int32_t seed) {
    std::string text = "{\"version\":3,\"slots\":[";
    for (int32_t i = 0; i < cells; ++i) {
        if (i) text += ',';
        text += "{\"x\":" + std::to_string(i % 9) + ",\"y\":" + std::to_string(i / 9) +
                ",\"content\":[{\"name\":\"Berry_" + std::to_string((i + seed) % 8 + 1) +
                "\",\"type\":1,\"items\":{\"keys\":[\"layer\",\"spawn\"],\"values\":[" + std::to_string(i % 5) + "," +
                std::to_string(seed) + "]}}]}";
    }
    text += "],\"inventory\":[\"Jam_2\",\"Shell_3\",\"Coins_1\"],\"orders\":[{\"id\":" + std::to_string(seed) +
            ",\"items\":[\"Berry_4\",\"Jam_3\"]}]}";
    return text;
}

inline void FillSampleProfile(game::Contexts& contexts, int32_t seed, SampleProfileSize size = {}) {
    using namespace game;
    PlayerDataContext& p = *contexts.playerData();
    p.ReplaceCoins(1200 + seed);
    p.ReplaceGems(85 + seed);
    p.ReplaceEnergy(64 + seed % 30);
    p.ReplaceEventCup(7 + seed);
    p.ReplaceExperience(3400 + seed);
    p.ReplaceLevel(14 + seed % 5);
    p.ReplaceLastRewardLevel(13 + seed % 5);
    p.ReplaceEnergyPriceProgression(2);
    p.ReplacePurchaseCounter(seed % 3);
    p.ReplaceDailyBonusIndex(seed % 7);
    p.ReplaceIsHavePurchasesData(seed % 2 == 1);
    p.ReplaceVersion(3);
    p.ReplaceSyncVersion(static_cast<uint64_t>(40 + seed));
    p.ReplaceActiveLocation(seed % 2 ? "beach" : "Mansion");
    p.ReplacePlayerName("Player " + std::to_string(seed));
    p.ReplaceUserId("user-" + std::to_string(100000 + seed));
    p.ReplaceCurrentChapter("chapter_" + std::to_string(2 + seed % 3));
    p.ReplaceTester(false);

    auto keyValues = platform::MakeRef<platform::Dictionary<std::string, std::string>>();
    for (int32_t i = 0; i < size.keyValues; ++i)
        (*keyValues)["key_" + std::to_string(i)] = "value " + std::to_string(i * 31 + seed);
    p.ReplaceKeyValueData(keyValues);

    const platform::DateTime base = platform::DateTime::Now();
    for (int32_t i = 0; i < size.timers; ++i) {
        PlayerDataEntity* timer = p.GetTimer("timer_" + std::to_string(i));
        timer->cooldown()->value->set_DateTime(base + platform::TimeSpan::FromMinutes(5.0 * i + seed));
        timer->cooldown()->value->Duration = 0.25 * (i % 8 + 1);
    }

    auto statistics = platform::MakeRef<ResourceStatisticsData>();
    p.ReplaceResourceStatistics(statistics);

    auto deeds = platform::MakeRef<StatisticData>();
    for (int32_t t = 0; t < size.actionTypes; ++t) {
        ActionData& data = deeds->Data[static_cast<ActionType>(t)];
        for (int32_t k = 0; k < 6; ++k) data.Params.push_back(ActionParams(k + seed, "item_" + std::to_string(k), "loc"));
    }
    p.ReplaceStatisticData(deeds);

    p.ReplaceMergeData(SampleMergeSave(size.mergeCells, seed));

    auto session = platform::MakeRef<SessionData>();
    session->SessionNumber = 20 + seed;
    session->SessionTodayNumber = 1 + seed % 4;
    session->M3GameNumber = 9 + seed;
    p.ReplaceSessionData(session);
}

}  // namespace testkit
