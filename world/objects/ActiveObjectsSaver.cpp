/*
 * Saves and restores the active flags of a list of watched objects. RecordData rebuilds the flags
 * from the scene, and ApplyData switches the objects by them. Position in the list is the only
 * link between flag and object, so reordering m_gameObjectsToWatch makes older records land on
 * other objects.
 */
#include "world/objects/ActiveObjectsSaver.h"

#include <algorithm>
#include <utility>

#include "platform/base/Exception.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace game {

std::string ActiveObjectsSaver::RecordData() {
    m_data.active.clear();
    // A missing object still adds an entry, false, so that later ones keep their index. activeSelf
    // is the object's own flag: one that is on under an inactive parent is saved as on.
    for (const platform::Handle<platform::GameObject>& watched : m_gameObjectsToWatch)
        m_data.active.push_back(watched && watched->activeSelf());
    return platform::JsonUtility::ToJson(m_data);
}

void ActiveObjectsSaver::ApplyData(const std::string& text) {
    if (text.empty()) return;
    ObjectsStatesData read;
    try {
        // Fills a local, and m_data is replaced only after the check for wrong kinds has passed as
        // well.
        platform::JsonUtility::FromJsonOverwrite(text, read);
        const std::vector<std::string> wrongKinds = platform::JsonUtility::WrongKinds<ObjectsStatesData>(text);
        if (!wrongKinds.empty()) {
            platform::Debug::LogError("ActiveObjectsSaver: the saved objects \"" + GetKey() +
                                      "\" hold a value of the wrong kind; they stay as they are: " + wrongKinds[0]);
            return;
        }
    } catch (const platform::Exception& e) {
        platform::Debug::LogError("ActiveObjectsSaver: the saved objects \"" + GetKey() +
                                  "\" cannot be read; they stay as they are: " + std::string(e.what()));
        return;
    }
    m_data = std::move(read);
    // A record written before the list grew holds fewer entries than there are objects.
    const size_t count = std::min(m_data.active.size(), m_gameObjectsToWatch.size());
    // With 2 entries and 4 objects, the last two objects keep their present state; entries beyond
    // the objects are ignored.
    for (size_t i = 0; i < count; ++i)
        if (const platform::Handle<platform::GameObject>& watched = m_gameObjectsToWatch[i]) watched->SetActive(m_data.active[i]);
}

void ActiveObjectsSaver::OnRemap(platform::ObjectRemap& remap) {
    for (platform::Handle<platform::GameObject>& watched : m_gameObjectsToWatch) remap.Remap(watched);
}

}  // namespace game
