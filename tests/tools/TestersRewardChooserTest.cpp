// The testers' reward chooser over the sample merge board: the chain grid built once, the grade
// grid's orders across element and spawner, and the choice queued on the rewards spawner.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "merge/contents/SpawnerKinds.h"
#include "merge/discovery/CollectionsManager.h"
#include "merge/rule/MergeData.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "tests/merge/chests/ChestFixture.h"
#include "tools/testers/RewardChooser.h"

namespace {

using game::testers::RewardChooser;
using game::testers::RewardChooserItem;
using platform::GameObject;
using Strings = std::vector<std::string>;
namespace samples = game::samples;

// Runs the reward chooser over the sample chest board, whose pool, merge rule and registry come
// from the base fixture. SetUp wires a chooser by hand but leaves its object inactive, so a test
// can change the pool and merge records first and fill the chain grid by activating it. Clicking a
// chain then fills the grade grid, and pressing a grade queues a reward on the board's rewards
// spawner and deactivates the object.
class Chooser : public merge_test::ChestBoard {
protected:
    void SetUp() override {
        ChestBoard::SetUp();
        game::RunTime::set_SharedInstance(registry);
        object = GameObject::Create("RewardChooser");
        // Deactivated before the component is added, so the chooser is first enabled by a test's
        // SetActive(true), after its grids and template entry are in place.
        object->SetActive(false);
        chooser = object->AddComponent<RewardChooser>();
        chooser->_collectionsGrid = GameObject::Create("Chains")->transform();
        chooser->_layersGrid = GameObject::Create("Grades")->transform();
        auto first = GameObject::Create("Entry");
        first->transform()->SetParent(chooser->_collectionsGrid.Get());
        auto item = first->AddComponent<RewardChooserItem>();
        item->_name = first->AddComponent<platform::TextLabel>();
        item->_icon = GameObject::Create("Icon")->AddComponent<platform::Image>();
        item->_button = first->AddComponent<platform::Button>();
        // The entry's object is active and its label, icon and button are assigned only after
        // AddComponent, so Awake is called by hand once they exist.
        item->Awake();
        chooser->_firstItem = item;
    }

    // Labels come in grid order, so comparing the result checks the order as well as the set of
    // chains.
    Strings Chains() {
        Strings names;
        for (const auto& item : chooser->Items()) names.push_back(item->Label());
        return names;
    }

    platform::Handle<GameObject> object;
    platform::Handle<RewardChooser> chooser;
};

// The sample shell chain gets a spawner of its own, a copy of the berry spawner.
game::ASpawner* AddShellSpawner(game::ContentPool& pool) {
    platform::Handle<game::ASpawner> copy =
        platform::Object::Instantiate(platform::Handle<game::ASpawner>(pool.GetPrefab<game::ASpawner>(samples::BerrySpawnerName)));
    // The name is what ties the copy to the Shell chain: its grades are expected as ShellSpawner1
    // to ShellSpawner3 beside ShellElement1 and ShellElement2.
    copy->gameObject()->set_name("ShellSpawner");
    copy->gameObject()->SetActive(false);
    pool.Items.push_back({platform::Handle<game::ALiveContent>(copy.Get()), ""});
    pool.RefreshContents();
    return copy.Get();
}

TEST_F(Chooser, TheChainGridIsBuiltOnceWithoutBubblesAndTheRewardsSpawner) {
    object->SetActive(true);
    const Strings chains = Chains();
    EXPECT_EQ(chains, (Strings{"Berry", "Jam", "Shell", "RepairTools", "Coins", "Energy", "SilverChest", "Event", "StorageSlotContent"}));
    object->SetActive(false);
    // The pool changes between two activations. A second build that appended its entries would
    // give 18 labels instead of 9.
    AddShellSpawner(*pool);
    object->SetActive(true);
    EXPECT_EQ(Chains(), chains);
    // Both words are removed wherever they stand, not just at the end: "Element", "Spawner" and
    // the last "Spawner" go, and "X" remains.
    EXPECT_EQ(RewardChooser::ChainName("ElementSpawnerXSpawner"), "X");
}

TEST_F(Chooser, TheGradeGridFollowsTheMergeOrderAcrossElementAndSpawner) {
    const Strings shell = {"ShellElement1", "ShellElement2"};
    const Strings shellSpawner = {"ShellSpawner1", "ShellSpawner2", "ShellSpawner3"};
    const auto join = [](Strings a, const Strings& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // Which merge record a row adds for the Shell chain. ChainOnly adds the element-into-spawner
    // record and takes it away again once the collections have been asked for.
    enum class Record { None, ElementIntoSpawner, SpawnerIntoElement, ChainOnly };
    struct Case {
        const char* what;
        const char* chain;
        Record record;
        Strings grades;
    };
    const Case cases[] = {
        {"element only", "Jam", Record::None, {"JamElement1", "JamElement2"}},
        {"a chest counts its drop sets", "SilverChest", Record::None, {"SilverChestSpawner1", "SilverChestSpawner2"}},
        {"both, not merging into each other", "Berry", Record::None,
         {"BerryElement1", "BerryElement2", "BerryElement3", "BerrySpawner1", "BerrySpawner2", "BerrySpawner3"}},
        {"the exact name without element or spawner", "StandartBubble", Record::None, {"StandartBubble1"}},
        {"element merging into its spawner", "Shell", Record::ElementIntoSpawner, join(shell, shellSpawner)},
        {"spawner merging into its element", "Shell", Record::SpawnerIntoElement, join(shellSpawner, shell)},
        {"the chain says so but the merge record is gone", "Shell", Record::ChainOnly, shell},
    };
    for (const Case& c : cases) {
        // Each row needs a fresh board, or the spawner and records of earlier rows would carry
        // over. This TearDown pairs with the SetUp before it, and the framework's own TearDown
        // pairs with the last one.
        TearDown();
        SetUp();
        game::ASpawner* spawner = AddShellSpawner(*pool);
        auto* element = pool->GetPrefab<game::AMergeContent>(samples::ShellName);
        if (c.record == Record::ElementIntoSpawner || c.record == Record::ChainOnly)
            mergeRule->Merges.push_back({element, element, spawner});
        if (c.record == Record::SpawnerIntoElement) mergeRule->Merges.push_back({spawner, spawner, element});
        // Called while the record is still present, so the chains are worked out with it. The
        // later pop then leaves the chain and the records disagreeing, and only the element grades
        // are expected.
        mergeRule->GetCollectionsManager();
        if (c.record == Record::ChainOnly) mergeRule->Merges.pop_back();
        object->SetActive(true);
        chooser->ItemClickedHandler(c.chain);
        EXPECT_EQ(chooser->ShownLayers(), c.grades) << c.what;
    }
}

TEST_F(Chooser, ChoosingAGradeQueuesItOnTheRewardsSpawnerOrLogsWithoutOne) {
    object->SetActive(true);
    chooser->ItemClickedHandler("Jam");
    {
        platform::LogCapture log;
        // Index 1 is the second grade, which the queue reports as layer 2 because layers count
        // from 1.
        chooser->Layers()[1]->_button->Press();
        EXPECT_TRUE(log.Contains(platform::LogType::Error, "Failed to add reward to queue! RewardsSpawner not found."))
            << log.Dump();
        // The chooser closes even when the reward could not be queued.
        EXPECT_FALSE(object->activeSelf());
    }
    auto* rewards = KindAt<game::RewardsSpawner>(2, 2, 1, samples::RewardsSpawnerName);
    object->SetActive(true);
    chooser->ItemClickedHandler("Jam");
    chooser->Layers()[1]->_button->Press();
    EXPECT_FALSE(object->activeSelf());
    ASSERT_EQ(rewards->Queue.Count(), 1);
    EXPECT_EQ(rewards->Queue.Rewards[0].Name, samples::JamName);
    EXPECT_EQ(rewards->Queue.Rewards[0].Layer, 2);
    // The card part with no card to give closes without a reward.
    object->SetActive(true);
    chooser->ItemClickedHandler(RewardChooser::CardPartChain);
    EXPECT_FALSE(object->activeSelf());
    // Still the one Jam reward from before, so the card part added nothing.
    EXPECT_EQ(rewards->Queue.Count(), 1);
}

}  // namespace
