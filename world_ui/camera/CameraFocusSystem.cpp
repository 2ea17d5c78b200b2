/*
 * Requests reach Focus() by two paths: Execute, when the collector reports a changed Focus, and
 * OnActivated, once the activation delay has passed. Both then reset the request to None, which
 * Filter rejects, so the reset starts no further round. RequestDefaultFocus moves nothing itself:
 * it writes a Focus for the collector to pick up. Focus() resolves the position first, as that may
 * rewrite the request, then takes the important action, starts the zoom, places the camera and
 * runs the behaviours.
 */
#include "world_ui/camera/CameraFocusSystem.h"

#include <utility>

#include "activities_common/ActivitiesHelper.h"
#include "core/Contexts.h"
#include "core/contexts/CharacterContext.h"
#include "core/contexts/InputContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/generated/CharacterEntity.h"
#include "core/generated/InputEntity.h"
#include "core/generated/MetaDataMatcher.h"
#include "core/generated/WorldEntity.h"
#include "core/generated/WorldMatcher.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tasks/Async.h"
#include "platform/tween/Tween.h"
#include "world/characters/NavigationComponent.h"
#include "world/objects/WorldHelper.h"
#include "world/quests/QuestHelper.h"
#include "world_ui/camera/FocusBehaviours.h"
#include "world_ui/camera/FocusSupport.h"

namespace game {

CameraFocusSystem::CameraFocusSystem(platform::Ref<Contexts> contexts)
    : ReactiveSystem(contexts->metaData()->CreateCollector(MetaDataMatcher::Focus())), _contexts(std::move(contexts)) {}

CameraFocusSystem::~CameraFocusSystem() { *_alive = false; }

void CameraFocusSystem::Initialize() {
    CharacterEntity* player = _contexts->character()->GetPlayer();
    if (player && player->hasFromScene()) _fromOtherScene = true;
}

bool CameraFocusSystem::Filter(MetaDataEntity* entity) {
    return entity->hasFocus() && entity->focus()->target != FocusTarget::None;
}

void CameraFocusSystem::Execute(std::vector<MetaDataEntity*>& entities) {
    (void)entities;
    // The request is read from the context and not from the collected entities, so several changes
    // before one run end in a single focus, the latest.
    MetaDataContext& metaData = *_contexts->metaData();
    if (!metaData.hasFocus()) return;
    // A blocked request is dropped, not kept for later.
    if (!ActivitiesHelper::HasBlockedConditions()) Focus();
    metaData.ReplaceFocus(FocusTarget::None, std::string());
}

void CameraFocusSystem::Activate() {
    ReactiveSystem::Activate();
    // The first activation passes 1. A Deactivate() within the delay makes the counter 2, so the
    // step wakes, compares 1 with 2 and does nothing.
    AfterActivation(_alive, ++_activations).Forget();
}

void CameraFocusSystem::Deactivate() {
    ReactiveSystem::Deactivate();
    // A step still waiting belongs to an activation that is over: a request made meanwhile waits
    // for the next one.
    ++_activations;
}

platform::Task<void> CameraFocusSystem::AfterActivation(std::shared_ptr<bool> alive, int32_t activation) {
    co_await platform::Async::Delay(ActivationDelayMs);
    // The shared flag is tested first: _activations is a member and must not be read once the
    // system is gone.
    if (*alive && activation == _activations) OnActivated();
}

void CameraFocusSystem::OnActivated() {
    MetaDataContext& metaData = *_contexts->metaData();
    // Returning here leaves a pending request in place, and the arrival flag too.
    if (metaData.IsImportantAction()) return;
    if (metaData.hasFocus() && metaData.focus()->target != FocusTarget::None) {
        // Made while the location slept (a board scene was open): honoured without the gate.
        Focus();
        metaData.ReplaceFocus(FocusTarget::None, std::string());
        return;
    }
    RequestDefaultFocus();
}

// The first quest in group order that passes the location test is taken. With neither such a quest
// nor a named player, no request is made.
void CameraFocusSystem::RequestDefaultFocus() {
    MetaDataEntity* localQuest = nullptr;
    for (MetaDataEntity* quest : _contexts->metaData()->GetGroup(MetaDataMatcher::QuestName())->GetEntities()) {
        if (FocusSupport::InActiveLocation(*_contexts, quest)) {
            localQuest = quest;
            break;
        }
    }
    MetaDataContext& metaData = *_contexts->metaData();
    if (_fromOtherScene || !localQuest) {
        if (CharacterEntity* player = _contexts->character()->GetPlayer(); player && player->hasName())
            metaData.ReplaceFocus(FocusTarget::Character, player->name()->value);
    } else {
        metaData.ReplaceFocus(FocusTarget::Quest, localQuest->questName()->value);
    }
    // Arrival counts once: it is used up here, so the next default focus prefers a quest.
    _fromOtherScene = false;
}

void CameraFocusSystem::Focus() {
    const platform::Vector3 position = ResolvePosition();
    // A zoom still running from an earlier focus ends first, releasing its hold before this one
    // takes it.
    if (_zoom && _zoom->IsActive()) _zoom->Kill();
    _contexts->metaData()->AddImportantAction(ImportantActionName);
    StartZoom();
    // A target that cannot be found resolved to the origin, where the camera goes.
    InputContext& input = *_contexts->input();
    if (InputEntity* cameraEntity = input.cameraEntity()) {
        platform::Camera* camera = cameraEntity->camera()->value.Get();
        // The camera keeps its own depth, since the target supplies x and y alone; without a live
        // camera 0 is used.
        const float z = camera ? camera->transform()->position().z : 0.0f;
        cameraEntity->ReplaceCameraPosition({position.x, position.y, z});
    }
    MetaDataContext& metaData = *_contexts->metaData();
    if (metaData.hasFocusBehaviour()) {
        FocusBehaviours behaviours(metaData.focusBehaviour()->type);
        behaviours.Run();
        // Tested again because Run() may already have taken the component away. Removing it keeps
        // these behaviours from running again with the next request.
        if (metaData.hasFocusBehaviour()) metaData.RemoveFocusBehaviour();
    }
}

platform::Vector3 CameraFocusSystem::ResolvePosition() {
    MetaDataContext& metaData = *_contexts->metaData();
    Meta::World::FocusComponent& request = *metaData.focus();
    switch (request.target) {
        case FocusTarget::Quest: {
            // If no quest can be drawn, the text stays "random" and goes through the lookups below
            // like any other name.
            MetaDataEntity* quest = nullptr;
            if (request.value == RandomQuest && QuestHelper::GetRandomQuestEntity(quest) && quest->hasQuestName())
                request.value = quest->questName()->value;  // in place: the behaviours read the chosen quest
            const std::string name = request.value;
            if (QuestHelper::GetQuestEntity(name, quest) && FocusSupport::InActiveLocation(*_contexts, quest))
                return QuestHelper::GetQuestPosition(name);
            // A quest that is not found, or fails the location test, falls back to the character
            // whose id equals the quest's name.
            return CharacterPosition(name);
        }
        case FocusTarget::Character:
            return CharacterPosition(request.value);
        case FocusTarget::WorldObject: {
            WorldEntity* entity = nullptr;
            if (WorldHelper::TryToGetWorldEntity(request.value, WorldMatcher::Customizable(), entity) &&
                entity->hasView() && entity->view()->value)
                return entity->view()->value->transform()->position();
            return {};
        }
        default:
            return {};
    }
}

platform::Vector3 CameraFocusSystem::CharacterPosition(const std::string& id) {
    CharacterEntity* character = _contexts->character()->ById(id);
    if (!character || !character->hasNavigation() || !character->navigation()->value) return {};
    return character->navigation()->value->transform()->localPosition();
}

// With the default sizes the view eases from 3 to 2 over one second. It starts from the initial
// size each time, wherever an earlier zoom had stopped.
void CameraFocusSystem::StartZoom() {
    // The callbacks hold the contexts and not this, so the tween may go on after the system is
    // destroyed.
    platform::Ref<Contexts> contexts = _contexts;
    auto zoom = platform::Tweens::To<float>(
        [from = _initialOrtoSize] { return from; },
        [contexts](float size) {
            // Looked up at every step: the location's end destroys input entities and reuses them.
            if (InputEntity* cameraEntity = contexts->input()->cameraEntity()) cameraEntity->ReplaceCameraZoom(size);
        },
        _targetOrtoSize, ZoomSeconds);
    zoom->From(_initialOrtoSize);
    zoom->SetEase(platform::Ease::InOutSine);
    // On kill, which also follows completion: a zoom cut short still releases the input.
    zoom->OnKill([contexts] { contexts->metaData()->RemoveImportantAction(ImportantActionName); });
    _zoom = zoom;
}

}  // namespace game
