/*
 * Plays the dust and minion effects of a building step. Initialize binds the effector to its
 * entity, through which StartAnimationWork finds the root where the borrowed dust is placed.
 * SetActiveDust records that dust in _effects; FinishWorkAnimation stops its emission and delays
 * the callback, and CompleteWorkAnimation deactivates the objects, which frees them in the pool,
 * and empties the list. The entity is kept as a raw pointer, so the work methods reach it through
 * BuildingEntity, which checks that it is still the same one.
 */
#include "world/buildings/ABuildingEffector.h"

#include <utility>

#include "core/Contexts.h"
#include "core/generated/CharacterEntity.h"
#include "core/generated/WorldEntity.h"
#include "core/helpers/NavigationHelper.h"
#include "platform/log/Log.h"
#include "platform/render/Particles.h"
#include "platform/render/Renderer.h"
#include "platform/rx/Streams.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "ui/config/ObjectView.h"
#include "world/PoolComponent.h"
#include "world/buildings/DustEffect.h"
#include "world/buildings/IBuilding.h"
#include "world/characters/AnimatorComponent.h"

namespace game {

namespace {
constexpr const char* DustPoolId = "Building";
constexpr float NextPositionMeshDistance = 2.0f;
}  // namespace

void ABuildingEffector::Initialize(WorldEntity* buildingEntity) {
    // ABuilding calls this each time it hands out the effector; without the guard every call would
    // start the minion positions again from 0.
    if (_isInitialized) return;
    _buildingEntity = buildingEntity;
    _buildingCreationIndex = buildingEntity ? buildingEntity->creationIndex() : -1;
    _isInitialized = true;
    if (!mignonStartPositions.empty()) {
        _hasEnumerator = true;
        _mignonPositionEnumerator = 0;
    }
}

WorldEntity* ABuildingEffector::BuildingEntity() const {
    if (!_buildingEntity) return nullptr;
    // A released entity may be reused for another object: only ours counts.
    if (!_buildingEntity->isEnabled() || _buildingEntity->creationIndex() != _buildingCreationIndex) return nullptr;
    return _buildingEntity;
}

IBuilding* ABuildingEffector::Building() const {
    WorldEntity* entity = BuildingEntity();
    if (!entity || !entity->hasBuilding()) return nullptr;
    return entity->building()->target.Get();
}

platform::Vector3 ABuildingEffector::GetNextMignonPosition() {
    // With two start positions, the first two calls return entries 0 and 1 and leave the index at
    // 2, so the third falls through to the mesh lookup. An empty list goes there from the first
    // call.
    if (_hasEnumerator && _mignonPositionEnumerator < mignonStartPositions.size())
        return mignonStartPositions[_mignonPositionEnumerator++];
    return NavigationHelper::GetPositionOnNavMesh(transform()->position(), NextPositionMeshDistance);
}

void ABuildingEffector::StartAnimationWork() {
    WorldContext& world = *Contexts::sharedInstance()->world();
    if (!world.hasPool()) return;
    Meta::World::PoolComponent* pool = world.poolEntity()->pool()->value.Get();
    platform::Handle<platform::GameObject> object;
    if (!pool || !pool->TryToGetObject(DustPoolId, object)) return;
    platform::Handle<platform::ParticleSystem> particles = object->GetComponent<platform::ParticleSystem>();
    // The object has only been picked, not activated, so returning early here or below leaves it
    // free for the next borrower.
    if (!particles) {
        platform::Debug::LogWarning("The pooled dust object '" + object->name() + "' has no particle system", this);
        return;
    }
    IBuilding* building = Building();
    platform::Transform* root = building ? building->BuildingRoot().Get() : nullptr;
    if (!root) {
        platform::Debug::LogWarning("The building effector '" + name() + "' has no building root for its dust", this);
        return;
    }
    SetActiveDust(*particles, *root);
}

void ABuildingEffector::SetActiveDust(platform::ParticleSystem& particles, const platform::Transform& root) {
    platform::GameObject& object = *particles.gameObject();
    // The object is still inactive here: every renderer counts.
    const int32_t order = GetMinMaxEffectOrder().Max() + 1;
    // With a maxLayer of 7 and no override of the band, every renderer gets order 8, one above the
    // top of the building's band.
    for (const platform::Handle<platform::ParticleSystemRenderer>& renderer :
         object.GetComponentsInChildren<platform::ParticleSystemRenderer>(true))
        renderer->sortingOrder = order;
    if (platform::Handle<DustEffect> dust = object.GetComponent<DustEffect>()) dust->SetActiveHands(IsEnableHandEffect());
    // From this point the pool passes over the object, because it lends only inactive ones.
    object.SetActive(true);
    platform::Transform& t = *object.transform();
    t.set_position(GetDustEffectPosition(root));
    t.set_rotation(root.rotation());
    t.set_localScale(GetEffectScale());
    _effects.emplace_back(&particles);
}

platform::Vector3 ABuildingEffector::GetDustEffectPosition(const platform::Transform& root) const {
    return root.position() + effectOffset;
}

void ABuildingEffector::FinishWorkAnimation(platform::Delegate<void()> callback) {
    // The subscription ends with its single value; the callback outlives the effector on purpose,
    // so that the building's step still finishes.
    platform::Observables::Timer(FinishBuildingEffectTimeout).Subscribe([callback = std::move(callback)](const int64_t&) {
        if (callback) callback();
    });
    // Emission stops now while the callback waits 1.5 s, which gives the last particles time to
    // fade before ABuilding goes on to CompleteWorkAnimation.
    DisableBuildingDust();
}

void ABuildingEffector::DisableBuildingDust() {
    for (const platform::Handle<platform::ParticleSystem>& effect : _effects) {
        platform::ParticleSystem* particles = effect.Get();
        if (!particles) continue;
        // Dust under an inactive parent has no visible fade to wait for, so it goes straight back
        // to the pool. Dust that merely stops emitting stays active, and therefore lent, until
        // CompleteWorkAnimation.
        if (particles->gameObject()->activeInHierarchy())
            particles->Stop(true, platform::ParticleSystemStopBehavior::StopEmitting);
        else
            particles->gameObject()->SetActive(false);
    }
}

void ABuildingEffector::CompleteWorkAnimation(platform::Delegate<void()> callback) {
    (void)callback;
    // ABuilding::CompleteWork deletes the marker too; whichever call comes second finds none and
    // returns.
    if (IBuilding* building = Building()) building->DeleteIndicator();
    for (const platform::Handle<platform::ParticleSystem>& effect : _effects)
        if (platform::ParticleSystem* particles = effect.Get()) particles->gameObject()->SetActive(false);
    // Another building may borrow these objects from now on; a handle kept here would let a later
    // call stop or hide that building's dust.
    _effects.clear();
}

void ABuildingEffector::StartBuildingMignonAnimation(CharacterEntity* characterEntity,
                                                     platform::Delegate<void()> callback) {
    (void)characterEntity;
    // The base has no starting animation, so the callback runs before this method returns.
    if (callback) callback();
}

void ABuildingEffector::FinishBuildingMignonAnimation(CharacterEntity* characterEntity,
                                                      platform::Delegate<void()> callback) {
    HappyReturn(characterEntity, std::move(callback));
}

void ABuildingEffector::HappyReturn(CharacterEntity* characterEntity, platform::Delegate<void()> callback) {
    // View and animator are checked separately, so a minion that lacks one still gets the other's
    // step.
    if (characterEntity) {
        if (characterEntity->hasView())
            if (ObjectView* view = characterEntity->view()->view.Get()) view->gameObject()->SetActive(true);
        if (characterEntity->hasAnimator())
            if (Meta::Characters::AnimatorComponent* animator = characterEntity->animator()->value.Get())
                animator->SetTrigger(Meta::Characters::AnimatorComponent::HappyTrigger);
    }
    if (callback) callback();
}

}  // namespace game
