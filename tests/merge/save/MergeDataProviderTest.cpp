// The merge data provider on a saved board (as shared logic uses it while the board scene is
// away) and on a board whose session plays, where its changes must outlive the next live save.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/merge/SampleBubbles.h"
#include "content/merge/SampleStorage.h"
#include "content/merge/SampleTools.h"
#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "merge/contents/Bubbles.h"
#include "merge/contents/Storage.h"
#include "merge/discovery/CollectionsManager.h"
#include "merge/save/MergeDataProvider.h"
#include "merge/save/MergeGameData.h"
#include "merge_ui/MergeToolsPanel.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "tests/merge/chests/ChestFixture.h"

namespace merge_test {
namespace {

using game::LevelDesign;
using game::MergeDataProvider;
using game::MergeGameData;
using game::SlotContent;
using game::SlotSettings;
using platform::MakeRef;
using platform::Ref;
namespace samples = game::samples;

// The constants are std::string so that a test can append a grade: Berry + "2" is "BerryElement2",
// the joined form in which the provider takes and reports items.
const std::string Berry(samples::BerryName);
const std::string Jam(samples::JamName);
const std::string BerrySpawner(samples::BerrySpawnerName);
const std::string Chest(samples::SilverChestName);

// A saved block keeps its grade as a parameter under LayerKey, apart from its name. SavedBlocks
// joins the two again, so Block(Jam, 1) reads as "JamElement1".
Ref<SlotContent> Block(const std::string& name, int grade) {
    auto block = MakeRef<SlotContent>(name, SlotContent::Type::Block);
    block->Item(SlotContent::LayerKey)->set_Int(grade);
    return block;
}

Ref<SlotContent> Cover() { return MakeRef<SlotContent>(std::string(samples::CoverElementName), SlotContent::Type::Cover); }

// Gives each test two boards to compare: the saved one in data, and the live one that ChestBoard
// sets up. SaveBoard fills only the first; Play makes the provider work on the live one too. The
// provider gets the same MergeGameData object that data points to, so a test sees its changes
// there without reading the written text back.
class Provider : public ChestBoard {
protected:
    void SetUp() override {
        ChestBoard::SetUp();
        contexts = game::Contexts::sharedInstance().get();
        // The component is put in place before the handler is attached, so this first replacement
        // is not recorded and written starts empty in each test.
        contexts->playerData()->ReplaceMergeData("");
        contexts->playerData()->mergeDataEntity()->OnComponentReplaced +=
            [this](platform::ecs::Entity*, int, platform::ecs::IComponent*, platform::ecs::IComponent*) {
                // The text is read back from the context, so written holds what a later reader of
                // the component would get, one entry per write.
                written.push_back(contexts->playerData()->mergeData()->value);
            };
        provider = MakeRef<MergeDataProvider>();
        provider->SetContent(pool);
    }

    // A saved board: one slot record per entry, at (i, 0); each entry lists the slot's contents.
    Ref<LevelDesign> SaveBoard(const std::vector<std::vector<Ref<SlotContent>>>& slots) {
        // Handing over the save writes nothing, so the counts of written in the tests come from
        // the provider's own calls. A second SaveBoard in one test replaces data but leaves the
        // earlier entries in written.
        auto design = MakeRef<LevelDesign>();
        for (size_t i = 0; i < slots.size(); ++i) {
            auto slot = MakeRef<SlotSettings>(platform::Vector2Int{static_cast<int>(i), 0});
            for (const auto& content : slots[i]) slot->AddContent(content);
            design->slots.push_back(slot);
        }
        data = MakeRef<MergeGameData>(MergeGameData::NewGame(design));
        provider->UpdateData(data);
        return design;
    }

    // "name+grade" of each saved slot's block, "-" for none, "c:" before a covered one.
    std::string SavedBlocks() const {
        // Each slot adds at least "-", so the text is empty only before the first slot and that
        // check is enough to place the spaces. A slot with a cover and no block reads "c:-".
        std::string text;
        for (const auto& slot : data->Design->slots) {
            auto block = slot->Block();
            text += std::string(text.empty() ? "" : " ") + (slot->Cover() ? "c:" : "") +
                    (block ? block->name + std::to_string(block->Item(SlotContent::LayerKey)->Int()) : "-");
        }
        return text;
    }

    // Covers are not shown here, unlike in SavedBlocks. An empty slot and a block that is no
    // AMergeContent both give "-", since dynamic_cast yields null for either.
    std::string LiveAt(game::Slot* slot) {
        auto* item = dynamic_cast<game::AMergeContent*>(slot->Block());
        return item ? item->name() + std::to_string(item->Layer()) : "-";
    }

    // The live board as the saver writes it: a slot record per active slot with each content's
    // level data, into the session's design, taken back as the provider's save.
    void SaveLiveBoard() {
        LevelDesign& design = *Session().Design;
        // Only the slot records are rebuilt. The design's parameters stay, and with them the
        // overflow list and the opened tools, so these survive only if the provider put them into
        // the session's design.
        design.slots.clear();
        for (game::Slot* slot : Manager().GetAllActive()) {
            auto record = MakeRef<SlotSettings>(slot->Coord());
            // Content whose Parse gives nothing gets no entry in the record.
            for (game::ASlotContent* content : slot->GetContentInLayersOrder())
                if (auto parsed = content->Parse()) record->AddContent(parsed);
            design.slots.push_back(record);
        }
        // Inventory, orders and tools are carried over from the current save, and the discovered
        // list is left empty. Only the design comes from the live session.
        MergeGameData live(Session().Design, data->Inventory, {}, data->OrdersData, data->ToolsData);
        // The trip through text gives data a design of its own, so later changes to the session's
        // design cannot show up in the save by sharing.
        auto reread = MergeGameData::FromJson(live.ToJson());
        // A failed ASSERT leaves only this helper; the calling test goes on with the old data.
        ASSERT_TRUE(reread);
        data = MakeRef<MergeGameData>(std::move(*reread));
        provider->UpdateData(data);
    }

    // The session gets a new, empty design, separate from data->Design. A change that reaches only
    // one of the two can then be told from one that reaches both.
    void Play() {
        Session().Design = MakeRef<LevelDesign>();
        mergeRule->set_IsPlaying(true);
    }

    // Points at the shared contexts, which the fixture does not own. State left in them would
    // carry over, which is why SetUp replaces the merge data each time.
    game::Contexts* contexts = nullptr;
    Ref<MergeDataProvider> provider;
    Ref<MergeGameData> data;
    std::vector<std::string> written;
};

TEST_F(Provider, AddFillsTheLastFreeSlotsAndOverflowsIntoTheBuffer) {
    // Slots 1 and 3 are free. Slot 2 has no block but is covered, so it does not count as free,
    // and the third berry has nowhere to go.
    SaveBoard({{Block(Jam, 1)}, {}, {Cover()}, {}, {Block(Jam, 1)}});
    platform::LogCapture log;
    provider->Add(Berry + "2", 3);

    EXPECT_EQ(SavedBlocks(), "JamElement1 BerryElement2 c:- BerryElement2 JamElement1");
    auto buffer = provider->GetCheatBuffer();
    ASSERT_EQ(buffer.size(), 1u);
    EXPECT_EQ(buffer[0]->name, Berry);
    EXPECT_EQ(buffer[0]->type, SlotContent::Type::Block);
    EXPECT_EQ(buffer[0]->Item(SlotContent::LayerKey)->Int(), 2);
    EXPECT_EQ(log.Texts(platform::LogType::Error), std::vector<std::string>{"No free slots! 1 elements added to cheatbuffer"});
    // Count adds the overflow list to the board: two placed plus one waiting makes 3. The grade
    // must match, so the same berries count as 0 for grade 1.
    EXPECT_EQ(provider->Count(Berry + "2"), 3);
    EXPECT_EQ(provider->Count(Berry + "1"), 0);

    // One write, and the text holds the overflow list for the next reader.
    ASSERT_EQ(written.size(), 1u);
    // Reads the written text and not data, which would hold the list even if it had been added
    // after the write.
    auto reread = MergeGameData::FromJson(written[0]);
    ASSERT_TRUE(reread);
    EXPECT_EQ(MergeDataProvider::ReadCheatBuffer(*reread->Design).size(), 1u);
}

TEST_F(Provider, RemoveTakesTheBufferFirstThenTheBoardInSlotOrderSkippingCovers) {
    SaveBoard({{Block(Jam, 1), Cover()}, {Block(Jam, 1)}, {Block(Jam, 2)}, {Block(Jam, 1)}, {Block(Jam, 1)},
               {Block(Jam, 1)}});
    // Puts the list into the design without writing the save; the single write counted further
    // down belongs to Remove. The count of 5 is slots 1, 3, 4 and 5 plus the one Jam in this list.
    provider->SaveCheatBuffer({Block(Jam, 1), Block(Berry, 1)});
    EXPECT_EQ(provider->Count(Jam + "1"), 5) << "the covered one does not count";

    platform::LogCapture log;
    provider->Remove(Jam + "1", 3);
    // Of the three, one comes from the overflow list and two from slots 1 and 3. Slot 0 is passed
    // over for its cover and slot 2 for its grade.
    EXPECT_EQ(SavedBlocks(), "c:JamElement1 - JamElement2 - JamElement1 JamElement1");
    ASSERT_EQ(provider->GetCheatBuffer().size(), 1u);
    EXPECT_EQ(provider->GetCheatBuffer()[0]->name, Berry);
    EXPECT_EQ(log.Count(platform::LogType::Error), 0) << log.Dump();
    EXPECT_EQ(written.size(), 1u);

    // More than there are: all go, the shortfall is logged, the covered one stays.
    provider->Remove(Jam + "1", 5);
    EXPECT_EQ(SavedBlocks(), "c:JamElement1 - JamElement2 - - -");
    // Five were asked for and only slots 4 and 5 still held one, so the message names the 3 that
    // were not found. The removal is not undone because of the shortfall.
    EXPECT_EQ(log.Texts(platform::LogType::Error), std::vector<std::string>{"Failed to remove 3 JamElement1 from the field!"});
    EXPECT_EQ(provider->Count(Jam + "1"), 0);
}

TEST_F(Provider, BadArgumentsAndAMissingSaveAreLoggedAndChangeNothing) {
    SaveBoard({{}, {Block(Jam, 1)}});
    // The whole save is kept as text, so a change to any saved part would show in the comparison
    // after the cases.
    const std::string before = data->ToJson();
    struct Case {
        std::function<void()> call;
        std::string message;
    };
    // The messages join name and count without a space: "BerryElement10" is "BerryElement1" with
    // count 0, not grade 10. In the same way "BerryElement12000000000" is "BerryElement1" with
    // count 2000000000. An empty name leaves two spaces in the Remove message.
    const std::vector<Case> cases = {
        {[&] { provider->Add("", 1); }, "Failed to add element on the field! 1"},
        {[&] { provider->Add(Berry + "1", 0); }, "Failed to add element on the field! BerryElement10"},
        {[&] { provider->Remove("", 2); }, "Failed to remove 2  from the field! "},
        {[&] { provider->Remove(Jam + "1", -1); }, "Failed to remove -1 JamElement1 from the field! "},
        {[&] { provider->RemoveAll({}); }, "Failed to remove all items from the field - empty list! "},
        {[&] { provider->Add(Berry + "1", 2000000000); },
         "Failed to add element on the field! BerryElement12000000000: more than 10000 items at once are refused."},
        {[&] { provider->AddReward(Berry + "1", 2000000000); },
         "Failed to add reward to queue! BerryElement12000000000: more than 10000 items at once are refused."},
    };
    for (const Case& c : cases) {
        // A new capture for each case makes the comparison exact: one error, with this text and no
        // other.
        platform::LogCapture log;
        c.call();
        EXPECT_EQ(log.Texts(platform::LogType::Error), std::vector<std::string>{c.message});
    }
    EXPECT_TRUE(written.empty());
    EXPECT_EQ(data->ToJson(), before);

    // Without the merge-data component the change is made but cannot be written.
    contexts->playerData()->RemoveMergeData();
    platform::LogCapture log;
    provider->Remove(Jam + "1", 1);
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "FailedTo remove element. MergeLevelData is missing!"));
    // The failed write must not bring the removed component back.
    EXPECT_FALSE(contexts->playerData()->hasMergeData());

    // A provider that was never handed a save logs instead of failing.
    MergeDataProvider fresh;
    fresh.SetContent(pool);
    platform::LogCapture none;
    fresh.Add(Berry + "1", 1);
    fresh.Remove(Berry + "1", 1);
    fresh.RemoveAll({Berry});
    fresh.OpenTool("SettlerTool");
    fresh.AddReward(Berry + "1", 1);
    // One error for each of the five changing calls. The count is taken before the getters below,
    // which answer with fixed values: -1 for the inventory, 0 for the count and the cooldown.
    EXPECT_EQ(none.Count(platform::LogType::Error), 5) << none.Dump();
    EXPECT_EQ(fresh.GetInventoryCount(), -1);
    EXPECT_EQ(fresh.Count(Berry + "1"), 0);
    EXPECT_EQ(fresh.GetActualCooldownFor(BerrySpawner), 0);
}

TEST_F(Provider, AddRewardAppendsToTheSavedQueueOncePerItemWhileTheBoardDoesNotPlay) {
    // The test keeps its own reference to the block, so the queue the provider stores in the slot
    // can be read from it directly.
    auto rewards = Block(std::string(samples::RewardsSpawnerName), 1);
    SaveBoard({{Block(Jam, 1)}, {rewards}});
    provider->AddReward(Berry + "2", 2);
    // Two items make two writes, unlike Add, which writes once for a whole batch.
    ASSERT_EQ(written.size(), 2u);
    auto queue = platform::JsonUtility::FromJson<game::RewardsSpawner::RewardsQueue>(
        rewards->Item(game::RewardsSpawner::QueueDataKey)->Text);
    ASSERT_TRUE(queue);
    EXPECT_EQ(Names(queue->Rewards), "BerryElement2 BerryElement2");

    // This board has no RewardsSpawner record. The total of writes stays at the 2 from before, so
    // the refused reward wrote nothing.
    SaveBoard({{Block(Jam, 1)}});
    platform::LogCapture log;
    provider->AddReward(Berry + "2", 2);
    EXPECT_EQ(log.Texts(platform::LogType::Error),
              std::vector<std::string>{"Failed to add reward to queue! RewardsSpawner data not found."});
    EXPECT_EQ(written.size(), 2u);
}

TEST_F(Provider, AddRewardWhileTheBoardPlaysQueuesOnTheLiveSpawnerAndWritesNothing) {
    // The save has a spawner record but the live board has none yet. The first AddReward therefore
    // fails: while the board plays, the saved record is not used as a substitute.
    SaveBoard({{Block(std::string(samples::RewardsSpawnerName), 1)}});
    Play();
    {
        platform::LogCapture log;
        provider->AddReward(Berry + "1", 1);
        EXPECT_TRUE(log.Contains(platform::LogType::Error, "Failed to add reward to queue! RewardsSpawner not found."));
    }
    // With a spawner on the live board the same kind of call succeeds, and both items land in its
    // queue in memory. No text is written, so the queue reaches the save only when the live board
    // is saved.
    auto* spawner = KindAt<game::RewardsSpawner>(0, 0, 1, samples::RewardsSpawnerName);
    provider->AddReward(Jam + "2", 2);
    EXPECT_EQ(Names(spawner->Queue.Rewards), "JamElement2 JamElement2");
    EXPECT_TRUE(written.empty());
}

TEST_F(Provider, RemoveAllTakesChainsFromBoardBubblesQueueAndInventory) {
    auto bubble = Block(std::string(samples::StandartBubbleName), 1);
    // The bubble block has its own name; the berry is only in the data it carries. RemoveAll has
    // to read that data to find it, and then takes the whole bubble.
    bubble->Item(game::ABubble::DataKey)->Text = platform::JsonUtility::ToJson(game::ContentData(Berry, 2, 0));
    auto rewards = Block(std::string(samples::RewardsSpawnerName), 1);
    game::RewardsSpawner::RewardsQueue queue;
    queue.Add(game::ItemData(Berry, 1));
    queue.Add(game::ItemData(Jam, 1));
    rewards->Item(game::RewardsSpawner::QueueDataKey)->Text = platform::JsonUtility::ToJson(queue);
    // Berries stand here at grades 1 and 3 and, inside the bubble, 2. RemoveAll matches by name
    // alone, so all of them go.
    SaveBoard({{Block(Berry, 1)}, {Block(Jam, 1)}, {bubble}, {rewards}, {Block(Berry, 3), Cover()}});
    data->Inventory.Contents = {Block(Berry, 2), Block(Jam, 2)};

    provider->RemoveAll({Berry, BerrySpawner});
    // The berry under the cover goes too, though Remove would have left it; its cover stays, hence
    // "c:-". The RewardsSpawner also stays and only loses the berry from its queue.
    EXPECT_EQ(SavedBlocks(), "- JamElement1 - RewardsSpawner1 c:-");
    auto left = platform::JsonUtility::FromJson<game::RewardsSpawner::RewardsQueue>(
        rewards->Item(game::RewardsSpawner::QueueDataKey)->Text);
    ASSERT_TRUE(left);
    EXPECT_EQ(Names(left->Rewards), "JamElement1");
    ASSERT_EQ(data->Inventory.Contents.size(), 1u);
    EXPECT_EQ(data->Inventory.Contents[0]->name, Jam);
    // Board, bubble, queue and inventory are all changed before a single write.
    EXPECT_EQ(written.size(), 1u);
}

TEST_F(Provider, InventoryToolsTutorialsAndOrders) {
    // Before a save is handed over the count is -1, which cannot be mistaken for an inventory
    // without cells. A new game starts with 5.
    EXPECT_EQ(provider->GetInventoryCount(), -1);
    SaveBoard({{}});
    EXPECT_EQ(provider->GetInventoryCount(), 5);

    // The storage must exist before the cells are added, since the call is expected to reach it as
    // well as the save: both end at 5 + 2 = 7.
    auto storage = samples::BuildSampleStorage(2, 0, 10, 10);
    provider->AddInventoryCell(2);
    EXPECT_EQ(provider->GetInventoryCount(), 7);
    EXPECT_EQ(storage->GetActualData().CellsCount, 7);

    // The panel likewise has to be there before the counts change. Counts are changes and not
    // totals: 2 and then -1 leave 1 in the save and on the panel.
    game::MergeToolsPanel panel;
    provider->ChangeToolCount("SettlerTool", 2);
    provider->ChangeToolCount("SettlerTool", -1);
    EXPECT_EQ(data->ToolsData.At("SettlerTool"), 1);
    EXPECT_EQ(panel.ToolsData().At("SettlerTool"), 1);

    // An opened tool is a boolean parameter under the tool's own name. The test asks HasParameter
    // first because Item adds a missing parameter when it is asked for.
    EXPECT_FALSE(data->Design->HasParameter("SettlerTool"));
    provider->OpenTool("SettlerTool");
    EXPECT_TRUE(data->Design->Item("SettlerTool")->Bool());
    // One write for the cells, two for the tool counts and one for opening the tool.
    EXPECT_EQ(written.size(), 4u);

    EXPECT_FALSE(provider->IsTutorialComplete("Intro"));
    EXPECT_FALSE(data->Design->HasParameter("T:Intro")) << "asking adds nothing";
    // A completed tutorial is stored under "T:" followed by its name, which keeps it apart from
    // tool names in the same design.
    data->Design->Item("T:Intro")->set_Bool(true);
    EXPECT_TRUE(provider->IsTutorialComplete("Intro"));

    game::orders::OrderData first, second;
    // The last number of an item does not repeat it in the result: {Jam, 1, 3} gives "JamElement1"
    // once. Berry of grade 2 appears twice because both orders ask for it; duplicates are kept, in
    // the order of the orders.
    first.Items = {{Berry, 2, 1}, {Jam, 1, 3}};
    second.Items = {{Berry, 2, 1}};
    data->OrdersData.Orders = {first, second};
    EXPECT_EQ(provider->GetOrdersItems(), (std::vector<std::string>{"BerryElement2", "JamElement1", "BerryElement2"}));
}

TEST_F(Provider, TemplateLookups) {
    EXPECT_EQ(provider->GetLayerCount(Berry), samples::BerryGrades);
    EXPECT_EQ(provider->GetLayerCount("Nothing"), -1);

    EXPECT_NE(provider->GetIcon(Berry + "2"), nullptr);
    // The joined name and the separate name and grade must lead to the same icon.
    EXPECT_EQ(provider->GetIcon(Berry + "2"), provider->GetIcon(Berry, 2));
    {
        platform::LogCapture log;
        EXPECT_EQ(provider->GetIcon("Nothing3"), nullptr);
        EXPECT_EQ(log.Texts(platform::LogType::Error),
                  std::vector<std::string>{"Failed to get icon for Nothing3. Prefab not found!"});
    }
    EXPECT_NE(provider->GetToolIcon(std::string(samples::SettlerToolName)), nullptr);
    EXPECT_EQ(provider->GetToolIcon("NoTool"), nullptr);

    auto products = provider->GetSpawnerProducts(BerrySpawner, 1);
    EXPECT_EQ(products.Count(), Config().GetProducts(1).Count());
    EXPECT_GT(products.Count(), 0);
    EXPECT_EQ(provider->GetSpawnerProducts(Berry, 1).Count(), 0) << "an element is no spawner";

    float probability = 0;
    EXPECT_FALSE(provider->TryGetElementProbability("Nothing1", Berry + "1", probability));
    // A failed lookup overwrites the caller's value, here from 0 to -1, so the result cannot pass
    // for a real probability of 0.
    EXPECT_EQ(probability, -1);
    // Product and grade are taken from the spawner's own table, and the expected answer from its
    // config, so the test holds when the sample numbers change.
    const std::string product = products.begin()->Key;
    const int32_t grade = products.begin()->Value.front();
    float expected = 0;
    EXPECT_EQ(provider->TryGetElementProbability(BerrySpawner + "1", product + std::to_string(grade), probability),
              Config().TryGetProbability(1, product, grade, expected));
    EXPECT_EQ(probability, expected);

    // The rule template is bound to the pool and gives the chains.
    ASSERT_NE(provider->GetCollectionsManager(), nullptr);
    ASSERT_NE(provider->GetCollection(Berry), nullptr);
    EXPECT_EQ(provider->GetCollection(Berry), provider->GetCollectionsManager()->GetCollection(Berry));
    bool berrySpawnerFound = false;
    // The flag is collected over all sources, so other sources and their order do not matter.
    for (game::ASpawner* source : provider->GetSourcesOf(Berry)) berrySpawnerFound |= source->name() == BerrySpawner;
    EXPECT_TRUE(berrySpawnerFound);
}

TEST_F(Provider, CooldownIsTheSoonestSavedRefreshDividedByTheDeveloperMultiplier) {
    // Grade 1's data is copied and only its refresh time changed. A known length of 120 s is what
    // makes the remaining times below exact.
    game::SpawnData slow = *Config().GetData(1);
    slow.RefreshSeconds = 120;
    Config().UpdateSpawnData(0, slow, Config().Level);
    auto waiting = [](int secondsAgo, bool covered = false) {
        auto block = Block(BerrySpawner, 1);
        game::SpawnerRuntimeData run;
        // The save holds the start of the refresh and not the time left, so a start 45 s ago
        // leaves 120 - 45 = 75 s.
        run.RefreshStartTime = Now() - secondsAgo * TicksPerSecond;
        block->Item(game::ASpawner::DataKey)->Text = platform::JsonUtility::ToJson(run);
        std::vector<Ref<SlotContent>> slot{block};
        if (covered) slot.push_back(Cover());
        return slot;
    };
    // 75 s left; 5 s left (too few to count); 115 s left under a cover.
    SaveBoard({waiting(45), waiting(115), waiting(5, true)});
    EXPECT_EQ(provider->GetActualCooldownFor(BerrySpawner), 75);
    Session().DevtimeMultiplier = 2;
    // 75 / 2 is 37.5, and the fraction is dropped.
    EXPECT_EQ(provider->GetActualCooldownFor(BerrySpawner), 37);
    Session().DevtimeMultiplier = 0;
    EXPECT_EQ(provider->GetActualCooldownFor(BerrySpawner), 75) << "a multiplier of 0 counts as 1";
    EXPECT_EQ(provider->GetActualCooldownFor(Berry), 0);

    // With only the 5 s refresh on the board the answer is 0, the same as for a spawner that is
    // not waiting at all.
    SaveBoard({waiting(115)});
    EXPECT_EQ(provider->GetActualCooldownFor(BerrySpawner), 0);
}

TEST_F(Provider, SpawnersFromBoardAndInventoryKeepTheHighestGradeOfEachName) {
    auto stored = [](const std::string& name, int grade) {
        auto item = Block(name, grade);
        // An inventory item is counted only if it carries spawner data; an empty object is enough.
        // The plain BerrySpawner of grade 3 below has none and is left out.
        item->Item(game::ASpawner::DataKey)->Text = "{}";
        return item;
    };
    // Grade 2 is to win: 3 is covered and 1 is lower. The chest, the RewardsSpawner and the name
    // without a template must not appear, so one entry is left.
    SaveBoard({{Block(BerrySpawner, 2)}, {Block(BerrySpawner, 3), Cover()}, {Block(Chest, 1)},
               {Block(std::string(samples::RewardsSpawnerName), 1)}, {Block("NoTemplate", 5)}, {Block(BerrySpawner, 1)}});
    data->Inventory.Contents = {stored(Chest, 2), Block(BerrySpawner, 3), stored(BerrySpawner, 2)};

    auto found = provider->GetSpawnersFromFieldAndStorage();
    ASSERT_EQ(found.Count(), 1);
    const game::SpawnerInfo& info = found.At(BerrySpawner);
    EXPECT_EQ(info.Layer, 2);
    EXPECT_EQ(info.Prefab.Get(), pool->GetPrefab<game::ASpawner>(BerrySpawner));

    // Inventory and board compete for the same entry, so a stored grade 3 replaces the 2 from the
    // board.
    data->Inventory.Contents.push_back(stored(BerrySpawner, 3));
    EXPECT_EQ(provider->GetSpawnersFromFieldAndStorage().At(BerrySpawner).Layer, 3);

    auto permanent = provider->GetPermanentSpawners();
    // The expectation asks the config whether the spawner is permanent, so it holds for either
    // setting.
    EXPECT_EQ(permanent.ContainsKey(BerrySpawner), Config().IsPermanent(2));
}

TEST_F(Provider, AllSpawnersComeFromTheLiveBoardUncoveredInSlotOrder) {
    // No save is handed over here, so the answer can come only from the live board. The covered
    // spawner and the berry are left out, while the chest counts as a spawner.
    SpawnerAt(1, 1, 2);
    SpawnerAt(2, 2, 1);
    CoverOver(2, 2, 1);
    ChestAt(3, 3, 1);
    ItemAt(Berry, 0, 0, 1);
    auto spawners = provider->GetAllSpawners();
    ASSERT_EQ(spawners.size(), 2u);
    EXPECT_EQ(spawners[0], (std::pair<std::string, int32_t>{BerrySpawner, 2}));
    EXPECT_EQ(spawners[1], (std::pair<std::string, int32_t>{Chest, 1}));
}

TEST_F(Provider, OverflowListThatIsNoListReadsEmpty) {
    SaveBoard({{}});
    // Besides cut-off text there is valid JSON of the wrong kind, an object and a number. The text
    // is set directly because SaveCheatBuffer would write a proper list.
    for (const char* text : {"", "{}", "[{\"name\":\"BerryElement\"", "12"}) {
        data->Design->Item(MergeDataProvider::CheatBufferKey)->Text = text;
        EXPECT_TRUE(provider->GetCheatBuffer().empty()) << text;
    }
}

// While a session plays the saver rewrites the save from the live board; the provider's changes
// must be on the live board too, or that save undoes them.
TEST_F(Provider, ChangesWhileTheBoardPlaysSurviveTheNextLiveSave) {
    SaveBoard({{}, {}, {}, {}});
    Play();
    std::vector<game::Slot*> active = Manager().GetAllActive();
    // Leaves exactly two live slots free, so the third berry added below must overflow. The saved
    // board has four empty slots and would have had room for it.
    for (size_t i = 0; i < active.size(); ++i)
        if (i != 3 && i != 10) ItemAt(Jam, active[i]->X(), active[i]->Y(), 1);
    CoverOver(active[0]->X(), active[0]->Y(), 1);

    provider->Add(Berry + "2", 3);
    EXPECT_EQ(LiveAt(active[10]), "BerryElement2");
    EXPECT_EQ(LiveAt(active[3]), "BerryElement2");
    // The overflow must be in the session's design, since that is the one the next live save
    // writes out.
    EXPECT_EQ(MergeDataProvider::ReadCheatBuffer(*Session().Design).size(), 1u);
    EXPECT_EQ(written.size(), 1u) << "the save text is still written";

    provider->OpenTool("SettlerTool");
    // Rebuilds the save from the live session. Anything the provider had changed only in its own
    // data is gone after this.
    SaveLiveBoard();
    EXPECT_EQ(provider->Count(Berry + "2"), 3);
    EXPECT_TRUE(data->Design->Item("SettlerTool")->Bool());

    // Three Jams: the first uncovered ones in slot order; the covered one at active[0] stays.
    provider->Remove(Jam + "1", 3);
    EXPECT_EQ(LiveAt(active[0]), "JamElement1");
    // Slots 1, 2 and 4 lose their Jams; slot 3 lies between them but holds a berry.
    EXPECT_EQ(LiveAt(active[1]), "-");
    EXPECT_EQ(LiveAt(active[2]), "-");
    EXPECT_EQ(LiveAt(active[4]), "-");
    EXPECT_EQ(LiveAt(active[5]), "JamElement1");
    // Buffer first, then the board.
    provider->Remove(Berry + "2", 2);
    // The list gives one berry and the board the other, from active[3], the earlier of the two
    // slots.
    EXPECT_TRUE(MergeDataProvider::ReadCheatBuffer(*Session().Design).empty());
    EXPECT_EQ(LiveAt(active[3]), "-");
    EXPECT_EQ(LiveAt(active[10]), "BerryElement2");
    SaveLiveBoard();
    // From all active slots: 2 never had a Jam, 3 lost theirs, and 1 is covered and does not
    // count.
    EXPECT_EQ(provider->Count(Jam + "1"), static_cast<int32_t>(active.size()) - 2 - 3 - 1);
    EXPECT_EQ(provider->Count(Berry + "2"), 1);
}

// Until the first write is read back, the session may play the very design the provider holds:
// its overflow list must then get each change once.
TEST_F(Provider, ASessionPlayingTheSavedDesignGetsEachOverflowChangeOnce) {
    SaveBoard({{}, {Block(Jam, 1)}});
    // Play is not used here because it would give the session a separate design. This test needs
    // both sides to hold the same object.
    mergeRule->set_IsPlaying(true);
    Session().Design = data->Design;
    std::vector<game::Slot*> active = Manager().GetAllActive();
    for (size_t i = 2; i < active.size(); ++i) ItemAt(Jam, active[i]->X(), active[i]->Y(), 1);

    // The saved board has one free slot and would overflow two berries; the live one has two and
    // overflows one. The shared list must hold that one, not the sum of both.
    provider->Add(Berry + "2", 3);
    EXPECT_EQ(LiveAt(active[0]), "BerryElement2");
    EXPECT_EQ(LiveAt(active[1]), "BerryElement2");
    EXPECT_EQ(MergeDataProvider::ReadCheatBuffer(*Session().Design).size(), 1u) << "three items, two on the board";

    provider->Remove(Berry + "2", 2);
    // A removal run against both sides could take the list's berry twice. It is to count once, so
    // the second berry comes from active[0] and active[1] keeps its own.
    EXPECT_TRUE(MergeDataProvider::ReadCheatBuffer(*Session().Design).empty());
    EXPECT_EQ(LiveAt(active[0]), "-");
    EXPECT_EQ(LiveAt(active[1]), "BerryElement2");
}

TEST_F(Provider, RemoveAllWhileTheBoardPlaysReachesLiveQueueAndInventory) {
    // The saved board is a single empty slot, so everything checked at the end comes from live
    // objects.
    SaveBoard({{}});
    Play();
    auto* spawner = KindAt<game::RewardsSpawner>(0, 0, 1, samples::RewardsSpawnerName);
    spawner->AddToQueue(Berry, 1, true);
    spawner->AddToQueue(Jam, 1, true);
    ItemAt(Berry, 1, 0, 2);
    ItemAt(Jam, 2, 0, 1);
    auto storage = samples::BuildSampleStorage(3, 0, 10, 10);
    game::StorageData inventory;
    inventory.Contents = {Block(Berry, 1), Block(Jam, 2)};
    // The storage gets its contents directly and data->Inventory is left alone, so this shows that
    // RemoveAll reaches the live inventory too.
    storage->UpdateData(inventory);

    provider->RemoveAll({Berry});
    EXPECT_EQ(LiveAt(SlotAt(1, 0)), "-");
    EXPECT_EQ(LiveAt(SlotAt(2, 0)), "JamElement1");
    EXPECT_EQ(LiveAt(SlotAt(0, 0)), "RewardsSpawner1");
    EXPECT_EQ(Names(spawner->Queue.Rewards), "JamElement1");
    ASSERT_EQ(storage->GetActualData().Contents.size(), 1u);
    EXPECT_EQ(storage->GetActualData().Contents[0]->name, Jam);
}

}  // namespace
}  // namespace merge_test
