/*
 * Switches a building's marker between its running and finished looks and turns a press of the
 * finish button into one Finish for the step. StartBuilding takes the step's cooldown and listens
 * to it, each update moving the ring, while FinishBuilding sets the flag that CompleteBuilding
 * requires. CompleteBuilding hides the HUD, plays the building's animation and raises Finish when
 * that ends. The entity pointer is used only together with the creation index stored beside it,
 * and the callbacks hold handles, because the marker or the building can go before they run.
 */
#include "world/buildings/BuildingIndicator.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "core/Contexts.h"
#include "core/data/Cooldown.h"
#include "core/generated/MetaDataEntity.h"
#include "core/generated/WorldEntity.h"
#include "core/helpers/LocationsHelper.h"
#include "platform/dialogue/DialogueDatabase.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/Sequencer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Shown.h"
#include "platform/ui/UiTweens.h"
#include "platform/ui/Widgets.h"
#include "ui/hud/HUD.h"
#include "ui/indicators/ProgressRing.h"
#include "world/buildings/ABuilding.h"
#include "world/buildings/BuildingHelper.h"
#include "world/buildings/IBuilding.h"
#include "world/buildings/IBuildingEffector.h"
#include "world/buildings/IBuildingTaskWindow.h"
#include "world/characters/CharacterHelper.h"
#include "world/quests/QuestHelper.h"
#include "world/sequencer/SequencerCommandCameraTo.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "world_ui_audio/TAudio.h"

namespace game {

namespace {

// CompleteBuilding hides the HUD and its done callback shows it again under this one reason, so
// the two calls must stay paired.
constexpr const char* CompleteWorkReason = "CompleteWork";

using platform::SetShown;

}  // namespace

// Members left out of this list start at their defaults, so a copy has no subscribed button until
// its own OnAwakeAction runs. The copied handles name the source's widgets until OnRemap passes
// them through the remap.
BuildingIndicator::BuildingIndicator(const BuildingIndicator& o)
    : IndicatorView(o),
      finishBuildingButton(o.finishBuildingButton),
      openBuildingInfoButton(o.openBuildingInfoButton),
      watchIconTransform(o.watchIconTransform),
      timerProgressImage(o.timerProgressImage),
      animationDuration(o.animationDuration),
      successColor(o.successColor),
      bodyComponents(o.bodyComponents) {}

// The quest name is cleared before the early return, so an entity without an id, or one that no
// grantable quest names, leaves it empty. If several quests name the building, the first in the
// returned order wins.
void BuildingIndicator::SetBuildingEntity(WorldEntity* entity) {
    _buildingEntity = entity;
    _buildingCreationIndex = entity ? entity->creationIndex() : -1;
    _questName.clear();
    if (!entity || !entity->hasID()) return;
    const std::string& id = entity->iD()->value;
    for (MetaDataEntity* quest : QuestHelper::GetActiveQuests(QuestState::Grantable)) {
        if (!quest->hasQuestName()) continue;
        const std::string& name = quest->questName()->value;
        if (QuestHelper::GetQuestCondition(name).buildingCondition.buildingId == id) {
            _questName = name;
            return;
        }
    }
}

// An enabled entity is not proof enough, since the index tells whether it is still the same one:
// stored at index 7 and now showing 12, it counts as gone. Callers must expect null.
WorldEntity* BuildingIndicator::BuildingEntity() const {
    if (!_buildingEntity || !_buildingEntity->isEnabled() || _buildingEntity->creationIndex() != _buildingCreationIndex)
        return nullptr;
    return _buildingEntity;
}

// Empty when the entity is gone or has neither a timer component nor a live building.
std::string BuildingIndicator::TimerId() const {
    WorldEntity* entity = BuildingEntity();
    if (!entity) return {};
    // The entity's timer id is the one the freeze is kept under.
    if (entity->hasBuildingTimer()) return entity->buildingTimer()->timerId;
    IBuilding* building = entity->hasBuilding() ? entity->building()->target.Get() : nullptr;
    return building ? building->TimerID() : std::string();
}

void BuildingIndicator::OnAwakeAction() {
    if (timerProgressImage) timerProgressImage->set_fillAmount(0.0f);
    if (finishBuildingButton) {
        // The listener holds a handle instead of this, so a press that arrives after the marker is
        // destroyed does nothing.
        const platform::Handle<BuildingIndicator> self(this);
        _onFinishClick = platform::Delegate<void()>([self] {
            if (BuildingIndicator* indicator = self.Get()) indicator->CompleteBuilding();
        });
        finishBuildingButton->onClick.AddListener(_onFinishClick);
        // Remembered separately because finishBuildingButton is public and may be changed later;
        // the listener has to be removed from the button that received it.
        _subscribedFinishButton = finishBuildingButton;
    }
    IndicatorView::OnAwakeAction();
}

void BuildingIndicator::OnDestroyAction() {
    if (_subscribedFinishButton) _subscribedFinishButton->onClick.RemoveListener(_onFinishClick);
    _subscribedFinishButton = nullptr;
    // The cooldown is shared and can outlive the marker, so the marker's delegate is taken off it
    // here.
    UnsubscribeTimer();
    if (timerProgressImage) platform::Tweens::Kill(timerProgressImage.Get());
    IndicatorView::OnDestroyAction();
}

void BuildingIndicator::OnClickAction() {
    WorldEntity* entity = BuildingEntity();
    platform::Ref<Cooldown> cooldown;
    // The timer lookup also succeeds for a frozen timer, which never completes, so the freeze
    // needs its own test.
    if (!entity || !BuildingHelper::TryGetBuildingTimer(TimerId(), cooldown) || BuildingHelper::BuildingIsFreeze(entity))
        return;
    IndicatorView::OnClickAction();
}

void BuildingIndicator::OnShownWindowAction(IWindow* window) {
    if (auto* taskWindow = dynamic_cast<IBuildingTaskWindow*>(window)) taskWindow->ShowBuildingTask(_questName);
    IndicatorView::OnShownWindowAction(window);
}

// Tries three sources in order: the last point named by the quest conversation's field, then the
// quest's own navigation position, then the marker's anchor. Each one that yields nothing falls
// through to the next.
platform::Vector3 BuildingIndicator::GetTapNavigationPoint() const {
    namespace dialogue = platform::dialogue;
    std::string title;
    if (QuestHelper::TryGetQuestConversation(_questName, title)) {
        const dialogue::Conversation* conversation =
            dialogue::DialogueManager::Instance().masterDatabase().GetConversation(title);
        if (conversation && conversation->FieldExists("InitialVexaPosition")) {
            const std::deque<platform::Vector3> points =
                CharacterHelper::GetTarget(conversation->LookupValue("InitialVexaPosition"), AnchorPosition, true);
            if (!points.empty()) return points.back();
        }
    }
    platform::Vector3 point;
    // A zero vector counts as no position set, so it gives way to the anchor.
    if (QuestHelper::TryGetQuestNavigationPosition(_questName, point) && point != platform::Vector3::zero()) return point;
    return AnchorPosition;
}

void BuildingIndicator::StartBuilding() {
    _workDone = false;
    SetShown(openBuildingInfoButton.Get(), true);
    if (watchIconTransform) platform::DOScale(*watchIconTransform, 1.0f, animationDuration);
    SetShown(finishBuildingButton.Get(), false);
    // Every start and restore lands here: an earlier step's timer must stop moving the ring even
    // when this step has no running timer.
    UnsubscribeTimer();
    _buildingTime = platform::TimeSpan::Zero();
    platform::Ref<Cooldown> cooldown;
    // The result is ignored because the next line tests the cooldown itself. Returning there
    // leaves _buildingTime at zero, which UpdateTimer takes as nothing to measure.
    BuildingHelper::TryGetBuildingTimer(TimerId(), cooldown);
    if (!cooldown || cooldown->IsComplete()) return;
    _buildingCooldown = cooldown;
    // A building timer is set by its end alone, so what is left now is the step's length; a
    // frozen one keeps its remainder aside.
    const platform::TimeSpan left = cooldown->IsFreeze() ? cooldown->FreezeTime() : cooldown->LostTime();
    // Taken one second into a running three-second timer, the length becomes two seconds. An
    // overdue timer would give a negative length, which is raised to zero.
    _buildingTime = left > platform::TimeSpan::Zero() ? left : platform::TimeSpan::Zero();
    const platform::Handle<BuildingIndicator> self(this);
    _onTimerUpdate = platform::Delegate<void(Cooldown&)>([self](Cooldown& c) {
        if (BuildingIndicator* indicator = self.Get()) indicator->UpdateTimer(c);
    });
    cooldown->OnTimerUpdate += _onTimerUpdate;
}

// Only opens the way for CompleteBuilding through _workDone; no signal is sent until the finish
// button is pressed.
void BuildingIndicator::FinishBuilding() {
    _workDone = true;
    for (const auto& image : bodyComponents)
        if (image) image->color = successColor;
    SetShown(openBuildingInfoButton.Get(), false);
    SetShown(finishBuildingButton.Get(), true);
    SetShown(watchIconTransform.Get(), false);
}

void BuildingIndicator::UpdateTimer(Cooldown& cooldown) {
    // With a zero length there is no share of elapsed time to work out, so the ring keeps its
    // fill.
    if (_buildingTime == platform::TimeSpan::Zero()) return;
    ChangeProgress(ProgressRing::Share(_buildingTime, cooldown.LostTime()), nullptr);
}

void BuildingIndicator::ChangeProgress(float progress, Action onComplete) {
    ProgressRing::FillTo(timerProgressImage, progress, std::move(onComplete));
}

void BuildingIndicator::CompleteBuilding() {
    // A second press during the animation would send Finish twice; after the building's own
    // completion the step is over.
    if (_isCompleting) return;
    // Before its timer has ended (a work quest's marker waiting for its start, or a step still
    // running) the step is not the player's to finish.
    if (!_workDone) return;
    WorldEntity* entity = BuildingEntity();
    IBuilding* building = entity && entity->hasBuilding() ? entity->building()->target.Get() : nullptr;
    // May be null when the building is not an ABuilding; the finish then goes out as a plain
    // signal on the entity.
    ABuilding* own = ABuilding::Of(entity);
    if (own && own->FinishRaised()) return;
    // Set before the animation starts, because without an effector the callback runs inside this
    // very call and must be the last to write the flag.
    _isCompleting = true;
    const platform::Handle<HUD> hud = HUD::Instance();
    if (hud) hud->Hide(CompleteWorkReason, true, true, true, true);
    UnsubscribeTimer();
    CameraToObject();
    SharedAudioCalls::PlayAudioClip(TAudio::building_fin);
    const platform::Handle<BuildingIndicator> self(this);
    const platform::Handle<ABuilding> ownHandle(own);
    // The building removes its marker during the animation, so the entity is kept here, not read
    // back through the marker.
    const int32_t creationIndex = entity ? entity->creationIndex() : -1;
    // Has to run for the HUD to come back, so the HUD is shown before the check that may return
    // early. hasOwn separates a building that was never an ABuilding, which gets the plain signal,
    // from an ABuilding destroyed during the animation, for which nothing is sent.
    auto done = [self, entity, creationIndex, ownHandle, hasOwn = own != nullptr] {
        if (platform::Handle<HUD> h = HUD::Instance()) h->Show(CompleteWorkReason, true, true, true, true);
        if (BuildingIndicator* indicator = self.Get()) indicator->_isCompleting = false;
        if (!entity || !entity->isEnabled() || entity->creationIndex() != creationIndex) return;
        // Through the building, which lets the step's Finish through once whichever road comes first.
        if (ABuilding* b = ownHandle.Get())
            b->RaiseFinish();
        else if (!hasOwn)
            entity->ReplaceBuildingSignal(BuildingSignal::Finish);
    };
    platform::Handle<IBuildingEffector> effector = building ? building->BuildingEffector() : nullptr;
    // Without an effector the HUD must not stay locked.
    if (effector)
        effector->CompleteWorkAnimation(done);
    else
        done();
}

void BuildingIndicator::CameraToObject() {
    _lastCameraSequence = SequencerCommandCameraTo::CloseUpText(AnchorPosition);
    platform::dialogue::Sequencer::Play(_lastCameraSequence);
}

// Removal needs the same delegate that was added, so _onTimerUpdate must not be replaced while a
// cooldown is held. Clearing the reference makes a second call do nothing.
void BuildingIndicator::UnsubscribeTimer() {
    if (_buildingCooldown) _buildingCooldown->OnTimerUpdate -= _onTimerUpdate;
    _buildingCooldown = nullptr;
}

void BuildingIndicator::OnRemap(platform::ObjectRemap& remap) {
    IndicatorView::OnRemap(remap);
    remap.Remap(finishBuildingButton);
    remap.Remap(openBuildingInfoButton);
    remap.Remap(watchIconTransform);
    remap.Remap(timerProgressImage);
    // Taken by reference so that the remap changes the stored handles and not copies of them.
    for (auto& image : bodyComponents) remap.Remap(image);
}

}  // namespace game
