/*
 * Plays a merge design's board tutorial as a scripted player and checks that its step flags come
 * back from the merge save. PlayTutorial sets up energy, texts, board and manager, then starts the
 * session with a TutorialWatch already listening. The watch joins two sources: the dialogue's
 * events, which it counts, and a reading of highlight, finger and bubble taken frame by frame.
 * PlayDialogue acts on what the watch saw, so it taps where the finger points and not at a fixed
 * cell. The flags are checked in the running design and again after the reload.
 */
#include "app/TutorialDemo.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/BoardDemo.h"
#include "board/contents/ContentPool.h"
#include "board/data/LevelDesign.h"
#include "board/engine/ConsequentRandom.h"
#include "board/engine/Project.h"
#include "board/engine/RunTime.h"
#include "board/session/FieldAssistant.h"
#include "board/session/SessionAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "content/merge_ui/SampleBoardTutorial.h"
#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/Paths.h"
#include "core/localization/LocalizationHelper.h"
#include "core/resources/ContextsResources.h"
#include "merge/contents/AMergeContent.h"
#include "merge/contents/ASpawner.h"
#include "board/session/LevelRule.h"
#include "merge/rule/MergeDragRule.h"
#include "merge/save/LevelSaver.h"
#include "merge/save/MergeGameData.h"
#include "merge_ui/CoreLocalize.h"
#include "merge_ui/Dialogue.h"
#include "merge_ui/DialogueFinger.h"
#include "merge/mode/EnergyBehaviour.h"
#include "merge_ui/TutorialManager.h"
#include "merge_ui/tutorial/Actions.h"
#include "merge_ui/tutorial/DialogueHelper.h"
#include "merge_ui/tutorial/SlotHighlight.h"
#include "merge_ui/tutorial/SpeechBubbleMatch3.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"
#include "platform/loop/Runtime.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"

namespace vexa {

namespace {

// The balance the energy rule starts from; it has to cover the drop that the second tap pays for.
constexpr int32_t DemoEnergy = 10;
constexpr int32_t DemoSeed = 16;
// Bounds on the waits, in frames at 60 a second: every wait ends.
constexpr int StepFrames = 600;
// How long the player reads a bubble before tapping it.
constexpr double ReadSeconds = 0.5;
// The frames the board entered again from the save is watched for a dialogue.
constexpr int ReenterFrames = 120;

// The "T:" flags of a design as "T:key=text", in the design's order.
std::string FlagsText(const game::LevelDesign& design) {
    std::string text;
    for (const platform::Ref<game::LevelParameter>& parameter : design.parameters) {
        // Null entries and parameters without the prefix are passed over. Two finished steps with
        // the keys a and b read as "T:a=$b:1 T:b=$b:1".
        if (!parameter || !parameter->name.starts_with(game::TutorialManager::TutorialPrefix)) continue;
        text += (text.empty() ? "" : " ") + parameter->name + "=" + parameter->Text;
    }
    return text.empty() ? std::string("none") : text;
}

// The cell whose slot lies at the world point, or none.
std::optional<platform::Vector2Int> CellAt(BoardDemo& board, platform::Vector3 point) {
    for (game::Slot* slot : board.registry->SlotManager->GetAll()) {
        if (!slot) continue;
        const platform::Vector3 at = slot->transform()->position();
        // Compared with a tolerance, as world positions are floats: a slot at x 2.0 fits a point
        // at 2.005 but not one at 2.02. Depth is ignored, and the first slot that fits wins.
        if (std::fabs(at.x - point.x) < 0.01f && std::fabs(at.y - point.y) < 0.01f) return slot->Coord();
    }
    return std::nullopt;
}

// The board's running dialogue, or none.
game::Dialogue* RunningDialogue(BoardDemo& board) {
    // A running dialogue sits among the field's extensions, so it is found by its type; the first
    // one wins.
    for (const auto& extension : board.Field().Extensions)
        if (auto* dialogue = dynamic_cast<game::Dialogue*>(extension.Get())) return dialogue;
    return nullptr;
}

// Prints what the player sees of a dialogue as it happens: the hub's dialogue events, and, read
// each frame, the highlight, the finger and the bubble.
class TutorialWatch {
public:
    // The events are reached through static calls and outlive the watch, while the handlers
    // capture this. The destructor therefore removes all four, and a handler added here needs its
    // removal there.
    explicit TutorialWatch(BoardDemo& board) : _board(board) {
        game::Project::DialogueShow() += _show;
        game::Project::DialogueActionComplete() += _completed;
        game::Project::DialogueComplete() += _over;
        game::Dialogue::ActionStarted() += _started;
    }
    ~TutorialWatch() {
        game::Project::DialogueShow() -= _show;
        game::Project::DialogueActionComplete() -= _completed;
        game::Project::DialogueComplete() -= _over;
        game::Dialogue::ActionStarted() -= _started;
    }
    // A copied handler would still carry the this of the watch it was copied from, so copies are
    // ruled out; that leaves no implicit move either.
    TutorialWatch(const TutorialWatch&) = delete;
    TutorialWatch& operator=(const TutorialWatch&) = delete;

    // Counters and not flags, so that a caller can note the value before it acts and wait for a
    // higher one, even when the event comes inside the act itself.
    int shows = 0;
    int completedActions = 0;
    // Set once and not cleared, so it serves one dialogue per watch.
    bool over = false;
    // The step keys of the script's dialog steps, as the dialogue started them.
    std::vector<std::string> stepIds;

    // Reads the board once; called every frame of a wait.
    void Look() {
        LookAtHighlight();
        LookAtFinger();
        LookAtBubble();
    }

    // Where the finger points, when it shows.
    std::optional<platform::Vector2Int> FingerCell() const { return _fingerCell; }
    // Searched for anew at each call, while the finger's cell is as old as the last Look. An
    // inactive bubble counts as none. Ask again after stepping frames and do not keep the pointer.
    game::SpeechBubbleMatch3* Bubble() const {
        game::SpeechBubbleMatch3* bubble = platform::Object::FindObjectOfType<game::SpeechBubbleMatch3>().Get();
        return bubble && bubble->gameObject()->activeInHierarchy() ? bubble : nullptr;
    }
    // The text the bubble says now; empty while it says none.
    std::string Said() const {
        game::SpeechBubbleMatch3* bubble = Bubble();
        if (!bubble || !bubble->label || !bubble->bubble || !bubble->bubble->gameObject()->activeSelf()) return {};
        return std::string(bubble->label->text());
    }

private:
    std::string Name(game::ActionInfo* action) const {
        // The step number is the order in which the watch saw the action start, the index is the
        // action's own. An action whose start was not seen prints as step "?".
        const auto at = _steps.find(action);
        const std::string step = at == _steps.end() ? std::string("?") : std::to_string(at->second);
        return std::string(action->KindName()) + " (step " + step + ", index " + std::to_string(action->ActionIndex) +
               ")";
    }

    void LookAtHighlight() {
        game::SlotHighlight* highlight = game::SlotHighlight::SharedInstance();
        const bool shown = highlight && highlight->IsShown();
        // Only the change from hidden to shown prints, so a highlight that stays up for many
        // frames gives one line. Cells changed while it stays up are not printed.
        if (shown && !_highlightShown) {
            std::string cells;
            for (const platform::Handle<game::Slot>& slot : highlight->HighlightedSlots())
                if (slot) cells += (cells.empty() ? "" : ", ") + CellText(slot->Coord());
            // The picture counts as taken once the mask has a sprite and the highlight no longer
            // holds a mask texture; either one alone is not enough.
            const bool pictured = highlight->_mask && highlight->_mask->sprite && !highlight->MaskTexture();
            std::printf("vexa: the board darkens around %s: %zu hole(s), %s\n", cells.c_str(),
                        highlight->Parts().size(), pictured ? "the mask picture taken" : "no mask picture yet");
        }
        if (!shown && _highlightShown) std::printf("vexa: the highlight is gone\n");
        _highlightShown = shown;
    }

    void LookAtFinger() {
        platform::Handle<game::DialogueHelper> helper = platform::Object::FindObjectOfType<game::DialogueHelper>();
        game::DialogueFinger* finger = helper ? helper->_finger.Get() : nullptr;
        std::optional<platform::Vector2Int> cell;
        // Only the first of the finger's positions is looked up. A finger that is hidden, has no
        // positions or points away from every slot leaves the cell empty, which reads as gone.
        if (finger && finger->_isShowed && !finger->positions.empty()) cell = CellAt(_board, finger->positions.front());
        // A move from one cell to another prints the new cell alone; the line below needs a frame
        // with no cell at all.
        if (cell && cell != _fingerCell) std::printf("vexa: the finger points at %s\n", CellText(*cell).c_str());
        if (!cell && _fingerCell) std::printf("vexa: the finger is gone\n");
        _fingerCell = cell;
    }

    void LookAtBubble() {
        const std::string said = Said();
        if (!said.empty() && said != _said) {
            game::Dialogue* dialogue = RunningDialogue(_board);
            auto* step = dialogue ? dynamic_cast<game::ActionDialog*>(dialogue->CurrentAction()) : nullptr;
            // The token is the tutorial prefix, a slash and the step's own token. It falls back to
            // "?" when no dialogue runs or its current action is not a dialog step.
            const std::string token = step ? std::string(game::LocalizationHelper::MergeTutorialPrefix) + "/" +
                                                 step->textToken
                                           : std::string("?");
            std::printf("vexa: the bubble says %s: \"%s\"\n", token.c_str(), said.c_str());
        }
        // Stored even when empty, so a text that goes away and comes back is printed a second
        // time.
        _said = said;
    }

    // Held by reference: the board must outlive the watch, which is why PlayTutorial builds it
    // first.
    BoardDemo& _board;
    // Keyed by address, used only to recognise an action. It is not cleared between sessions, so
    // the numbering runs on after the board is entered again.
    std::map<game::ActionInfo*, int> _steps;
    bool _highlightShown = false;
    std::optional<platform::Vector2Int> _fingerCell;
    std::string _said;

    // The handlers are members so that the destructor can take off the very objects the
    // constructor put on.
    platform::Delegate<void(bool)> _show = [this](bool on) {
        if (on) ++shows;
        std::printf("vexa: dialogue %s\n", on ? "shows: the board takes input only where a step allows it"
                                              : "gone: the board takes input again");
    };
    platform::Delegate<void(const platform::Ref<game::ActionInfo>&)> _started =
        [this](const platform::Ref<game::ActionInfo>& action) {
            // The right side is evaluated before the new entry is made, so the first action gets 0
            // + 1 = 1 and the second 1 + 1 = 2.
            _steps[action.get()] = static_cast<int>(_steps.size()) + 1;
            if (auto* step = dynamic_cast<game::ActionDialog*>(action.get()); step && !step->StepId.empty())
                stepIds.push_back(step->StepId);
            std::printf("vexa: action started: %s\n", Name(action.get()).c_str());
        };
    platform::Delegate<void(game::DialogueStep*)> _completed = [this](game::DialogueStep* step) {
        // Counted before the board is read, so code that compares this number sees the step as
        // over from here on.
        ++completedActions;
        // What the step left behind is read before it is announced as complete.
        Look();
        std::printf("vexa: action completed: %s\n", Name(dynamic_cast<game::ActionInfo*>(step)).c_str());
    };
    platform::Delegate<void()> _over = [this] {
        over = true;
        std::printf("vexa: dialogue complete\n");
    };
};

// Steps frames until `done`, reading the board each frame; false, logged, when the bound runs out.
bool Await(platform::Runtime& runtime, TutorialWatch& watch, const std::function<bool()>& done, const std::string& what) {
    const bool met = runtime.RunUntil(
        [&] {
            // The look comes before the test because conditions such as the finger's cell read
            // what Look stored; the other way round they would judge the frame before.
            watch.Look();
            return done();
        },
        StepFrames);
    if (!met) platform::Debug::LogError("The board tutorial stalled: " + what);
    return met;
}

// Every step key is marked done in the design; the missing ones are logged.
bool FlagsStored(game::LevelDesign& design, const std::vector<std::string>& stepIds, const std::string& where) {
    // An empty list starts as false; otherwise a script without keyed steps would pass with
    // nothing checked.
    bool all = !stepIds.empty();
    for (const std::string& id : stepIds) {
        const platform::Ref<game::LevelParameter> flag =
            design.HasParameter(std::string(game::TutorialManager::TutorialPrefix) + id)
                ? design.Item(std::string(game::TutorialManager::TutorialPrefix) + id)
                : nullptr;
        // The text must match exactly. The loop goes on after a miss, so one run logs each step
        // that lacks its mark.
        if (flag && flag->Text == "$b:1") continue;
        platform::Debug::LogError("The tutorial step \"" + id + "\" is not marked done " + where);
        all = false;
    }
    if (stepIds.empty()) platform::Debug::LogError("The tutorial's script has no dialog step with a key");
    return all;
}

// The player's part: taps where the finger points until the step that asked for it is over,
// then reads the next bubble and taps it.
bool PlayDialogue(BoardDemo& board, platform::Runtime& runtime, TutorialWatch& watch) {
    if (!Await(runtime, watch, [&] { return watch.shows > 0; }, "the dialogue did not show when the level started"))
        return false;
    // Both are awaited together: the cell is dereferenced right below, and the bubble's text shows
    // that the step is asking for something.
    if (!Await(runtime, watch, [&] { return watch.FingerCell() && !watch.Said().empty(); },
               "no finger and bubble came"))
        return false;

    // Copied now, with the count of finished steps, because the taps may end the step at once and
    // take the finger away.
    const platform::Vector2Int cell = *watch.FingerCell();
    const int completed = watch.completedActions;
    const int32_t energyBefore = game::ContextsResources::Energy();
    platform::Handle<game::AMergeContent> dropped;
    platform::Delegate<void(game::ASlotContent*, game::ABlock*, game::SpawnSource, int32_t)> onSpawned =
        [&dropped](game::ASlotContent* content, game::ABlock*, game::SpawnSource source, int32_t) {
            // Spawns from other sources are passed over, so the item reported is the one the tap
            // dropped. Content that is not a merge item leaves the handle empty.
            if (source == game::SpawnSource::Tap) dropped = dynamic_cast<game::AMergeContent*>(content);
        };
    // The first tap selects the spawner, the second drops an item for energy.
    game::Project::ContentSpawned() += onSpawned;
    board.Tap(cell);
    board.Tap(cell);
    // Removed at once: the handler writes to a local of this function, and only a spawn raised
    // during the two taps should count.
    game::Project::ContentSpawned() -= onSpawned;
    std::printf("vexa: tapped where the finger points, %s, twice: energy %d -> %d", CellText(cell).c_str(),
                energyBefore, game::ContextsResources::Energy());
    // A missing drop is no failure here; whether the step ends decides that below.
    if (dropped && dropped->Slot())
        std::printf(", it dropped %s grade %d at %s", dropped->name().c_str(), dropped->Layer(),
                    CellText(dropped->Slot()->Coord()).c_str());
    std::printf("\n");
    // The step ends on the drop; the board is printed as the step leaves it.
    const std::function<bool()> stepOver = [&] { return watch.completedActions > completed; };
    // Frames run only if the taps have not already ended the step. This wait does not call Look
    // itself, since the completion handler does.
    if (!stepOver()) runtime.RunUntil(stepOver, StepFrames);
    if (!stepOver()) {
        platform::Debug::LogError("The board tutorial stalled: the step did not end after the tap at " + CellText(cell));
        return false;
    }
    std::fputs(board.FieldText().c_str(), stdout);

    // The next bubble waits for a tap on it.
    const auto armed = [&] {
        game::SpeechBubbleMatch3* bubble = watch.Bubble();
        // Text alone is not enough: the click handler must be active too, or the press would come
        // before the step listens for it.
        return bubble && bubble->clickHandler && bubble->clickHandler->gameObject()->activeInHierarchy() &&
               !watch.Said().empty();
    };
    if (!Await(runtime, watch, armed, "the next bubble did not wait for a tap")) return false;
    runtime.StepSeconds(ReadSeconds);
    // Fetched again because frames have passed since the wait, and the bubble may have gone in
    // them.
    game::SpeechBubbleMatch3* bubble = watch.Bubble();
    if (!bubble || !bubble->clickHandler) {
        platform::Debug::LogError("The board tutorial's bubble went before the player could tap it");
        return false;
    }
    bubble->clickHandler->Press();
    std::printf("vexa: tapped the bubble\n");
    // The flag stays set, so an end raised inside the press itself is not missed.
    return Await(runtime, watch, [&] { return watch.over; }, "the dialogue did not end after the bubble was tapped");
}

}  // namespace

bool PlayTutorial(platform::Runtime& runtime, const std::string& designPath) {
    auto& contexts = *game::Contexts::sharedInstance();
    // Set before the energy rule subscribes, so the rule starts out with this balance in place.
    contexts.playerData()->ReplaceEnergy(DemoEnergy);
    game::EnergyBehaviour energy(contexts);
    energy.ProjectSubscribe();
    // The bubble's texts go into the in-memory table; a language package in place keeps its own.
    if (auto* terms = dynamic_cast<game::InMemoryTermTable*>(&game::LocalizationHelper::GetTermTable()))
        game::samples::AddSampleTutorialTerms(*terms);

    BoardDemo board = BoardDemo::Build();
    game::samples::AddSampleTutorialTemplates(*board.pool);
    // The board scene's text service, its tutorial manager and the merge saver, subscribed on
    // their first frame before the session starts.
    platform::GameObject::Create("CoreLocalize")->AddComponent<game::CoreLocalize>();
    auto manager = platform::GameObject::Create("TutorialManager")->AddComponent<game::TutorialManager>();
    board.registry->TutorialManager = manager;
    // Each way out from here on goes through this, since the energy rule is already subscribed.
    // The session is stopped first, while the rule still listens.
    const auto finish = [&](bool played) {
        board.Keeper().StopSession(game::MergeExitReason::ExitButton, true);
        energy.ProjectUnsubscribe();
        energy.OnDestroy();
        return played;
    };

    platform::Ref<game::LevelDesign> design = board.LoadPlayable(designPath);
    if (!design) return finish(false);
    // A fixed seed: every run drops the same item.
    game::ConsequentRandom::Init(DemoSeed);
    // Only a merge board keeps its steps in a merge save.
    if (!dynamic_cast<game::MergeDragRule*>(board.pool->GetPrefab<game::LevelRule>(design->RulePrefabName))) {
        platform::Debug::LogError("The tutorial design " + designPath + " is played under the rule \"" +
                                  design->RulePrefabName + "\", not a merge rule");
        return finish(false);
    }
    auto saver = platform::GameObject::Create("LevelSaver")->AddComponent<game::LevelSaver>();
    // Gives the service, the manager and the saver their first frame; without it the session would
    // start before they had subscribed.
    runtime.StepFrames(1);

    // Made before the session, so that a dialogue shown while the rule starts is already counted.
    TutorialWatch watch(board);
    std::printf("vexa: the level of %s starts\n", design->Name.c_str());
    platform::Ref<game::SessionInfo> session = board.Keeper().CreateSession(false, 0, design);
    if (session->Rule) session->Rule->Run();
    if (!session->MergeRule) {
        platform::Debug::LogError("The tutorial design " + designPath + " made no merge board");
        return finish(false);
    }
    if (!PlayDialogue(board, runtime, watch)) return finish(false);
    std::printf("vexa: the merge design's tutorial flags: %s\n", FlagsText(*board.Keeper().CurrentSession()->Design).c_str());
    if (!FlagsStored(*board.Keeper().CurrentSession()->Design, watch.stepIds, "in the running design"))
        return finish(false);

    // Leaving the board writes the merge save; the next entry reads the design back from it.
    board.Keeper().StopSession(game::MergeExitReason::ExitButton, true);
    const std::string path = game::Paths::MergeFilePath();
    // A missing file becomes empty text, and the check after the parse covers both cases.
    const std::string text = platform::File::Exists(path) ? platform::File::ReadAllText(path) : std::string();
    std::optional<game::MergeGameData> save = game::MergeGameData::FromJson(text);
    if (!save || !save->Design) {
        platform::Debug::LogError("Leaving the board wrote no readable merge save at " + path);
        return finish(false);
    }
    std::printf("vexa: left the board: the merge save holds %zu bytes, its design's flags: %s\n", text.size(),
                FlagsText(*save->Design).c_str());
    // The saver gets the saved data before the session is created from the same save's design.
    saver->SetSavedData(*save);
    std::printf("vexa: entering the board again from the save\n");
    const int showsBefore = watch.shows;
    session = board.Keeper().CreateSession(false, 0, save->Design);
    if (session->Rule) session->Rule->Run();
    // The condition is never met on purpose: the full 120 frames pass, and a dialogue that shows
    // in them raises the count noted above.
    runtime.RunUntil(
        [&] {
            watch.Look();
            return false;
        },
        ReenterFrames);
    game::SessionInfo* again = board.Keeper().CurrentSession().get();
    if (!again || !again->Design || !FlagsStored(*again->Design, watch.stepIds, "after the reload"))
        return finish(false);
    bool done = true;
    // The list cannot be empty here, as FlagsStored has refused that. One step the manager does
    // not know as complete makes the whole result false.
    for (const std::string& id : watch.stepIds) done = done && manager->IsTutorialComplete(id);
    std::printf("vexa: entered the board again from the save: the flags %s, %s; the tutorial manager reads "
                "every step %s\n",
                FlagsText(*again->Design).c_str(),
                watch.shows == showsBefore ? "the dialogue does not play again" : "the dialogue plays again",
                done ? "done" : "not done");
    return finish(done);
}

}  // namespace vexa
