// The merge tools: which items each tool takes, what it does to them, the greying of the rest,
// the arming on the rule and the touch that applies an armed tool.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "board/engine/Project.h"
#include "content/merge/SampleBubbles.h"
#include "content/merge/SampleParts.h"
#include "content/merge/SampleSpawners.h"
#include "content/merge/SampleStorage.h"
#include "content/merge/SampleTools.h"
#include "board/contents/effects/AnimationEffect.h"
#include "board/contents/effects/ParticleEffect.h"
#include "merge/contents/ASpawner.h"
#include "merge/contents/Bubbles.h"
#include "merge/contents/SpawnerConfiguration.h"
#include "merge/contents/ToolsLogic.h"
#include "merge/rule/MergeTools.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "tests/merge/MergeFixture.h"
#include "tests/merge/RecordingText.h"

namespace {

using game::AMergeContent;
using game::AMergeTool;
using game::Slot;
namespace samples = game::samples;
using merge_test::RecordingText;
using merge_test::ShownTexts;

// Fixture for the tool tests. It starts a sample session whose chains can be lengthened by two
// flags, and records each MergeToolUsed event and each popup text, so a test can tell a refused
// use from one that never happened.
class Tools : public merge_test::MergeBoard {
protected:
    // The popup template has to be in the pool before the session starts, and the rule has to be
    // initialized and its level marked as created before tests use it. Fresh runs this again, so
    // everything a case leaves behind must be reset here.
    void SetUp() override {
        MergeBoard::SetUp();
        // Places each slot at its own grid coordinates, so a touch at {3, 2} means slot (3, 2) and
        // effect positions can be compared with plain numbers.
        for (Slot* slot : Manager().GetAll())
            slot->transform()->set_position({static_cast<float>(slot->X()), static_cast<float>(slot->Y()), 0});
        // The shown texts are kept outside the fixture, so without this a popup from an earlier
        // case would still be listed.
        merge_test::ClearShownTexts();
        usedTools.clear();
        auto text = platform::GameObject::Create("RecordingText")->AddComponent<RecordingText>();
        pool->Items.push_back({text, ""});
        registry->EffectManager->_popupTextEffect = text;
        pool->RefreshContents();
        rule = StartSession();
        rule->Initialize();
        rule->set_IsLevelCreated(true);
        game::Project::MergeToolUsed() += used;
    }
    // Unsubscribes before the base class takes the board down, so the delegate is not left
    // registered when the fixture object dies.
    void TearDown() override {
        game::Project::MergeToolUsed() -= used;
        MergeBoard::TearDown();
    }
    // Rebuilds the board in the middle of a test, for tables whose cases must not affect each
    // other. The flags are set between the two calls because StartSession reads them during SetUp.
    // Every item, tool or rule pointer taken earlier is stale afterwards.
    void Fresh(bool withLongChains = false, bool withShellsIntoSpawner = false) {
        TearDown();
        longChains = withLongChains;
        shellsIntoSpawner = withShellsIntoSpawner;
        SetUp();
    }

    // The sample session. Chains come from the rule's templates and merge list: with long
    // chains a 5-grade pad merges into the shells and a 6-grade pad into the berries, so the
    // shells stand at 6 and 7 and the berries at 7, 8 and 9; with shells into the spawner the
    // top shells merge into the berry spawner.
    game::MergeDragRule* StartSession() {
        // The extra merges go into the emitted session rule, not into the template it was made
        // from.
        auto* prefab = pool->GetPrefab<game::MergeDragRule>(samples::MergeRuleName);
        mergeRule = pool->Emit<game::MergeDragRule>(prefab, false, true);
        // Registers that two equal items of the first name merge into the second. Both names are
        // looked up in the pool, so a pad has to be added before it is used here.
        auto into = [&](std::string_view name, std::string_view result) {
            game::MergeData merge;
            merge.First = merge.Second = pool->GetPrefab<AMergeContent>(name);
            merge.Result = pool->GetPrefab<AMergeContent>(result);
            mergeRule->Merges.push_back(merge);
        };
        // Berries have three grades and shells two, so the pads of 6 and 5 grades push them just
        // past the places where the tools change their answer.
        if (longChains) {
            AddPad("ShellPad", 5);
            AddPad("BerryPad", 6);
            into("ShellPad", samples::ShellName);
            into("BerryPad", samples::BerryName);
        }
        if (shellsIntoSpawner) into(samples::ShellName, samples::BerrySpawnerName);
        auto session = platform::MakeRef<game::SessionInfo>();
        session->Rule = mergeRule;
        session->MergeRule = mergeRule;
        registry->SessionAssistant->set_CurrentSession(session);
        return mergeRule.Get();
    }
    // Adds a filler element with the given number of grades to the pool. The refresh comes last so
    // that GetPrefab can find the new name.
    void AddPad(std::string_view name, int grades) {
        game::SimpleElement* pad = nullptr;
        game::MergeContentConfiguration* config = nullptr;
        pool->Items.push_back({samples::BuildMergeContent(name, grades, pad, config)->GetComponent<game::ALiveContent>(), "Tests"});
        pool->RefreshContents();
    }

    // Emits a tool from its template and initializes it. The greying of non-targets is in effect
    // once this returns, so tests lay out the board before they call it.
    template <class T>
    T* MakeTool(std::string_view name) {
        auto* tool = pool->Emit<T>(pool->GetPrefab<T>(name), false, true);
        tool->Initialize();
        return tool;
    }
    // The grade is set after Initialize, and OnChangeLayer is called by hand so that the spawner
    // takes on the state of that grade.
    game::ASpawner* SpawnerAt(int x, int y, int grade, std::string_view name = samples::BerrySpawnerName) {
        auto* spawner = pool->Emit<game::ASpawner>(pool->GetPrefab<game::ASpawner>(name), false, true);
        spawner->Setup(SlotAt(x, y), {1, 1});
        spawner->Initialize();
        spawner->set_Layer(grade);
        spawner->OnChangeLayer(grade);
        return spawner;
    }
    // Gives write access to the template's configuration, which spawners made from it use. Grade 1
    // is entry 0, so grade must be at least 1. Cases change the entry before they create the
    // spawner.
    game::SpawnData& BerrySpawnerGrade(int grade) {
        return pool->GetPrefab<game::ASpawner>(samples::BerrySpawnerName)->Configuration()->_data[grade - 1];
    }
    game::ABubble* BubbleAt(int x, int y, std::string_view content, int grade) {
        auto* bubble = pool->Emit<game::ABubble>(pool->GetPrefab<game::ABubble>(samples::StandartBubbleName), false, true);
        bubble->Setup(SlotAt(x, y), {1, 1});
        bubble->Initialize();
        bubble->SetContent(std::string(content), grade, 60);
        return bubble;
    }
    // Puts a grade 1 shell on every slot that is neither occupied nor listed. Items placed earlier
    // stay, and an empty list leaves no free slot.
    void FillBoardExcept(std::vector<std::pair<int, int>> free) {
        for (Slot* slot : Manager().GetAll()) {
            if (slot->Block()) continue;
            bool keep = false;
            for (auto [x, y] : free) keep = keep || (slot->X() == x && slot->Y() == y);
            if (!keep) ItemAt(samples::ShellName, slot->X(), slot->Y(), 1);
        }
    }
    // "name grade" of every item on the board, destroyed ones left out.
    std::vector<std::string> Items() {
        std::vector<std::string> found;
        for (Slot* slot : Manager().GetAll())
            if (auto* item = dynamic_cast<AMergeContent*>(slot->Block()); item && !item->IsDestroying())
                found.push_back(item->name() + " " + std::to_string(item->Layer()));
        // Sorted, so a comparison does not depend on which slot a new item landed in.
        std::sort(found.begin(), found.end());
        return found;
    }
    bool longChains = false;
    bool shellsIntoSpawner = false;
    game::MergeDragRule* rule = nullptr;
    std::vector<AMergeTool*> usedTools;
    // Fires for failed uses as well as successful ones; LastUsageSuccess on the tool tells them
    // apart.
    platform::Delegate<void(game::ALiveContent*)> used = [this](game::ALiveContent* tool) {
        usedTools.push_back(dynamic_cast<AMergeTool*>(tool));
    };
};


// A board item made by a case of a table.
using ItemMaker = std::function<AMergeContent*()>;

// Both tools refuse spawners that drop by themselves, can be downgraded or restore no drops, and
// everything under a cover. Each also refuses a spawner that already has its own bonus but accepts
// one that has the other's: an amplified spawner can still be charged.
TEST_F(Tools, TheAmplifierAndTheChargerTakeOnlyRefreshingSimpleSpawners) {
    struct Case {
        const char* label;
        ItemMaker make;
        bool amplifies, charges;
    };
    // Each row holds a function, not an item, because Fresh replaces the board just before the row
    // is used. An item made here would belong to the board that is thrown away.
    const std::vector<Case> cases = {
        {"refreshing grade", [this]() -> AMergeContent* { return SpawnerAt(0, 0, 1); }, true, true},
        {"amplified", [this]() -> AMergeContent* { auto* s = SpawnerAt(0, 0, 1); s->ToolsLogic()->Amplify(3); return s; }, false, true},
        {"free drops", [this]() -> AMergeContent* { auto* s = SpawnerAt(0, 0, 1); s->ToolsLogic()->AddFreeDrops(2); return s; }, true, false},
        {"auto-drop", [this]() -> AMergeContent* { BerrySpawnerGrade(1).AutoDrop = true; return SpawnerAt(0, 0, 1); }, false, false},
        {"downgradable", [this]() -> AMergeContent* { BerrySpawnerGrade(1).IsDowngradable = true; return SpawnerAt(0, 0, 1); }, false, false},
        {"restores no drops", [this]() -> AMergeContent* { return SpawnerAt(0, 0, 2); }, false, false},
        {"piggy bank", [this]() -> AMergeContent* { auto* s = SpawnerAt(0, 0, 1); s->set_name("PiggyBankSpawner"); return s; }, false, false},
        {"energy spawner", [this]() -> AMergeContent* { return SpawnerAt(0, 0, 1, samples::EnergySpawnerName); }, false, false},
        {"under a cover", [this]() -> AMergeContent* { auto* s = SpawnerAt(0, 0, 1); CoverOver(0, 0, 1); return s; }, false, false},
        {"an item", [this]() -> AMergeContent* { return ItemAt(samples::BerryName, 0, 0, 1); }, false, false},
    };
    for (const Case& c : cases) {
        for (bool amplifier : {true, false}) {
            SCOPED_TRACE(std::string(c.label) + (amplifier ? " amplifier" : " charger"));
            // Needed for every pass: the first tool changes the spawner's counters, and some rows
            // edit the spawner's configuration.
            Fresh();
            AMergeContent* target = c.make();
            // The cast gives both branches the common base type, which the conditional expression
            // needs.
            AMergeTool* tool = amplifier ? static_cast<AMergeTool*>(MakeTool<game::AmplifierTool>(samples::AmplifierToolName))
                                         : MakeTool<game::ChargerTool>(samples::ChargerToolName);
            const bool expected = amplifier ? c.amplifies : c.charges;
            EXPECT_EQ(tool->HasTargets(), expected);
            auto* spawner = dynamic_cast<game::ASpawner*>(target);
            // A refused use must leave the counter as it was. The amplified row starts at 3 and
            // has to stay at 3, not fall to 0.
            const int before = spawner && spawner->RunData ? (amplifier ? spawner->RunData->AmplifiedDrops : spawner->RunData->FreeDrops) : 0;
            tool->Use(SlotAt(0, 0));
            EXPECT_EQ(tool->LastUsageSuccess, expected);
            // Holds for refused uses too: the event is raised exactly once per use, whatever the
            // result.
            ASSERT_EQ(usedTools, std::vector<AMergeTool*>{tool});
            // A plain item has no drop counters to compare.
            if (!spawner || !spawner->RunData) continue;
            const int after = amplifier ? spawner->RunData->AmplifiedDrops : spawner->RunData->FreeDrops;
            EXPECT_EQ(after, expected ? (amplifier ? game::AmplifierTool::ElementsCount : game::ChargerTool::FreeDropsCount) : before);
        }
    }
}

// The limit counts places in the whole chain, not grades. Jam 2 follows three berry grades and is
// 5th; behind the five-grade pad shell 1 is 6th and still bursts, while shell 2 is 7th and does
// not.
TEST_F(Tools, TheBursterPopsBubblesOfTheFirstSixItemsOfAChain) {
    struct Case {
        bool longChains;
        std::string_view content;
        int grade;
        bool bursts;
    };
    const std::vector<Case> cases = {
        {false, samples::JamName, 2, true},     // 5th of its chain
        {true, samples::ShellName, 1, true},    // 6th
        {true, samples::ShellName, 2, false},   // 7th
        {true, samples::BerryName, 1, false},   // 7th
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.content) + std::to_string(c.grade));
        Fresh(c.longChains);
        game::ABubble* bubble = BubbleAt(1, 1, c.content, c.grade);
        ItemAt(samples::BerryName, 0, 0, 1);
        auto* tool = MakeTool<game::BursterTool>(samples::BursterToolName);
        EXPECT_EQ(tool->HasTargets(), c.bursts);
        tool->Use(SlotAt(1, 1));
        EXPECT_EQ(tool->LastUsageSuccess, c.bursts);
        EXPECT_EQ(bubble->IsDestroying(), c.bursts);
        // An item is never a bubble to burst.
        tool->Use(SlotAt(0, 0));
        EXPECT_FALSE(tool->LastUsageSuccess);
    }
}

// The duplicator takes places 1 to 6 and the settler places 2 to 8. The first item has nothing
// below it to split into, which also rules out a shell that is a chain of its own. Resources,
// spawners, bubbles, covered items and storage are refused by both.
TEST_F(Tools, TheDuplicatorAndTheSettlerTakeItemsByTheirPlaceInTheChain) {
    struct Case {
        const char* label;
        bool longChains;
        ItemMaker make;
        bool duplicates, settles;
    };
    // Returns a maker, so the item is created only when its case runs. The name is captured as a
    // view, so it must refer to text that outlives the table, as the sample constants do.
    auto item = [this](std::string_view name, int grade) {
        return [this, name, grade]() -> AMergeContent* { return ItemAt(name, 2, 2, grade); };
    };
    const std::vector<Case> cases = {
        {"first of a chain", false, item(samples::BerryName, 1), true, false},
        {"second", false, item(samples::BerryName, 2), true, true},
        {"first grade of the chain's second element", false, item(samples::JamName, 1), true, true},
        {"first of a one-element chain", false, item(samples::ShellName, 1), true, false},
        {"resource", false, item(samples::CoinsElementName, 1), false, false},
        {"spawner", false, [this]() -> AMergeContent* { return SpawnerAt(2, 2, 1); }, false, false},
        {"bubble", false, [this]() -> AMergeContent* { return BubbleAt(2, 2, samples::BerryName, 1); }, false, false},
        {"under a cover", false, [this]() -> AMergeContent* { auto* i = ItemAt(samples::BerryName, 2, 2, 2); CoverOver(2, 2, 1); return i; }, false, false},
        {"inventory object", false, [this]() -> AMergeContent* { return ItemAt(samples::StorageElementName, 2, 2, 1); }, false, false},
        {"6th", true, item(samples::ShellName, 1), true, true},
        {"7th", true, item(samples::ShellName, 2), false, true},
        {"8th", true, item(samples::BerryName, 2), false, true},
        {"9th", true, item(samples::BerryName, 3), false, false},
    };
    for (const Case& c : cases) {
        for (bool duplicator : {true, false}) {
            SCOPED_TRACE(std::string(c.label) + (duplicator ? " duplicator" : " settler"));
            Fresh(c.longChains);
            c.make();
            const std::vector<std::string> before = Items();
            AMergeTool* tool = duplicator ? static_cast<AMergeTool*>(MakeTool<game::DuplicatorTool>(samples::DuplicatorToolName))
                                          : MakeTool<game::SettlerTool>(samples::SettlerToolName);
            const bool expected = duplicator ? c.duplicates : c.settles;
            EXPECT_EQ(tool->HasTargets(), expected);
            tool->Use(SlotAt(2, 2));
            EXPECT_EQ(tool->LastUsageSuccess, expected);
            // Gives delayed effects time to finish, so that a refused use is shown to change
            // nothing later either.
            runtime->StepFrames(60);
            // Only refusals are compared here; what a successful use produces is the subject of
            // the next test.
            if (!expected) {
                EXPECT_EQ(Items(), before);
            }
        }
    }
}

// The tool leaves two items where there was one. Duplicating keeps the grade, so jam 2 becomes two
// of jam 2. Settling goes one place down, so berry 3 becomes two of berry 2, and jam 1 crosses
// into the element before it and becomes two of berry 3.
TEST_F(Tools, DuplicatingCopiesAndSettlingSplitsIntoTheEntryBelow) {
    struct Case {
        bool duplicator;
        std::string_view name;
        int grade;
        std::vector<std::string> after;
    };
    const std::vector<Case> cases = {
        {true, samples::JamName, 2, {"JamElement 2", "JamElement 2"}},
        {false, samples::BerryName, 3, {"BerryElement 2", "BerryElement 2"}},
        // Grade 1 turns into the previous element of the chain at its top grade.
        {false, samples::JamName, 1, {"BerryElement 3", "BerryElement 3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + std::to_string(c.grade));
        Fresh();
        ItemAt(c.name, 2, 2, c.grade);
        AMergeTool* tool = c.duplicator ? static_cast<AMergeTool*>(MakeTool<game::DuplicatorTool>(samples::DuplicatorToolName))
                                        : MakeTool<game::SettlerTool>(samples::SettlerToolName);
        tool->Use(SlotAt(2, 2));
        EXPECT_TRUE(tool->LastUsageSuccess);
        // The results are counted only after these frames, when the source has been replaced and
        // both new items are on the board.
        runtime->StepFrames(60);
        EXPECT_EQ(Items(), c.after);
        EXPECT_TRUE(ShownTexts().empty());
    }
}

// Having a target does not depend on free space, so the tool still offers the berry. The use then
// fails, leaves every item unchanged and shows the popup once, and MergeToolUsed is raised all the
// same.
TEST_F(Tools, OnAFullBoardTheDuplicatorAndTheSettlerFailAndSaySo) {
    for (bool duplicator : {true, false}) {
        SCOPED_TRACE(duplicator ? "duplicator" : "settler");
        Fresh();
        ItemAt(samples::BerryName, 2, 2, 2);
        // The berry's slot is already occupied and is skipped, so it remains the item under test.
        FillBoardExcept({});
        const std::vector<std::string> before = Items();
        AMergeTool* tool = duplicator ? static_cast<AMergeTool*>(MakeTool<game::DuplicatorTool>(samples::DuplicatorToolName))
                                      : MakeTool<game::SettlerTool>(samples::SettlerToolName);
        ASSERT_TRUE(tool->HasTargets());
        tool->Use(SlotAt(2, 2));
        EXPECT_FALSE(tool->LastUsageSuccess);
        EXPECT_EQ(usedTools, std::vector<AMergeTool*>{tool});
        runtime->StepFrames(30);
        EXPECT_EQ(Items(), before);
        EXPECT_EQ(ShownTexts(), std::vector<std::string>{"popup_boardfull"});
    }
}

TEST_F(Tools, NonTargetsAreGreyedWhileTheToolLivesAndRestoredAtItsKill) {
    game::ASpawner* spawner = SpawnerAt(0, 0, 1);
    AMergeContent* berry = ItemAt(samples::BerryName, 1, 1, 1);
    AMergeContent* covered = ItemAt(samples::BerryName, 2, 2, 1);
    CoverOver(2, 2, 1);
    // Read after the cover is placed, because a cover may dim its item by itself. After the kill
    // the item must return to this state, which need not be undimmed.
    const bool coveredGrey = covered->IsDiscolorized();
    auto* tool = MakeTool<game::AmplifierTool>(samples::AmplifierToolName);
    ASSERT_EQ(tool->Targets().size(), 1u);
    EXPECT_EQ(tool->Targets()[0].Get(), spawner);
    EXPECT_FALSE(spawner->IsDiscolorized());
    EXPECT_TRUE(berry->IsDiscolorized());
    // A covered slot is greyed through its cover, which dims its item.
    EXPECT_TRUE(covered->IsDiscolorized());
    // Killing the tool restores the colours and also empties its target list.
    tool->Kill();
    EXPECT_FALSE(berry->IsDiscolorized());
    EXPECT_EQ(covered->IsDiscolorized(), coveredGrey);
    EXPECT_FALSE(tool->HasTargets());

    // With nothing to take, nothing is greyed.
    auto* burster = MakeTool<game::BursterTool>(samples::BursterToolName);
    EXPECT_FALSE(burster->HasTargets());
    EXPECT_FALSE(berry->IsDiscolorized());
}

// The rule holds one tool at a time. Arming a second one is ignored and does not replace the
// first.
TEST_F(Tools, ArmingClearsTheSelectionAndHoldsOneTool) {
    ItemAt(samples::BerryName, 1, 1, 1);
    SpawnerAt(0, 0, 1);
    rule->Tap().Select(SlotAt(1, 1));
    auto* charger = MakeTool<game::ChargerTool>(samples::ChargerToolName);
    rule->ActivateTool(charger);
    EXPECT_EQ(rule->ActiveTool(), charger);
    EXPECT_EQ(rule->Tap().SelectedSlot(), nullptr);
    auto* amplifier = MakeTool<game::AmplifierTool>(samples::AmplifierToolName);
    rule->ActivateTool(amplifier);
    EXPECT_EQ(rule->ActiveTool(), charger);
    // The rule did not accept this tool, so DeActivateTool would not dismiss it; the test has to
    // kill it itself.
    amplifier->Kill();

    rule->DeActivateTool();
    EXPECT_EQ(rule->ActiveTool(), nullptr);
    // Disarming returns the tool to the pool, so it can still be inspected through the old
    // pointer.
    EXPECT_TRUE(charger->FreeInPool);

    // A tool with a forced target cannot be cancelled.
    auto* forced = MakeTool<game::ChargerTool>(samples::ChargerToolName);
    // The block at this slot is the spawner made above.
    forced->ForceSingleTarget(dynamic_cast<AMergeContent*>(SlotAt(0, 0)->Block()));
    rule->ActivateTool(forced);
    rule->DeActivateTool();
    EXPECT_EQ(rule->ActiveTool(), forced);
    EXPECT_FALSE(forced->FreeInPool);
}

// The effect appears only for a use that succeeded, at the position of the slot that was used.
TEST_F(Tools, ASuccessfulUseShowsTheToolsIconWhereItWasApplied) {
    SpawnerAt(3, 2, 1);
    // Kept alive to be looked at.
    pool->GetPrefab<game::ToolAppliedEffect>(samples::ToolAppliedEffectName)->killAfterLifetime = false;
    auto* tool = MakeTool<game::ChargerTool>(samples::ChargerToolName);
    // Slot (1, 1) is empty, so this use fails and must not leave an effect behind.
    tool->Use(SlotAt(1, 1));
    EXPECT_FALSE(platform::Object::FindObjectOfType<game::ToolAppliedEffect>());
    tool->Use(SlotAt(3, 2));
    auto applied = platform::Object::FindObjectOfType<game::ToolAppliedEffect>();
    ASSERT_TRUE(applied);
    EXPECT_EQ(applied->_spriteRenderer->sprite->name, "ChargerTool_5");
    // These match the slot numbers because SetUp placed every slot at its grid coordinates.
    EXPECT_EQ(applied->transform()->position().x, 3.0f);
    EXPECT_EQ(applied->transform()->position().y, 2.0f);
    // A number far too high still gives an icon, the same one the effect showed, and 0 gives
    // ChargerTool_1.
    EXPECT_EQ(tool->GetIcon(9)->name, "ChargerTool_5");
    EXPECT_EQ(tool->GetIcon(0)->name, "ChargerTool_1");
}

// A chain that continues into a spawner is never duplicated, and is settled only when a
// permanent spawner yields it: the berry spawner is permanent and yields shells (its mutation).
TEST_F(Tools, ChainsThatContinueIntoASpawnerAreNotDuplicatedAndSettledOnlyWithAPermanentSource) {
    struct Case {
        bool viaSpawnerChain;
        bool duplicates, settles;
    };
    for (const Case& c : {Case{false, true, true}, Case{true, false, true}}) {
        SCOPED_TRACE(c.viaSpawnerChain ? "shell chain into the spawner" : "berry chain");
        // Top shells merge on into the berry spawner.
        Fresh(false, c.viaSpawnerChain);
        // A precondition rather than the point of the test: shells have a permanent source in both
        // setups, and that is what lets the settler accept them in the second case.
        ASSERT_EQ(rule->GetCollectionsManager()->HasPermanentSource(
                      rule->GetCollectionsManager()->GetCollection(samples::ShellName)),
                  true);
        ItemAt(c.viaSpawnerChain ? samples::ShellName : samples::BerryName, 2, 2, 2);
        auto* duplicator = MakeTool<game::DuplicatorTool>(samples::DuplicatorToolName);
        EXPECT_EQ(duplicator->HasTargets(), c.duplicates);
        // Killed before the settler is made, so that the two tools do not both grey the same
        // board.
        duplicator->Kill();
        auto* settler = MakeTool<game::SettlerTool>(samples::SettlerToolName);
        EXPECT_EQ(settler->HasTargets(), c.settles);
    }
}

// Drives the rule through its touch entry point instead of calling Use, so that arming, applying
// and dismissing are tested together.
class ToolTouches : public Tools {
protected:
    void Press(platform::Vector2 p) { rule->Control(true, true, {}, p, false, 0); }
    void Move(platform::Vector2 p) { rule->Control(false, true, {}, p, false, 0); }
    // The release passes {0, 0}, which is also the position of slot (0, 0). A tap must therefore
    // be resolved from where the press happened, or every tap would land on the spawner in that
    // corner.
    void Release() { rule->Control(false, false, {}, {0, 0}, true, 0); }
    void TapAt(platform::Vector2 p) {
        Press(p);
        Release();
    }
};

// The armed tool takes the tap before selection does. The charger is spent on the tap even when it
// hits the berry, which it cannot charge.
TEST_F(ToolTouches, ATapAppliesTheArmedToolThenTheToolIsGone) {
    game::ASpawner* spawner = SpawnerAt(0, 0, 1);
    ItemAt(samples::BerryName, 1, 1, 1);
    struct Case {
        platform::Vector2 at;
        bool success;
    };
    for (const Case& c : {Case{{0, 0}, true}, Case{{1, 1}, false}}) {
        // Sets the count to 0 rather than adding nothing. Without it the drops given in the first
        // case would still be there in the second, which expects none.
        spawner->ToolsLogic()->AddFreeDrops(0);
        // The board is kept between these cases, so the record is cleared by hand.
        usedTools.clear();
        auto* tool = MakeTool<game::ChargerTool>(samples::ChargerToolName);
        rule->ActivateTool(tool);
        TapAt(c.at);
        EXPECT_EQ(usedTools, std::vector<AMergeTool*>{tool});
        EXPECT_EQ(tool->LastUsageSuccess, c.success);
        EXPECT_EQ(spawner->ToolsLogic()->HasFreeDrops(), c.success);
        // A cancellable tool is dismissed either way; the tap selected nothing.
        EXPECT_EQ(rule->ActiveTool(), nullptr);
        EXPECT_TRUE(tool->FreeInPool);
        EXPECT_EQ(rule->Tap().SelectedSlot(), nullptr);
    }
}

// A forced tool differs from a cancellable one: a miss does not dismiss it. Until it hits its
// target it swallows taps and drags, so the berry is neither selected nor moved. The tap on the
// forced spawner then succeeds and returns the tool to the pool.
TEST_F(ToolTouches, AForcedToolThatFailsStaysArmedAndBlocksEveryOtherInteraction) {
    game::ASpawner* spawner = SpawnerAt(0, 0, 1);
    AMergeContent* berry = ItemAt(samples::BerryName, 1, 1, 1);
    auto* tool = MakeTool<game::ChargerTool>(samples::ChargerToolName);
    tool->ForceSingleTarget(spawner);
    // Refreshes the target list after the target is forced, because the list was first built
    // without it.
    tool->UpdateTargets();
    rule->ActivateTool(tool);
    TapAt({1, 1});
    EXPECT_FALSE(tool->LastUsageSuccess);
    EXPECT_EQ(rule->ActiveTool(), tool);
    EXPECT_EQ(rule->Tap().SelectedSlot(), nullptr);
    // No drag begins either.
    Press({1, 1});
    Move({3, 3});
    EXPECT_EQ(rule->DraggingItem(), nullptr);
    Release();
    EXPECT_EQ(berry->Slot(), SlotAt(1, 1));
    EXPECT_EQ(rule->ActiveTool(), tool);

    TapAt({0, 0});
    EXPECT_TRUE(tool->LastUsageSuccess);
    EXPECT_TRUE(spawner->ToolsLogic()->HasFreeDrops());
    EXPECT_EQ(rule->ActiveTool(), nullptr);
    EXPECT_TRUE(tool->FreeInPool);
}

// With a cancellable tool dragging still works and does not count as a use. A tap outside the
// board disarms the tool without applying it, so MergeToolUsed is not raised in either case.
TEST_F(ToolTouches, ATouchAwayFromTheBoardDisarmsAndADragKeepsTheToolArmed) {
    SpawnerAt(0, 0, 1);
    AMergeContent* berry = ItemAt(samples::BerryName, 1, 1, 1);
    auto* tool = MakeTool<game::ChargerTool>(samples::ChargerToolName);
    rule->ActivateTool(tool);
    Press({1, 1});
    Move({3, 3});
    ASSERT_EQ(rule->DraggingItem(), berry);
    Release();
    // The dropped item needs some frames before its new slot is checked.
    runtime->StepFrames(60);
    EXPECT_EQ(berry->Slot(), SlotAt(3, 3));
    EXPECT_EQ(rule->ActiveTool(), tool);
    EXPECT_TRUE(usedTools.empty());

    // Lies beyond the last slot, so there is nothing to apply the tool to.
    TapAt({20, 20});
    EXPECT_EQ(rule->ActiveTool(), nullptr);
    EXPECT_TRUE(tool->FreeInPool);
    EXPECT_TRUE(usedTools.empty());
}

}  // namespace
