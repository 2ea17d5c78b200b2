// The whole road of a tap spawn with the real sample spawner: the first tap selects it, the
// second goes through the energy gate, the spawner draws and drops an item, and the energy rule
// pays the grade's cost.

#include <gtest/gtest.h>

#include <optional>

#include "board/engine/Project.h"
#include "core/Contexts.h"
#include "merge/mode/EnergyBehaviour.h"
#include "platform/ui/EventSystem.h"
#include "tests/merge/spawners/SpawnerFixture.h"

namespace merge_ui_test {
namespace {

using game::Project;

class TapSpawnRoad : public merge_test::SpawnerBoard {
protected:
    void SetUp() override {
        SpawnerBoard::SetUp();
        contexts = game::Contexts::sharedInstance().get();
        energy.emplace(*contexts);
        energy->ProjectSubscribe();
        Project::OnSessionCreated().Invoke(&Session());
        outOfMoves = [this](game::ALiveContent*) { ++refusals; };
        Project::OnOutOfMoves() += outOfMoves;
    }
    void TearDown() override {
        Project::OnOutOfMoves() -= outOfMoves;
        energy->ProjectUnsubscribe();
        energy.reset();
        SpawnerBoard::TearDown();
    }

    // A finger's press and release on the slot, through the rule's touch control.
    void TapAt(int x, int y) {
        const platform::Vector2 point{static_cast<float>(x), static_cast<float>(y)};
        mergeRule->Control(true, true, {}, point, false, 0);
        mergeRule->Control(false, false, {}, point, true, 0);
    }

    game::Contexts* contexts = nullptr;
    std::optional<game::EnergyBehaviour> energy;
    platform::Delegate<void(game::ALiveContent*)> outOfMoves;
    int refusals = 0;
};

TEST_F(TapSpawnRoad, TheSecondTapSpendsEnergyForADropAndNoEnergyRefusesIt) {
    struct Case {
        const char* name;
        int32_t energy;
        bool drops;
    };
    for (const Case& c : {Case{"enough energy", 5, true}, Case{"no energy", 0, false}}) {
        SCOPED_TRACE(c.name);
        refusals = 0;
        contexts->playerData()->ReplaceEnergy(c.energy);
        game::ASpawner* spawner = SpawnerAt(2, 2, 1);
        const int32_t dropsBefore = spawner->GetLeftDropCount();
        // A frame's status update marks the spawner as one that costs energy.
        spawner->UpdateState();
        ASSERT_TRUE(spawner->Status());
        EXPECT_TRUE(spawner->Status()->IsLightningActive());

        TapAt(2, 2);
        EXPECT_EQ(mergeRule->Tap().SelectedSlot(), SlotAt(2, 2));
        EXPECT_EQ(spawner->GetLeftDropCount(), dropsBefore) << "the first tap only selects";
        TapAt(2, 2);

        int items = 0;
        for (game::Slot* slot : Manager().GetAll())
            if (slot->Block() && slot->Block() != spawner) ++items;
        EXPECT_EQ(items, c.drops ? 1 : 0);
        EXPECT_EQ(spawner->GetLeftDropCount(), c.drops ? dropsBefore - 1 : dropsBefore);
        EXPECT_EQ(contexts->playerData()->energy()->value, c.drops ? c.energy - 1 : c.energy);
        EXPECT_EQ(refusals, c.drops ? 0 : 1);

        for (game::Slot* slot : Manager().GetAll())
            if (slot->Block()) slot->Block()->DestroyImmediately(game::HitReason::Merge);
    }
}

}  // namespace
}  // namespace merge_ui_test
