// The rewards spawner's queue, fly-ins and saved "rewards"; the event spawner's chain groups
// and their index; and the old toolbox spawner's covered drops.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "board/slots/Slot.h"
#include "board/contents/effects/CollectionEffect.h"
#include "merge/contents/SpawnerStatus.h"
#include "platform/log/Log.h"
#include "platform/ui/Graphics.h"
#include "tests/merge/chests/ChestFixture.h"

namespace merge_test {
namespace {

using game::AMergeContent;
using game::EventSpawner;
using game::RewardsSpawner;
using game::SlotContent;
namespace samples = game::samples;

class SpawnerKinds : public ChestBoard {
protected:
    // Puts a spawner of grade 1 on the given cell. A test that needs a second one passes other
    // coordinates, as the default cell is then taken.
    RewardsSpawner* Rewards(int x = 2, int y = 2) {
        return KindAt<RewardsSpawner>(x, y, 1, samples::RewardsSpawnerName);
    }
    EventSpawner* Event(int x = 2, int y = 2) { return KindAt<EventSpawner>(x, y, 1, samples::EventSpawnerName); }
    // Reads the number on the status label, so the tests see what the player is shown, which can
    // differ from the queue's length.
    static std::string Counter(RewardsSpawner* spawner) { return spawner->Status()->_dropsCount->text(); }
};

TEST_F(SpawnerKinds, ARewardFlyingInDoesNotCountUntilItsEffectArrives) {
    RewardsSpawner* spawner = Rewards();
    ChestRecorder recorder;
    spawner->AddToQueueAnimated({4, 4, 0}, nullptr, std::string(samples::JamName), 2, "Effects");
    // The reward event comes when the reward is queued and does not wait for the flight, so the
    // recorder has to exist before the call.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"reward:JamElement2"}));
    EXPECT_EQ(spawner->Queue.Count(), 1);
    EXPECT_EQ(spawner->InAirCount(), 1);
    // The reward is already in the queue, but those still in the air are taken off: 1 queued less
    // 1 flying leaves 0, so a tap gives nothing and floats the empty message.
    EXPECT_EQ(spawner->GetCurrentDropsCount(), 0);
    EXPECT_FALSE(spawner->HasDrops());
    EXPECT_EQ(Tap(spawner), nullptr);
    EXPECT_EQ(FloatedKeys(), (std::vector<std::string>{"popup_empty"}));

    auto flights = Live().GetAll<game::CollectionEffect>();
    ASSERT_EQ(flights.size(), 1u);
    EXPECT_EQ(flights[0]->target.Get(), spawner->transform());
    EXPECT_TRUE(flights[0]->IsStarted());
    // The flight lasts a tenth of a second.
    StepFixed(12);
    // Arrival only lowers the number in the air. The queue held the reward from the start, so the
    // count becomes 1 - 0 = 1 and a tap can now take it.
    EXPECT_EQ(spawner->InAirCount(), 0);
    EXPECT_EQ(spawner->GetCurrentDropsCount(), 1);
    EXPECT_EQ(Counter(spawner), "1");
    AMergeContent* dropped = Tap(spawner);
    ASSERT_NE(dropped, nullptr);
    EXPECT_EQ(dropped->name(), samples::JamName);
    EXPECT_EQ(dropped->Layer(), 2);
    EXPECT_TRUE(spawner->Queue.IsEmpty());
    EXPECT_EQ(Counter(spawner), "0");
}

TEST_F(SpawnerKinds, RewardsComeOutInTheOrderTheyWereQueued) {
    RewardsSpawner* spawner = Rewards();
    // Names and grades are mixed, with the berry queued twice at grades 3 and 1, so sorting by
    // name or grade, or merging equal names, would break the expected order.
    const std::vector<std::pair<std::string_view, int>> rewards = {
        {samples::JamName, 1}, {samples::BerryName, 3}, {samples::ShellName, 1}, {samples::BerryName, 1}};
    for (auto [name, grade] : rewards) spawner->AddToQueue(std::string(name), grade, true);
    EXPECT_EQ(Counter(spawner), "4");
    spawner->Discolorize(true);
    // While discolored the label shows 0 but the queue is untouched: the four taps below still
    // give all four rewards.
    EXPECT_EQ(Counter(spawner), "0");
    spawner->Discolorize(false);
    for (auto [name, grade] : rewards) {
        AMergeContent* dropped = Tap(spawner);
        ASSERT_NE(dropped, nullptr);
        EXPECT_EQ(dropped->name(), name);
        EXPECT_EQ(dropped->Layer(), grade);
    }
    EXPECT_EQ(Tap(spawner), nullptr);
}

TEST_F(SpawnerKinds, TheRewardsQueueIsSavedUnderRewardsAndRestored) {
    RewardsSpawner* spawner = Rewards(0, 0);
    spawner->AddToQueue(std::string(samples::ShellName), 2, false);
    spawner->AddToQueue(std::string(samples::BerryName), 1, false);
    // Not being storable does not keep the spawner from being saved: Parse still writes its queue
    // beside the common spawner data.
    EXPECT_FALSE(spawner->IsStorable());
    platform::Ref<SlotContent> saved = spawner->Parse();
    ASSERT_TRUE(saved->HasParameter(RewardsSpawner::QueueDataKey));
    EXPECT_TRUE(saved->HasParameter(game::ASpawner::DataKey));
    // The first spawner is gone before the second is made, so the restored queue can only come
    // from the saved content.
    spawner->Kill();
    auto* restored = dynamic_cast<RewardsSpawner*>(SpawnerFrom(3, 3, *saved));
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(Names(restored->Queue.Rewards), "ShellElement2 BerryElement1");
    EXPECT_EQ(Counter(restored), "2");

    SlotContent broken(std::string(samples::RewardsSpawnerName), SlotContent::Type::Block);
    broken.Item(SlotContent::LayerKey)->set_Int(1);
    // The text breaks off inside the list. Unreadable rewards must not stop the spawner from being
    // built: it starts with an empty queue and logs an error.
    broken.Item(RewardsSpawner::QueueDataKey)->Text = "{\"Rewards\": [";
    platform::LogCapture log;
    auto* fresh = dynamic_cast<RewardsSpawner*>(SpawnerFrom(4, 4, broken));
    EXPECT_TRUE(fresh->Queue.IsEmpty());
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "saved \"rewards\" is not readable")) << log.Dump();
}

TEST_F(SpawnerKinds, TheRewardsSpawnerNeverRefreshesAndHintsWhileItHasDrops) {
    RewardsSpawner* spawner = Rewards();
    // The capture starts before the first update, so the final check covers every step, the update
    // on an empty queue included.
    platform::LogCapture log;
    spawner->UpdateState();
    EXPECT_FALSE(spawner->IsAnimatingActivity());
    spawner->AddToQueue(std::string(samples::BerryName), 1, true);
    // The hint follows the queue only when UpdateState runs, so the test calls it after each
    // change.
    spawner->UpdateState();
    EXPECT_TRUE(spawner->IsAnimatingActivity());
    ASSERT_NE(Tap(spawner), nullptr);
    spawner->UpdateState();
    EXPECT_FALSE(spawner->IsAnimatingActivity());
    EXPECT_FALSE(spawner->IsAutoDrop());
    // The rewards live in the queue and not in the run data, so there is no remaining count to
    // refill and no time to wait for.
    EXPECT_EQ(spawner->RunData->DropsLeft, 0);
    EXPECT_EQ(spawner->TimeLeft(), 0.0f);
    EXPECT_TRUE(spawner->Configuration()->IsPermanent(0));
    EXPECT_EQ(log.Count(platform::LogType::Error), 0) << log.Dump();
}

TEST_F(SpawnerKinds, ChainNamesAreTheLongestBeginningBeforeElementOrSpawner) {
    struct Case {
        const char* item;
        const char* chain;
    };
    // "ToyElementSpawner" holds both words: cutting before Element leaves "Toy", before Spawner
    // "ToyElement", and the longer wins. In "SpawnerOfElement" the cut before Spawner is empty, so
    // "SpawnerOf" is taken. A name with neither word, or with nothing before it, has no chain.
    for (const Case& c : {Case{"BerryElement", "Berry"}, Case{"BerrySpawner", "Berry"}, Case{"Berry", ""},
                          Case{"ToyElementSpawner", "ToyElement"}, Case{"SpawnerOfElement", "SpawnerOf"},
                          Case{"Element", ""}})
        EXPECT_EQ(EventSpawner::ChainName(c.item), c.chain) << c.item;
}

TEST_F(SpawnerKinds, TheEventSpawnerDropsOnlyFromTheChosenChain) {
    EventSpawner* spawner = Event();
    struct Case {
        int index;
        std::set<std::string> names;
    };
    const std::vector<Case> cases = {
        {0, {std::string(samples::BerryName), std::string(samples::BerrySpawnerName)}},
        {1, {std::string(samples::JamName)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // Choosing the index is also what builds the groups, so it has to come before SpawnPrefab.
        spawner->SetProbabilityIndex(c.index);
        EXPECT_EQ(spawner->ProbabilityIndex(), c.index);
        std::set<std::string> seen;
        for (int i = 0; i < 4; ++i) {
            // Starting from -1 shows that the call writes the index; grade 1 is layer 0.
            int32_t layerIndex = -1;
            AMergeContent* prefab = spawner->SpawnPrefab(layerIndex);
            ASSERT_NE(prefab, nullptr);
            EXPECT_EQ(layerIndex, 0);
            seen.insert(prefab->name());
        }
        // The draws are random, so a group need not show all its names in four tries. The check is
        // only that no name from another chain appears.
        for (const std::string& name : seen) EXPECT_TRUE(c.names.count(name)) << name;
    }
    // Two rows of four prefabs take 8 of the 10 drops: SpawnPrefab itself uses up a drop, and
    // changing the chain does not give any back.
    EXPECT_EQ(spawner->GetLeftDropCount(), 10 - 8);
}

TEST_F(SpawnerKinds, TheEventIndexIsBoundByTheGroupsWhichAreRebuiltOnEachCall) {
    EventSpawner* spawner = Event();
    // Three entries in two groups: an index below the entries but past the groups takes the
    // last group, as does any larger one.
    for (int index : {0, 0, 2, 7, -1}) {
        SCOPED_TRACE(index);
        spawner->SetProbabilityIndex(index);
        // Only 0 stays as given. Index 2 would fit the three entries but not the two groups, and
        // -1 also ends at the last group.
        EXPECT_EQ(spawner->ProbabilityIndex(), index == 0 ? 0 : 1);
        const auto& groups = spawner->GeneratedProbabilities();
        // Still two groups after repeated calls, so a rebuild replaces the old groups and does not
        // add to them.
        ASSERT_EQ(groups.Count(), 2);
        EXPECT_EQ(groups.At("Berry").size(), 2u);
        EXPECT_EQ(groups.At("Jam").size(), 1u);
        int32_t layerIndex = 0;
        EXPECT_NE(spawner->SpawnPrefab(layerIndex), nullptr);
    }

    // An empty table has no group: nothing drops, and it is said.
    Config(samples::EventSpawnerName)._data[0].Probability->clear();
    EventSpawner* empty = Event(4, 4);
    empty->SetProbabilityIndex(0);
    // With 0 groups the last index is 0 - 1 = -1, which stands for no choice.
    EXPECT_EQ(empty->ProbabilityIndex(), -1);
    platform::LogCapture log;
    int32_t layerIndex = 0;
    EXPECT_EQ(empty->SpawnPrefab(layerIndex), nullptr);
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "EventSpawner has no drop probabilities!")) << log.Dump();
}

TEST_F(SpawnerKinds, AnEventSpawnerWhoseGroupsWereNeverChosenDropsNothing) {
    EventSpawner* spawner = Event();
    platform::LogCapture log;
    int32_t layerIndex = 0;
    // SpawnPrefab does not build the groups itself. Without SetProbabilityIndex it finds index 0
    // among 0 groups, logs that and returns null, and the refusal costs no drop.
    EXPECT_EQ(spawner->SpawnPrefab(layerIndex), nullptr);
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "has no drop group 0 (0 groups)")) << log.Dump();
    EXPECT_EQ(spawner->GetLeftDropCount(), 10);
}

TEST_F(SpawnerKinds, AnOldToolboxDropsItsItemsCoveredAndNeverMerges) {
    auto root = platform::GameObject::Create("OldToolboxSpawner");
    auto toolbox = root->AddComponent<game::OldToolboxSpawner>();
    toolbox->ShortName = "OldToolboxSpawner";
    auto config = root->AddComponent<game::SpawnerConfiguration>();
    // One table entry and one layer give the template a single grade, the grade 1 asked for below.
    // The entry is the sample spawner's first, which is why a berry comes out.
    config->_data = {Config()._data[0]};
    toolbox->_configuration = config;
    auto layer = platform::GameObject::Create("1");
    layer->transform()->SetParent(root->transform(), false);
    toolbox->_layers.push_back(layer);
    // The template must be complete when it is handed over, and the pool refreshed, before a
    // spawner is requested by this name.
    UseTemplate(root);
    pool->RefreshContents();

    auto* spawner = KindAt<game::OldToolboxSpawner>(0, 0, 1, "OldToolboxSpawner");
    ASSERT_NE(spawner, nullptr);
    EXPECT_FALSE(spawner->IsMergable());
    AMergeContent* dropped = Tap(spawner);
    ASSERT_NE(dropped, nullptr);
    EXPECT_EQ(dropped->name(), samples::BerryName);
    // The cover is set on the dropped item, so it arrives on the board covered.
    EXPECT_TRUE(dropped->ForcedCover);
}

}  // namespace
}  // namespace merge_test
