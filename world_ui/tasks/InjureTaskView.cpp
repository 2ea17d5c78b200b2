/*
 * Fills an injury quest's window by a count kept in a dialogue Lua variable, and turns a heal into
 * a reaction of the player's character. The count picks the bubble when the window is filled and
 * is read again after the window has hidden, to pick the reaction. OnComplete advances the quest
 * first, then closes the window with ShowMiniScene as the after-hide step, so the scene waits
 * until the window is gone.
 */
#include "world_ui/tasks/InjureTaskView.h"

#include <utility>

#include "core/Contexts.h"
#include "core/contexts/CharacterContext.h"
#include "core/generated/CharacterEntity.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/Lua.h"
#include "platform/scene/Transform.h"
#include "ui/config/ObjectView.h"
#include "world/objects/MetaParameters.h"
#include "world/quests/QuestHelper.h"
#include "world/reactions/DialogueReaction.h"
#include "world/reactions/InjureHelper.h"
#include "world/reactions/ReactionData.h"
#include "world/reactions/ReactionsManager.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "world_ui_audio/TAudio.h"
#include "world_ui/tasks/TaskCompleteButton.h"
#include "world_ui/tasks/TaskThinksPopup.h"
#include "world_ui/tasks/TaskWindow.h"

namespace game {

// The position in this list is the injury number, so it needs MaxInjure + 1 entries: UpdateBubble
// indexes it with no size check of its own.
InjureTaskView::InjureTaskView(std::string name)
    : PlotTaskView(std::move(name)),
      _bubbles{"InjuredImps/InjureDialog1_Vexa2", "InjuredImps/InjureDialog2_Vexa1", "InjuredImps/InjureDialog3_Vexa2",
               "InjuredImps/InjureDialog4_Vexa2", "InjuredImps/InjureDialog5_Vexa2"} {}

int32_t InjureTaskView::ReadInjureNumber() {
    _currentInjure = platform::dialogue::DialogueManager::Instance().lua().GetVariable(InjureHelper::InjureNumber).asInt();
    return _currentInjure;
}

// The upper bound is tested first: 5 is past MaxInjure and falls back to the quest's own text, 2
// picks the third entry, and -1 leaves the bubble as it was.
void InjureTaskView::UpdateBubble() {
    const int32_t injure = ReadInjureNumber();
    if (injure > MaxInjure) {
        PlotTaskView::UpdateBubble();
        return;
    }
    // A negative number is no injury the bubbles know.
    if (injure < 0 || !elements.ThinksPopup) return;
    elements.ThinksPopup->SetData(_bubbles[static_cast<size_t>(injure)]);
}

void InjureTaskView::UpdatePosition() {
    const std::string target = QuestField("Target");
    CharacterEntity* character = target.empty() ? nullptr : contexts->character()->ById(target);
    if (!character || !character->hasView()) return;
    ObjectView* view = character->view()->view.Get();
    if (view) MoveCameraToTarget(view->transform()->position());
}

void InjureTaskView::UpdateButtonBuy() {
    if (elements.CompleteButton) elements.CompleteButton->SetVariant(TaskCompleteButtonVariant::Heal);
}

void InjureTaskView::OnComplete() {
    if (conditions.empty()) return;
    if (QuestHelper::IsCanCompleteQuest(taskName)) {
        SharedAudioCalls::PlayAudioClip(TAudio::start_button);
        QuestHelper::SetNextQuestState(taskName);
        // The cast turns the method into the base's pointer type; ShowMiniScene must use the same
        // cast to take itself off the window's event. With no window the quest has still advanced,
        // but the step does not run.
        CloseWithAfterHide(static_cast<void (PlotTaskView::*)()>(&InjureTaskView::ShowMiniScene));
        return;
    }
    if (window) {
        window->OnHiddenAction += platform::Bind(window.Get(), &TaskWindow::NoStarsWindow);
        window->Close();
    }
    SharedAudioCalls::PlayAudioClip(TAudio::click);
}

void InjureTaskView::ShowMiniScene() {
    RemoveAfterHide(static_cast<void (PlotTaskView::*)()>(&InjureTaskView::ShowMiniScene));
    // Read anew, because the quest has moved on since the bubble was filled.
    const int32_t injure = ReadInjureNumber();
    const std::string startQuest =
        platform::dialogue::DialogueManager::Instance().lua().GetVariable(InjureHelper::StartQuestVariable).asString();
    if (injure < 0 || injure > MaxInjure || taskName == startQuest) return;
    const std::string target = QuestField("Target");
    MetaParameters* parameters = MetaParameters::Current();
    if (!parameters || !parameters->Reactions) return;
    platform::Ref<DialogueReactionData> data = parameters->Reactions->GetInjureReaction(injure);
    if (!data) return;
    CharacterEntity* player = contexts->character()->GetPlayer();
    if (!player) return;
    // The listener is set before the reaction is built from this data, and the Play state follows
    // once the reaction is in place.
    data->dialogueListener = target;
    player->ReplaceReaction(platform::MakeRef<DialogueReaction>(data));
    player->ReplaceReactionState(ReactionState::Play);
}

}  // namespace game
