#pragma once
// A merge board whose slot (x, y) sits at world (x, y), with the sample spawners, a merge
// session whose level is created, and the local clock held at a fixed instant.

#include <string_view>

#include "board/engine/ConsequentRandom.h"
#include "content/merge/SampleSpawners.h"
#include "merge/contents/ASpawner.h"
#include "merge/contents/SpawnerConfiguration.h"
#include "merge/contents/SpawnerStatus.h"
#include "merge/contents/ToolsLogic.h"
#include "platform/time/DateTime.h"
#include "platform/time/TimeSpan.h"
#include "platform/time/WallClock.h"
#include "tests/merge/MergeFixture.h"

namespace merge_test {

class SpawnerBoard : public MergeBoard {
protected:
    void SetUp() override {
        MergeBoard::SetUp();
        platform::WallClock::Set(platform::DateTime(2026, 3, 1, 12, 0, 0));
        for (game::Slot* slot : Manager().GetAll())
            slot->transform()->set_position({static_cast<float>(slot->X()), static_cast<float>(slot->Y()), 0});
        StartMergeSession();
        mergeRule->Initialize();
        mergeRule->set_IsLevelCreated(true);
        game::ConsequentRandom::Init(7);
    }

    game::SessionInfo& Session() { return *registry->SessionAssistant->CurrentSession(); }

    game::SpawnerConfiguration& Config(std::string_view name = game::samples::BerrySpawnerName) {
        return *pool->GetPrefab<game::ASpawner>(name)->Configuration();
    }

    game::ASpawner* SpawnerAt(int x, int y, int grade, std::string_view name = game::samples::BerrySpawnerName) {
        auto* spawner = pool->Emit<game::ASpawner>(pool->GetPrefab<game::ASpawner>(name), false, true);
        spawner->Setup(SlotAt(x, y), {1, 1});
        spawner->Initialize();
        spawner->set_Layer(grade);
        spawner->OnChangeLayer(grade);
        return spawner;
    }

    // A spawner placed from saved level data, as the board builder does.
    game::ASpawner* SpawnerFrom(int x, int y, game::SlotContent& data) {
        auto* spawner = pool->Emit<game::ASpawner>(pool->GetPrefab<game::ASpawner>(data.name), false, true);
        spawner->Setup(SlotAt(x, y), {1, 1});
        spawner->Initialize();
        spawner->ApplyContentSettings(SlotAt(x, y), &data);
        return spawner;
    }

    game::AMergeContent* Tap(game::ASpawner* spawner, const game::ItemData* predefined = nullptr) {
        int32_t layerIndex = 0;
        return spawner->TapSpawn(layerIndex, predefined);
    }

    static void Wait(double seconds) { platform::WallClock::Jump(platform::TimeSpan::FromSeconds(seconds)); }
    static int64_t Now() { return platform::DateTime::Now().Ticks(); }
    static constexpr int64_t TicksPerSecond = 10'000'000;

    // A seed whose first draw of Value() satisfies the test.
    template <class F>
    static int32_t SeedWhere(F test) {
        for (int32_t seed = 1; seed < 10000; ++seed) {
            game::ConsequentRandom::Init(seed);
            if (test(game::ConsequentRandom::Value())) {
                game::ConsequentRandom::Init(seed);
                return seed;
            }
        }
        ADD_FAILURE() << "no seed found";
        return 0;
    }
};

}  // namespace merge_test
