// The location's saved light texts as the save system hands them back: the numbered lights'
// states (SceneLights::ApplyData) and the darkness strength (GlobalLightSaver::ApplyData).
//
// Nothing escapes either reader. A text that is refused changes nothing; a text that is taken
// leaves every existing light as its entry says, and what is recorded then reads back the same.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/log/Log.h"
#include "platform/loop/Runtime.h"
#include "platform/render/Light2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "world/lights/GlobalLightSaver.h"
#include "world/lights/SceneLightComponent.h"
#include "world/lights/SceneLights.h"

namespace {

using platform::GameObject;
using platform::Handle;

void CheckSceneLights(const std::string& text) {
    Handle<game::SceneLights> lights = GameObject::Create("Lights")->AddComponent<game::SceneLights>();
    for (int i = 0; i < 3; ++i)
        lights->elements.push_back(GameObject::Create("Light")->AddComponent<game::SceneLightComponent>());
    lights->elements.push_back({});  // a light gone from the scene
    lights->data.active = {true, false};
    const game::ObjectsStatesData before = lights->data;

    lights->ApplyData(text);
    if (lights->data.active == before.active) {
        // Either the text was refused and no light changed, or it was read and held the same
        // states, which the lights then show.
        bool untouched = true;
        bool follows = true;
        for (size_t i = 0; i < 3; ++i) {
            const bool on = lights->elements[i]->gameObject()->activeSelf();
            untouched = untouched && on;
            follows = follows && (i >= before.active.size() || on == before.active[i]);
        }
        fuzz::Check(untouched || follows, "a refused text switched a light");
    } else {
        for (size_t i = 0; i < lights->data.active.size() && i < 3; ++i)
            fuzz::Check(lights->elements[i]->gameObject()->activeSelf() == lights->data.active[i],
                        "a light does not follow its saved state");
        const std::string recorded = lights->RecordData();
        const game::ObjectsStatesData taken = lights->data;
        lights->ApplyData(recorded);
        fuzz::Check(lights->data.active == taken.active, "recorded light states read back differently:\n" + recorded);
        fuzz::Check(lights->RecordData() == recorded, "recorded light states read back record otherwise:\n" + recorded);
    }
    lights->ShowElement(3);
    lights->HideElement(static_cast<int32_t>(text.size()));
    fuzz::Check(lights->data.active.size() >= lights->elements.size(), "showing a light left the state list short");

    const std::vector<Handle<game::SceneLightComponent>> elements = lights->elements;
    platform::Object::DestroyImmediate(lights->gameObject());
    for (const Handle<game::SceneLightComponent>& element : elements)
        if (element) platform::Object::DestroyImmediate(element->gameObject());
}

void CheckGlobalLight(const std::string& text) {
    Handle<platform::LightingManager2D> manager =
        GameObject::Create("Lighting")->AddComponent<platform::LightingManager2D>();
    Handle<game::GlobalLightSaver> saver = GameObject::Create("Light")->AddComponent<game::GlobalLightSaver>();
    manager->darknessColor.a = 0.5f;
    saver->ApplyData(text);
    if (manager->darknessColor.a != 0.5f || saver->_lightData.intenseValue != 0.13f) {
        fuzz::Check(saver->IsLightActive() == (manager->darknessColor.a > 0.0f), "the switch disagrees with the alpha");
        fuzz::Check(manager->gameObject()->activeSelf() == saver->IsLightActive(), "the lighting ignores the switch");
        const std::string recorded = saver->RecordData();
        const float alpha = manager->darknessColor.a;
        saver->ApplyData(recorded);
        fuzz::Check(manager->darknessColor.a == alpha || alpha != alpha, "a recorded strength reads back differently:\n" + recorded);
        fuzz::Check(saver->RecordData() == recorded, "a recorded strength read back records otherwise:\n" + recorded);
    }
    platform::Object::DestroyImmediate(manager->gameObject());
    platform::Object::DestroyImmediate(saver->gameObject());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::unique_ptr<platform::Runtime> runtime = std::make_unique<platform::Runtime>();
    const std::string text(reinterpret_cast<const char*>(data), size);
    platform::LogCapture quiet;
    CheckSceneLights(text);
    CheckGlobalLight(text);
    return 0;
}
