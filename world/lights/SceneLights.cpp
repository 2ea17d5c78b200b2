/*
 * Keeps a list of on/off states beside a list of lights, matched by index. Showing and hiding both
 * pass through SetElement, which records the wanted state and then starts the light's clip. Saving
 * writes the state list, and loading replaces it and switches the objects directly.
 */
#include "world/lights/SceneLights.h"

#include "platform/base/Exception.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "world/lights/SceneLightComponent.h"

namespace game {

void SceneLights::OnRemap(platform::ObjectRemap& remap) {
    Saver::OnRemap(remap);
    for (platform::Handle<SceneLightComponent>& element : elements) remap.Remap(element);
}

void SceneLights::ShowElement(int32_t index) { SetElement(index, true); }

void SceneLights::HideElement(int32_t index) { SetElement(index, false); }

bool SceneLights::SetElement(int32_t index, bool show) {
    if (index < 0 || static_cast<size_t>(index) >= elements.size()) {
        platform::Debug::LogError("Light not found element with index:" + std::to_string(index));
        return false;
    }
    // The index was checked against elements, but data.active may be shorter; it has to be filled
    // up before the write below.
    CheckSize();
    const size_t at = static_cast<size_t>(index);
    // Records the goal, not the object's present state: a save made while the hide clip still runs
    // already holds false. The state is kept for a missing light too.
    data.active[at] = show;
    if (SceneLightComponent* element = elements[at].Get()) {
        if (show)
            element->Show();
        else
            element->Hide();
    }
    return true;
}

void SceneLights::CheckSize() {
    // Only appends, so recorded states survive. With 5 lights and 3 states, entries 3 and 4 are
    // added from the scene.
    for (size_t k = data.active.size(); k < elements.size(); ++k) {
        const SceneLightComponent* element = elements[k].Get();
        data.active.push_back(element && element->gameObject()->activeSelf());
    }
}

std::string SceneLights::RecordData() { return platform::JsonUtility::ToJson(data); }

void SceneLights::ApplyData(const std::string& text) {
    if (text.empty()) return;
    // A local takes the parsed text, so a failure halfway cannot damage the states in use.
    ObjectsStatesData read;
    try {
        std::vector<std::string> wrongKinds;
        std::optional<ObjectsStatesData> parsed = platform::JsonUtility::FromJson<ObjectsStatesData>(text, wrongKinds);
        if (!parsed || !wrongKinds.empty()) {
            platform::Debug::LogError("The saved scene lights \"" + text +
                                      "\" are not a list of states; the lights stay as they are.");
            return;
        }
        read = std::move(*parsed);
    } catch (const platform::Exception& e) {
        platform::Debug::LogError("The saved scene lights cannot be read; the lights stay as they are: " +
                                  std::string(e.what()));
        return;
    }
    data = std::move(read);
    // Runs to the end of the shorter list: 3 states for 5 lights leave lights 3 and 4 as the scene
    // has them.
    for (size_t i = 0; i < data.active.size() && i < elements.size(); ++i)
        if (SceneLightComponent* element = elements[i].Get()) element->gameObject()->SetActive(data.active[i]);
}

}  // namespace game
