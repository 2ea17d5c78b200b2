// The merge chains of the sample rule, item ids, the sources of each chain, and content whose
// merges or spawner products turn back on themselves.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/merge/SampleChests.h"
#include "content/merge/SampleSpawners.h"
#include "merge/contents/ASpawner.h"
#include "merge/contents/SpawnerConfiguration.h"
#include "platform/log/Log.h"
#include "tests/merge/MergeFixture.h"

namespace merge_test {
namespace {

using game::CollectionsManager;
using game::MergeCollectionData;
namespace samples = game::samples;

// Checks how the merges and spawner settings of a rule become collections: which names share a
// chain, in what order their item ids run, and which spawners supply them. SetUp starts a fresh
// merge session for each test, and the rule it returns is the state the helpers work on. Some
// tests ask the rule's own CollectionsManager. Others first replace the rule's merges through
// SetMerges and then build a local manager over the same rule. That order matters, because a
// manager reads the content while it is being constructed.
class Collections : public MergeBoard {
protected:
    void SetUp() override {
        MergeBoard::SetUp();
        rule = StartMergeSession();
    }
    // Replaces the whole merge list rather than adding to it. Each inner list is read by position
    // as first item, second item and result, so it must hold three names that the pool knows.
    void SetMerges(std::vector<std::vector<std::string_view>> merges) {
        rule->Merges.clear();
        for (const auto& m : merges) {
            game::MergeData entry;
            entry.First = pool->GetPrefab<game::AMergeContent>(m[0]);
            entry.Second = pool->GetPrefab<game::AMergeContent>(m[1]);
            entry.Result = pool->GetPrefab<game::AMergeContent>(m[2]);
            rule->Merges.push_back(entry);
        }
    }
    // Returns the pool's prefab, not an item on the board, so a change to its configuration is a
    // change to the content from which a manager is built.
    game::ASpawner* Spawner(std::string_view name) { return pool->GetPrefab<game::ASpawner>(name); }
    game::MergeDragRule* rule = nullptr;
};

// Makes real strings of the views, because two vectors can be compared with == only when their
// element types match.
std::vector<std::string> Strings(std::vector<std::string_view> names) { return {names.begin(), names.end()}; }
// Turns pointers into names so that a failed comparison is readable. A null entry becomes "null"
// and shows up as a difference instead of crashing the test.
std::vector<std::string> Names(const std::vector<game::ASpawner*>& spawners) {
    std::vector<std::string> names;
    for (game::ASpawner* spawner : spawners) names.push_back(spawner ? spawner->name() : "null");
    return names;
}

TEST_F(Collections, TheSampleRuleBuildsTheChainsTheSamplesUse) {
    CollectionsManager* collections = rule->GetCollectionsManager();
    struct Case {
        std::string_view name;
        std::vector<std::string_view> chain;
        std::vector<std::string_view> ids;
    };
    // An id is the name followed by the grade, and grades start again at 1 for each name. The
    // three berry grades therefore come first and the two jam grades follow, giving five ids in
    // one collection.
    const std::vector<Case> cases = {
        {samples::BerryName, {samples::BerryName, samples::JamName},
         {"BerryElement1", "BerryElement2", "BerryElement3", "JamElement1", "JamElement2"}},
        // A cross-merge result belongs to the chain of the items that make it, after all their grades.
        {samples::JamName, {samples::BerryName, samples::JamName},
         {"BerryElement1", "BerryElement2", "BerryElement3", "JamElement1", "JamElement2"}},
        {samples::ShellName, {samples::ShellName}, {"ShellElement1", "ShellElement2"}},
        {samples::CoinsElementName, {samples::CoinsElementName}, {"CoinsElement1", "CoinsElement2"}},
        {samples::BerrySpawnerName, {samples::BerrySpawnerName}, {"BerrySpawner1", "BerrySpawner2", "BerrySpawner3"}},
        {samples::EnergySpawnerName, {samples::EnergySpawnerName}, {"EnergySpawner1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name));
        MergeCollectionData* collection = collections->GetCollection(c.name);
        ASSERT_NE(collection, nullptr);
        EXPECT_EQ(collection->Chain, Strings(c.chain));
        EXPECT_EQ(collection->ContentIds, Strings(c.ids));
    }
    // This compares pointers: both names must lead to the same collection object, not to two equal
    // ones.
    EXPECT_EQ(collections->GetCollection(samples::BerryName), collections->GetCollection(samples::JamName));

    // Starts as true so that the first check proves the call wrote false into it.
    bool isLast = true;
    EXPECT_EQ(collections->GetNumberInCollection(samples::BerryName, 3, isLast), 3);
    EXPECT_FALSE(isLast) << "only the top of the whole chain is its last id";
    // The number counts through the whole chain: jam grade 2 comes after three berry grades, so 3
    // + 2 = 5, which is also the last id.
    EXPECT_EQ(collections->GetNumberInCollection(samples::JamName, 2, isLast), 5);
    EXPECT_TRUE(isLast);

    // The capture has to be open before the lookup that fails, or the error would be missed.
    platform::LogCapture log;
    EXPECT_EQ(collections->GetCollection("NoSuchElement"), nullptr);
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "Collection NoSuchElement not found!"));
}

TEST_F(Collections, ParseIdSplitsTrailingDigits) {
    struct Case {
        std::string_view id;
        std::string name;
        int32_t grade;
    };
    // The first case has two digits to show that the whole run of trailing digits is the grade, 12
    // and not 2. An id without digits keeps its full name and gets grade 0.
    for (const Case& c : std::vector<Case>{{"BerryElement12", "BerryElement", 12}, {"BerryElement", "BerryElement", 0},
                                           {"Jam1", "Jam", 1}}) {
        // No case expects -1, so a call that left the grade untouched would fail, even where 0 is
        // expected.
        int32_t grade = -1;
        EXPECT_EQ(CollectionsManager::ParseId(c.id, grade), c.name);
        EXPECT_EQ(grade, c.grade) << c.id;
    }
}

TEST_F(Collections, SpawnersAreTheSourcesOfWhatTheyDrop) {
    CollectionsManager* collections = rule->GetCollectionsManager();
    MergeCollectionData* berries = collections->GetCollection(samples::BerryName);
    MergeCollectionData* shells = collections->GetCollection(samples::ShellName);
    MergeCollectionData* coins = collections->GetCollection(samples::CoinsElementName);
    game::ASpawner* berrySpawner = Spawner(samples::BerrySpawnerName);

    // The sample chests and the event spawner drop berries and shells too.
    EXPECT_EQ(Names(collections->GetAllSources(berries)), Strings({samples::BerrySpawnerName, samples::SilverChestName, samples::EventSpawnerName}));
    // The berry spawner's mutation makes shells.
    EXPECT_EQ(Names(collections->GetAllSources(shells)), Strings({samples::BerrySpawnerName, samples::SilverChestName}));
    // These comparisons cover the order of the sources as well as their names, since vectors are
    // equal only when they match position by position.
    EXPECT_EQ(Names(collections->GetAllSources(coins)), Strings({samples::EnergySpawnerName}));
    EXPECT_EQ(collections->GetSimpleSourceName(berries), samples::BerrySpawnerName);
    EXPECT_EQ(collections->GetSimpleSourceName(coins), "") << "the energy spawner is no simple spawner";
    EXPECT_EQ(collections->GetPermanentSourceName(berries), samples::BerrySpawnerName);
    // Simple and permanent are separate questions: coins have no simple source but do have a
    // permanent one.
    EXPECT_TRUE(collections->HasPermanentSource(coins));
    // This overload takes an item id and also hands back the collection it belongs to. Jam grade 2
    // resolves to the berry collection, so the answer is the berries' source.
    MergeCollectionData* ofId = nullptr;
    EXPECT_EQ(collections->GetPermanentSourceName("JamElement2", ofId), samples::BerrySpawnerName);
    EXPECT_EQ(ofId, berries);

    EXPECT_TRUE(collections->CanMergeIntoSpawner(berrySpawner));
    // The berry's chain holds berries and jam, with no spawner later in it to merge into.
    EXPECT_FALSE(collections->CanMergeIntoSpawner(pool->GetPrefab<game::AMergeContent>(samples::BerryName)));
    EXPECT_EQ(collections->GetSpawners(collections->GetCollection(samples::BerrySpawnerName)),
              std::vector<game::ASpawner*>{berrySpawner});
    // Under the sample rule the berry spawner is alone in its chain, so no plain element follows
    // it. The next test adds such a merge and gets the opposite answer.
    EXPECT_FALSE(collections->CanMergeIntoElement(berrySpawner));
}

TEST_F(Collections, ASpawnerMergingIntoItsElementLeadsItsChain) {
    SetMerges({{samples::BerrySpawnerName, samples::BerrySpawnerName, samples::BerryName},
               {samples::BerryName, samples::BerryName, samples::JamName}});
    CollectionsManager collections(rule);
    game::ASpawner* spawner = Spawner(samples::BerrySpawnerName);
    // Asks by the last name of the chain, so the walk back over berry to the spawner has to work
    // for the collection to be complete.
    MergeCollectionData* chain = collections.GetCollection(samples::JamName);
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(chain->Chain, Strings({samples::BerrySpawnerName, samples::BerryName, samples::JamName}));
    EXPECT_EQ(chain->ContentIds.front(), "BerrySpawner1");
    EXPECT_TRUE(collections.CanMergeIntoElement(spawner));
    // The chain mixes a spawner with two plain elements, and only the spawner is returned.
    EXPECT_EQ(collections.GetSpawners(chain), std::vector<game::ASpawner*>{spawner});
    // The spawner stands before the berries, so they do not merge into it.
    EXPECT_FALSE(collections.CanMergeIntoSpawner(pool->GetPrefab<game::AMergeContent>(samples::BerryName)));
}

TEST_F(Collections, CyclicContentIsCutWithALogInsteadOfLoopingForEver) {
    // Shell -> Berry -> Jam -> Shell: every back-walk and forward walk turns round.
    SetMerges({{samples::ShellName, samples::ShellName, samples::BerryName},
               {samples::BerryName, samples::BerryName, samples::JamName},
               {samples::JamName, samples::JamName, samples::ShellName}});
    {
        // Opened before the manager, because the cycle is found and logged during its
        // construction.
        platform::LogCapture log;
        CollectionsManager collections(rule);
        EXPECT_TRUE(log.Contains(platform::LogType::Error, "runs in a cycle through")) << log.Dump();
        MergeCollectionData* one = collections.GetCollection(samples::BerryName);
        ASSERT_NE(one, nullptr);
        // Each of the three names is in the chain once. Only the size is checked, as a ring has no
        // natural first element.
        EXPECT_EQ(one->Chain.size(), 3u);
        EXPECT_EQ(collections.GetCollection(samples::JamName), one);
        EXPECT_EQ(collections.GetCollection(samples::ShellName), one);
    }

    // A berry spawner made from berries drops berries: its products lead back to it. Made
    // charged, it is no permanent source, so the energy spawner dropping berries too searches
    // the simple sources, which lead round to the berry spawner again.
    SetMerges({{samples::BerryName, samples::BerryName, samples::BerrySpawnerName}});
    // Both charge counts and the new drop list are set before the manager below is built, so that
    // it reads the changed content.
    Spawner(samples::BerrySpawnerName)->Configuration()->GetData(1)->ChargesCount = 1;
    game::SpawnData* energyGrade = Spawner(samples::EnergySpawnerName)->Configuration()->GetData(1);
    energyGrade->ChargesCount = 1;
    game::ElementProbabilityData berry;
    berry.Name = std::string(samples::BerryName);
    berry.Probability = 1;
    // The assignment replaces the former drop list, which leaves berries as the one thing this
    // grade of the energy spawner drops.
    energyGrade->Probability = std::vector<game::ElementProbabilityData>{berry};

    platform::LogCapture log;
    CollectionsManager collections(rule);
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "The products of spawner BerrySpawner lead back to it"))
        << log.Dump();
    // This is a second, separate error: the one above concerns the spawner's own products, this
    // one the search through the sources.
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "lead in a cycle through BerrySpawner")) << log.Dump();
    MergeCollectionData* berries = collections.GetCollection(samples::BerryName);
    // Despite the cycle each source is listed once, and the energy spawner now appears because it
    // drops berries.
    EXPECT_EQ(Names(collections.GetAllSources(berries)),
              Strings({samples::BerrySpawnerName, samples::EnergySpawnerName, samples::SilverChestName, samples::EventSpawnerName}));
    // Rules out the charged berry spawner without fixing which other name, if any, is returned.
    EXPECT_NE(collections.GetPermanentSourceName(berries), samples::BerrySpawnerName);
}

}  // namespace
}  // namespace merge_test
