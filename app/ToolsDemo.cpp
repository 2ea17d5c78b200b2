/*
 * Takes the player through the lesson of one merge tool: getting the tool, making a merge, reading
 * the bubbles, picking the tool and using it. PlayToolLesson finds the tool in the level rewards,
 * and its id then leads to the matching lesson, button and count. A new board plays the lesson
 * through, while a board from a save goes to LaterVisit, which watches without touching anything.
 * The steps depend on their order, since each waits for what the one before it put on screen; a
 * wait that runs out logs an error and makes the result false.
 */
#include "app/ToolsDemo.h"

#include <cstdio>
#include <functional>
#include <optional>
#include <string>

#include "app/BoardDemo.h"
#include "app/MergeScene.h"
#include "board/data/LevelDesign.h"
#include "board/data/LevelParameter.h"
#include "board/engine/Project.h"
#include "board/session/FieldAssistant.h"
#include "board/session/SessionAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "core/Contexts.h"
#include "core/data/Resource.h"
#include "core/localization/LocalizationHelper.h"
#include "core/resources/ContextsResources.h"
#include "merge/contents/AMergeContent.h"
#include "merge/rule/MergeDragRule.h"
#include "merge/rule/MergeTools.h"
#include "merge_ui/Dialogue.h"
#include "merge_ui/MergeToolsPanel.h"
#include "merge_ui/ToolTutorials.h"
#include "merge_ui/TutorialManager.h"
#include "merge_ui/tools/RightPanelComponent.h"
#include "merge_ui/tools/ToolButton.h"
#include "merge_ui/tutorial/Actions.h"
#include "merge_ui/tutorial/SlotHighlight.h"
#include "merge_ui/tutorial/SpeechBubbleMatch3.h"
#include "platform/log/Log.h"
#include "platform/loop/Runtime.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "services/config/PlayerLevelsConfigData.h"
#include "services/config/RemoteConfigs.h"

namespace vexa {

namespace {

using game::MergeToolsPanel;

// Bounds on the waits, in frames at 60 a second: every wait ends.
constexpr int StepFrames = 600;
// How long the player reads a bubble before tapping it.
constexpr double ReadSeconds = 0.5;
// The frames a later visit is watched for a lesson.
constexpr int WatchFrames = 120;
// The start design's grade-2 berries once the new player's first merge is made: the one the
// design starts with, merged into the one the player made.
constexpr platform::Vector2Int BerryFrom{0, 0};
constexpr platform::Vector2Int BerryInto{3, 1};

// Sets the order in which CountsText prints the tools; a tool not listed here would not be
// printed.
constexpr const char* ToolIds[] = {MergeToolsPanel::AmplifierId, MergeToolsPanel::BursterId,
                                   MergeToolsPanel::ChargerId, MergeToolsPanel::DuplicatorId,
                                   MergeToolsPanel::SettlerId};

// The saved counts, as the merge save writes them.
std::string CountsText(const MergeToolsPanel& panel) {
    std::string text;
    for (const char* id : ToolIds) {
        // Reset to 0 for each tool, so one without an entry in the saved data prints as 0.
        int32_t count = 0;
        panel.ToolsData().TryGetValue(id, count);
        text += (text.empty() ? "" : ", ") + std::string(id) + " " + std::to_string(count);
    }
    return text;
}

// The "T:" flags a design holds set, as "T:key=text", in the design's order (reading a flag
// leaves an empty one behind).
std::string FlagsText(const game::LevelDesign& design) {
    std::string text;
    for (const platform::Ref<game::LevelParameter>& parameter : design.parameters) {
        // The null test has to come first, as the other two read through the pointer. Flags with
        // empty text are passed over because merely reading a flag creates one.
        if (!parameter || !parameter->name.starts_with(game::TutorialManager::TutorialPrefix) ||
            parameter->Text.empty())
            continue;
        text += (text.empty() ? "" : " ") + parameter->name + "=" + parameter->Text;
    }
    return text.empty() ? std::string("none") : text;
}

// Picks the first dialogue among the field's extensions, which keep ownership of it. Null means
// that no dialogue runs, and the waits below use that as their sign that a step has ended.
game::Dialogue* RunningDialogue(BoardDemo& board) {
    for (const auto& extension : board.Field().Extensions)
        if (auto* dialogue = dynamic_cast<game::Dialogue*>(extension.Get())) return dialogue;
    return nullptr;
}

// The bubble on screen; an earlier step's bubble may still be kept, hidden, for reuse.
game::SpeechBubbleMatch3* Bubble() {
    for (const auto& bubble : platform::Object::FindObjectsOfType<game::SpeechBubbleMatch3>())
        if (bubble && bubble->gameObject()->activeInHierarchy()) return bubble.Get();
    return nullptr;
}

// The text the bubble says now; empty while it says none.
std::string Said() {
    game::SpeechBubbleMatch3* bubble = Bubble();
    if (!bubble || !bubble->label || !bubble->bubble || !bubble->bubble->gameObject()->activeSelf())
        return {};
    return std::string(bubble->label->text());
}

// The word "none" covers a missing highlighter, one that is hidden and one without live slots.
// AwaitStep compares against this exact word, so changing it here alone would break that wait.
std::string HighlightedCells() {
    game::SlotHighlight* highlight = game::SlotHighlight::SharedInstance();
    if (!highlight || !highlight->IsShown()) return "none";
    std::string cells;
    for (const platform::Handle<game::Slot>& slot : highlight->HighlightedSlots())
        if (slot) cells += (cells.empty() ? "" : ", ") + CellText(slot->Coord());
    return cells.empty() ? std::string("none") : cells;
}

// The step's bubble token with its category, as the bubble looks it up.
std::string Token(BoardDemo& board) {
    game::Dialogue* dialogue = RunningDialogue(board);
    // A current action that is not a dialog action, or no action at all, leaves this null and the
    // result is "?".
    auto* step = dialogue ? dynamic_cast<game::ActionDialog*>(dialogue->CurrentAction()) : nullptr;
    return step ? std::string(game::LocalizationHelper::MergeTutorialPrefix) + "/" + step->textToken
                : std::string("?");
}

// The first level in the table's order whose level-up rewards hold a tool, and that reward.
bool FirstToolReward(int32_t& level, game::Resource& reward) {
    platform::Ref<game::PlayerLevelsConfigData> levels;
    if (!game::RemoteConfigs::TryGetConfigByType(game::ConfigType::PlayerLevelConfig, levels) || !levels)
        return false;
    for (const auto& row : levels->levels)
        for (const game::Resource& resource : row.Value.Rewards.elements)
            if (resource.type == game::ResourceType::MergeTool) {
                // The level comes from the row's own field, not from the key the table files it
                // under.
                level = row.Value.Level;
                reward = resource;
                return true;
            }
    return false;
}

// The scene's lesson of the tool.
game::AToolTutorial* LessonOf(game::TutorialManager& manager, const std::string& toolId) {
    // The cast passes over tutorials that are not tool lessons, and the id then picks the one
    // wanted. The lesson stays the manager's; null means the scene has none for this tool.
    for (const auto& tutorial : manager.Tutorials)
        if (auto* lesson = dynamic_cast<game::AToolTutorial*>(tutorial.Get());
            lesson && lesson->ToolId() == toolId)
            return lesson;
    return nullptr;
}

// Compares by identity: the very same lesson object has to be in the manager's current list.
bool IsActual(game::TutorialManager& manager, game::ATutorial* lesson) {
    for (const auto& actual : manager.ActualTutorials())
        if (actual.Get() == lesson) return true;
    return false;
}

// Steps frames until the lesson's step `key` is on the board with its bubble text; false, logged,
// when the bound runs out.
bool AwaitStep(BoardDemo& board, platform::Runtime& runtime, game::AToolTutorial& lesson,
               const std::string& key, bool highlighted) {
    const bool shown = runtime.RunUntil(
        [&] {
            // All the conditions must hold in the same frame: a dialogue runs, this lesson started
            // it, the wanted step is current and its text is up. The highlight is asked for only
            // when the step marks a board cell. A lesson with no current step does not match, as
            // an empty optional differs from every key.
            return RunningDialogue(board) && game::Dialogue::SourceTutorial() == &lesson &&
                   lesson.CurrentStep() == key && !Said().empty() &&
                   (!highlighted || HighlightedCells() != "none");
        },
        StepFrames);
    if (!shown)
        platform::Debug::LogError("The tool lesson stalled: its step " + key + " did not show (step " +
                                  lesson.CurrentStep().value_or("none") + ", " +
                                  (RunningDialogue(board) ? "a dialogue on the board" : "no dialogue") + ")");
    return shown;
}

// The player reads the bubble and taps it once it waits for the tap.
bool TapBubble(platform::Runtime& runtime) {
    // The bubble takes a tap only while its click handler is active, which may come later than its
    // text. The same test serves the wait and the check after the reading pause.
    const auto armed = [] {
        game::SpeechBubbleMatch3* bubble = Bubble();
        return bubble && bubble->clickHandler && bubble->clickHandler->gameObject()->activeInHierarchy();
    };
    if (!runtime.RunUntil(armed, StepFrames)) {
        platform::Debug::LogError("The tool lesson stalled: its bubble did not wait for a tap");
        return false;
    }
    runtime.StepSeconds(ReadSeconds);
    // Half a second has been played since the wait ended and the bubble may have closed in it, so
    // the test is repeated. No frame runs between this test and the press, so the bubble found
    // here is still there to be pressed.
    if (!armed()) {
        platform::Debug::LogError("The tool lesson's bubble went before the player could tap it");
        return false;
    }
    Bubble()->clickHandler->Press();
    return true;
}

// Where the panel's lesson arrow stands: the name of the button it is under, or none.
std::string ArrowPlace(MergeToolsPanel& panel) {
    // The place is read from the scene tree: the arrow's parent is taken as the button it points
    // at. A missing or hidden arrow, or one without a parent, is "nowhere".
    game::RightPanelComponent* right = panel._rightPanel.Get();
    if (!right || !right->TutorialArrow || !right->TutorialArrow->activeSelf()) return "nowhere";
    platform::Transform* parent = right->TutorialArrow->transform()->parent();
    return parent ? parent->gameObject()->name() : std::string("nowhere");
}

// Watches a restored board for a while and compares two facts: whether the lesson is marked done,
// and whether the manager has it in its current list again. It gives no reward and makes no move,
// so the saved counts are printed as they came back.
bool LaterVisit(BoardDemo& board, platform::Runtime& runtime, MergeScene& scene,
                game::AToolTutorial& lesson) {
    game::TutorialManager& manager = *scene.tutorials;
    int shows = 0;
    // Kept in a named variable so that the same delegate can be taken off again. It counts only
    // the calls that turn a dialogue on.
    platform::Delegate<void(bool)> onShow = [&shows](bool on) { shows += on ? 1 : 0; };
    game::Project::DialogueShow() += onShow;
    runtime.StepFrames(WatchFrames);
    // Removed before any return, because the delegate refers to a local of this function and the
    // event outlives it.
    game::Project::DialogueShow() -= onShow;
    // The lesson counts as done once its second step is marked complete, that being the last one
    // PlayToolLesson goes through.
    const std::string key(lesson.SecondStepKey());
    const bool done = manager.IsTutorialComplete(key);
    const bool actual = IsActual(manager, &lesson);
    std::printf(
        "vexa: the board from the save: the flags %s; the %s lesson is %s, %s, and %s; the tool counts: %s\n",
        FlagsText(*board.Keeper().CurrentSession()->Design).c_str(), lesson.gameObject()->name().c_str(),
        done ? "done" : "not done", actual ? "taken up again" : "not taken up again",
        shows == 0 ? "no lesson shows" : "a lesson shows", CountsText(*scene.tools).c_str());
    // Only this contradiction fails the visit. The number of shows is printed but does not change
    // the result.
    if (done && actual) {
        platform::Debug::LogError("The tool lesson done on the last visit is taken up again");
        return false;
    }
    // A board saved before its player met the lesson (by an earlier version of the game) has it
    // still to come: the tool comes with its level reward.
    if (!done)
        std::printf("vexa: this board was saved before its player met the %s lesson; it comes with the tool\n",
                    lesson.gameObject()->name().c_str());
    return true;
}

}  // namespace

// Returns true only when each stage was seen to happen, and stops at the first that was not. The
// tool count traces the run: with none at the start, the reward makes it 1 and the tap on the
// board at the end brings it back to 0.
bool PlayToolLesson(BoardDemo& board, platform::Runtime& runtime, MergeScene& scene, bool newBoard) {
    MergeToolsPanel* panel = scene.tools.Get();
    game::TutorialManager* manager = scene.tutorials.Get();
    int32_t level = 0;
    game::Resource reward;
    // The table is searched last, once the panel and the manager are known to exist.
    if (!panel || !manager || !FirstToolReward(level, reward)) {
        platform::Debug::LogError(
            "The merge scene has no tools panel, no tutorial manager or no level giving a tool");
        return false;
    }
    game::AToolTutorial* lesson = LessonOf(*manager, reward.id);
    if (!lesson) {
        platform::Debug::LogError("The merge scene has no lesson for the " + reward.id);
        return false;
    }
    // Leaves before the reward is given, so visiting a saved board again does not add another
    // tool.
    if (!newBoard) return LaterVisit(board, runtime, scene, *lesson);

    std::printf("vexa: the tools panel: %s\n", CountsText(*panel).c_str());
    // The reward as a level-up gives it: counted, and the tool unlocked on the board.
    game::ContextsResources::AddResource(
        *game::Contexts::sharedInstance(), reward,
        game::ResourceInfoChange(game::ResourceInfoCategory::LevelUpReward, std::to_string(level)));
    std::printf("vexa: the level %d reward gives the %s: the tools panel: %s; the tool is %s\n", level,
                reward.id.c_str(), CountsText(*panel).c_str(),
                panel->IsToolAvailable(reward.id) ? "unlocked" : "still locked");

    // A grade change on the board is what the tool lessons wait for.
    board.Drag(BerryFrom, BerryInto);
    std::printf("vexa: merged the berries at %s into the ones at %s\n", CellText(BerryFrom).c_str(),
                CellText(BerryInto).c_str());
    // Copied into a string, since the key is used for the wait and again for the printed line.
    const std::string first(lesson->FirstStepKey());
    if (!AwaitStep(board, runtime, *lesson, first, true)) return false;
    // Asked for only now that the first step is showing. The target must also sit in a slot, as
    // the tool is used on that cell later.
    game::AMergeContent* target = lesson->Target();
    if (!target || !target->Slot()) {
        platform::Debug::LogError("The tool lesson's first step points at nothing");
        return false;
    }
    // Kept by value: the cell is needed for the final tap, when the lesson is over and its target
    // may no longer be set.
    const platform::Vector2Int cell = target->Slot()->Coord();
    std::printf(
        "vexa: the board calls for a lesson: %s, step %s, highlighted %s (the %s grade %d), the bubble says "
        "%s: \"%s\"\n",
        lesson->gameObject()->name().c_str(), first.c_str(), HighlightedCells().c_str(),
        target->name().c_str(), target->Layer(), Token(board).c_str(), Said().c_str());
    if (!TapBubble(runtime)) return false;
    std::printf("vexa: tapped the bubble\n");

    const std::string second(lesson->SecondStepKey());
    // No highlight is asked for here, since this step points at a button on the panel and not at a
    // board cell.
    if (!AwaitStep(board, runtime, *lesson, second, false)) return false;
    std::printf(
        "vexa: the lesson's next step: %s, step %s, highlighted %s, no board cell takes input, the panel's "
        "arrow points at %s, the bubble says %s: \"%s\"\n",
        lesson->gameObject()->name().c_str(), second.c_str(), HighlightedCells().c_str(),
        ArrowPlace(*panel).c_str(), Token(board).c_str(), Said().c_str());

    // Stays null when the reward's id matches none of the five tools. The test after the chain
    // catches that together with a button that is missing from the panel.
    game::ToolButton* button = nullptr;
    if (reward.id == MergeToolsPanel::SettlerId)
        button = panel->_rightPanel->SettlerButton.Get();
    else if (reward.id == MergeToolsPanel::AmplifierId)
        button = panel->_rightPanel->AmplifierButton.Get();
    else if (reward.id == MergeToolsPanel::ChargerId)
        button = panel->_rightPanel->ChargerButton.Get();
    else if (reward.id == MergeToolsPanel::DuplicatorId)
        button = panel->_rightPanel->DuplicatorButton.Get();
    else if (reward.id == MergeToolsPanel::BursterId)
        button = panel->_rightPanel->BursterButton.Get();
    if (!button || !button->Button) {
        platform::Debug::LogError("The tools panel has no button for the " + reward.id);
        return false;
    }
    button->Button->Press();
    // Read right after the press with no frame in between, so the press itself has to arm the
    // tool.
    game::MergeDragRule* rule = board.Keeper().CurrentSession()->MergeRule.Get();
    game::AMergeTool* armed = rule ? rule->ActiveTool() : nullptr;
    // Fails both when nothing is armed and when another tool is; the message names what was found.
    if (!armed || armed->name() != reward.id) {
        platform::Debug::LogError("Picking the " + reward.id + " from the panel armed " +
                                  (armed ? armed->name() : std::string("nothing")));
        return false;
    }
    // Both must be over: the dialogue has left the field and the manager holds no active step. The
    // tap on the board waits for this so that it does not fall into the lesson.
    const bool stepOver = runtime.RunUntil(
        [&] { return !RunningDialogue(board) && !manager->TutorStepIsActive(); }, StepFrames);
    if (!stepOver) {
        platform::Debug::LogError("The tool lesson stalled: picking the tool did not end its step");
        return false;
    }
    std::printf("vexa: picked the %s from the panel: it is armed at %s only (%s); the lesson is over\n",
                reward.id.c_str(), CellText(cell).c_str(),
                armed->CanBeCanceled() ? "it can be put back" : "it cannot be put back");

    // Read just before the tap, so the difference measured below comes from the tap and not from
    // the reward or from arming the tool.
    const int32_t before = panel->GetToolCount(reward.id);
    board.Tap(cell);
    // A second of game time for the tool to do its work before the result is checked.
    runtime.StepSeconds(1.0);
    // Asks for exactly one tool less and nothing left armed. From a count of 1 only 0 passes, so a
    // tap that used none fails, and so does a tool that was counted off but is still active.
    if (panel->GetToolCount(reward.id) != before - 1 || rule->ActiveTool()) {
        platform::Debug::LogError("Tapping " + CellText(cell) + " did not use the armed " + reward.id);
        return false;
    }
    std::printf("vexa: tapped %s: the %s is used; the tools panel: %s\n", CellText(cell).c_str(),
                reward.id.c_str(), CountsText(*panel).c_str());
    // Written as plain text and not as a format, so a percent sign in the board's text would print
    // as it is.
    std::fputs(board.FieldText().c_str(), stdout);
    // LaterVisit prints the same flags from a board read back from its save, so the two lines can
    // be compared across visits.
    std::printf("vexa: the lesson flags stored: %s\n",
                FlagsText(*board.Keeper().CurrentSession()->Design).c_str());
    return true;
}

}  // namespace vexa
