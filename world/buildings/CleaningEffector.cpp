/*
 * Adapts the general building effector to cleaning: the minion turns to the building and then
 * plays the animation named by the quest, while the dust is centred on the main camera. Most
 * overrides delay or reorder a step and then hand over to the base class. The timer, the turn and
 * the move to the mesh all finish later, so their callbacks check that the effector or the
 * character is still the same one before using it. The caller's callback is passed on even when
 * that check fails, so that the work sequence can continue.
 */
#include "world/buildings/CleaningEffector.h"

#include <string>
#include <utility>

#include "core/generated/CharacterEntity.h"
#include "core/generated/WorldEntity.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/Lua.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/rx/Streams.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "ui/config/ObjectView.h"
#include "world/characters/AnimatorComponent.h"
#include "world/characters/CharacterHelper.h"
#include "world/quests/QuestHelper.h"

namespace game {

namespace {
constexpr float TurnDuration = 0.3f;
constexpr const char* MignonAnimationField = "MignonAnimation";

// Null for a null character, for one without a view and for a view whose handle is empty, so
// callers need one test only.
ObjectView* ViewOf(CharacterEntity* character) {
    return character && character->hasView() ? character->view()->view.Get() : nullptr;
}
}  // namespace

void CleaningEffector::StartAnimationWork() {
    platform::Handle<CleaningEffector> self(this);
    platform::Observables::Timer(MignonAnimationTimeout).Subscribe([self](const int64_t&) {
        // The qualified name calls the base version directly. A plain call would come back to this
        // override and start another timer each time.
        if (CleaningEffector* effector = self.Get()) effector->ABuildingEffector::StartAnimationWork();
    });
}

void CleaningEffector::CompleteWorkAnimation(platform::Delegate<void()> callback) {
    if (callback) callback();
    // The base gets no callback, because the caller's has already run and must not run twice.
    ABuildingEffector::CompleteWorkAnimation(nullptr);
}

void CleaningEffector::StartBuildingMignonAnimation(CharacterEntity* characterEntity,
                                                    platform::Delegate<void()> callback) {
    // Stays zero when the building or the character has no view; the turn is still requested,
    // since the callback depends on it.
    platform::Vector3 direction{};
    WorldEntity* building = BuildingEntity();
    platform::GameObject* buildingObject =
        building && building->hasView() ? building->view()->value.Get() : nullptr;
    ObjectView* view = ViewOf(characterEntity);
    if (buildingObject && view)
        direction = (buildingObject->transform()->position() - view->transform()->position()).normalized();
    platform::Handle<CleaningEffector> self(this);
    // An entity object can be reused for a new entity, so being enabled is not proof enough. The
    // creation index taken now tells the two apart when the turn ends.
    const int creation = characterEntity->creationIndex();
    CharacterHelper::RotateCharacter(characterEntity, direction, TurnDuration,
                                     [self, characterEntity, creation, callback = std::move(callback)] {
                                         CleaningEffector* effector = self.Get();
                                         if (effector && characterEntity->isEnabled() &&
                                             characterEntity->creationIndex() == creation)
                                             effector->StartMignonWorkAnimation(characterEntity);
                                         // Outside the check on purpose: the caller goes on even
                                         // if the effector or the character has gone.
                                         if (callback) callback();
                                     });
}

void CleaningEffector::StartMignonWorkAnimation(CharacterEntity* characterEntity) {
    std::string questName;
    // Without an associated quest, or with an empty field below, the animator keeps the work
    // animation it has.
    if (!QuestHelper::TryGetAssociativeQuest(BuildingEntity(), questName)) return;
    const std::string animation =
        platform::dialogue::DialogueManager::Instance().lua().GetQuestField(questName, MignonAnimationField).asString();
    if (animation.empty()) return;
    if (characterEntity->hasAnimator())
        if (Meta::Characters::AnimatorComponent* animator = characterEntity->animator()->value.Get())
            animator->SetWorkAnimation(animation);
}

void CleaningEffector::FinishBuildingMignonAnimation(CharacterEntity* characterEntity,
                                                     platform::Delegate<void()> callback) {
    // The mesh move answers only for a minion of the active location; another one would wait
    // for ever, so it goes on at once.
    if (!CharacterHelper::InScene(*characterEntity)) {
        HappyReturn(characterEntity, std::move(callback));
        return;
    }
    const int creation = characterEntity->creationIndex();
    // The lambda is mutable so that the callback can be moved out of it. The move's status is
    // ignored: whatever the outcome, the return follows.
    CharacterHelper::MoveToNavmesh(characterEntity, [characterEntity, creation,
                                                     callback = std::move(callback)](MoveCompleteStatus) mutable {
        const bool same = characterEntity->isEnabled() && characterEntity->creationIndex() == creation;
        // A character that has gone is replaced by null, so the stale pointer is not passed on,
        // while the callback still is.
        HappyReturn(same ? characterEntity : nullptr, std::move(callback));
    });
}

platform::Vector3 CleaningEffector::GetDustEffectPosition(const platform::Transform& root) const {
    platform::Handle<platform::Camera> camera = platform::Camera::main();
    if (!camera) {
        platform::Debug::LogWarning("No main camera for the cleaning dust; it is placed at the building", this);
        return ABuildingEffector::GetDustEffectPosition(root);
    }
    const platform::Vector3 p = camera->transform()->position();
    // A camera at (3, 5, -10) puts the dust at (3, 5, 0), in the plane of the scene.
    return {p.x, p.y, 0.0f};
}

}  // namespace game
