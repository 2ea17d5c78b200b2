// Saves of older games brought up to the sample content: one stored old save per kind of rule,
// odd saves that must not stop the migration, and the sample rule table itself.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "content/merge/SampleContentHistory.h"
#include "content/merge/SampleSpawners.h"
#include "merge/contents/SpawnerKinds.h"
#include "merge/save/AutoFix.h"
#include "merge/save/MergeGameData.h"
#include "merge/save/MergeGameDataTweaker.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "tests/merge/MergeFixture.h"

namespace merge_test {
namespace {

using game::MergeGameData;
using game::SlotContent;
using Strings = std::vector<std::string>;

// A file that cannot be opened gives an empty string and no failure here, since streaming its
// unopened buffer inserts nothing; Load turns that emptiness into a message naming the file.
std::string ReadFixture(const std::string& name) {
    // Without the variable the path starts at the working directory, so the tests then have to be
    // run from the source root.
    const char* root = std::getenv("MORV_SOURCE_DIR");
    std::ifstream in(std::string(root ? root : ".") + "/tests/data/merge/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Looks through the parameter list itself, so an item without a grade answers 0. Migrated items
// are expected at grade 1 or above, so a 0 in a failing comparison points at a grade that was not
// written.
int32_t Grade(const SlotContent& item) {
    for (const auto& p : item.parameters)
        if (p->name == SlotContent::LayerKey) return p->Int();
    return 0;
}

// "Name grade" and the names of the parameters beyond size and grade.
std::string Describe(const SlotContent& item) {
    // Names are added in stored order, and the values behind them are not compared: grade 2 with a
    // BurstTime parameter reads "ShellElement 2 BurstTime" whatever the time is.
    std::string text = item.name + " " + std::to_string(Grade(item));
    for (const auto& p : item.parameters)
        if (p->name != "xsize" && p->name != "ysize" && p->name != SlotContent::LayerKey)
            text += " " + p->name;
    return text;
}

// One entry per slot in the order of the stored list, so the expected lists fix that order too. A
// slot without a block still gives an entry, for example "2,0 -".
Strings Board(const MergeGameData& data) {
    Strings out;
    for (const auto& slot : data.Design->slots) {
        const auto block = slot->Block();
        out.push_back(std::to_string(slot->Position.x) + "," + std::to_string(slot->Position.y) + " " +
                      (block ? Describe(*block) : "-"));
    }
    return out;
}

Strings Inventory(const MergeGameData& data) {
    Strings out;
    for (const auto& item : data.Inventory.Contents) out.push_back(Describe(*item));
    return out;
}

// Flattens the orders into one list, so a comparison shows which items are asked for and in what
// order, but not where one order ends and the next begins.
Strings OrderItems(const MergeGameData& data) {
    Strings out;
    for (const auto& order : data.OrdersData.Orders)
        for (const auto& item : order.Items) out.push_back(item.Name + " " + std::to_string(item.Layer));
    return out;
}

// Reads the reward spawners on the board and joins their queues in slot order; a reward spawner
// lying in the inventory is not looked at.
Strings Rewards(const MergeGameData& data) {
    Strings out;
    for (const auto& slot : data.Design->slots) {
        const auto block = slot->Block();
        if (!block || block->name != game::AutoFix::RewardsSpawnerName) continue;
        // The queue is stored as JSON text inside a parameter and is used here without a check, so
        // this helper is for saves whose queue parses. The test of odd blocks compares the raw
        // text instead.
        const auto queue =
            platform::JsonUtility::FromJson<game::RewardsSpawner::RewardsQueue>(block->Item("rewards")->Text);
        for (const auto& reward : queue->Rewards)
            out.push_back(reward.Name + " " + std::to_string(reward.Layer));
    }
    return out;
}

// Adds to the merge board a started session and a tweaker holding the sample history. Both
// pointers are borrowed, and nothing here deletes them.
class OldSaves : public MergeBoard {
protected:
    void SetUp() override {
        // Has to come first: the pool and StartMergeSession used below belong to the base fixture.
        MergeBoard::SetUp();
        rule = StartMergeSession();
        tweaker = platform::GameObject::Create("Tweaker")->AddComponent<game::MergeGameDataTweaker>().Get();
        // A test may still replace the rules and collections later, because Tweak works from what
        // the tweaker holds when it is called; the test of rules that cannot place an item relies
        // on this.
        game::samples::SetSampleContentHistory(*tweaker);
        tweaker->Initialize(rule->GetCollectionsManager(), pool);
    }
    // Uses EXPECT and not ASSERT because a fatal assertion can leave only a function that returns
    // void. The failure is recorded and the caller still gets an object.
    MergeGameData Load(const std::string& file) {
        const std::string text = ReadFixture(file);
        EXPECT_FALSE(text.empty()) << file << " not found; is MORV_SOURCE_DIR set?";
        std::optional<MergeGameData> save = MergeGameData::FromJson(text);
        EXPECT_TRUE(save && save->Design) << file;
        // Text that does not parse is replaced by a new game, so callers never read an empty
        // optional. A save that parsed without a Design is returned as it is.
        return save ? std::move(*save) : MergeGameData::NewGame(nullptr);
    }
    int32_t Version(MergeGameData& data) { return data.Design->Item("version")->Int(); }

    game::MergeDragRule* rule = nullptr;
    game::MergeGameDataTweaker* tweaker = nullptr;
};

// Each save is migrated once and compared in four views, then migrated again to show that the
// second run finds nothing to do. The checks in the loop are not fatal, so a failing file does not
// hide the rows after it.
TEST_F(OldSaves, EachKindOfRuleMigratesTheBoardInventoryOrdersAndRewards) {
    // An empty list is an expectation too: it says that nothing of that kind may be present after
    // the migration.
    struct Case {
        std::string file;
        Strings board, inventory, orders, rewards;
    };
    // With a start grade of 5 the spawner's grade is the old grade - 5 + 1, cut to the spawner's 3
    // grades: 7 gives 3, 5 gives 1, and 9 gives 5, which becomes 3. In the folded chain a plum of
    // grade 2 counts as 2 + 2 = 4 and is cut to the berries' 3.
    const std::vector<Case> cases = {
        // A rename keeps the grade and every parameter, and reaches the orders too.
        {"renamed_element.json",
         {"0,0 ShellElement 2 BurstTime", "1,0 BerryElement 1", "2,0 RewardsSpawner 1 rewards"},
         {"ShellElement 1"},
         {"ShellElement 2"},
         {"ShellElement 1", "CoinsElement 1"}},
        // Cherries (2 grades) then plums stood in one old chain: a plum's grade counts on from the
        // cherries', capped at the berries' 3 grades; a replaced block starts afresh.
        {"folded_chain.json",
         {"0,0 BerryElement 2", "1,0 BerryElement 3", "2,0 BerryElement 3", "3,0 RewardsSpawner 1 rewards"},
         {"BerryElement 3"},
         {"BerryElement 1", "BerryElement 3"},
         {"BerryElement 3", "BerryElement 1"}},
        // Saplings from grade 5 are the berry spawner: 7 -> 3, 5 -> 1; 4 -> the top berry; 9 stays
        // within the spawner's 3 grades. Orders only ever ask for elements.
        {"element_to_spawner.json",
         {"0,0 BerrySpawner 3", "1,0 BerryElement 3", "2,0 BerrySpawner 1", "3,0 BerrySpawner 3",
          "4,0 RewardsSpawner 1 rewards"},
         {"BerrySpawner 2"},
         {"BerryElement 3"},
         {"BerrySpawner 1", "BerryElement 2"}},
        // The one-grade shell spawner is the top shell now; shells already right keep their state.
        {"spawner_to_element.json",
         {"0,0 ShellElement 2", "1,0 ShellElement 1 BurstTime", "2,0 RewardsSpawner 1 rewards"},
         {"ShellElement 2"},
         {"ShellElement 2"},
         {"ShellElement 2"}},
        // A spawner beyond its grades is lowered in place and keeps its state.
        {"spawner_clamp.json",
         {"0,0 BerrySpawner 3 spawn", "1,0 BerrySpawner 2 spawn", "2,0 RewardsSpawner 1 rewards"},
         {"BerrySpawner 3 spawn"},
         {},
         {"BerrySpawner 3", "BerrySpawner 3"}},
        // No version at all: as old as can be. The cherry spawner's template is gone; its items
        // are berries at their place in its old chain.
        {"spawner_without_template.json",
         {"0,0 BerryElement 2", "1,0 BerryElement 3", "2,0 -"},
         {"BerryElement 1"},
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        MergeGameData data = Load(c.file);
        // Opened after Load, so the error count below belongs to the migration and not to reading
        // the file.
        platform::LogCapture log;
        bool hasChanges = false;
        tweaker->Tweak(data, MergeGameData::CurrentVersion, hasChanges);
        EXPECT_TRUE(hasChanges);
        EXPECT_EQ(Version(data), MergeGameData::CurrentVersion);
        EXPECT_EQ(Board(data), c.board);
        EXPECT_EQ(Inventory(data), c.inventory);
        EXPECT_EQ(OrderItems(data), c.orders);
        EXPECT_EQ(Rewards(data), c.rewards);
        EXPECT_EQ(log.Count(platform::LogType::Error), 0) << log.Dump();

        // Once migrated, the save is left alone.
        const std::string migrated = data.ToJson();
        // hasChanges is still true from the first run, so the check below shows that Tweak writes
        // false itself and does not merely leave the flag alone.
        tweaker->Tweak(data, MergeGameData::CurrentVersion, hasChanges);
        EXPECT_FALSE(hasChanges);
        // The whole text is compared, which also covers what the four views leave out, such as
        // parameter values.
        EXPECT_EQ(data.ToJson(), migrated);
    }
}

TEST_F(OldSaves, ACurrentSaveIsLeftAsItIsEvenWhenItNamesOldItems) {
    MergeGameData data = Load("current_version.json");
    const std::string before = data.ToJson();
    // Starts as true so that an untouched flag would fail the test.
    bool hasChanges = true;
    tweaker->Tweak(data, MergeGameData::CurrentVersion, hasChanges);
    EXPECT_FALSE(hasChanges);
    EXPECT_EQ(data.ToJson(), before);

    // A newer form is not taken back either.
    data.Design->Item("version")->set_Int(MergeGameData::CurrentVersion + 3);
    tweaker->Tweak(data, MergeGameData::CurrentVersion, hasChanges);
    EXPECT_FALSE(hasChanges);
    EXPECT_EQ(Version(data), MergeGameData::CurrentVersion + 3);
}

TEST_F(OldSaves, ASaveWithoutVersionIsMarkedCurrentEvenWhenNoRuleMatches) {
    MergeGameData data = MergeGameData::NewGame(nullptr);
    // Takes away the one mark of age. The berry added below is a current item within its 3 grades,
    // so no rule has a reason to touch it and the version is the sole thing left to write.
    data.Design->RemoveParameter("version");
    auto slot = platform::MakeRef<game::SlotSettings>(platform::Vector2Int{0, 0});
    auto berry =
        platform::MakeRef<SlotContent>(std::string(game::samples::BerryName), SlotContent::Type::Block);
    // The key is spelled out here while Grade looks for SlotContent::LayerKey, so the final
    // "BerryElement 2" also depends on the two being the same name.
    berry->Item("layer")->set_Int(2);
    slot->set_Block(berry);
    data.Design->slots.push_back(slot);

    bool hasChanges = false;
    tweaker->Tweak(data, MergeGameData::CurrentVersion, hasChanges);
    EXPECT_TRUE(hasChanges);
    EXPECT_EQ(Version(data), MergeGameData::CurrentVersion);
    EXPECT_EQ(Board(data), Strings{"0,0 BerryElement 2"});
}

TEST_F(OldSaves, OddBlocksAreMigratedOrLeftWithALogAndNeverStopTheRest) {
    MergeGameData data = Load("odd_blocks.json");
    platform::LogCapture log;
    bool hasChanges = false;
    // The grade is repaired before the place in the old chain is counted: a plum taken as grade 1
    // stands behind the 2 cherries and becomes a berry of grade 3, not 1.
    tweaker->Tweak(data, MergeGameData::CurrentVersion, hasChanges);
    EXPECT_TRUE(hasChanges);
    // No grade and a negative grade start at grade 1 of their old chain (a current item without
    // a grade gets one written); an unknown name and a reward queue that cannot be read stay as
    // they were.
    EXPECT_EQ(Board(data), (Strings{"0,0 BerryElement 1", "1,0 BerryElement 3", "2,0 MysteryElement 2",
                                    "3,0 -", "4,0 RewardsSpawner 1 rewards", "5,0 BerryElement 1"}));
    // Board shows parameter names without their values, so the unreadable queue has to be compared
    // here to prove that its text was kept.
    EXPECT_EQ(data.Design->slots[4]->Block()->Item("rewards")->Text, "{not a queue");
    EXPECT_EQ(Inventory(data), Strings{"BerryElement 1"});
    // The count is exact, so an item reported twice fails the test just as one passed over in
    // silence does.
    EXPECT_EQ(log.CountContaining(platform::LogType::Error, "without a usable grade"), 4) << log.Dump();
    EXPECT_EQ(log.CountContaining(platform::LogType::Error, "reward queue cannot be migrated"), 1)
        << log.Dump();
}

TEST_F(OldSaves, RulesThatCannotPlaceAnItemLeaveItWithALog) {
    struct Case {
        std::string name;
        game::Replacement rule;
        std::string oldItem;
        std::string expectedLog;
    };
    // This rule needs the old spawner's number of grades, which comes from an old collection; the
    // loop clears the collections, so the rule has nothing to count with.
    game::Replacement spawnerToElement;
    spawnerToElement.ContentName = "Shell";
    spawnerToElement.ReplacerName = "Shell";
    spawnerToElement.SpawnerToElement = true;
    // Names in such rules are stems: "Element" or "Spawner" is added to them, which is why the log
    // speaks of "GrapeElement".
    game::Replacement missingReplacer;
    missingReplacer.ContentName = "Cherry";
    missingReplacer.ReplacerName = "Grape";
    game::Replacement missingSpawner = missingReplacer;
    // With a start grade of 1 even an item of grade 1 falls in the spawner's range, so the lookup
    // goes to "GrapeSpawner" and fails there.
    missingSpawner.ElementToSpawnerStartGrade = 1;
    const std::vector<Case> cases = {
        {"spawner in no old collection", spawnerToElement, "ShellSpawner",
         "the spawner in an old collection"},
        {"replacer without template", missingReplacer, "CherryElement", "no merge template \"GrapeElement\""},
        {"new spawner without template", missingSpawner, "CherryElement", "no template \"GrapeSpawner\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tweaker->_replacements = {c.rule};
        tweaker->_deprecatedCollections.clear();
        MergeGameData data = MergeGameData::NewGame(nullptr);
        // Has to stay below CurrentVersion, or Tweak would leave the save alone and log nothing.
        data.Design->Item("version")->set_Int(100);
        auto slot = platform::MakeRef<game::SlotSettings>(platform::Vector2Int{0, 0});
        auto item = platform::MakeRef<SlotContent>(c.oldItem, SlotContent::Type::Block);
        item->Item("layer")->set_Int(1);
        // An extra parameter that a block made afresh would not have; finding "spawn" in the
        // result shows that the old item stayed in place.
        item->Item("spawn")->Text = "kept";
        slot->set_Block(item);
        data.Design->slots.push_back(slot);
        // A clone, so the board and the inventory hold separate items. Each is tried and reported
        // by itself, hence the two messages expected below.
        data.Inventory.Contents.push_back(platform::MakeRef<SlotContent>(item->Clone()));

        platform::LogCapture log;
        bool hasChanges = false;
        tweaker->Tweak(data, MergeGameData::CurrentVersion, hasChanges);
        // The save counts as changed although neither item was altered.
        EXPECT_TRUE(hasChanges);
        EXPECT_EQ(Board(data), Strings{"0,0 " + c.oldItem + " 1 spawn"});
        EXPECT_EQ(Inventory(data), Strings{c.oldItem + " 1 spawn"});
        EXPECT_EQ(log.CountContaining(platform::LogType::Error, c.expectedLog), 2) << log.Dump();
    }
}

TEST_F(OldSaves, WithoutTemplatesOrBoardTheSaveIsTakenAsItIs) {
    // Initialize is left out on purpose, so this tweaker has the rules but no templates to measure
    // grades against.
    auto bare = platform::GameObject::Create("Bare")->AddComponent<game::MergeGameDataTweaker>();
    game::samples::SetSampleContentHistory(*bare);
    MergeGameData data = Load("folded_chain.json");
    const std::string before = data.ToJson();
    platform::LogCapture log;
    bool hasChanges = true;
    bare->Tweak(data, MergeGameData::CurrentVersion, hasChanges);
    EXPECT_FALSE(hasChanges) << "a later run with templates must still migrate it";
    EXPECT_EQ(data.ToJson(), before);
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "cannot be migrated without the templates"));

    // Unlike a save from NewGame, one built by default has no board.
    MergeGameData noBoard;
    hasChanges = true;
    tweaker->Tweak(noBoard, MergeGameData::CurrentVersion, hasChanges);
    EXPECT_FALSE(hasChanges);
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "no board to migrate"));
}

TEST_F(OldSaves, PositionsCountThroughTheOldCollectionThenTheCurrentOne) {
    struct Case {
        std::string name;
        int32_t grade;
        int32_t number;
    };
    // The cherries fill places 1 and 2, so a plum of grade n stands at 2 + n. Jam follows the
    // berries' 3 grades in the current chain, so its grade 2 is 3 + 2 = 5. A name found in neither
    // gets 0.
    const std::vector<Case> cases = {
        {std::string(game::samples::CherryElementName), 2, 2},
        {std::string(game::samples::PlumElementName), 1, 3},
        {std::string(game::samples::PlumElementName), 2, 4},
        // Not in an old collection: its place in the current chain, after the berries' grades.
        {std::string(game::samples::JamName), 2, 5},
        {"MysteryElement", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " " + std::to_string(c.grade));
        platform::LogCapture log;
        EXPECT_EQ(tweaker->GetNumberInDeprecatedCollection(c.name, c.grade), c.number);
    }
    EXPECT_EQ(tweaker->GetDeprecatedLayersCount(game::samples::ShellSpawnerName), 1);
    // -1 means that the name is in no old collection, which keeps it apart from a real count of
    // grades.
    EXPECT_EQ(tweaker->GetDeprecatedLayersCount(game::samples::BerrySpawnerName), -1);
}

TEST_F(OldSaves, TheSampleHistoryNamesOnlyTemplatesThatExist) {
    // A prefab without an AMergeContent component does not count, so a name used by another kind
    // of object cannot satisfy a rule.
    auto hasTemplate = [this](const std::string& name) {
        auto* found = pool->GetPrefab(name);
        return found && found->GetComponent<game::AMergeContent>();
    };
    for (const game::Replacement& r : tweaker->_replacements) {
        SCOPED_TRACE(r.ContentName + " -> " + r.ReplacerName);
        // Fatal, because the checks below build template names from this one.
        ASSERT_FALSE(r.ContentName.empty());
        // A plain name change holds full template names, so they are looked up as they stand; the
        // rules after this branch hold stems.
        if (r.OnlyNameChange) {
            EXPECT_TRUE(hasTemplate(r.ReplacerName));
            EXPECT_FALSE(hasTemplate(r.ContentName)) << "a renamed template is gone";
            continue;
        }
        EXPECT_TRUE(hasTemplate(r.ReplacerName + "Element"));
        if (r.ElementToSpawnerStartGrade > 0) {
            EXPECT_TRUE(hasTemplate(r.ReplacerName + "Spawner"));
        }
        if (r.SpawnerToElement) {
            EXPECT_TRUE(hasTemplate(r.ContentName + "Element"));
            // An unlisted spawner answers -1 and fails here, before a save could meet a rule that
            // cannot count its grades.
            EXPECT_GE(tweaker->GetDeprecatedLayersCount(r.ContentName + "Spawner"), 1);
        }
    }
    for (const game::DeprecatedCollectionData& collection : tweaker->_deprecatedCollections) {
        SCOPED_TRACE(collection.Contents.empty() ? "empty" : collection.Contents.front());
        EXPECT_FALSE(collection.Contents.empty());
        // The two lists are parallel: the number of grades at an index belongs to the name at the
        // same index.
        EXPECT_EQ(collection.Contents.size(), collection.Grades.size());
        for (int32_t grades : collection.Grades) EXPECT_GE(grades, 1);
    }
}

}  // namespace
}  // namespace merge_test
