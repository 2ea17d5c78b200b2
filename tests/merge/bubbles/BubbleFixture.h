#pragma once
// A playing merge board whose slot (x, y) sits at world (x, y), with the sample bubbles, berries
// that drop standard bubbles at grades 2 and 3 (burst prices 5, 7, chance 50 %), a resource
// bubble table for grade 2 (40 %, 30 s), ads available, an always-open bubble gate with 30 s of
// cumulation and the local clock held at a fixed instant.

#include <functional>
#include <string_view>
#include <vector>

#include "board/contents/RuntimeContentManager.h"
#include "board/engine/ConsequentRandom.h"
#include "content/merge/SampleBubbles.h"
#include "merge/contents/Bubbles.h"
#include "merge/contents/BubblesBehaviour.h"
#include "merge/contents/MergeContentConfiguration.h"
#include "platform/time/DateTime.h"
#include "platform/time/TimeSpan.h"
#include "platform/time/WallClock.h"
#include "tests/merge/MergeFixture.h"

namespace merge_test {

class BubbleBoard : public MergeBoard {
protected:
    void SetUp() override {
        MergeBoard::SetUp();
        platform::WallClock::Set(platform::DateTime(2026, 3, 1, 12, 0, 0));
        for (game::Slot* slot : Manager().GetAll())
            slot->transform()->set_position({static_cast<float>(slot->X()), static_cast<float>(slot->Y()), 0});
        game::MergeContentConfiguration& berry = *pool->GetPrefab<game::AMergeContent>(game::samples::BerryName)->Configuration();
        berry._burstPrice = {0, 5, 7};
        berry._standartBubbleProbabilities = {0, 50, 50};
        auto* prefab = pool->GetPrefab<game::MergeDragRule>(game::samples::MergeRuleName);
        prefab->_resourceBubbleProbabilityMap = {game::ContentData(2, 30, 40)};
        rule = StartMergeSession();
        rule->Initialize();
        rule->set_IsPlaying(true);
        Session().IsAdsAvailable = true;
        bubbles = &rule->BubblesBehaviour();
        bubbles->SetAvailabilityConditionsCheck([] { return true; });
        bubbles->SetCumulationTime(30);
        game::ConsequentRandom::Init(7);
    }

    // A new board for the next case of a table.
    void Fresh() {
        TearDown();
        SetUp();
    }

    game::SessionInfo& Session() { return *registry->SessionAssistant->CurrentSession(); }
    game::MergeContentConfiguration& BerryConfig() {
        return *pool->GetPrefab<game::AMergeContent>(game::samples::BerryName)->Configuration();
    }

    // Two grade-1 berries at (0, 0) and (4, 4) merged onto the first; the raised berry.
    game::AMergeContent* MergeBerries() {
        auto* under = ItemAt(game::samples::BerryName, 0, 0, 1);
        auto* dragging = ItemAt(game::samples::BerryName, 4, 4, 1);
        EXPECT_TRUE(rule->TryMerge(under, dragging));
        return under;
    }

    // Fills every slot but those listed with shells.
    void FillBoardExcept(std::vector<std::pair<int, int>> free) {
        for (game::Slot* slot : Manager().GetAll()) {
            if (slot->Block()) continue;
            bool keep = false;
            for (auto [x, y] : free) keep = keep || (slot->X() == x && slot->Y() == y);
            if (!keep) ItemAt(game::samples::ShellName, slot->X(), slot->Y(), 1);
        }
    }

    template <class T = game::ABubble>
    std::vector<T*> Bubbles() {
        std::vector<T*> found;
        for (game::Slot* slot : Manager().GetAll())
            if (auto* bubble = dynamic_cast<T*>(slot->Block()); bubble && !bubble->IsDestroying()) found.push_back(bubble);
        return found;
    }

    template <class T>
    T* BubbleAt(int x, int y) {
        auto* bubble = pool->Emit<T>(pool->GetPrefab<T>(std::function<bool(T*)>()), false, true);
        bubble->Setup(SlotAt(x, y), {1, 1});
        bubble->Initialize();
        bubble->set_Layer(1);
        bubble->OnChangeLayer(1);
        return bubble;
    }

    // A seed whose first two draws of NextDouble satisfy the test; the stream starts over on it.
    static int32_t SeedWhere(const std::function<bool(double, double)>& test) {
        for (int32_t seed = 1; seed < 100000; ++seed) {
            game::ConsequentRandom::Init(seed);
            const double first = game::ConsequentRandom::NextDouble();
            const double second = game::ConsequentRandom::NextDouble();
            if (test(first, second)) {
                game::ConsequentRandom::Init(seed);
                return seed;
            }
        }
        ADD_FAILURE() << "no seed found";
        return 0;
    }

    static void Wait(double seconds) { platform::WallClock::Jump(platform::TimeSpan::FromSeconds(seconds)); }
    static int64_t Now() { return platform::DateTime::Now().Ticks(); }
    static constexpr int64_t TicksPerSecond = 10'000'000;

    game::MergeDragRule* rule = nullptr;
    game::BubblesBehaviour* bubbles = nullptr;
};

}  // namespace merge_test
