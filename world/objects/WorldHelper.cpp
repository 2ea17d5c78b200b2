/*
 * Finds world entities through the shared contexts, moves the camera and changes the active
 * location. Camera moves end in a text command handed to the dialogue sequencer, while CameraOrto
 * tweens the camera directly. Location changes are a chain of callbacks: the save lock is
 * released, a save is forced, and only its callback replaces the active location and creates the
 * entity that asks for the reload. The later steps hold the contexts weakly and stop quietly when
 * they are gone.
 */
#include "world/objects/WorldHelper.h"

#include <algorithm>
#include <cmath>

#include "activities_common/ActivitiesHelper.h"
#include "core/Contexts.h"
#include "core/contexts/CharacterContext.h"
#include "core/contexts/InputContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/contexts/WorldContext.h"
#include "core/data/DataTypes.h"
#include "core/generated/WorldMatcher.h"
#include "platform/dialogue/Sequencer.h"
#include "platform/tween/Tween.h"
#include "platform/ecs/Group.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTweens.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/text/Format.h"
#include "platform/text/Number.h"
#include "platform/tween/Ease.h"
#include "ui/loading/Loading.h"
#include "core/world/Land.h"
#include "world/characters/CharacterNavigationSystem.h"
#include "world/objects/InteractiveObject.h"
#include "world/objects/WorldObject.h"

namespace game::WorldHelper {

namespace {

// Characters, Logic, World and Resources.
constexpr DataTypes LocationChangeParts = static_cast<DataTypes>(30);

// Gives 0 without a main camera, and the camera commands then carry that 0 as their size.
float CurrentOrthographicSize() {
    const platform::Handle<platform::Camera> camera = platform::Camera::main();
    return camera ? camera->orthographicSize : 0.0f;
}

bool IsNumber(platform::Vector3 v) { return !std::isnan(v.x) && !std::isnan(v.y) && !std::isnan(v.z); }

// The callback is not lost when no sequencer starts: it then runs before Play returns. Otherwise
// it waits for the sequence's finished event, so callers must cope with both timings.
void Play(const std::string& text, platform::Delegate<void()> callback) {
    platform::Handle<platform::dialogue::Sequencer> sequencer = platform::dialogue::Sequencer::Play(text);
    if (!sequencer) {
        if (callback) callback();
        return;
    }
    if (callback) sequencer->FinishedSequenceHandler() += std::move(callback);
}

}  // namespace

bool TryToGetWorldEntity(const std::string& id, const platform::ecs::Matcher& matcher, WorldEntity*& entity) {
    // Cleared before the first exit, so a failed lookup cannot leave the caller with a pointer
    // from an earlier one.
    entity = nullptr;
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    if (!contexts) return false;
    for (WorldEntity* candidate : *contexts->world()->GetGroup(matcher)) {
        if (candidate->hasID() && candidate->iD()->value == id) {
            entity = candidate;
            return true;
        }
    }
    return false;
}

bool TryToGetUsableInteractiveObjects(std::vector<InteractiveObject*>& objects) {
    objects.clear();
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    if (!contexts) return false;
    for (WorldEntity* entity : *contexts->world()->GetGroup(WorldMatcher::ID())) {
        // The group is selected by ID alone, so an entity in it may have no view, or a view whose
        // scene object is gone; both are passed over.
        if (!entity->hasView()) continue;
        platform::GameObject* object = entity->view()->value.Get();
        if (!object) continue;
        InteractiveObject* interactive = object->GetComponent<InteractiveObject>().Get();
        if (interactive && interactive->IsUsable()) objects.push_back(interactive);
    }
    return !objects.empty();
}

void CameraOrto(float size, float duration) {
    const platform::Handle<platform::Camera> camera = platform::Camera::main();
    if (!camera) return;
    platform::DOOrthoSize(*camera, size, duration)
        ->SetEase(platform::Ease::OutQuad)
        .OnUpdate([camera] {
            // Each step looks up the contexts and tests the camera handle again, because either
            // may have gone since the tween began.
            const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
            if (!camera || !contexts) return;
            if (InputEntity* cameraEntity = contexts->input()->cameraEntity())
                cameraEntity->ReplaceCameraZoom(camera->orthographicSize);
        });
}

// Size and time are rounded to three decimals, so a time of 0.0004 is sent as 0.000.
std::string CameraToCommand(platform::Vector3 position, float size, double time) {
    return "CameraTo(" + platform::VectorText({position.x, position.y, position.z}) + "," +
           platform::ToString(size, "0.000") + ", " + platform::ToString(time, "0.000") + ")";
}

void CameraTo(WorldEntity* entity, double time, platform::Delegate<void()> callback) {
    CameraTo(entity, time, true, std::move(callback));
}

void CameraTo(WorldEntity* entity, double time, bool withSize, platform::Delegate<void()> callback) {
    platform::GameObject* object = entity && entity->hasView() ? entity->view()->value.Get() : nullptr;
    if (!object) {
        platform::Debug::LogWarning("CameraTo: the world entity has no scene object; the camera stays.");
        if (callback) callback();
        return;
    }
    // These two values stand when the object has no WorldObject, when withSize is false or when
    // the bounds have a NaN centre: the object's own position and the camera's present size.
    platform::Vector3 position = object->transform()->position();
    float size = CurrentOrthographicSize();
    if (const WorldObject* worldObject = object->GetComponent<WorldObject>().Get()) {
        const platform::Bounds bounds = worldObject->GetBounds();
        if (withSize && IsNumber(bounds.center())) {
            position = bounds.center();
            const platform::Vector3 extent = bounds.size();
            // An orthographic size is half the visible height, so the width is first turned into a
            // height by the screen's aspect ratio. On a 1920 by 1080 screen, bounds 16 wide and 6
            // high give 16 * 1080 / 1920 * 0.5 = 4.5 for the width and 3 for the height; the
            // larger, 4.5, shows both. The casts keep the division in floating point.
            const float fitWidth = extent.x * static_cast<float>(platform::Screen::height()) /
                                   static_cast<float>(platform::Screen::width()) * 0.5f;
            size = std::max(fitWidth, extent.y * 0.5f);
        }
    }
    Play(CameraToCommand(position, size, time), std::move(callback));
}

void CameraTo(platform::Vector3 position, double time, float size, platform::Delegate<void()> callback) {
    Play(CameraToCommand(position, size == 0.0f ? CurrentOrthographicSize() : size, time), std::move(callback));
}

void ToNextScene(const Meta::World::NextScene& data) {
    if (ActivitiesHelper::HasBlockedConditionsToSceneChange()) return;
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    if (!contexts) return;
    if (CharacterEntity* player = contexts->character()->GetPlayer()) {
        PlayerDataContext& playerData = *contexts->playerData();
        // Must be read before LoadLocation, whose save callback overwrites the active location.
        // With no active location yet, an empty string is stored.
        player->ReplaceFromScene(playerData.hasActiveLocation() ? playerData.activeLocation()->value : std::string());
        CharacterNavigationSystem::SaveCharacterPosition(player, data.NextScenePosition);
    } else {
        platform::Debug::LogWarning("ToNextScene: no character under the player's control; \"" + data.Scene +
                                    "\" loads without her position.");
    }
    // Reached without a player too: the change of scene does not depend on the character's data.
    LoadLocation(data.Scene, true);
}

void LoadLocation(const std::string& id, bool dark) {
    const platform::Ref<Contexts> contexts = Contexts::sharedInstance();
    if (!contexts) return;
    PlayerDataContext& playerData = *contexts->playerData();
    playerData.UnlockSave(nullptr);
    // Held weakly: the request is kept by the contexts themselves until the save is written.
    const platform::WeakRef<Contexts> weak = contexts;
    // The switch sits in the callback so that the forced save is made while the old location is
    // still the active one. The id and the dark flag are captured by value, since the caller's
    // arguments may be gone by the time it runs.
    playerData.SaveForce(LocationChangeParts, [weak, id, dark] {
        const platform::Ref<Contexts> alive = weak.lock();
        if (!alive) return;
        alive->playerData()->ReplaceActiveLocation(id);
        alive->metaData()->CreateEntity()->AddMetaReload(dark);
        alive->playerData()->Save(DataTypes::Resources);
    });
}

// Works in stages, each started by the callback of the one before: the Merge scene unloads, the
// forced save finishes, the reload is requested and a scene load calls onLoaded. Null contexts end
// it at once, without unloading or calling onLoaded.
void LeaveBoardForLocation(const platform::Ref<Contexts>& contexts, const std::string& scene, bool killTweens,
                           std::function<void(Contexts&)> onLoaded) {
    if (!contexts) return;
    const platform::WeakRef<Contexts> weak = contexts;
    Loading::Unload(SceneNames::Merge, LoadingScreenType::Default, true, false,
                    [weak, scene, killTweens, onLoaded = std::move(onLoaded)] {
        const platform::Ref<Contexts> left = weak.lock();
        if (!left) return;
        // Tweens are completed before the save is requested, so changes made by their completion
        // come ahead of it. Killing comes second, as a killed tween could no longer be completed.
        platform::Tweens::CompleteAll();
        if (killTweens) platform::Tweens::KillAll();
        PlayerDataContext& data = *left->playerData();
        data.UnlockSave(nullptr);
        data.SaveForce(LocationChangeParts, [weak, scene, onLoaded] {
            const platform::Ref<Contexts> alive = weak.lock();
            if (!alive) return;
            if (SharedEntity* loading = alive->shared()->loadingEntity()) loading->set_isActive(false);
            alive->playerData()->ReplaceActiveLocation(scene);
            alive->metaData()->CreateEntity()->AddMetaReload(true);
            // Removes itself on the first scene loaded after the reload was asked for.
            auto handler = std::make_shared<platform::Event<const std::string&>::Handler>();
            *handler = [weak, onLoaded, handler](const std::string&) {
                // Unsubscribing comes before onLoaded, so another scene load started from there
                // does not run it a second time.
                Loading::OnLoadSceneAction() -= *handler;
                if (const platform::Ref<Contexts> loaded = weak.lock(); loaded && onLoaded) onLoaded(*loaded);
                *handler = nullptr;
            };
            Loading::OnLoadSceneAction() += *handler;
            alive->playerData()->Save(DataTypes::Resources);
        });
    });
}

}  // namespace game::WorldHelper
