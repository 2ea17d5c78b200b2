// The merge board's saver: which board changes write the save and ask for which parts, the
// direct writes to "/MergeData", a full board saved, torn down and loaded back unchanged, the
// refusal of an empty board, the predefined drops and the dialogue's script in the save, and the
// parts kept from the loaded save while their owners are not there.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "board/engine/Project.h"
#include "board/session/SessionAssistant.h"
#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/Paths.h"
#include "merge/discovery/DiscoveryManager.h"
#include "merge/save/LevelSaver.h"
#include "merge_ui/Dialogue.h"
#include "merge_ui/MergeToolsPanel.h"
#include "platform/device/Application.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "platform/xml/XElement.h"
#include "tests/merge/storage/StorageFixture.h"
#include "tests/support/TestFolder.h"

namespace merge_test {
namespace {

using game::DataTypes;
using game::LevelSaver;
using game::MergeGameData;
using game::Project;
namespace samples = game::samples;

// A dialogue step that writes its id.
class StepAction : public game::ActionInfo {
public:
    explicit StepAction(std::string stepId) : id(std::move(stepId)) {}
    std::string id;
    // The saved script uses this as the element name, which the dialogue test checks while reading
    // the script back.
    std::string_view KindName() const override { return "ActionDialog"; }
    void Serialize(platform::XElement& xml) const override { xml.SetAttributeValue("id", id); }
};

// The tests watch three outputs of the saver separately: the requests, kept as entities in the
// player data; the save text, also in the player data; and the file in the test's own folder.
// Board changes update the first two, while losing focus, stopping the session, going inactive or
// quitting reaches the file.
class Saver : public StorageBoard {
protected:
    void SetUp() override {
        StorageBoard::SetUp();
        folder = test_support::FreshTestFolder("merge_level_saver");
        platform::FileRoots::SetPersistentDataPath(folder.string());
        // No file may be left from before, because FileText answering "none" has to mean that the
        // saver has not written yet.
        std::filesystem::remove(folder / "MergeData");
        // New sessions read the developer time from the stored preferences.
        platform::PlayerPrefs::Use((folder / "prefs").string());
        contexts = game::Contexts::sharedInstance().get();
        data = contexts->playerData();
        design = platform::MakeRef<game::LevelDesign>();
        design->Name = "Board";
        design->RulePrefabName = std::string(samples::MergeRuleName);
        // The saver gathers the live board into the current session's design, so tests can also
        // read or prepare the save's slots and extensions through this reference.
        Session()->Design = design;
        saver = platform::GameObject::Create("LevelSaver")->AddComponent<LevelSaver>();
        StepFixed(1);  // the saver subscribes on its first frame
    }
    void TearDown() override {
        // Destroyed here, the panel is gone before the base fixture is torn down; left to the
        // member's own destructor it would outlive that teardown.
        tools.reset();
        StorageBoard::TearDown();
    }

    game::SessionInfo* Session() { return registry->SessionAssistant->CurrentSession().get(); }
    void StartPipeline() { Project::OnLevelPipelineStart().Invoke(Session()); }

    // One entry is returned per request entity, so two triggers asking for the same part show up
    // as two equal values.
    std::vector<DataTypes> Requests() {
        std::vector<DataTypes> out;
        for (auto* e : data->GetGroup(game::PlayerDataMatcher::SaveData())->GetEntities())
            out.push_back(e->saveData()->value);
        return out;
    }
    // Forgets the requests and the text, so the next trigger shows what it did alone.
    void Forget() {
        for (auto* e : data->GetGroup(game::PlayerDataMatcher::SaveData())->GetEntities()) e->Destroy();
        if (data->hasMergeData()) data->RemoveMergeData();
    }
    // The word "none" can't be mistaken for a save, so a comparison with it proves that no text
    // was handed over.
    std::string Text() { return data->hasMergeData() ? data->mergeData()->value : std::string("none"); }
    std::optional<MergeGameData> Saved() { return MergeGameData::FromJson(Text()); }
    std::string FileText() {
        const std::string path = game::Paths::MergeFilePath();
        return platform::File::Exists(path) ? platform::File::ReadAllText(path) : std::string("none");
    }

    // "0,0:BerryElement2 4,4:StorageSlotContent1": the saved slots' contents, in slot order.
    static std::string BoardOf(const MergeGameData& save) {
        // Empty slots add nothing to the text, and a slot with several contents, such as an item
        // under a cover, gives one entry for each with the same position. The last number is the
        // layer.
        std::string text;
        for (const auto& slot : save.Design->slots)
            for (const auto& content : slot->Content) {
                if (!text.empty()) text += ' ';
                text += std::to_string(slot->Position.x) + "," + std::to_string(slot->Position.y) + ":" + content->name +
                        std::to_string(content->Item(game::SlotContent::LayerKey)->Int());
            }
        return text;
    }

    std::filesystem::path folder;
    game::Contexts* contexts = nullptr;
    game::PlayerDataContext* data = nullptr;
    platform::Ref<game::LevelDesign> design;
    platform::Handle<LevelSaver> saver;
    std::optional<game::MergeToolsPanel> tools;
    // This is a member rather than a local because the OrdersSource lambdas keep a reference to
    // it, and the saver may still call them during TearDown, after the test body's locals are
    // gone.
    game::orders::OrdersSavedData liveOrders;
};

TEST_F(Saver, AMergeWritesTheNewBoardAtOnceAndAsksForTheMergePart) {
    ItemAt(samples::BerryName, 0, 0, 1);
    ItemAt(samples::BerryName, 1, 0, 1);
    StartPipeline();
    // Starting the pipeline already saves once, so the board before the merge is known to be in
    // the text. The storage element at 4,4 comes with the base fixture and appears in every board
    // here.
    ASSERT_EQ(BoardOf(*Saved()), "0,0:BerryElement1 1,0:BerryElement1 4,4:StorageSlotContent1");
    Forget();

    // The item at 1,0 is dropped on the equal one at 0,0: two items of layer 1 become one of layer
    // 2, and cell 1,0 is left empty.
    DragOnBoard(1, 0, {0.0f, 0.0f});
    ASSERT_EQ(Board(), "0,0:BerryElement2 4,4:StorageSlotContent1");
    // No frame has passed: the text is already the board after the merge.
    const auto saved = Saved();
    ASSERT_TRUE(saved) << Text();
    EXPECT_EQ(BoardOf(*saved), "0,0:BerryElement2 4,4:StorageSlotContent1");
    // One merge raises several triggers, each with its own request, so the test looks for the two
    // that matter instead of comparing the whole list.
    const auto requests = Requests();
    EXPECT_NE(std::find(requests.begin(), requests.end(), DataTypes::Merge), requests.end());
    // The merged pair left the board as slot contents: the resources part goes with them.
    EXPECT_NE(std::find(requests.begin(), requests.end(), DataTypes::Merge | DataTypes::Resources), requests.end());
}

// The signals are raised by hand and the board itself never changes, so every saving trigger must
// produce the same board text and differ only in its request.
TEST_F(Saver, EachTriggerAsksForItsPartsAndOthersSaveNothing) {
    game::AMergeContent* berry = ItemAt(samples::BerryName, 2, 2, 1);
    StartPipeline();
    struct Case {
        const char* what;
        bool playing;
        std::function<void()> raise;
        std::vector<DataTypes> requests;
    };
    // Playing matters for the data change alone: the content triggers and the hidden dialogue save
    // with it false. A removed slot is ignored because only slot contents count, and a dialogue
    // being shown is ignored because the save waits until it hides.
    const std::vector<Case> cases = {
        {"content spawned", false, [&] { Project::ContentSpawned().Invoke(berry, nullptr, game::SpawnSource::Tap, 1); },
         {DataTypes::Merge}},
        {"content merged", false, [&] { Project::ContentMerged().Invoke(berry); }, {DataTypes::Merge}},
        {"slot content removed", false, [&] { Project::ContentRemoved().Invoke(berry); },
         {DataTypes::Merge | DataTypes::Resources}},
        {"a slot (not a slot content) removed", false, [&] { Project::ContentRemoved().Invoke(SlotAt(1, 1)); }, {}},
        {"data changed while the session plays", true, [&] { Project::DataChanged().Invoke(storage.Get()); },
         {DataTypes::Merge}},
        {"data changed before play", false, [&] { Project::DataChanged().Invoke(storage.Get()); }, {}},
        {"dialogue hidden", false, [] { Project::DialogueShow().Invoke(false); }, {DataTypes::Merge}},
        {"dialogue shown", false, [] { Project::DialogueShow().Invoke(true); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The flag is set before Forget, so anything that setting it might cause is wiped before
        // the trigger is raised.
        rule->set_IsPlaying(c.playing);
        Forget();
        c.raise();
        // The whole list is compared, so a trigger has to ask exactly once and for exactly these
        // parts.
        EXPECT_EQ(Requests(), c.requests);
        if (c.requests.empty()) {
            EXPECT_EQ(Text(), "none");
        } else {
            const auto saved = Saved();
            ASSERT_TRUE(saved);
            EXPECT_EQ(BoardOf(*saved), "2,2:BerryElement1 4,4:StorageSlotContent1");
        }
    }
}

TEST_F(Saver, NothingIsSavedBeforeThePipelineStartsNorOutsideASession) {
    game::AMergeContent* berry = ItemAt(samples::BerryName, 2, 2, 1);
    // A data change needs a playing session to save at all. Without this line that trigger would
    // stay silent for another reason and prove nothing about the pipeline.
    rule->set_IsPlaying(true);
    const auto raiseAll = [&] {
        Project::ContentMerged().Invoke(berry);
        Project::ContentRemoved().Invoke(berry);
        Project::DataChanged().Invoke(nullptr);
        Project::DialogueShow().Invoke(false);
    };
    // Content, rule and board are all in place at this point; only the pipeline start is still to
    // come.
    raiseAll();
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(Text(), "none");

    StartPipeline();
    // The start of the pipeline is itself a save and asks for the merge part once.
    EXPECT_EQ(Requests(), std::vector<DataTypes>{DataTypes::Merge});
    Forget();
    // The reference keeps the replaced session alive while it is no longer the current one.
    auto session = registry->SessionAssistant->CurrentSession();
    registry->SessionAssistant->set_CurrentSession(nullptr);
    raiseAll();
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(Text(), "none");

    // A session that replaced ours plays another design until its own pipeline starts.
    auto next = platform::MakeRef<game::SessionInfo>();
    // The new session shares the playing rule and the board with the old one, so just the missing
    // pipeline start can hold the saver back. Saving here would put the old board into a design it
    // does not belong to.
    next->Rule = rule;
    next->MergeRule = mergeRule;
    next->Design = platform::MakeRef<game::LevelDesign>();
    registry->SessionAssistant->set_CurrentSession(next);
    raiseAll();
    EXPECT_TRUE(Requests().empty());
    // The old design still has the slots gathered at its pipeline start; the triggers that came
    // later did not clear them.
    EXPECT_TRUE(design->slots.size() > 0) << "the design of the session before keeps its board";
}

TEST_F(Saver, AFullBoardSavedTornDownAndLoadedBackSavesTheSameText) {
    // Every cell holds something: the four chains, covers over two items, the storage element.
    const char* chains[] = {"BerryElement", "JamElement", "ShellElement", "CoinsElement"};
    int n = 0;
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y) {
            // Cells 4,3 and 4,4 are left for the spawner and the storage element, which makes 23
            // chain items on the 25 cells.
            if (x == 4 && y >= 3) continue;
            // The chain changes with each cell and the layer after every four: n = 3 gives
            // CoinsElement at layer 1, n = 5 gives JamElement at layer 2.
            ItemAt(chains[n % 4], x, y, 1 + (n / 4) % 2);
            ++n;
        }
    CoverOver(0, 1, 2);
    CoverOver<game::CoverBox>(3, 2, 1);
    // A spawner keeps its run-time record in the save.
    SpawnerAt(4, 3, 2)->RunData->DropsLeft = 3;
    StockFull();
    auto discovery = platform::GameObject::Create("Discovery")->AddComponent<game::DiscoveryManager>();
    game::DiscoveredItemData seen;
    seen.Name = "JamElement";
    seen.Layers = {1, 2};
    seen.TakenRewards = {1};
    discovery->Restart({seen});
    tools.emplace();
    game::ToolCounts counts;
    counts.Add("Scissors", 2);
    counts.Add("Wand", 1);
    tools->UpdateData(counts);
    // The orders assistant's state; the saver reads it until the runtime quits.
    auto& orders = liveOrders;
    orders = game::orders::OrdersSavedData(3, {});
    game::orders::OrderData order;
    order.Items = {game::orders::ItemData("JamElement", 2, 1)};
    orders.Orders.push_back(order);
    orders.CompletedPredefinedIndexes = {0, 1, 2};
    // The saver asks for the orders through this function whenever it gathers, so changing the
    // object behind the pointer is enough to change what is saved.
    saver->OrdersSource = [&orders]() -> const game::orders::OrdersSavedData* { return &orders; };
    rule->PredefineDrop(std::string(TestSpawnerName), game::ItemData("BerryElement", 2));

    StartPipeline();
    const std::string original = Text();
    const auto saved = Saved();
    ASSERT_TRUE(saved) << original;
    // All 5 by 5 cells are in the save.
    EXPECT_EQ(saved->Design->slots.size(), 25u);
    EXPECT_EQ(saved->Inventory.Contents.size(), 5u);
    ASSERT_EQ(saved->OrdersData.Orders.size(), 1u);
    EXPECT_EQ(saved->ToolsData.At("Scissors"), 2);
    // The predefined drops travel inside the design under this key, which is how the reload
    // further down can get them back from the design alone.
    EXPECT_NE(original.find("\"pd\""), std::string::npos);

    EXPECT_NE(original.find("\"spawn\""), std::string::npos);
    const std::string board = Board();

    // Leaving the board writes the file with the board as it stands.
    registry->SessionAssistant->StopSession(game::MergeExitReason::ExitButton, true);
    // Nothing changed since the pipeline started, so gathering again must give the very same text.
    // That holds only while the parts are written in a stable order.
    EXPECT_EQ(FileText(), original);
    EXPECT_EQ(Text(), original);

    // Loaded back as the merge controller does it: the design to a new session, the parts to
    // their owners when the level is ready.
    auto loaded = MergeGameData::FromJson(FileText());
    ASSERT_TRUE(loaded);
    // The saver gets the loaded save before the new session exists, so a part whose owner is not
    // ready can be taken from it instead of being lost.
    saver->SetSavedData(*loaded);
    auto session = registry->SessionAssistant->CreateSession(false, 0, loaded->Design);
    ASSERT_TRUE(session->MergeRule);
    auto drops = game::ReadPredefinedDrops(*loaded->Design);
    ASSERT_TRUE(drops);
    // The drops are saved from the rule's queues. If they were not handed to the new session's
    // rule, the next save would lack them and differ from the original.
    session->MergeRule->PredefinedDrops = *drops;
    storage->UpdateData(loaded->Inventory);
    discovery->Restart(loaded->Discovered);
    tools->UpdateData(loaded->ToolsData);
    // The OrdersSource lambda refers to this same object, so assigning to it hands the loaded
    // orders to the saver without a new source.
    orders = loaded->OrdersData;
    // With the old text removed, the wait below can end only on a save made by the new session.
    Forget();
    session->Rule->Run();
    ASSERT_TRUE(runtime->RunUntil([&] { return data->hasMergeData(); }, 300));
    // Equal text after the round trip shows that every part survived writing, reading, handing out
    // to its owner and gathering once more.
    EXPECT_EQ(Text(), original);
    EXPECT_EQ(Board(), board) << "the live board came back from the file";
}

TEST_F(Saver, FocusChangesWriteTheFileAtOnceWithTheBoardAsItStands) {
    rule->set_IsPlaying(true);
    ItemAt(samples::BerryName, 0, 0, 1);
    StartPipeline();
    // Put on the board without any announcement: only a new gathering sees it.
    ItemAt(samples::ShellName, 1, 0, 2);
    // The pipeline start fills the player data only; the file is still untouched.
    EXPECT_EQ(FileText(), "none");
    platform::Application::SimulateFocus(false);
    ASSERT_NE(FileText(), "none");
    auto written = MergeGameData::FromJson(FileText());
    ASSERT_TRUE(written);
    // The shell at 1,0 was never announced, so finding it in the file shows that losing focus
    // gathers the board anew instead of writing the last text.
    EXPECT_EQ(BoardOf(*written), "0,0:BerryElement1 1,0:ShellElement2 4,4:StorageSlotContent1");
    EXPECT_EQ(Text(), FileText()) << "the player data gets the same text";

    // Not playing: a focus change writes nothing.
    ItemAt(samples::ShellName, 2, 0, 1);
    rule->set_IsPlaying(false);
    // The shell just placed at 2,0 must not reach the file, which therefore still equals the board
    // written at the first focus change.
    platform::Application::SimulateFocus(true);
    EXPECT_EQ(BoardOf(*MergeGameData::FromJson(FileText())), BoardOf(*written));

    // Going inactive writes what was gathered last, without gathering again.
    saver->gameObject()->SetActive(false);
    // The unsaved shell at 2,0 is still on the live board, so a new gathering here would have
    // changed the file.
    EXPECT_EQ(BoardOf(*MergeGameData::FromJson(FileText())), BoardOf(*written));
}

TEST_F(Saver, QuittingGathersAndWritesTheFile) {
    rule->set_IsPlaying(true);
    ItemAt(samples::BerryName, 0, 0, 1);
    StartPipeline();
    // Placed after the pipeline's save and without a signal, this item gets into the file only if
    // quitting gathers the board again.
    ItemAt(samples::JamName, 3, 3, 2);
    const std::string path = game::Paths::MergeFilePath();
    // The saver's path is tied to the test folder, so the existence check after the shutdown looks
    // at the right file.
    EXPECT_EQ(path, (folder / "MergeData").string());
    runtime->Shutdown();
    ASSERT_TRUE(std::filesystem::exists(folder / "MergeData"));
    std::string text = platform::File::ReadAllText(path);
    auto written = MergeGameData::FromJson(text);
    ASSERT_TRUE(written);
    EXPECT_EQ(BoardOf(*written), "0,0:BerryElement1 3,3:JamElement2 4,4:StorageSlotContent1");
}

TEST_F(Saver, ABoardWithoutSlotsIsNeverWritten) {
    // The text stands for an earlier save: whatever the saver wrote would replace it, so finding
    // it at the end proves that no path touched the file.
    platform::File::WriteAllText(game::Paths::MergeFilePath(), "previous");
    {
        // No design yet.
        platform::LogCapture log;
        // Called directly, without a pipeline start before it. The capture's own scope keeps this
        // message apart from the one expected below, which must be logged a second time.
        saver->ActualizeAndSave();
        EXPECT_TRUE(log.Contains(platform::LogType::Error, "Save of empty data prevented!"));
    }
    rule->set_IsPlaying(true);
    // Once every slot is inactive, the storage element's included, the gathering finds no slots,
    // although a session with a design is playing.
    for (game::Slot* slot : Manager().GetAll()) slot->ChangeActive(false, false);
    platform::LogCapture log;
    StartPipeline();
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "Save of empty data prevented!"));
    EXPECT_TRUE(Requests().empty()) << "the empty board is not handed to the save system either";
    EXPECT_EQ(Text(), "none");
    // Losing focus and stopping the session both write the file for a filled board, so both are
    // tried against the empty one.
    platform::Application::SimulateFocus(false);
    registry->SessionAssistant->StopSession(game::MergeExitReason::ExitButton, false);
    EXPECT_EQ(FileText(), "previous");
}

TEST_F(Saver, PredefinedDropsAreSavedAsRunsAndReadBackAsTheQueue) {
    const game::ItemData energy1("EnergyElement", 1), energy2("EnergyElement", 2), coins1("CoinsElement", 1);
    // Order and repetition both matter in this queue: the two equal drops at its head become one
    // entry with the amount 2, and the next two get 1 each.
    rule->PredefinedDrops["EnergySpawner"] = {energy1, energy1, energy2, coins1};
    StartPipeline();
    const auto saved = Saved();
    ASSERT_TRUE(saved);
    ASSERT_TRUE(saved->Design->HasParameter("pd"));
    // The item's name and layer are joined in one string, so EnergyElement at layer 2 is written
    // as EnergyElement2. The exact text is compared because older saves must remain readable in
    // this form.
    EXPECT_EQ(saved->Design->Item("pd")->Text,
              R"({"Drops":[{"SpawnerName":"EnergySpawner","Drops":[{"N":"EnergyElement1","A":2},)"
              R"({"N":"EnergyElement2","A":1},{"N":"CoinsElement1","A":1}]}]})");
    const auto queues = game::ReadPredefinedDrops(*saved->Design);
    ASSERT_TRUE(queues);
    ASSERT_EQ(queues->Count(), 1);
    const std::vector<game::ItemData>& queue = queues->At("EnergySpawner");
    // The run of two is expanded again, giving four drops from three entries. Asserting the size
    // first also keeps the loop below within the expected array.
    ASSERT_EQ(queue.size(), 4u);
    const game::ItemData expected[] = {energy1, energy1, energy2, coins1};
    for (size_t i = 0; i < queue.size(); ++i) {
        EXPECT_EQ(queue[i].Name, expected[i].Name) << i;
        EXPECT_EQ(queue[i].Layer, expected[i].Layer) << i;
    }
}

// A step leaves the script when it was started with an index below the rule's success count. Steps
// never started stay, whatever the count is.
TEST_F(Saver, StartedDialogueStepsThePlayerPassedLeaveTheSavedScript) {
    auto step = [](const char* id) { return platform::MakeRef<StepAction>(id); };
    struct Started {
        int32_t index;
        const char* id;
    };
    struct Case {
        const char* what;
        bool keepStarted;
        int32_t successes;
        bool hasList;
        std::vector<Started> started;
        // The ids in the saved script; "none" when no script was written.
        std::string saved;
    };
    // With a count of 2 the first case drops a (0), b (1) and c (1). It keeps d, whose index 2 is
    // not below the count, and e, which never started. With a count of 0 nothing is below it, so
    // no script is written at all.
    const std::vector<Case> cases = {
        {"steps below the count dropped, the rest in the dialogue's order", true, 2, true,
         {{0, "a"}, {1, "b"}, {1, "c"}, {2, "d"}}, "d e"},
        {"nothing passed yet: the script is left alone", true, 0, true, {{0, "a"}, {1, "b"}}, "none"},
        {"the dialogue does not keep its started steps", false, 5, true, {{0, "a"}, {1, "b"}}, "none"},
        {"a script without a list and without an extension writes nothing", true, 2, false, {{0, "a"}}, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one design, so a script written by the case before has to go, or "none"
        // could not be told from a leftover.
        design->extensions.reset();
        std::vector<platform::Ref<game::ActionInfo>> all;
        for (const char* id : {"a", "b", "c", "d", "e"}) all.push_back(step(id));
        game::Dialogue::set_actions(c.hasList ? std::optional(all) : std::nullopt);
        StartPipeline();
        game::Dialogue::set_SaveStartedActions(c.keepStarted);
        for (const Started& s : c.started) {
            for (const auto& act : all)
                if (static_cast<StepAction&>(*act).id == s.id) {
                    // The index is set before the signal is raised, so a listener that reads it at
                    // once gets the right value.
                    act->ActionIndex = s.index;
                    game::Dialogue::ActionStarted().Invoke(act);
                }
        }
        rule->SuccessActionsCount = c.successes;
        Forget();
        // Hiding the dialogue is the trigger that saves, after the started steps and the success
        // count are all in place.
        Project::DialogueShow().Invoke(false);
        const auto saved = Saved();
        ASSERT_TRUE(saved);
        std::string ids = "none";
        if (saved->Design->extensions)
            for (const auto& extension : *saved->Design->extensions) {
                if (!extension || extension->PrefabName != "Dialogue") continue;
                const auto parameter = extension->Item("actions", false);
                ASSERT_TRUE(parameter);
                const platform::XElement script = platform::XElement::Parse(parameter->Text);
                EXPECT_EQ(script.Name(), "actions");
                // From here an empty string means a script without steps, while "none" keeps
                // meaning that no script was written.
                ids.clear();
                for (const auto& element : script.Elements()) {
                    EXPECT_EQ(element.Name(), "ActionDialog");
                    if (!ids.empty()) ids += ' ';
                    ids += *element.Attribute("id");
                }
            }
        EXPECT_EQ(ids, c.saved);
    }

    // The dialogue going away forgot the started steps: a later save changes nothing more.
    game::Dialogue::set_actions(std::nullopt);
    auto kept = platform::MakeRef<game::LevelExtensionInfo>("Dialogue");
    game::Dialogue::GetActionParameter(*kept)->Text = "<actions />";
    // The last case left the count at 2 and step a started at index 0, which is below it.
    // Remembered steps could therefore still alter this script.
    design->extensions.emplace({kept});
    Project::ContentMerged().Invoke(nullptr);
    EXPECT_EQ(kept->Item("actions", false)->Text, "<actions />");
}

TEST_F(Saver, AShownDialoguesPassedStepsLeaveTheSavedScript) {
    // A real dialogue reads its script from the design and raises its steps as it shows; the saver
    // hears them from below the dialogue and writes back only the steps the player has not passed.
    auto extension = platform::MakeRef<game::LevelExtensionInfo>(std::string(game::Dialogue::PrefabName));
    game::Dialogue::GetActionParameter(*extension)->Text =
        "<actions><ActionDialog StepId=\"a\" /><ActionDelay>0</ActionDelay><ActionDialog StepId=\"b\" "
        "/></actions>";
    design->extensions.emplace({extension});
    rule->SuccessActionsCount = 0;
    // The pipeline runs before the dialogue is shown, so the saver is already at work when the
    // first steps are raised.
    StartPipeline();
    platform::Handle<game::Dialogue> dialogue =
        platform::GameObject::Create("Dialogue")->AddComponent<game::Dialogue>();
    dialogue->Initialize();
    dialogue->Setup(extension);
    dialogue->Show(true, nullptr, 0);
    ASSERT_TRUE(game::Dialogue::actions());
    // The delay is an action of its own beside the two dialog steps, which makes three.
    ASSERT_EQ(game::Dialogue::actions()->size(), 3u);

    // One success passes the steps with index 0, which is just the first dialog step; the second
    // one and the delay before it have index 1 and stay.
    rule->SuccessActionsCount = 1;
    Forget();
    // A merge saves while the dialogue is still on screen, so the script is trimmed without
    // waiting for it to hide.
    Project::ContentMerged().Invoke(nullptr);
    const auto saved = Saved();
    ASSERT_TRUE(saved && saved->Design && saved->Design->extensions);
    std::vector<std::string> kept;
    for (const auto& info : *saved->Design->extensions) {
        if (!info || info->PrefabName != "Dialogue") continue;
        const platform::XElement script = platform::XElement::Parse(info->Item("actions", false)->Text);
        for (const auto& element : script.Elements()) {
            // A delay has no StepId, so the pointer is null for it and only the element's name is
            // recorded.
            const std::string* id = element.Attribute("StepId");
            kept.push_back(element.Name() + (id ? ":" + *id : std::string()));
        }
    }
    // The delay after the first dialog step counts with the second one.
    EXPECT_EQ(kept, (std::vector<std::string>{"ActionDelay", "ActionDialog:b"}))
        << "the first step was passed, the rest stays";
}

TEST_F(Saver, PartsWithoutTheirOwnerComeFromTheSaveBeingPlayed) {
    // Each part of this save holds a value the test can recognise later, such as seven cells or
    // predefined index 4, so a part filled with defaults would be noticed.
    MergeGameData played = MergeGameData::NewGame(platform::MakeRef<game::LevelDesign>());
    game::orders::OrderData order;
    order.Items = {game::orders::ItemData("ShellElement", 2, 1)};
    played.OrdersData.Orders.push_back(order);
    played.OrdersData.PredefinedOrderIndex = 4;
    game::DiscoveredItemData seen;
    seen.Name = "ShellElement";
    seen.Layers = {1};
    played.Discovered.push_back(seen);
    played.ToolsData.Add("Wand", 3);
    played.Inventory.CellsCount = 7;
    played.Inventory.Contents.push_back(Stored(samples::ShellName, 2));
    saver->SetSavedData(played);
    platform::GameObject::Destroy(storage->gameObject());
    // A frame passes so that the destroyed storage is really gone. While it existed, the inventory
    // would come from it and not from the played save.
    StepFixed(1);
    ASSERT_EQ(game::Storage::SharedInstance(), nullptr);

    auto& live = liveOrders;
    // The live orders have index 9 and an empty list, against index 4 and one order in the played
    // save, so both checks tell which source was used.
    live = game::orders::OrdersSavedData(9, {});
    struct Case {
        const char* what;
        std::function<void()> source;
        int32_t predefinedIndex;
    };
    // A source returning null counts as an owner that is not ready and falls back just like a
    // missing source. Once it returns orders they win, even with an empty list.
    const std::vector<Case> cases = {
        {"no orders source", [&] { saver->OrdersSource = nullptr; }, 4},
        {"orders not loaded yet",
         [&] { saver->OrdersSource = []() -> const game::orders::OrdersSavedData* { return nullptr; }; }, 4},
        {"orders loaded", [&] { saver->OrdersSource = [&live]() -> const game::orders::OrdersSavedData* { return &live; }; },
         9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.source();
        Forget();
        StartPipeline();
        const auto saved = Saved();
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->OrdersData.PredefinedOrderIndex, c.predefinedIndex);
        EXPECT_EQ(saved->OrdersData.Orders.size(), c.predefinedIndex == 4 ? 1u : 0u);
        // These parts have no owner in any of the cases, so they must come from the played save
        // whether or not the orders are live.
        EXPECT_EQ(saved->Inventory.CellsCount, 7);
        ASSERT_EQ(saved->Inventory.Contents.size(), 1u);
        EXPECT_EQ(saved->Inventory.Contents[0]->name, samples::ShellName);
        ASSERT_EQ(saved->Discovered.size(), 1u);
        EXPECT_EQ(saved->Discovered[0].Name, "ShellElement");
        EXPECT_EQ(saved->ToolsData.At("Wand"), 3);
    }
}

}  // namespace
}  // namespace merge_test
