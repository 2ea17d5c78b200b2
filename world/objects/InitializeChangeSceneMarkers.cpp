/*
 * Walks the current land's list of next scenes at start, asks the UI context for an indicator for
 * each one that is unlocked, and passes the scene's record to the indicator's button. The handles
 * collected by Initialize are the ones TearDown destroys, so the two calls form a pair. Without a
 * land nothing is made and TearDown has nothing to do.
 */
#include "world/objects/InitializeChangeSceneMarkers.h"

#include <utility>

#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/InputContext.h"
#include "core/helpers/LocationsHelper.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "core/world/Land.h"
#include "world/objects/IChangeSceneButton.h"

namespace game {

InitializeChangeSceneMarkers::InitializeChangeSceneMarkers(platform::Ref<Contexts> contexts)
    : _contexts(std::move(contexts)) {}

void InitializeChangeSceneMarkers::Initialize() {
    InputContext& input = *_contexts->input();
    Meta::World::Land* land = input.hasLand() ? input.land()->value.Get() : nullptr;
    if (!land) return;
    for (const Meta::World::NextScene& next : land->NextScenes) {
        if (!LocationsHelper::LocationIsUnLocked(next.Scene)) continue;
        platform::Handle<platform::GameObject> marker =
            _contexts->gameUI()->CreateIndicator(IndicatorType::ChangeScene, next.MarkerPosition);
        if (!marker) continue;  // the context has logged why
        // The button is optional: a marker without one gets no data but is still stored, so
        // TearDown removes it too.
        if (platform::Handle<IChangeSceneButton> button = marker->GetComponent<IChangeSceneButton>()) button->SetData(next);
        icons.push_back(marker);
    }
}

void InitializeChangeSceneMarkers::TearDown() {
    for (const platform::Handle<platform::GameObject>& icon : icons)
        if (icon) platform::Object::Destroy(icon);
    icons.clear();
}

}  // namespace game
