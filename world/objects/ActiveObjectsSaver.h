#pragma once
// Keeps with the location's saved game which of a list of scene objects are shown.

#include <string>
#include <vector>

#include "platform/dialogue/Savers.h"
#include "platform/scene/Handle.h"
#include "world/lights/ObjectsStatesData.h"

namespace platform {
class GameObject;
}

namespace game {

class ActiveObjectsSaver : public platform::dialogue::Saver {
public:
    ActiveObjectsSaver() = default;
    ActiveObjectsSaver(const ActiveObjectsSaver& o) : Saver(o), m_gameObjectsToWatch(o.m_gameObjectsToWatch) {}

    std::vector<platform::Handle<platform::GameObject>> m_gameObjectsToWatch;
    std::vector<platform::Handle<platform::GameObject>>& gameObjectsToWatch() noexcept { return m_gameObjectsToWatch; }

    // One entry per watched object in list order: true when it exists and is active itself.
    std::string RecordData() override;
    // Sets each existing watched object active by its entry; objects past the record's end and
    // destroyed ones are left alone. An empty text, or one that does not read (logged), changes
    // nothing.
    void ApplyData(const std::string& text) override;

    void OnRemap(platform::ObjectRemap& remap) override;

private:
    ObjectsStatesData m_data;
};

}  // namespace game
