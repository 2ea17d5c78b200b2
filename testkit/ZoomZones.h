#pragma once
// A zoom zone opened from the location as a player opens it: the zone as the window manager
// lists it, the interactive object "Hall/<name>" whose states open it, and a talk for a solved
// zone to start.

#include <string>
#include <utility>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "ui/windows/WindowProperties.h"
#include "world/objects/InteractiveObject.h"
#include "world/objects/InteractiveSaver.h"

namespace testkit {

// One talk, "Solved", that waits to be ended by hand.
inline constexpr const char* SolvedTalk = R"json({
  "actors": [{"id": 1, "fields": {"Name": "Vexa", "IsPlayer": true}},
             {"id": 2, "fields": {"Name": "Ann", "IsPlayer": false}}],
  "conversations": [
    {"id": 1, "fields": {"Title": "Solved"}, "actor": 2, "conversant": 1, "entries": [
      {"id": 0, "actor": 2, "conversant": 1, "fields": {}, "links": [{"conversation": 1, "entry": 1}]},
      {"id": 1, "actor": 2, "conversant": 1, "fields": {"Dialogue Text": "Done"}, "sequence": "Delay(1000)"}]}
  ]})json";

// A zoom zone or window whose template is registered under its name, shown without a shadow.
inline game::WindowProperties UnshadowedWindow(const std::string& name,
                                               game::WindowType type = game::WindowType::Custom) {
    game::WindowProperties properties;
    properties.name = name;
    properties.type = type;
    properties.assetReference.key = name;
    properties.IsHasShadow = false;
    return properties;
}

struct ZoneDoor {
    platform::Handle<game::InteractiveObject> object;
    platform::Handle<game::InteractiveSaver> saver;
};

// "Hall/<name>", whose `states` states each open the window `parameters` name and iterate, with
// a saver when asked; woken once set, as a loaded location's objects are.
inline ZoneDoor MakeZoneDoor(const std::string& name, std::vector<std::string> parameters, int states,
                             bool withSaver = true) {
    auto hall = platform::GameObject::Create("Hall");
    auto door = platform::GameObject::Create(name);
    door->transform()->SetParent(hall->transform());
    door->SetActive(false);
    ZoneDoor made;
    made.object = door->AddComponent<game::InteractiveObject>();
    game::InteractiveState open;
    open.action = game::InteractiveActions::InteractiveActionOpenWindow;
    open.iterate = true;
    open.parameters = std::move(parameters);
    made.object->data.states.assign(static_cast<size_t>(states), open);
    if (withSaver) made.saver = door->AddComponent<game::InteractiveSaver>();
    door->SetActive(true);
    return made;
}

}  // namespace testkit
