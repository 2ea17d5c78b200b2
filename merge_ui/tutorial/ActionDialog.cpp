/*
 * Runs the tutorial step that speaks through a bubble, waits for the player and then puts the
 * board back. OnDialogueStart sets booster blocking and input handlers, and Logic is the routine
 * that shows the bubble and overlay, waits for one kind of ending and hides them again. The bubble
 * and the note on whether the last step turned the overlay off are shared by all dialog steps.
 * Whatever a step borrows from the board goes back through ReturnUsedObjects, which Logic and
 * OnDialogueComplete both call.
 */
#include "merge_ui/tutorial/Actions.h"

#include <optional>
#include <utility>

#include "board/contents/ContentPool.h"
#include "board/engine/Project.h"
#include "board/engine/RunTime.h"
#include "board/session/ControlAssistant.h"
#include "board/session/Info.h"
#include "board/session/SessionAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "features/boosters/CumulativeBoosterCharacterController.h"
#include "features/boosters/CumulitiveBusterDecorations.h"
#include "features/boosters/Match3Targets.h"
#include "board/session/LevelRule.h"
#include "merge/rule/MergeDragRule.h"
#include "merge_ui/Dialogue.h"
#include "merge_ui/TutorialManager.h"
#include "platform/base/StaticState.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/UiTweens.h"
#include "platform/ui/Widgets.h"

namespace game {

namespace {

// State that passes from one dialog step to the next, whichever dialogue they belong to.
struct SharedDialogState {
    platform::Handle<SpeechBubbleMatch3> bubble;
    // Starts true, so the first focused step fades the overlay in from clear.
    bool lastDisabledBlack = true;
    platform::Event<ActionDialog*> onBoosterShow;
    platform::Event<ActionDialog*> onBoosterWasAction;
};
SharedDialogState& Shared() { return platform::StaticState<SharedDialogState>::Get(); }

constexpr float OverlayAlpha = 0.7f;
constexpr float OverlayFadeSeconds = 0.3f;
constexpr int32_t CharacterUIOrder = 340;
constexpr int32_t CharacterOrder = 350;
constexpr float NoPresetDeltaY = -99.0f;

// The board registry of the action's dialogue; none off a board.
RunTime* Registry(const platform::Handle<AObject>& root) {
    return root ? root->RunTimeInstance().Get() : nullptr;
}
SessionInfo* Session(const platform::Handle<AObject>& root) {
    RunTime* registry = Registry(root);
    return registry && registry->SessionAssistant ? registry->SessionAssistant->CurrentSession().get() : nullptr;
}
// Not null only when the current session plays by the merge rule; Logic picks its default ending
// by this.
MergeDragRule* MergeRule(const platform::Handle<AObject>& root) {
    SessionInfo* session = Session(root);
    return session ? session->MergeRule.Get() : nullptr;
}
CumulitiveBusterDecorations* CumulativeUI(const platform::Handle<AObject>& root) {
    RunTime* registry = Registry(root);
    return registry && registry->Info ? platform::HandleCast<CumulitiveBusterDecorations>(registry->Info->CumulitiveUI).Get()
                                      : nullptr;
}

bool UnlocksBoosterOnCurrentLevel(const platform::Handle<AObject>& root) {
    RunTime* registry = Registry(root);
    return registry && registry->TutorialManager && TutorialManagerOf(*registry)->IsUnlockBoosterOnCurrentLevel();
}

void SetActive(platform::Component* component, bool active) {
    if (component) component->gameObject()->SetActive(active);
}

// Every row r is the cells (0, r) to (7, r).
void AddRow(std::vector<platform::Vector2Int>& cells, int32_t row) {
    for (int32_t x = 0; x < 8; ++x) cells.push_back({x, row});
}
// Two full rows, plus cell (0, secondRow + 1) when asked. Preset(-1, 3, 4, true) occupies (0, 3)
// to (7, 3), (0, 4) to (7, 4) and (0, 5), 17 cells in all.
SpeechBubbleAlignPreset Preset(int32_t deltaY, int32_t firstRow, int32_t secondRow, bool withFirstCellAbove) {
    SpeechBubbleAlignPreset preset;
    preset.AlignMode = SpeechBubbleMatch3::AlignMode::Center;
    preset.DeltaY = deltaY;
    AddRow(preset.OccupiedSlots, firstRow);
    AddRow(preset.OccupiedSlots, secondRow);
    if (withFirstCellAbove) preset.OccupiedSlots.push_back({0, secondRow + 1});
    return preset;
}

bool Covers(const SpeechBubbleAlignPreset& preset, const std::vector<platform::Vector2Int>& slots) {
    for (const platform::Vector2Int& slot : slots)
        for (const platform::Vector2Int& occupied : preset.OccupiedSlots)
            if (occupied == slot) return true;
    return false;
}

}  // namespace

platform::Handle<SpeechBubbleMatch3>& ActionDialog::bubble() { return Shared().bubble; }
bool ActionDialog::_lastDisabledBlack() { return Shared().lastDisabledBlack; }
void ActionDialog::set_lastDisabledBlack(bool value) { Shared().lastDisabledBlack = value; }
platform::Event<ActionDialog*>& ActionDialog::OnBoosterShow() { return Shared().onBoosterShow; }
platform::Event<ActionDialog*>& ActionDialog::OnBoosterWasAction() { return Shared().onBoosterWasAction; }

// The order is the order of preference: ApplyAlignPresetFor takes the first that fits, so the
// middle rows are tried before the outer ones. In each entry deltaY is the first row minus 4, so
// an added preset should keep the two in step.
std::vector<SpeechBubbleAlignPreset> ActionDialog::DefaultAlignPresets() {
    return {Preset(-1, 3, 4, true), Preset(-2, 2, 3, true), Preset(0, 4, 5, true),
            Preset(-3, 1, 2, true), Preset(1, 5, 6, false), Preset(-4, 0, 1, true)};
}

// The board input may outlive the action, and its events must not keep handlers bound to a
// destroyed object.
ActionDialog::~ActionDialog() { DetachInput(); }

// Takes the first preset that shares no cell with `slots`. For (0, 5) the first preset is out, as
// it holds that cell above its rows 3 and 4; the second holds rows 2 and 3 and (0, 4), so deltaY
// becomes -2. For (1, 5) the first one fits and deltaY is -1. An empty list also gets the first
// preset.
void ActionDialog::ApplyAlignPresetFor(const std::vector<platform::Vector2Int>& slots, float deltaX) {
    for (const SpeechBubbleAlignPreset& preset : _alignPresets) {
        if (Covers(preset, slots)) continue;
        ApplyAlignPreset(preset, deltaX);
        return;
    }
    // All presets overlap the cells: only deltaY changes, while align and DeltaX keep their
    // earlier values.
    deltaY = NoPresetDeltaY;
}

void ActionDialog::ApplyAlignPreset(const SpeechBubbleAlignPreset& preset, float deltaX) {
    align = preset.AlignMode;
    deltaY = static_cast<float>(preset.DeltaY);
    DeltaX = deltaX;
}

// The state is kept in two places, the Dialogue flag and the tutorial manager's buttons; off a
// board only the flag changes.
void ActionDialog::BlockBoosterButtons(bool state) {
    Dialogue::set_IsBlockingBoosters(state);
    RunTime* registry = Registry(root);
    if (registry && registry->TutorialManager) TutorialManagerOf(*registry)->BlockBoosterButtons(state);
}

void ActionDialog::BoosterShow(int32_t indexBoosterUse) {
    (void)indexBoosterUse;
    OnBoosterShow().Invoke(this);
}

void ActionDialog::OnDialogueStart() {
    // Boosters stay usable only in a step that names a booster type.
    BlockBoosterButtons(typeBoosterUse == M3BoosterType::Unknown);
    booster_was_action = false;
    if (!wait_booster_action) return;
    // A dialogue started again must not count one tap twice.
    DetachInput();
    RunTime* registry = Registry(root);
    _input = registry ? registry->ControlAssistant : platform::Handle<ControlAssistant>();
    if (!_input) return;
    // A booster that needs several taps is awaited through its use event, a simpler one through a
    // tap on a slot. Just one of the two handlers is attached.
    if (boosterClickSteps > 1)
        _input->OnGloveUse += platform::Bind(this, &ActionDialog::OnGloveUse);
    else
        _input->OnClick += platform::Bind(this, &ActionDialog::OnSlotClick);
}

// A tap on a new slot counts up, and a second tap on the same slot takes that tap back. With
// boosterClickSteps at 1 and the counter at 0, the first tap makes it 1, the count is met and the
// handlers come off.
void ActionDialog::OnSlotClick(Slot* slot) {
    if (!slot) return;
    if (_clickedSlot && _clickedSlot.Get() == slot) {
        _clickedSlot = nullptr;
        --_clickBoosterCounter;
        return;
    }
    _clickedSlot = slot;
    ++_clickBoosterCounter;
    // At least one tap: a count of 0 or below read from a script would otherwise never be met.
    if (_clickBoosterCounter >= boosterClickSteps) {
        // Logic polls this flag each time it resumes; setting it is what ends the booster wait.
        booster_was_action = true;
        DetachInput();
    }
}

void ActionDialog::OnGloveUse() {
    booster_was_action = true;
    DetachInput();
}

// Takes off both handlers, so callers need not know which one was attached. Clearing _input makes
// a repeated call do nothing.
void ActionDialog::DetachInput() {
    if (_input) {
        _input->OnClick -= platform::Bind(this, &ActionDialog::OnSlotClick);
        _input->OnGloveUse -= platform::Bind(this, &ActionDialog::OnGloveUse);
    }
    _input = nullptr;
}

// Works in phases: get the shared bubble, set overlay and sorting, speak, wait for the ending,
// restore, hide. After each suspension the dialogue, the bubble or the session may be gone, so
// handles are tested again and not assumed from an earlier check.
platform::Routine ActionDialog::Logic() {
    // A strong reference held in the coroutine frame: the members used after a suspension stay
    // valid even if the dialogue drops the action meanwhile.
    const auto keep = weak_from_this().lock();
    // The dialogue's canvas takes the bubble and the lifted panels; its overlay canvas holds the
    // dark image.
    platform::Handle<platform::Canvas> canvas = dialogue ? dialogue->canvas : nullptr;
    platform::Handle<platform::Image> black = dialogue ? dialogue->black : nullptr;
    SetActive(canvas.Get(), true);
    if (dialogue) SetActive(dialogue->canvasBlack.Get(), true);

    // A reference to the shared handle, not a copy: a bubble stored here is found by later steps,
    // and the waits below see it go.
    platform::Handle<SpeechBubbleMatch3>& shared = bubble();
    if (!shared) {
        RunTime* registry = Registry(root);
        ContentPool* pool = registry ? registry->Content.Get() : nullptr;
        SpeechBubbleMatch3* made = pool ? pool->Emit<SpeechBubbleMatch3>(nullptr, false, true) : nullptr;
        if (!made) {
            platform::Debug::LogError("ActionDialog: the content pool has no SpeechBubbleMatch3 template.");
            co_return;
        }
        platform::Transform* self = made->transform();
        if (canvas) self->SetParent(canvas->transform(), false);
        self->set_position(platform::Vector3::zero());
        if (auto* rect = dynamic_cast<platform::RectTransform*>(self)) {
            // Anchors at the two corners with zero offsets stretch the bubble's rect over the
            // whole canvas.
            rect->anchorMin = {0.0f, 0.0f};
            rect->anchorMax = {1.0f, 1.0f};
            platform::RectLayout::SetOffsetMin(*rect, platform::Vector2::zero());
            platform::RectLayout::SetOffsetMax(*rect, platform::Vector2::zero());
        }
        self->set_localScale({1.0f, 1.0f, 0.0f});
        // Left inactive so that the activeSelf test after Say sees a hidden bubble and runs Show.
        made->gameObject()->SetActive(false);
        shared = made;
    } else if (canvas && shared->transform()->parent() != canvas->transform()) {
        // The bubble is shared by every dialogue but lives under the canvas of the one that made
        // it; a dialogue started as the last one goes would otherwise lose it with that canvas.
        shared->transform()->SetParent(canvas->transform(), false);
    }

    const bool aboutBooster = typeBoosterUse != M3BoosterType::Unknown || wait_booster_action;
    // A booster step on a level that does not unlock a booster is skipped without a word if the
    // step before it turned the overlay off. The overlay is left transparent.
    if (aboutBooster && !UnlocksBoosterOnCurrentLevel(root) && _lastDisabledBlack()) {
        if (black) black->color = platform::Color::clear();
        co_return;
    }

    shared->SetYDelta(deltaY);
    shared->SetXDelta(DeltaX);
    shared->SetAlign(align);

    SetActive(black.Get(), is_focused);
    // Fades in only if the step before turned the overlay off. Otherwise it is still dark, and
    // starting again from clear would make it flash.
    if (is_focused && _lastDisabledBlack() && black) {
        black->color = platform::Color::clear();
        _fadeTween = platform::DOFade(*black, OverlayAlpha, OverlayFadeSeconds);
    }
    // Must follow the two reads above, which ask about the previous step; from here on the flag
    // describes this one.
    set_lastDisabledBlack(disactive_black_per_hide);

    if (typeBoosterUse != M3BoosterType::Unknown) BoosterShow(static_cast<int32_t>(typeBoosterUse));

    // The character beside a match-3 board speaks above the overlay.
    CumulitiveBusterDecorations* cumulativeUI = CumulativeUI(root);
    platform::Handle<platform::Renderer> character;
    if (cumulativeUI && cumulativeUI->CharacterController)
        character = cumulativeUI->CharacterController->GetComponent<platform::Renderer>();
    platform::Handle<platform::Canvas> characterCanvas;
    int32_t characterCanvasOrder = 0;
    int32_t characterOrder = 0;
    bool sortingChanged = false;
    if (cumulativeUI && cumulativeUI->CharacterUI) {
        characterCanvas = cumulativeUI->CharacterUI->GetComponent<platform::Canvas>();
        if (characterCanvas) characterCanvasOrder = characterCanvas->sortingOrder;
        // A step without text leaves the sorting alone. Both old orders are saved, and
        // sortingChanged tells the end of the routine to write them back.
        if (character && !textToken.empty()) {
            characterOrder = character->sortingOrder;
            if (character_ui_show && characterCanvas) characterCanvas->sortingOrder = CharacterUIOrder;
            character->sortingOrder = CharacterOrder;
            sortingChanged = true;
        }
    }

    Match3Targets* panels = cumulativeUI ? cumulativeUI->Targets.Get() : nullptr;
    platform::Transform* lifted = canvas ? canvas->transform() : nullptr;
    // Moves a panel under the dialogue's canvas and remembers the panel and its old parent for
    // ReturnUsedObjects. Without a panel or a canvas nothing is recorded, so nothing is moved back
    // later.
    auto lift = [&](platform::Handle<platform::GameObject> panel, platform::Handle<platform::GameObject>& kept,
                    platform::Handle<platform::Transform>& parent) {
        if (!panel || !lifted) return;
        kept = panel;
        parent = platform::Handle<platform::Transform>(panel->transform()->parent());
        panel->transform()->SetParent(lifted);
    };
    if (targets_show && panels) lift(panels->GetTargets(), targets, targetsParent);
    if (moves_show && panels) lift(panels->GetMoves(), moves, movesParent);

    shared->Say(textToken, character ? character->transform() : nullptr, any_action);
    // A bubble still up from the step before just changes its text, and a step without text does
    // not bring it up.
    if (!textToken.empty() && !shared->gameObject()->activeSelf() && root)
        co_yield root->StartCoroutine(shared->Show());

    // The dialogue's routine runs on the board's registry and goes on after a kill, so every
    // wait also ends once the dialogue is gone; a bubble that went with it ends the waits on it.
    bool conditionMet = false;
    // A run-time condition is awaited first. On a merge board it then ends the step by itself;
    // with the other endings their own wait still follows, so an any_action step also needs its
    // tap or swap.
    if (_completionCondition) {
        // Held by value: the condition may be replaced while it runs.
        const std::function<bool()> condition = _completionCondition;
        while (root && !condition()) co_yield nullptr;
        // The loop also ends when the dialogue goes, and that does not count as the condition
        // being met.
        if (root) {
            _completionCondition = nullptr;
            conditionMet = true;
        }
    }

    // The first matching kind decides, in this order: any action, return of a borrowed booster,
    // booster use, swap, a merge action, and last a plain tap.
    if (any_action) {
        LevelRule::SetClickTime();
        while (root && shared && !shared->swapped && !shared->clicked) co_yield nullptr;
    } else if (typeBoosterUse != M3BoosterType::Unknown) {
        while (root && BorrowedBooster) co_yield nullptr;
    } else if (wait_booster_action) {
        while (root && !booster_was_action) co_yield nullptr;
        // Not raised when the wait ended because the dialogue went away.
        if (booster_was_action) OnBoosterWasAction().Invoke(this);
    } else if (wait_swap) {
        while (root && shared && !shared->swapped) co_yield nullptr;
    } else if (MergeRule(root)) {
        if (!conditionMet) {
            // The rule is looked up again on each pass because the session can end during the
            // wait; without a rule the loop stops.
            while (MergeDragRule* rule = MergeRule(root)) {
                // The step holds while the rule's count equals its own index. With ActionIndex 2
                // it waits at a count of 2 and ends when the count becomes 3; a count that already
                // differs ends it at once.
                if (rule->SuccessActionsCount != ActionIndex) break;
                // The bubble steps aside while an item is dragged and returns when it is dropped.
                if (shared) shared->ToggleVisibility(rule->DraggingItem() == nullptr);
                co_yield nullptr;
            }
        }
    } else {
        // Only a step that ends at any action arms the tap catcher when it speaks; a tap awaited
        // here needs it armed too, or the step would wait for ever (or end on an earlier tap).
        if (shared) {
            shared->clicked = false;
            SetActive(shared->clickHandler.Get(), true);
        }
        while (root && shared && !shared->clicked) co_yield nullptr;
    }

    // Done before the check for a killed dialogue, because the character belongs to the board and
    // must get its order back on that path too.
    if (sortingChanged) {
        if (characterCanvas) characterCanvas->sortingOrder = characterCanvasOrder;
        if (character) character->sortingOrder = characterOrder;
    }
    // A killed dialogue has already freed the cells and the boosters, and nothing of it is left
    // to hide.
    if (!root) {
        ReturnUsedObjects();
        co_return;
    }
    // With a session the list is left empty, not none: the limit stays and names no cell, so the
    // board takes no stray input between steps. OnDialogueComplete lifts it with none.
    if (Session(root))
        Slot::interactive() = std::vector<platform::Vector2Int>{};
    else
        Slot::interactive() = std::nullopt;
    if (shared) co_yield shared->Hide();

    // Hiding takes time, and the bubble may have been destroyed meanwhile.
    if (!shared) {
        ReturnUsedObjects();
        co_return;
    }
    while (shared && shared->gameObject()->activeSelf()) co_yield nullptr;
    if (!dialogue) co_return;
    // An overlay that is to stay for the next step, or was never used, needs no fade-out; only the
    // borrowed objects go back.
    if (!disactive_black_per_hide || !is_focused || !black) {
        ReturnUsedObjects();
        co_return;
    }
    // The fade-in may still run on a short step; the fade-out takes its place.
    if (_fadeTween) _fadeTween->Kill();
    _fadeTween = platform::DOFade(*black, 0.0f, OverlayFadeSeconds);
    // The handle is captured by value, since the tween can finish after this routine's frame is
    // gone. Turning the object off is also what ends the wait below.
    _fadeTween->OnComplete([black] {
        if (black) black->gameObject()->SetActive(false);
    });
    // A kill stops the fade, and the overlay then stays until its dialogue has gone.
    while (dialogue && black && black->gameObject()->activeSelf()) co_yield nullptr;
    ReturnUsedObjects();
}

void ActionDialog::OnActionComplete(ActionInfo* info) {
    // The call may concern another action of the dialogue; only this step's own completion is
    // recorded.
    if (info != this) return;
    // A step without an id leaves no mark in the tutorial progress.
    if (!StepId.empty()) {
        RunTime* registry = Registry(root);
        if (registry && registry->TutorialManager) TutorialManagerOf(*registry)->CompleteTutorial(StepId);
    }
    _completionCondition = nullptr;
}

// Gives back the booster button and the lifted panels. Each record is cleared once used, so the
// second call, from Logic or from OnDialogueComplete, moves nothing again.
void ActionDialog::ReturnUsedObjects() {
    if (BorrowedBooster) {
        const BorrowedBoosterButtonData& lent = *BorrowedBooster;
        if (lent.Button) {
            platform::Transform* button = lent.Button->transform();
            // The parent comes first: sibling index, local position and scale all relate to it.
            // The reference `lent` is valid only until BorrowedBooster is cleared below.
            button->SetParent(lent.Parent.Get(), false);
            button->SetSiblingIndex(lent.Index);
            button->set_localPosition(lent.LocalPos);
            button->set_localScale(lent.Scale);
            if (platform::Handle<platform::Canvas> canvas = lent.Button->GetComponent<platform::Canvas>())
                canvas->sortingOrder = 0;
        }
        BorrowedBooster = nullptr;
    }
    // A panel moves only if its old parent still exists; the records are cleared either way.
    if (targets && targetsParent) targets->transform()->SetParent(targetsParent.Get());
    if (moves && movesParent) moves->transform()->SetParent(movesParent.Get());
    targets = nullptr;
    moves = nullptr;
    if (_fadeTween && _fadeTween->IsActive()) _fadeTween->Kill();
}

// The cleanup that does not depend on Logic reaching its end: borrowed objects return, boosters
// are unblocked and the limit on cells is lifted.
void ActionDialog::OnDialogueComplete() {
    ReturnUsedObjects();
    BlockBoosterButtons(false);
    Slot::interactive() = std::nullopt;
    // A step left before the booster use would otherwise keep its handlers on the board input.
    DetachInput();
}

}  // namespace game
