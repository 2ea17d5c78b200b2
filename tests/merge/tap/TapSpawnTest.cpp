// The merge rule's tap spawn (cover, recharge, energy gate, predefined drops, the reported
// grade), collecting, the resource tables, and the tool counters of merged spawners.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/contents/RuntimeContentManager.h"
#include "merge/discovery/CollectionsManager.h"
#include "tests/merge/tap/SpawnFixture.h"

namespace merge_test {
namespace {

using game::Project;

// The spawn road's hub events: "spawned:<grade on spawn>", "outOfMoves", "sound:<id>",
// "action:<action>".
class SpawnRecorder {
public:
    // The delegates are member initializers, so they are already built when this body subscribes
    // them. The lambdas capture this, so a recorder must stay where it was created for as long as
    // it is subscribed.
    SpawnRecorder() {
        Project::ContentSpawned() += spawned;
        Project::OnOutOfMoves() += outOfMoves;
        Project::SoundCall() += sound;
        Project::ActionSucceed() += action;
    }
    // Unsubscribing uses the same stored delegates that were added. Without it the static events
    // would keep calling lambdas whose recorder is gone, and the next tap would write into a dead
    // vector.
    ~SpawnRecorder() {
        Project::ContentSpawned() -= spawned;
        Project::OnOutOfMoves() -= outOfMoves;
        Project::SoundCall() -= sound;
        Project::ActionSucceed() -= action;
    }
    std::vector<std::string> events;

private:
    platform::Delegate<void(game::ASlotContent*, game::ABlock*, game::SpawnSource, int32_t)> spawned =
        [this](game::ASlotContent*, game::ABlock*, game::SpawnSource source, int32_t layer) {
            EXPECT_EQ(source, game::SpawnSource::Tap);
            events.push_back("spawned:" + std::to_string(layer));
        };
    platform::Delegate<void(game::ALiveContent*)> outOfMoves = [this](game::ALiveContent*) {
        events.push_back("outOfMoves");
    };
    platform::Delegate<void(const std::string&)> sound = [this](const std::string& id) {
        events.push_back("sound:" + id);
    };
    platform::Delegate<void(game::UserAction)> action = [this](game::UserAction a) {
        events.push_back("action:" + platform::EnumInfo<game::UserAction>::ToString(a));
    };
};

using TapSpawn = SpawnBoard;

// Runs every reason for refusing a tap against one shared board. The cover wins silently, a
// recharge answers with a sound and a popup, and the energy gate only raises outOfMoves. A free
// drop or missing lightning makes the gate irrelevant, so those rows spawn although the gate
// refuses.
TEST_F(TapSpawn, RefusedTapsSpendNothingAndShowWhy) {
    // The first five fields after the name set up the spawner; events, text and spawns are the
    // expected outcome. A null text means that no popup may appear.
    struct Case {
        const char* name;
        bool covered;
        bool recharging;
        bool gateRefuses;
        bool lightning;
        int freeDrops;
        std::vector<std::string> events;
        const char* text;
        bool spawns;
    };
    const std::vector<Case> cases = {
        {"covered", true, false, false, true, 0, {}, nullptr, false},
        {"recharging", false, true, false, true, 0, {"sound:goal"}, "popup_recharging", false},
        {"short of energy", false, false, true, true, 0, {"outOfMoves"}, nullptr, false},
        {"short of energy with a free drop", false, false, true, true, 1, {"spawned:1", "action:Spawn"}, nullptr, true},
        // No lightning: the spawner costs no energy now, whatever the gate says.
        {"short of energy, no lightning", false, false, true, false, 0, {"spawned:1", "action:Spawn"}, nullptr, true},
        {"free to spawn", false, false, false, true, 0, {"spawned:1", "action:Spawn"}, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* spawner = SpawnerAt(2, 2);
        game::CoverElement* cover = c.covered ? CoverOver(2, 2, 1) : nullptr;
        // Recharging takes both steps: no drops left and a running cooldown.
        if (c.recharging) {
            spawner->RunData->DropsLeft = 0;
            spawner->SetCooldown(30);
        }
        spawner->RunData->FreeDrops = c.freeDrops;
        ASSERT_TRUE(spawner->Status());
        spawner->Status()->ToggleLightning(c.lightning);
        // Replaced in every round before the tap, because the lambda refers to that round's case.
        rule->_externalSpawnConditionsMet = [&c](game::ASpawner*) { return !c.gateRefuses; };
        // The queued berry is a witness: a tap that spawns uses it up, and a refused tap must
        // leave it in the queue.
        rule->PredefineDrop(std::string(TestSpawnerName), game::ItemData(std::string(game::samples::BerryName), 1));
        // Created after the setup, so that only events of the tap itself can be in the list when
        // it is compared.
        SpawnRecorder hub;

        EXPECT_EQ(rule->TrySpawnFrom(spawner) != nullptr, c.spawns);
        EXPECT_EQ(hub.events, c.events);
        // With no popup the lookup gives null, and both sides of the comparison become empty
        // strings.
        auto* text = Live().Find<game::PopUpTextEffect>();
        EXPECT_EQ(text ? text->Key : std::string(), c.text ? std::string(c.text) : std::string());
        // The rule takes no drops or free drops itself; the spawner and the energy rule do.
        EXPECT_EQ(spawner->RunData->FreeDrops, c.freeDrops);
        // The key disappears together with its last queued drop, so its presence is the exact
        // opposite of a spawn.
        EXPECT_EQ(rule->PredefinedDrops.ContainsKey(std::string(TestSpawnerName)), !c.spawns);

        // The board is not rebuilt between cases. A popup left over would be found by the next
        // case's lookup, and an unused drop or an item still on the board would change its result.
        if (text) text->Kill();
        rule->PredefinedDrops.Clear();
        for (game::Slot* slot : Manager().GetAll())
            if (slot->Block()) slot->Block()->DestroyImmediately(game::HitReason::Merge);
        if (cover) cover->DestroyImmediately(game::HitReason::Merge);
    }
}

// The test spawner moves from grade 2 to 3 while it spawns. Listeners must still be told 2, so the
// rule has to read the grade before it asks the spawner for content.
TEST_F(TapSpawn, ContentSpawnedCarriesTheGradeBeforeTheSpawn) {
    auto* spawner = SpawnerAt(0, 0, 2);
    spawner->gradeAfterSpawn = 3;
    SpawnRecorder hub;
    // Fatal on purpose: after a refused tap the event list could be empty, and front() below needs
    // at least one entry.
    ASSERT_NE(rule->TrySpawnFrom(spawner), nullptr);
    EXPECT_EQ(spawner->Layer(), 3);
    EXPECT_EQ(hub.events.front(), "spawned:2");
    EXPECT_EQ(rule->SuccessActionsCount, 1);
}

// Four taps are made and the first fails. The berry is therefore offered twice, then the jam, and
// the last tap offers an empty name, which leaves the spawner to its own drop, a shell.
TEST_F(TapSpawn, PredefinedDropsComeOutInOrderAndAFailedTapKeepsThem) {
    auto* spawner = SpawnerAt(0, 0);
    rule->PredefineDrop(std::string(TestSpawnerName), game::ItemData(std::string(game::samples::BerryName), 1));
    rule->PredefineDrop(std::string(TestSpawnerName), game::ItemData(std::string(game::samples::JamName), 1));
    spawner->fails = true;
    EXPECT_EQ(rule->TrySpawnFrom(spawner), nullptr);
    spawner->fails = false;
    auto* first = rule->TrySpawnFrom(spawner);
    auto* second = rule->TrySpawnFrom(spawner);
    auto* third = rule->TrySpawnFrom(spawner);
    ASSERT_TRUE(first && second && third);
    EXPECT_EQ(first->name(), game::samples::BerryName);
    EXPECT_EQ(second->name(), game::samples::JamName);
    EXPECT_EQ(third->name(), game::samples::ShellName);
    // Holds what the rule offered on each tap, including the failed one, which is why BerryElement
    // stands there twice.
    EXPECT_EQ(spawner->givenDrops, (std::vector<std::string>{"BerryElement", "BerryElement", "JamElement", ""}));
    EXPECT_FALSE(rule->PredefinedDrops.ContainsKey(std::string(TestSpawnerName)));
}

// The first tap on an item selects it and the second acts on it. Two taps on the berry leave it in
// place, while two taps on the coins collect them once.
TEST_F(TapSpawn, ATapOnASelectedResourceCollectsItOnceAndOnAPlainItemDoesNothing) {
    auto* coins = ItemAt(game::samples::CoinsElementName, 1, 1, 1);
    ItemAt(game::samples::BerryName, 3, 3, 1);
    SpawnRecorder hub;
    Tap(3, 3);
    Tap(3, 3);
    EXPECT_NE(BlockAtSlot(3, 3), nullptr);
    Tap(1, 1);
    Tap(1, 1);
    // Either outcome counts as collected: the content is no longer active, or it no longer sits in
    // its slot.
    EXPECT_FALSE(coins->IsActiveContent() && BlockAtSlot(1, 1) == coins);
    EXPECT_EQ(rule->SuccessActionsCount, 1);
    EXPECT_EQ(hub.events, (std::vector<std::string>{"sound:count_coins", "action:Collect"}));
    // TrySpawn only answers a pressed spawner.
    game::ASpawner* spawner = reinterpret_cast<game::ASpawner*>(1);
    EXPECT_EQ(rule->TrySpawn(spawner), nullptr);
    EXPECT_EQ(spawner, nullptr);
}

// An empty board gives false. With grades 1 and 3 on the board and a gate that accepts only grade
// 3, the answer is true, so a refusal by one spawner must not end the search.
TEST_F(TapSpawn, HasAnySpawnerMetTheGateAsksEveryLiveSpawner) {
    EXPECT_FALSE(rule->HasAnySpawnerMetExternalSpawnConditions());
    auto* cheap = SpawnerAt(0, 0, 1);
    SpawnerAt(1, 0, 3);
    rule->_externalSpawnConditionsMet = [](game::ASpawner* s) { return s->Layer() == 3; };
    EXPECT_TRUE(rule->HasAnySpawnerMetExternalSpawnConditions());
    EXPECT_TRUE(rule->IsSpawnConditionsMet(SpawnerAt(2, 0, 3)));
    EXPECT_FALSE(rule->IsSpawnConditionsMet(cheap));
    rule->_externalSpawnConditionsMet = [](game::ASpawner*) { return false; };
    EXPECT_FALSE(rule->HasAnySpawnerMetExternalSpawnConditions());
}

// Grade n is stored at index n - 1. Writing 7 for grade 3 into an empty table gives 0, 0, 7, and
// the update returns true only when a stored value really changes.
TEST_F(TapSpawn, ResourceTablesFillShortTablesWithZerosAndAnswerZeroBeyondThem) {
    auto* coins = ItemAt(game::samples::CoinsElementName, 0, 0, 2);
    auto* berry = ItemAt(game::samples::BerryName, 1, 0, 1);
    rule->_coinsCountsMap.clear();
    // The coins element of grade 2 is beyond the empty table: 0, logged, no crash.
    EXPECT_EQ(rule->GetResourceCount(coins), 0);
    EXPECT_TRUE(rule->UpdateResourceCount(coins, 3, 7));
    EXPECT_EQ(rule->_coinsCountsMap, (std::vector<int32_t>{0, 0, 7}));
    EXPECT_FALSE(rule->UpdateResourceCount(coins, 3, 7));
    // A grade the table already holds as 0 changes nothing.
    EXPECT_FALSE(rule->UpdateResourceCount(coins, 2, 0));
    EXPECT_TRUE(rule->UpdateResourceCount(coins, 2, 5));
    EXPECT_EQ(rule->GetResourceCount(coins), 5);
    // A berry is not a resource and grade 0 has no index, so both updates are refused. Reading the
    // berry or null gives 0.
    EXPECT_FALSE(rule->UpdateResourceCount(berry, 1, 5));
    EXPECT_FALSE(rule->UpdateResourceCount(coins, 0, 5));
    EXPECT_EQ(rule->GetResourceCount(berry), 0);
    EXPECT_EQ(rule->GetResourceCount(nullptr), 0);
}

// The balance is written to the template first and the session emitted afterwards, so the checks
// show that Emit carries over the count tables and the bubble table.
TEST_F(TapSpawn, ASessionMadeFromTheTemplateStartsWithItsBalance) {
    auto* coins = ItemAt(game::samples::CoinsElementName, 0, 0, 1);
    auto* prefab = pool->GetPrefab<game::MergeDragRule>(game::samples::MergeRuleName);
    prefab->UpdateResourceCount(coins, 1, 11);
    prefab->_expCountsMap = {1, 2};
    prefab->_crystalsCountsMap = {3};
    prefab->_energyCountsMap = {4, 5, 6};
    EXPECT_TRUE(prefab->UpdateResourceBubblesMap({game::ContentData(1, 60, 10), game::ContentData(2, 60, 20)}));
    // Repeating equal data reports no change. In the next call only the middle number of the
    // second entry differs, 30 instead of 60, and that is enough to count as one.
    EXPECT_FALSE(prefab->UpdateResourceBubblesMap({game::ContentData(1, 60, 10), game::ContentData(2, 60, 20)}));
    EXPECT_TRUE(prefab->UpdateResourceBubblesMap({game::ContentData(1, 60, 10), game::ContentData(2, 30, 20)}));

    auto session = pool->Emit<game::MergeDragRule>(prefab, false, true);
    EXPECT_EQ(session->GetResourceCount(coins), 11);
    EXPECT_EQ(session->_expCountsMap, prefab->_expCountsMap);
    EXPECT_EQ(session->_crystalsCountsMap, prefab->_crystalsCountsMap);
    EXPECT_EQ(session->_energyCountsMap, prefab->_energyCountsMap);
    ASSERT_EQ(session->_resourceBubbleProbabilityMap.size(), 2u);
    EXPECT_EQ(session->_resourceBubbleProbabilityMap[1].Count, 30);
}

// The item underneath survives and takes over the counters of the dragged one: 2 + 3 amplified
// drops and 1 + 4 free drops. It rises to grade 2 and its slot becomes the selected one.
TEST_F(TapSpawn, MergingTwoSpawnersHandsOnTheSumsOfTheirToolCounters) {
    auto* under = SpawnerAt(0, 0, 1);
    auto* dragging = SpawnerAt(1, 0, 1);
    under->RunData->AmplifiedDrops = 2;
    under->RunData->FreeDrops = 1;
    dragging->RunData->AmplifiedDrops = 3;
    dragging->RunData->FreeDrops = 4;
    ASSERT_TRUE(rule->TryMerge(under, dragging));
    EXPECT_EQ(under->Layer(), 2);
    EXPECT_EQ(under->RunData->AmplifiedDrops, 5);
    EXPECT_EQ(under->RunData->FreeDrops, 5);
    EXPECT_EQ(rule->Tap().SelectedSlot(), SlotAt(0, 0));
}

}  // namespace
}  // namespace merge_test
