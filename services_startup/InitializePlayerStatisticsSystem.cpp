/*
 * Runs one statistics session over the saved record: Initialize loads it, starts the session and
 * puts the record into the player-data context, and TearDown finishes the session there and
 * requests the save. The two share the record only through the context, so TearDown closes
 * whichever record the context holds at that time.
 */
#include "services_startup/InitializePlayerStatisticsSystem.h"

#include <utility>

#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/DataTypes.h"
#include "core/data/Paths.h"
#include "core/data/PlayerProgress.h"
#include "core/data/StatisticData.h"
#include "core/extensions/FileExtensions.h"
#include "platform/base/Exception.h"

namespace game {

InitializePlayerStatisticsSystem::InitializePlayerStatisticsSystem(platform::Ref<Contexts> contexts)
    : _contexts(std::move(contexts)) {
    if (!_contexts) throw platform::ArgumentNullError("contexts");
}

void InitializePlayerStatisticsSystem::Initialize() {
    auto statistics = platform::MakeRef<StatisticData>(StatisticData::Default());
    // The record holds the defaults before the load. Only a Damaged result has the file kept
    // aside; any other status goes straight on.
    if (FileExtensions::TryLoad(Paths::StatisticsPath(), *statistics) == LoadStatus::Damaged)
        PlayerProgress::KeepDamaged(Paths::StatisticsPath(), "not a statistics record");
    // Must come before the next line, which gives the local reference away.
    statistics->StartSession();
    _contexts->playerData()->ReplaceStatisticData(std::move(statistics));
    // Reads the record back from the context, so it has to follow the replacement.
    CheckCollectors();
}

void InitializePlayerStatisticsSystem::CheckCollectors() {
    PlayerDataContext& data = *_contexts->playerData();
    if (!data.hasStatisticData() || !data.statisticData()->value) return;
    // One entity is made per completed entry, not per collector: a type with two of its three
    // entries completed yields two entities, both carrying that type.
    for (const auto& [type, collector] : data.statisticData()->value->Collectors)
        for (const CollectorActionParams& entry : collector.Params)
            if (entry.IsCompleted()) data.CreateEntity()->AddActionCollectorCompleted(entry.ID, type);
}

void InitializePlayerStatisticsSystem::TearDown() {
    PlayerDataContext& data = *_contexts->playerData();
    if (!data.hasStatisticData() || !data.statisticData()->value) return;
    data.statisticData()->value->FinishSession();
    // Forced: the location is going away, and a batched write could wait past the next scene.
    data.SaveForce(DataTypes::Statistics, nullptr);
}

}  // namespace game
