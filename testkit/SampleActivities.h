/*
 * Builds one activities config in memory from a seed and a count, then hands it to the shared
 * context in a single last step. A loop adds one offer, event, daily task and avatar per index,
 * and the single records are filled after it.
 */
#pragma once
// A realistic saved state of the timed activities (the "/Events" part), for save tests and
// benchmarks: offers and server events with their rewards, daily tasks, avatars, the one-time
// spawner and a running decoration order. `seed` varies every value.

#include <cstdint>
#include <string>

#include "activities_common/TrackableConfig.h"
#include "core/Contexts.h"
#include "core/generated/SharedContext.h"
#include "core/data/Resource.h"
#include "platform/base/Ref.h"

namespace testkit {

// With a `count` of 0 the loop adds nothing, yet the single records are still filled and the
// config is still installed.
inline void FillSampleActivities(game::Contexts& contexts, int32_t seed, int32_t count = 3) {
    using namespace game;
    auto config = TrackableConfig::Default();
    for (int32_t i = 0; i < count; ++i) {
        auto offer = platform::MakeRef<OfferTrackableData>();
        // `seed * 1000` is 32-bit arithmetic, so keep seeds within about two million either way.
        offer->StartDate = 638000000000000000LL + seed * 1000 + i;
        offer->PurchaseCount = i % 3;
        offer->Identifier = "offer_" + std::to_string(i);
        config->Offers["offer_" + std::to_string(i)] = offer;

        auto event = platform::MakeRef<EventTrackableData>();
        event->ID = static_cast<uint64_t>(1000 + i);
        event->GroupID = static_cast<uint64_t>(seed);
        event->StartDateTimestamp = 1760000000000LL + i * 3600000LL;
        event->Duration = 72;
        for (int32_t r = 0; r < 3; ++r) {
            EventPersonalRewardTrackable reward;
            // The three tiers need 10, 20 and 30 points; with seed 5 they pay 55, 105 and 155
            // coins.
            reward.MinScore = static_cast<uint32_t>(10 * (r + 1));
            reward.Resources.elements.push_back(Resource(ResourceType::Coin, "", 50.0 * (r + 1) + seed));
            event->PersonalRewards.push_back(reward);
        }
        // The key must repeat the event's own ID.
        config->Events[static_cast<uint64_t>(1000 + i)] = event;

        DailyTaskTrackable task;
        task.ID = "task_" + std::to_string(i);
        task.Type = ActionType::CompleteQuest;
        task.Character = "hero";
        // Completion alternates: seed 1 leaves tasks 0 and 2 open and completes task 1.
        task.IsCompleted = (i + seed) % 2 == 0;
        config->DailyTasks->Tasks.push_back(task);
        config->AvatarsData->Avatars[i] = true;
    }
    config->DailyTasks->DaysCount = seed;
    config->OneTimeSpawner->Counter = seed;
    config->OneTimeSpawner->HelperItems = {1, 2, seed};
    config->DecorationOrder->WorldObject = "fountain";
    config->DecorationOrder->Scene = "Mansion";
    config->DecorationOrder->Price = Resource(ResourceType::Coin, "", 300.0 + seed);
    config->JournalData = "{\"page\":" + std::to_string(seed) + "}";
    contexts.shared()->ReplaceTrackableConfig(config);
}

}  // namespace testkit
