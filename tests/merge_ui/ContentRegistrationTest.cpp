// Filing the pool's merge templates into the pool's folders: which folder a kind goes to, what
// is counted, what is new, and that a second run adds nothing twice.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/data/MergeRecords.h"
#include "content/merge/SampleChests.h"
#include "content/merge/SampleParts.h"
#include "content/merge/SampleSpawners.h"
#include "merge/contents/AChestSpawner.h"
#include "merge/contents/ChestConfiguration.h"
#include "merge/contents/MergeElements.h"
#include "merge/rule/MergeTools.h"
#include "merge_ui/MergeContentGenerator.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "tests/merge/MergeFixture.h"

namespace {

namespace samples = game::samples;
using game::ItemData;
using game::MergeContentGenerator;

// The kind is passed as a template argument, so the folder follows from the type alone, and this
// test needs neither a pool nor a generator object.
TEST(ContentFolders, EachKindGoesToItsFolder) {
    EXPECT_EQ(MergeContentGenerator::GetFolderName<game::ASpawner>(), "Spawners");
    EXPECT_EQ(MergeContentGenerator::GetFolderName<game::AChestSpawner>(), "Spawners");
    // A base of the spawner is filed with the spawners before anything else.
    EXPECT_EQ(MergeContentGenerator::GetFolderName<game::AMergeContent>(), "Spawners");
    EXPECT_EQ(MergeContentGenerator::GetFolderName<game::SimpleElement>(), "Elements");
    EXPECT_EQ(MergeContentGenerator::GetFolderName<game::AResource>(), "Resources");
    EXPECT_EQ(MergeContentGenerator::GetFolderName<game::AMergeTool>(), "");
}

// Each test gets a generator that files into the fixture's own pool and already holds one
// template, the gold chest. The assertions read that pool directly, so a run's effect shows as a
// change in its Categories, Items and prefabs.
class ContentRegistration : public merge_test::MergeBoard {
protected:
    void SetUp() override {
        MergeBoard::SetUp();
        generator = platform::GameObject::Create("Generator")->AddComponent<MergeContentGenerator>();
        generator->SetContentPool(pool);
        game::GoldChest* chest = nullptr;
        game::ChestConfiguration* config = nullptr;
        // The tests need only the live content of the object built here. The chest and config
        // pointers are there to satisfy the builder's signature and are not read afterwards.
        goldChest = samples::BuildMergeContent("GoldChestSpawner", 1, chest, config)->GetComponent<game::ALiveContent>();
        generator->_templates.push_back(goldChest);
    }
    // Compares the full path, so a folder of the same name nested under another one is not
    // counted. It returns a number rather than a yes or no so that a folder added twice shows up
    // as 2.
    int FoldersNamed(const std::string& path) {
        return static_cast<int>(std::count_if(pool->Categories.begin(), pool->Categories.end(),
                                              [&](const game::TreeFolder& f) { return f.FullPath() == path; }));
    }
    // The gold chest is deliberately not in this list. When a run adds it, the addition comes from
    // the generator's _templates and not from the data passed in.
    std::vector<ItemData> Spawners() {
        return {ItemData(std::string(samples::BerrySpawnerName), 1), ItemData(std::string(samples::EnergySpawnerName), 1),
                ItemData(std::string(samples::SilverChestName), 1), ItemData(std::string(samples::EventSpawnerName), 1)};
    }

    platform::Handle<MergeContentGenerator> generator;
    platform::Handle<game::ALiveContent> goldChest;
};

TEST_F(ContentRegistration, NewTemplatesAreFiledOnceAndCountedEntriesReported) {
    platform::LogCapture log;
    MergeContentGenerator::Report first;
    ASSERT_TRUE(generator->GenerateContents<game::ASpawner>(Spawners(), &first));
    // The simple spawner and the chest count; the energy and event spawners do not.
    EXPECT_EQ(first.counted, 2);
    // The one addition is the gold chest from SetUp. Added and counted are separate figures: 2
    // entries of the data are counted while 1 template is new.
    EXPECT_EQ(first.added, 1);
    EXPECT_EQ(FoldersNamed("Spawners"), 1);
    EXPECT_TRUE(pool->HasPrefab("GoldChestSpawner"));
    // HasPrefab answers by name only. This search checks that the pool item holds the very same
    // content object, and then that it was filed under the folder's path.
    auto held = std::find_if(pool->Items.begin(), pool->Items.end(),
                             [&](const auto& item) { return item.item == goldChest; });
    // Has to be fatal, because the next check dereferences the iterator.
    ASSERT_NE(held, pool->Items.end());
    EXPECT_EQ(held->path, "Spawners");

    // Taken after the first run, so the comparison below shows that the repeat leaves the number
    // of items unchanged.
    const size_t items = pool->Items.size();
    MergeContentGenerator::Report second;
    ASSERT_TRUE(generator->GenerateContents<game::ASpawner>(Spawners(), &second));
    EXPECT_EQ(second.added, 0);
    EXPECT_EQ(FoldersNamed("Spawners"), 1);
    EXPECT_EQ(pool->Items.size(), items);

    // The capture may hold other messages, so only the summary lines are kept. Each run writes
    // one; the counted figure stays at 2 while the new figure drops from 1 to 0.
    std::vector<std::string> reports;
    for (const auto& entry : log.Entries())
        if (entry.text.find("updated.") != std::string::npos) reports.push_back(entry.text);
    EXPECT_EQ(reports, (std::vector<std::string>{"2 Spawners updated. 1 new.", "2 Spawners updated. 0 new."}));
}

TEST_F(ContentRegistration, AnEntryWithoutATemplateRegistersNothing) {
    platform::LogCapture log;
    std::vector<ItemData> data = Spawners();
    // The unknown name comes last, after four that resolve. A run that filed entries as it went
    // would have changed the pool before reaching it, so the checks below show that a failed run
    // leaves nothing half done.
    data.push_back(ItemData("NoSuchSpawner", 1));
    const size_t items = pool->Items.size();
    EXPECT_FALSE(generator->GenerateContents<game::ASpawner>(data));
    EXPECT_EQ(pool->Items.size(), items);
    EXPECT_EQ(FoldersNamed("Spawners"), 0);
    // The gold chest has a template and would have been new, yet it stays out as well: one bad
    // entry stops the whole run.
    EXPECT_FALSE(pool->HasPrefab("GoldChestSpawner"));
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "NoSuchSpawner"));
}

}  // namespace
