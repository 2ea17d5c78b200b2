// The merge scene's sample lessons as the scene places them, the player levels whose rewards
// give the tools panel its unlock levels, and the texts behind every token the lessons say.

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "board/contents/EffectManager.h"
#include "core/localization/LocalizationHelper.h"
#include "merge_ui/ToolTutorials.h"
#include "merge_ui/tools/RightPanelComponent.h"
#include "merge_ui/tools/ToolButton.h"
#include "merge_ui/tutorials/SpawnerTutorials.h"
#include "merge_ui/tutorials/SpeedupTutorial.h"
#include "merge_ui/tutorials/StorageTutorial.h"
#include "content/merge_ui/SampleToolsPanel.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "services/config/PlayerLevelsConfigData.h"
#include "services/config/RemoteConfigs.h"
#include "tests/merge/RecordingText.h"
#include "tests/merge_ui/tutorials_visits/VisitsFixture.h"

namespace {

using game::MergeToolsPanel;
using platform::GameObject;
using platform::Handle;
using tutorials_visits_test::LessonsBoard;

class SampleLessons : public LessonsBoard {
protected:
    void TearDown() override {
        // The configs are cleared through a static call and do not belong to the fixture, so a
        // level table set by one test would otherwise still be there for the next.
        game::RemoteConfigs::Clear();
        LessonsBoard::TearDown();
    }
};

// The order is compared index by index, so adding, dropping or moving a lesson in the builder
// means changing this list too. Each lesson must also be a direct child of the manager, not just
// somewhere below it.
TEST_F(SampleLessons, TheManagerListsTheNineLessonsInItsOrderAndHoldsThemAsChildren) {
    const std::vector<game::ATutorial*> expected = {
        lessons.rewardSpawner.Get(), lessons.oneTimeSpawner.Get(), lessons.speedup.Get(),
        lessons.storage.Get(),       lessons.settler.Get(),        lessons.charger.Get(),
        lessons.burster.Get(),       lessons.amplifier.Get(),      lessons.duplicator.Get()};
    // Fatal on purpose: the loop indexes the manager's list by the positions of the expected one.
    ASSERT_EQ(manager->Tutorials.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        // Must stop the test on null, because the next line dereferences the pointer.
        ASSERT_NE(expected[i], nullptr) << i;
        // Bound to a reference so that typeid reports the lesson's dynamic type, which names the
        // concrete class in a failure message.
        const auto& lesson = *expected[i];
        EXPECT_EQ(manager->Tutorials[i].Get(), expected[i]) << typeid(lesson).name();
        EXPECT_EQ(expected[i]->transform()->parent(), manager->transform());
    }
    // The energy gate looks for the charger lesson under the manager.
    EXPECT_EQ(manager->gameObject()->GetComponentInChildren<game::ChargerToolTutorial>().Get(),
              lessons.charger.Get());
    // The panel was handed to the builder in SetUp, and these four links must point at the very
    // lessons in the manager's list, not at other instances of the same classes.
    EXPECT_EQ(tools->_settlerToolTutorial.Get(), lessons.settler.Get());
    EXPECT_EQ(tools->_duplicatorToolTutorial.Get(), lessons.duplicator.Get());
    EXPECT_EQ(tools->_bursterToolTutorial.Get(), lessons.burster.Get());
    EXPECT_EQ(tools->_amplifierToolTutorial.Get(), lessons.amplifier.Get());
}

// Follows the unlock level from the player level rewards to the panel, and from there to the text
// a player sees on tapping a locked tool.
TEST_F(SampleLessons, TheToolRewardsOfThePlayerLevelsAreThePanelsUnlockLevels) {
    auto levels = platform::MakeRef<game::PlayerLevelsConfigData>();
    levels->levels[1].Level = 1;
    game::samples::AddSampleToolRewards(*levels);
    // Set before the sample panel is built further down, so the reward levels are in place
    // whenever the panel asks for them.
    game::RemoteConfigs::SetConfig(game::ConfigType::PlayerLevelConfig, levels);
    // The board's pop-ups are recorded, their text localised as the board's localiser does.
    auto text = GameObject::Create("RecordingText")->AddComponent<merge_test::RecordingText>();
    // The effect needs a label of its own: the loop below reads the localised text back from the
    // label of each copy.
    text->_label = GameObject::Create("PopupLabel")->AddComponent<platform::TextLabel>();
    // The pool has to list the effect and be refreshed before any tap, since the pop-ups are later
    // looked up there under the object name RecordingText.
    pool->Items.push_back({text, ""});
    pool->RefreshContents();
    registry->EffectManager->_popupTextEffect = text;
    auto terms = platform::MakeRef<game::InMemoryTermTable>();
    game::samples::AddSampleToolsTerms(*terms);
    game::LocalizationHelper::SetTermTable(terms);
    // Builds the token as group, slash, key, with merge standing in for an empty group. The key
    // toolsMenuButtonBlocked in the group gui is looked up as gui/toolsMenuButtonBlocked.
    game::Project::LocalizeCall() +=
        [](platform::TextLabel* label, const std::string& key, const std::string& group) {
            label->SetText(
                game::LocalizationHelper::GetStringByToken((group.empty() ? "merge" : group) + "/" + key));
        };
    // The sample panel in place of the fixture's plain one: a second panel would remove itself.
    platform::Object::DestroyImmediate(Handle<platform::Object>(tools->gameObject()));
    Handle<MergeToolsPanel> panel = game::samples::BuildSampleToolsPanel();
    runtime->StepFrames(1);

    // The levels are written out instead of being computed from the reward table, so a change to
    // the table shows up here as a failure. The button pointers are taken from the sample panel,
    // so this must come after it is built.
    const struct {
        const char* id;
        int32_t level;
        game::ToolButton* button;
    } rows[] = {
        {MergeToolsPanel::SettlerId, 4, panel->_rightPanel->SettlerButton.Get()},
        {MergeToolsPanel::AmplifierId, 7, panel->_rightPanel->AmplifierButton.Get()},
        {MergeToolsPanel::ChargerId, 5, panel->_rightPanel->ChargerButton.Get()},
        {MergeToolsPanel::DuplicatorId, 8, panel->_rightPanel->DuplicatorButton.Get()},
        {MergeToolsPanel::BursterId, 6, panel->_rightPanel->BursterButton.Get()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        // Checked for each tool against the literal, whatever the loop over the reward table below
        // finds.
        EXPECT_EQ(panel->UnlockLevel(row.id), row.level);
        // The table's level rewarding the tool, plus one.
        for (const auto& [level, tool] : game::samples::SampleToolRewardLevels()) {
            // For the settler the row says 4, so its reward has to sit at player level 3.
            if (tool == row.id) {
                EXPECT_EQ(row.level, level + 1);
            }
        }
        // A tap on the locked button floats that level.
        merge_test::ClearShownTexts();
        // Invokes the click event directly, without a pointer or a raycast, so the test depends on
        // the button's listener alone.
        row.button->Button->onClick.Invoke();
        // Compares the whole list, so a second pop-up from the same tap fails too. The recorded
        // entry is the untranslated key with its group; the translated text is read from the label
        // below.
        ASSERT_EQ(merge_test::ShownTextsWithPrefix(), std::vector<std::string>{"toolsMenuButtonBlocked|gui"});
        std::string shown;
        // Takes the list by value: the end of the loop destroys these objects, and the iteration
        // must not depend on what the pool does with its own list meanwhile.
        const std::vector<Handle<game::ALiveContent>> copies = *pool->CachedCopies("RecordingText");
        // Brackets each text so that two live copies would read as two entries and fail the
        // comparison. A copy whose object is gone yields null, which dynamic_cast passes through,
        // and is skipped.
        for (const auto& copy : copies)
            if (auto* effect = dynamic_cast<game::PopUpTextEffect*>(copy.Get()); effect && effect->Label())
                shown += "[" + std::string(effect->Label()->text()) + "]";
        // The settler's row expects exactly [Opens at level 4].
        EXPECT_EQ(shown, "[Opens at level " + std::to_string(row.level) + "]");
        // The pop-up has floated away before the next tap.
        for (const auto& copy : copies)
            if (copy) platform::Object::DestroyImmediate(Handle<platform::Object>(copy->gameObject()));
    }
    // The call list is static as well, so the listener added above is taken off before the test
    // ends.
    game::Project::LocalizeCall().Clear();
}

// Gathers the tokens in two ways: fixed names for the spawner, speed-up and storage lessons and
// the settler's second step, and names derived from each tool lesson. A new tool only has to join
// the second list.
TEST_F(SampleLessons, EveryTokenTheLessonsSayHasAText) {
    game::InMemoryTermTable terms;
    game::samples::AddSampleMergeTutorialTerms(terms);
    std::vector<std::string> tokens = {std::string(game::OneTimeSpawnerTutorial::Token1),
                                       std::string(game::OneTimeSpawnerTutorial::Token2),
                                       "reward_spawner",
                                       "HealImps1",
                                       "HealImps2",
                                       "first_chest",
                                       "inventory",
                                       "inventory2",
                                       "SettlerSecondStep"};
    for (game::AToolTutorial* tool : std::vector<game::AToolTutorial*>{
             lessons.settler.Get(), lessons.charger.Get(), lessons.burster.Get(), lessons.amplifier.Get(),
             lessons.duplicator.Get()}) {
        // Each tool adds two tokens: the key of its first step, and its tool id with tutor_ in
        // front.
        tokens.emplace_back(tool->FirstStepKey());
        tokens.push_back("tutor_" + std::string(tool->ToolId()));
    }
    // Goes into the same table as the lesson terms, so a token may get its text from either set.
    game::samples::AddSampleToolsTerms(terms);
    for (const std::string& token : tokens) {
        // Every token is looked up under the merge tutorial prefix. A missing term and an empty
        // text both count as failures, and the loop goes on so that one run names them all.
        const auto text =
            terms.GetTranslation(std::string(game::LocalizationHelper::MergeTutorialPrefix) + "/" + token);
        EXPECT_TRUE(text && !text->empty()) << token;
    }
}

}  // namespace
