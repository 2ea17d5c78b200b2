/*
 * Saves, loads and runs the steps of a tutorial script. Deserialize fills an action's fields, the
 * dialogue then drives its Logic as a coroutine, and the completion hooks take back what the step
 * left behind. Several steps work on state shared beyond the action: the cell limit in
 * Slot::interactive(), the Storage flag, the one SlotHighlight and the falling flag of Dialogue.
 * Board objects can go away between frames, so routines that go on after a yield test their
 * handles again. The attribute names of a Serialize and its Deserialize must stay equal, or saved
 * scripts lose settings.
 */
#include "merge_ui/tutorial/Actions.h"

#include <cmath>

#include "board/contents/ASlotContent.h"
#include "board/contents/ContentPool.h"
#include "board/contents/RuntimeContentManager.h"
#include "board/data/ItemColor.h"
#include "board/engine/AObject.h"
#include "board/engine/BoardEnums.h"
#include "board/session/FieldAssistant.h"
#include "board/session/SessionAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "match3/Falling.h"
#include "match3/Match3SwapRule.h"
#include "merge/contents/Storage.h"
#include "merge_ui/Dialogue.h"
#include "merge_ui/tutorial/DialogueHelper.h"
#include "merge_ui/tutorial/SlotHighlight.h"
#include "platform/base/Exception.h"
#include "platform/log/Log.h"
#include "platform/scene/Transform.h"
#include "platform/text/Format.h"
#include "platform/text/Number.h"

namespace game {

using namespace action_xml;

// ---- ActionDialog ----

void ActionDialog::Serialize(platform::XElement& xml) const {
    WriteText(xml, "text_token", textToken);
    WriteFlag(xml, "focused", is_focused);
    WriteFlag(xml, "wait_swap", wait_swap);
    WriteFlag(xml, "wait_booster_action", wait_booster_action);
    WriteFlag(xml, "targets_show", targets_show);
    WriteFlag(xml, "moves_show", moves_show);
    WriteFlag(xml, "character_ui_show", character_ui_show);
    WriteFlag(xml, "any_action", any_action);
    WriteFlag(xml, "disactive_black_per_hide", disactive_black_per_hide);
    WriteEnum(xml, "align", align);
    WriteDecimal(xml, "deltaY", deltaY);
    WriteDecimal(xml, "DeltaX", DeltaX);
    WriteEnum(xml, "indexBoosterUse", typeBoosterUse);
    WriteInt(xml, "boosterClickSteps", boosterClickSteps);
    WriteText(xml, "StepId", StepId);
}

// A missing attribute leaves the field's default, so a script without "focused" keeps is_focused
// true, while a present value other than "1" turns it off.
void ActionDialog::Deserialize(const platform::XElement& xml) {
    ReadText(xml, "text_token", textToken);
    ReadFlag(xml, "focused", is_focused);
    ReadFlag(xml, "wait_swap", wait_swap);
    ReadFlag(xml, "wait_booster_action", wait_booster_action);
    ReadFlag(xml, "targets_show", targets_show);
    ReadFlag(xml, "moves_show", moves_show);
    ReadFlag(xml, "character_ui_show", character_ui_show);
    ReadFlag(xml, "any_action", any_action);
    ReadFlag(xml, "disactive_black_per_hide", disactive_black_per_hide);
    ReadEnum(xml, "align", align);
    ReadDecimal(xml, "deltaY", deltaY);
    ReadDecimal(xml, "DeltaX", DeltaX);
    ReadEnum(xml, "indexBoosterUse", typeBoosterUse);
    ReadInt(xml, "boosterClickSteps", boosterClickSteps);
    ReadText(xml, "StepId", StepId);
}

// ---- ActionHelper ----

void ActionHelper::Serialize(platform::XElement& xml) const {
    WriteCells(xml, "slots", slots);
    WritePoints(xml, "Positions", Positions);
    WriteEnum(xml, "looping", looping);
    WriteFlag(xml, "autohide", autohide);
    WriteDecimal(xml, "delay", delay);
}

void ActionHelper::Deserialize(const platform::XElement& xml) {
    ReadCells(xml, "slots", slots);
    ReadPoints(xml, "Positions", Positions);
    ReadEnum(xml, "looping", looping);
    ReadFlag(xml, "autohide", autohide);
    ReadDecimal(xml, "delay", delay);
}

// Reuses the helper already on the board, or emits one from the content pool, and keeps it in
// handler for OnDialogueComplete. The step ends as soon as Show is started; it does not wait for
// the finger.
platform::Routine ActionHelper::Logic() {
    // The coroutine's frame owns this reference, so the fields read after a yield stay valid even
    // if the dialogue drops the action meanwhile.
    const auto keep = weak_from_this().lock();
    if (!root) co_return;
    const platform::Ref<game::RuntimeContentManager> contents = root->RuntimeContentManager();
    DialogueHelper* found = contents ? contents->Find<DialogueHelper>() : nullptr;
    handler = found;
    if (slots.empty() && Positions.empty()) {
        if (handler) handler->StartCoroutine(handler->Hide());
        co_return;
    }
    if (handler) {
        // The old finger must be gone before the settings below change, since the same helper is
        // used again.
        co_yield handler->StartCoroutine(handler->Hide());
    } else {
        const platform::Handle<ContentPool> pool = root->Content();
        DialogueHelper* made = pool ? pool->Emit<DialogueHelper>(nullptr, false, true) : nullptr;
        if (!made) {
            platform::Debug::LogError("ActionHelper: the content pool has no DialogueHelper template.");
            co_return;
        }
        if (platform::Transform* folder = root->FieldAssistant() ? root->FieldAssistant()->SceneFolder() : nullptr)
            made->transform()->SetParent(folder, false);
        handler = made;
    }
    // The hide may have ended with the helper killed.
    if (!handler) co_return;
    handler->loopingMode = looping;
    handler->autohide = autohide;
    handler->delay = delay;
    handler->StartCoroutine(handler->Show(slots, Positions, ActionIndex));
}

// Replaces the base hook, so it gives back borrowed objects itself. The hide runs on the helper
// rather than on the action, and handler is null when Logic never got a helper.
void ActionHelper::OnDialogueComplete() {
    ReturnUsedObjects();
    if (handler) handler->StartCoroutine(handler->Hide());
}

// ---- ActionHighlightSlots ----

void ActionHighlightSlots::Serialize(platform::XElement& xml) const {
    WriteCells(xml, "slots", slots);
    WritePoints(xml, "Positions", Positions);
    WriteFlag(xml, "autohide", autohide);
}

void ActionHighlightSlots::Deserialize(const platform::XElement& xml) {
    ReadCells(xml, "slots", slots);
    ReadPoints(xml, "Positions", Positions);
    ReadFlag(xml, "autohide", autohide);
}

// Takes the handler off the shared highlight, which can outlive the action.
ActionHighlightSlots::~ActionHighlightSlots() {
    if (SlotHighlight* highlight = SlotHighlight::SharedInstance()) highlight->OnHide -= _onHide;
}

platform::Routine ActionHighlightSlots::Logic() {
    const auto keep = weak_from_this().lock();
    while (SlotHighlight::SharedInstance() && SlotHighlight::SharedInstance()->IsHiding()) co_yield nullptr;
    SlotHighlight::CreateIfNeed();
    platform::Handle<SlotHighlight> highlight = SlotHighlight::SharedInstance();
    if (!highlight) co_return;
    // The handler holds the action weakly: a highlight may hide after its dialogue dropped the action.
    std::weak_ptr<ActionInfo> weak = weak_from_this();
    _onHide = [weak] {
        if (auto self = std::static_pointer_cast<ActionHighlightSlots>(weak.lock())) self->OnHighlightHide();
    };
    highlight->OnHide += _onHide;
    if (!highlight->IsHidden()) {
        highlight->Hide();
        while (highlight && !highlight->IsHidden()) co_yield nullptr;
        if (!highlight) co_return;
    }
    // The highlight darkens the board itself from here on, so the dialogue's own dimming is
    // switched off.
    SetDialogueFader(false);
    highlight->autohide = autohide;
    highlight->Show(slots, Positions);
    while (highlight && !highlight->IsShown()) co_yield nullptr;
}

// Serves one hide only: the handler takes itself off, then the dialogue's dimming comes back.
void ActionHighlightSlots::OnHighlightHide() {
    if (SlotHighlight* highlight = SlotHighlight::SharedInstance()) highlight->OnHide -= _onHide;
    SetDialogueFader(true);
}

void ActionHighlightSlots::OnDialogueComplete() {
    SlotHighlight* highlight = SlotHighlight::SharedInstance();
    if (highlight && !highlight->IsHidden()) highlight->HideAndKill();
}

// ---- ActionLimitInteraction ----

void ActionLimitInteraction::Serialize(platform::XElement& xml) const {
    WriteCells(xml, "slots", slots);
    WriteFlag(xml, "disable", disable);
    WriteFlag(xml, "AllowInventoryInteraction", AllowInventoryInteraction);
}

void ActionLimitInteraction::Deserialize(const platform::XElement& xml) {
    ReadCells(xml, "slots", slots);
    ReadFlag(xml, "disable", disable);
    ReadFlag(xml, "AllowInventoryInteraction", AllowInventoryInteraction);
}

// An empty list and no list mean opposite things: the empty list set here lets no cell be touched,
// while std::nullopt lifts the limit. With slots (3, 4), the board is blocked from the dialogue's
// start, only (3, 4) opens when the step runs, and the limit is gone at the dialogue's end.
void ActionLimitInteraction::OnDialogueStart() {
    Slot::interactive() = std::vector<platform::Vector2Int>{};
    if (Storage* storage = Storage::SharedInstance()) storage->IsInteractionAllowed = AllowInventoryInteraction;
}

// Finishes within one run, and the limit stays in force for the steps after it until one of them
// or the dialogue's end changes it.
platform::Routine ActionLimitInteraction::Logic() {
    if (disable)
        Slot::interactive() = std::nullopt;
    else
        Slot::interactive() = slots;
    co_return;
}

// The limit and the flag live outside the action and would otherwise last beyond the dialogue. The
// flag goes to true whatever it was before.
void ActionLimitInteraction::OnDialogueComplete() {
    Slot::interactive() = std::nullopt;
    if (Storage* storage = Storage::SharedInstance()) storage->IsInteractionAllowed = true;
}

// ---- ActionWaitNextMove ----

void ActionWaitNextMove::Serialize(platform::XElement& xml) const {
    WriteFlag(xml, "skip", skipMatching);
}

void ActionWaitNextMove::Deserialize(const platform::XElement& xml) {
    ReadFlag(xml, "skip", skipMatching);
}

platform::Routine ActionWaitNextMove::Logic() {
    const auto keep = weak_from_this().lock();
    // A board that goes away ends the wait, so the dialogue never waits for a move that cannot come.
    auto session = [this]() -> SessionInfo* { return root ? root->Current() : nullptr; };
    while (true) {
        if (!session()) co_return;
        const platform::Handle<game::SessionAssistant> assistant = root->SessionAssistant();
        if (assistant && assistant->IsLevelStarted()) break;
        co_yield nullptr;
    }
    // No yield lies between the loop's session check and this line, so the session is still there.
    const int32_t moves = session()->GetMovesCount();
    while (true) {
        SessionInfo* current = session();
        if (!current) co_return;
        // Any difference counts, up or down: with 12 at the start, 11 or 13 ends the wait.
        if (current->GetMovesCount() != moves) break;
        co_yield nullptr;
    }
    if (!skipMatching) {
        auto mode = [&]() {
            SessionInfo* current = session();
            return current && current->Match3Rule ? current->Match3Rule->Mode() : PlayingMode::None;
        };
        // Gravity has to be seen first: just after the move the mode may still be Wait, and
        // looking for Wait alone would end the step before the chips fell.
        while (mode() != PlayingMode::Gravity) {
            if (!session()) co_return;
            co_yield nullptr;
        }
        while (mode() != PlayingMode::Wait) {
            if (!session()) co_return;
            co_yield nullptr;
        }
    }
    // Runs with skipMatching too, so the step ends at least a tenth of a second after the move.
    co_yield platform::WaitForSeconds{0.1f};
}

// Lifts the cell limit only when this very step ends, so a limit set by an earlier step can hold
// until the move is made.
void ActionWaitNextMove::OnActionComplete(ActionInfo* info) {
    if (info == this) Slot::interactive() = std::nullopt;
}

// ---- ActionFalling ----

void ActionFalling::Serialize(platform::XElement& xml) const {
    (void)xml;
}

void ActionFalling::Deserialize(const platform::XElement& xml) {
    (void)xml;
}

platform::Routine ActionFalling::Logic() {
    const auto keep = weak_from_this().lock();
    Dialogue::set_IsFallingTutorial(true);
    while (true) {
        // A lost or preparing board counts as settled. The tests run left to right, so Falling is
        // asked only once the session and its rule are known to exist.
        bool settled = !root || root->IsPreparing();
        if (!settled) {
            SessionInfo* session = root->Current();
            settled = !session || !session->Match3Rule || !session->Match3Rule->Falling ||
                      !session->Match3Rule->Falling->IsFieldActive();
        }
        if (settled) {
            Dialogue::set_IsFallingTutorial(false);
            co_return;
        }
        co_yield nullptr;
    }
}

// ---- ActionAddBomb ----

void ActionAddBomb::Serialize(platform::XElement& xml) const {
    WriteText(xml, "prefabName", prefabName);
    WriteCells(xml, "slots", slots);
}

void ActionAddBomb::Deserialize(const platform::XElement& xml) {
    ReadText(xml, "prefabName", prefabName);
    ReadCells(xml, "slots", slots);
}

// Cells that the board lacks are skipped without a pause, while each added content is followed by
// 0.2 seconds, the last one too: three cells with one missing take 0.4 seconds.
platform::Routine ActionAddBomb::Logic() {
    const auto keep = weak_from_this().lock();
    if (prefabName.empty() || !root) co_return;
    const platform::Handle<ContentPool> pool = root->Content();
    // The pool logs a missing template; nothing is added then.
    ASlotContent* prefab = pool ? pool->GetPrefab<ASlotContent>(prefabName) : nullptr;
    if (!prefab) co_return;
    for (const platform::Vector2Int coord : slots) {
        if (!root) co_return;
        const platform::Ref<game::SlotManager> slotManager = root->SlotManager();
        if (!slotManager || !slotManager->HasSlot(coord)) continue;
        root->FieldAssistant()->Add(prefab, slotManager->GetSlot(coord), ItemColor::Unknown, true);
        co_yield platform::WaitForSeconds{0.2f};
    }
}

std::string ActionAddBomb::GetDetails() const {
    return platform::Format("{0} x{1}", prefabName.empty() ? std::string("N/A") : prefabName,
                            static_cast<int32_t>(slots.size()));
}

// ---- ActionDelay ----

void ActionDelay::Serialize(platform::XElement& xml) const {
    xml.SetValue(platform::ToString(duration));
}

void ActionDelay::Deserialize(const platform::XElement& xml) {
    const std::string text = xml.Value();
    const float value = platform::ParseSingle(text);
    // Checked before the assignment, so a refused value leaves duration as it was; an endless or
    // undefined time would give the dialogue no usable wait.
    if (!std::isfinite(value)) throw platform::FormatError("\"" + text + "\" is not a finite number.");
    duration = value;
}

// Nothing of the action is read after the yield, so no reference to it is kept here.
platform::Routine ActionDelay::Logic() {
    co_yield platform::WaitForSeconds{duration};
}

std::string ActionDelay::GetDetails() const {
    return platform::ToString(duration, "F2") + " sec.";
}

}  // namespace game
