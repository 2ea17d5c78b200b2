#pragma once
// The board's in-level tutorial player: a level extension whose script of tutorial actions is
// kept as XML in its "actions" parameter. Shown, it freezes the board's normal input, runs the
// actions one after another and removes itself after the last. Only one runs at a time: the
// running dialogue's list and flags are class-wide, read by the board input, the boosters, the
// tools panel, the order tabs, the merge save and the match-3 rule.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/contents/Capabilities.h"
#include "board/contents/SlotContents.h"
#include "board/engine/DialogueFlags.h"
#include "board/engine/DialogueSteps.h"
#include "merge_ui/tutorial/ActionInfo.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/base/StaticState.h"
#include "platform/loop/Routine.h"
#include "platform/scene/Handle.h"

namespace platform {
class Canvas;
class Image;
}  // namespace platform

namespace game {

class ATutorial;
class ContentAnimator;
class DetailedUnlockInfo;
class LevelExtensionInfo;
class LevelParameter;
class SessionInfo;

class Dialogue : public ALevelExtension, public IAnimated {
public:
    // The extension's level parameter holding the script as XML.
    static constexpr std::string_view ActionsDataKey = DialogueSteps::ActionsDataKey;
    static constexpr std::string_view PrefabName = DialogueSteps::PrefabName;

    using ActionList = std::vector<platform::Ref<ActionInfo>>;
    using Actions = DialogueStepsOf<ActionInfo>;

    // The flags the board reads (DialogueFlags says what each means).
    static bool InteractiveGUI() { return DialogueFlags::Get().interactiveGUI; }
    static void set_InteractiveGUI(bool value) { DialogueFlags::Get().interactiveGUI = value; }
    static bool IsBlockingBoosters() { return DialogueFlags::Get().isBlockingBoosters; }
    static void set_IsBlockingBoosters(bool value) { DialogueFlags::Get().isBlockingBoosters = value; }
    static bool IsFallingTutorial() { return DialogueFlags::Get().isFallingTutorial; }
    static void set_IsFallingTutorial(bool value) { DialogueFlags::Get().isFallingTutorial = value; }
    // The tutorial whose dialogue runs; none for a level's own dialogue.
    static ATutorial* SourceTutorial() { return State().sourceTutorial; }
    static void set_SourceTutorial(ATutorial* value) { State().sourceTutorial = value; }
    // Raised for every action of the script when the dialogue starts, its index already set.
    static platform::Event<const platform::Ref<ActionInfo>&>& ActionStarted() {
        return State().actionStarted;
    }
    // The current dialogue's actions in play order; none while no dialogue has a script. The
    // board's step list (DialogueSteps) holds them; only set_actions fills it, so every step is
    // an action.
    static Actions actions() { return Actions(DialogueSteps::Get().steps); }
    static void set_actions(std::optional<ActionList> value);
    // Whether listeners of ActionStarted should keep the started actions (the last show said so).
    static bool SaveStartedActions() { return DialogueSteps::Get().saveStartedSteps; }
    static void set_SaveStartedActions(bool value) { DialogueSteps::Get().saveStartedSteps = value; }

    // Seconds between the end of "Hide" and the kill.
    float _fadingDelayBeforeKill = 0.5f;
    // Taken from the own object when unset; holds "Show" and "Hide".
    platform::Handle<ContentAnimator> animator;
    // The screen canvas the speech bubble and lifted board UI go under.
    platform::Handle<platform::Canvas> canvas;
    int32_t canvasPlaneDistance = 7;
    // The canvas of the dark overlay the dialog steps fade in and out.
    platform::Handle<platform::Canvas> canvasBlack;
    platform::Handle<platform::Image> black;
    // The dialogue's own dimming image, off while a slot highlight shows.
    platform::Handle<platform::Image> Fader;

    // Killed dialogues are destroyed, never pooled.
    bool IsReusable() const override { return false; }
    std::vector<std::string> GetAnimationNames() override { return {"Show", "Hide"}; }
    void OnRemap(platform::ObjectRemap& remap) override;

    void Initialize() override;
    void OnDestroy() override;
    void Setup(platform::Ref<LevelExtensionInfo> info) override;
    // Parses the script into the class-wide list and hands every action this dialogue.
    void UpdateContents() override;

    // The script's actions; a highlight moves to just after the dialog step read before it.
    // A script that does not parse is logged and what was read so far is returned.
    static ActionList GetActionList(LevelExtensionInfo& info);
    // The extension's "actions" parameter, added when missing.
    static platform::Ref<LevelParameter> GetActionParameter(LevelExtensionInfo& info);
    // The booster of the script's first dialog step about one; none when no step is.
    static platform::Ref<DetailedUnlockInfo> TryGetBoosterUnlockInfo(LevelExtensionInfo& info);

    void LevelStartedHandler(SessionInfo* current);
    // The offset argument is unused: every caller passes 0 and sets the offset beforehand.
    void Show(bool saveStartedActions, ATutorial* sourceTutorial, int32_t actionIndexOffset);
    // Gives the dialog step named stepId (the first one when empty) a run-time end condition.
    static void SetRuntimeCompleteCondition(std::function<bool()> condition, const std::string& stepId);
    void SetActionIndexOffset(int32_t offset) { _actionIndexOffset = offset; }
    int32_t ActionIndexOffset() const { return _actionIndexOffset; }
    // The action whose step runs; none between steps and after a kill.
    ActionInfo* CurrentAction() const { return _currentAction.get(); }

    void OnKill() override;

private:
    // One holder, so a fresh runtime starts with no dialogue up.
    struct Flags {
        Flags();
        ATutorial* sourceTutorial = nullptr;
        // Passes every started action on to the board's stepStarted as well.
        platform::Event<const platform::Ref<ActionInfo>&> actionStarted;
    };
    static Flags& State() { return platform::StaticState<Flags>::Get(); }

    // The routines run on the board's registry, which outlives a killed dialogue: they hold the
    // dialogue by handle and stop once it is gone.
    static platform::Routine WaitOtherTutorialsRoutine(platform::Handle<Dialogue> self);
    static platform::Routine Showing(platform::Handle<Dialogue> self);
    void StartOnRunTime(platform::Routine routine);
    bool SessionIsPreparing();
    static bool Alive(const platform::Handle<Dialogue>& self);

    platform::Ref<ActionInfo> _currentAction;
    int32_t _actionIndexOffset = 0;
    bool _levelStartedSubscribed = false;
    bool _isKilled = false;
};

}  // namespace game
