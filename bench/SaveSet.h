#pragma once
// The player's save set as the game reads it back at start: the resource save decrypted, the
// session, the statistics, the events, the merge save and the meta world's texts, each into its
// record. Shared by the save benchmarks and the whole game's.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <filesystem>
#include <string>

#include "activities_common/TrackableConfig.h"
#include "core/data/Paths.h"
#include "core/data/PlayerProgress.h"
#include "core/data/ResourceData.h"
#include "core/data/SessionData.h"
#include "core/data/StatisticData.h"
#include "core/extensions/FileExtensions.h"
#include "platform/files/Files.h"

namespace bench {

// Every file of the save set read; false when the resource save does not load.
inline bool ReadSaveSet(game::ResourceData& data) {
    using game::FileExtensions::Load;
    if (game::PlayerProgress::LoadResourceData(data) != game::LoadStatus::Loaded) return false;
    auto session = Load(game::Paths::SessionFilePath(), game::SessionData());
    auto statistics = Load(game::Paths::StatisticsPath(), game::StatisticData());
    auto events = Load(game::Paths::EventsDataFilePath(), game::TrackableConfig());
    std::string merge = Load(game::Paths::MergeFilePath());
    std::string characters = Load(game::Paths::CharactersDataFilePath());
    std::string logic = Load(game::Paths::LogicDataFilePath());
    std::string world = Load(game::Paths::WorldDataFilePath());
    benchmark::DoNotOptimize(session);
    benchmark::DoNotOptimize(statistics);
    benchmark::DoNotOptimize(events);
    benchmark::DoNotOptimize(merge);
    benchmark::DoNotOptimize(characters);
    benchmark::DoNotOptimize(logic);
    benchmark::DoNotOptimize(world);
    return true;
}

// The bytes of the save set's files.
inline size_t SaveSetBytes() {
    size_t bytes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(platform::FileRoots::PersistentDataPath()))
        if (entry.is_regular_file()) bytes += entry.file_size();
    return bytes;
}

}  // namespace bench
