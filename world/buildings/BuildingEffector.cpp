#include "world/buildings/BuildingEffector.h"

#include <utility>

#include "core/Contexts.h"
#include "core/contexts/MetaDataContext.h"
#include "core/generated/CharacterEntity.h"
#include "core/helpers/NavigationHelper.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "ui/config/ObjectView.h"
#include "world/buildings/BuildingEffect.h"
#include "world/buildings/EmptyBuildingEffect.h"
#include "world/characters/CharacterHelper.h"
#include "world/reactions/CharacterFlyEffect.h"

namespace game {

namespace {
constexpr const char* ImportantActionName = "Building";
constexpr const char* FlyRotation = "180";
constexpr float ReturnMeshDistance = 15.0f;

// Null for a null character, a missing view component or an empty handle, so callers test only the
// result.
ObjectView* ViewOf(CharacterEntity* character) {
    return character && character->hasView() ? character->view()->view.Get() : nullptr;
}

std::string NameOf(CharacterEntity* character) {
    return character && character->hasName() ? character->name()->value : std::string();
}

Meta::Characters::CharacterFlyEffect* FlyEffectOf(ObjectView* view) {
    if (!view) return nullptr;
    return view->gameObject()->GetComponentInChildren<Meta::Characters::CharacterFlyEffect>(true).Get();
}

// The minion entity, unless it was released (and maybe reused) in the meantime.
CharacterEntity* Alive(CharacterEntity* character, int creation) {
    return character->isEnabled() && character->creationIndex() == creation ? character : nullptr;
}
}  // namespace

BuildingEffector::~BuildingEffector() = default;

// Gives back the effect in use, or makes one. Each failure on the walls path falls through to the
// empty effect, so callers get a valid reference even when the template is unset or lacks the
// component.
IBuildingEffect& BuildingEffector::BuildingEffect() {
    if (_wallsEffect) return *_wallsEffect;
    if (_emptyEffect) return *_emptyEffect;
    if (buildingEffectorData.isEnableWalls) {
        if (!buildingEffectorData.wallsPrefab) {
            platform::Debug::LogError("The building effector '" + name() + "' has walls but no walls template", this);
        } else {
            platform::Handle<platform::GameObject> copy =
                platform::Object::Instantiate(buildingEffectorData.wallsPrefab, transform(), false);
            copy->transform()->SetAsLastSibling();
            _wallsEffect = copy->GetComponent<::game::BuildingEffect>();
            if (_wallsEffect) {
                // The copy's sorting orders and wall offset must be in place before the first
                // StartWork, and this is the single point where a new copy passes through.
                _wallsEffect->Initialize(buildingEffectorData, orderLayer);
                return *_wallsEffect;
            }
            platform::Debug::LogError("The walls template of '" + name() + "' has no BuildingEffect", this);
            // A copy without the component cannot be driven, so it is removed and does not stay in
            // the scene under the effector.
            platform::Object::Destroy(copy);
        }
    }
    // Shared ownership lets the completion callback keep this object alive after the member is
    // reset.
    _emptyEffect = std::make_shared<EmptyBuildingEffect>();
    return *_emptyEffect;
}

bool BuildingEffector::RemembersPosition(const std::string& name) const {
    return _lastCharacterPositions.ContainsKey(name);
}

void BuildingEffector::PrepareWorkAnimation() { BuildingEffect().PrepareWork(); }

void BuildingEffector::StartAnimationWork() {
    ABuildingEffector::StartAnimationWork();
    BuildingEffect().StartWork();
}

void BuildingEffector::FinishWorkAnimation(platform::Delegate<void()> callback) {
    // The balloons start first; the callback goes to the base class, which decides when it is
    // called.
    BuildingEffect().FinishWork();
    ABuildingEffector::FinishWorkAnimation(std::move(callback));
}

void BuildingEffector::CompleteWorkAnimation(platform::Delegate<void()> callback) {
    // Must come before the two copies below: this call may create the effect, and the copies would
    // otherwise be empty.
    IBuildingEffect& effect = BuildingEffect();
    // The step's own effect is forgotten at its end, even if a later step made a new one since.
    std::shared_ptr<EmptyBuildingEffect> empty = _emptyEffect;
    platform::Handle<::game::BuildingEffect> walls = _wallsEffect;
    // The callback can arrive seconds later, when the effector may be gone. It therefore captures
    // a handle, and the parts that do not need the effector run before the handle is tested.
    platform::Handle<BuildingEffector> self(this);
    effect.CompleteWork([self, empty, walls, callback = std::move(callback)] {
        Contexts::sharedInstance()->metaData()->RemoveImportantAction(ImportantActionName);
        // Called before the effect is destroyed, so the caller's code still finds the effect in
        // place.
        if (callback) callback();
        if (empty) empty->Destroy();
        if (::game::BuildingEffect* w = walls.Get()) w->Destroy();
        BuildingEffector* effector = self.Get();
        if (!effector) return;
        // Cleared only if the member still holds the effect that just ended; a newer one stays in
        // use.
        if (empty && effector->_emptyEffect == empty) effector->_emptyEffect.reset();
        if (walls && effector->_wallsEffect == walls) effector->_wallsEffect = nullptr;
    });
    // The base gets no callback, because it was moved into the effect's completion above.
    ABuildingEffector::CompleteWorkAnimation(nullptr);
}

void BuildingEffector::StartBuildingMignonAnimation(CharacterEntity* characterEntity,
                                                    platform::Delegate<void()> callback) {
    ObjectView* view = ViewOf(characterEntity);
    const std::string name = NameOf(characterEntity);
    if (!view) {
        platform::Debug::LogWarning("The minion '" + name + "' has no view to fly into the building", this);
        if (callback) callback();
        return;
    }
    // Keeps the first position. If the minion is sent in again before it came back, its current
    // place may already be the building, and overwriting would lose the way home.
    if (!_lastCharacterPositions.ContainsKey(name)) _lastCharacterPositions.Add(name, view->transform()->position());
    const platform::Vector3 target = BuildingEffect().Position();
    platform::Handle<ObjectView> viewHandle(view);
    // Runs on landing, or at once if there is no fly effect. The view is held by handle since it
    // may be destroyed during the flight, and the callback is still called then. Hiding uses the
    // Building source, the same one FinishBuildingMignonAnimation uses to show the view again.
    platform::Delegate<void()> landed = [viewHandle, callback = std::move(callback)] {
        if (ObjectView* v = viewHandle.Get()) v->SetEnable(false, ObjectEnableSource::Building);
        if (callback) callback();
    };
    Meta::Characters::CharacterFlyEffect* fly = FlyEffectOf(view);
    if (!fly) {
        platform::Debug::LogWarning("The minion '" + name + "' has no fly effect; it vanishes into the building", this);
        landed();
        return;
    }
    fly->FlyTo({target.x, target.y}, name, FlyRotation, std::move(landed), false, true);
}

void BuildingEffector::FinishBuildingMignonAnimation(CharacterEntity* characterEntity,
                                                     platform::Delegate<void()> callback) {
    ObjectView* view = ViewOf(characterEntity);
    const std::string name = NameOf(characterEntity);
    platform::Vector3 remembered;
    // The lookup stands first so that `remembered` is filled before it is used below. A known
    // position without a view also ends here, since there is nothing to fly.
    if (!_lastCharacterPositions.TryGetValue(name, remembered) || !view) {
        // Not flown in by this effector (the location was loaded in the middle of the step):
        // without a way back it would stay hidden and in work, so it comes out where it is.
        _lastCharacterPositions.Remove(name);
        if (view) {
            view->SetEnable(true, ObjectEnableSource::Building);
            CharacterHelper::MoveToNavmesh(characterEntity);
        }
        HappyReturn(characterEntity, std::move(callback));
        return;
    }
    // Shown before the flight starts, as the landing step on the way in had hidden it.
    view->SetEnable(true, ObjectEnableSource::Building);
    // Forgotten at once, so the next flight into the building records a fresh position.
    _lastCharacterPositions.Remove(name);
    const platform::Vector3 target = NavigationHelper::GetPositionOnNavMesh(remembered, ReturnMeshDistance);
    // The entity may be released and reused while the minion flies. Alive compares this index on
    // landing and passes null to HappyReturn if it no longer matches.
    const int creation = characterEntity->creationIndex();
    // No effector is captured, so the return can finish without it. The lambda is mutable because
    // it moves the callback out, which makes it good for one call.
    platform::Delegate<void()> landed = [characterEntity, creation, callback = std::move(callback)]() mutable {
        HappyReturn(Alive(characterEntity, creation), std::move(callback));
    };
    Meta::Characters::CharacterFlyEffect* fly = FlyEffectOf(view);
    if (!fly) {
        platform::Debug::LogWarning("The minion '" + name + "' has no fly effect; it is put back at once", this);
        // The minion has to stand at its target before the landing step runs, just as it would
        // after a flight.
        view->transform()->set_position(target);
        landed();
        return;
    }
    fly->FlyTo({target.x, target.y}, name, FlyRotation, std::move(landed), true, false);
}

// The walls effect in use is not remapped, because the copy constructor does not take it over.
void BuildingEffector::OnRemap(platform::ObjectRemap& remap) { remap.Remap(buildingEffectorData.wallsPrefab); }

}  // namespace game
