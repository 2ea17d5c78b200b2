/*
 * Moves an interactive object's record between memory and saved JSON text. RecordData writes the
 * record as it stands, while ApplyData reads into a copy, checks it, limits its state number, and
 * only then replaces the record and passes it to the object. Awake starts from a fresh record, so
 * it has to run before saved text is applied.
 */
#include "world/objects/InteractiveSaver.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/base/Exception.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "world/objects/InteractiveObject.h"

namespace game {

ZoomState& InteractiveSaveData::CurrentZoom() {
    // With state 2 and an empty list, three entries are added and the third is returned. The
    // reference points into the list, so it must not be kept across a later call that may grow it.
    const size_t index = state < 0 ? 0 : static_cast<size_t>(state);
    while (zoomStates.size() <= index) zoomStates.emplace_back();
    return zoomStates[index];
}

void InteractiveSaver::Awake() {
    Saver::Awake();
    interactiveSaveData = InteractiveSaveData();
    if (!interactiveObject) interactiveObject = gameObject()->GetComponent<InteractiveObject>();
}

void InteractiveSaver::OnRemap(platform::ObjectRemap& remap) { remap.Remap(interactiveObject); }

std::string InteractiveSaver::RecordData() { return platform::JsonUtility::ToJson(interactiveSaveData); }

void InteractiveSaver::ApplyData(const std::string& text) {
    if (text.empty()) return;
    // Read over a copy of the current record, so a text that fails leaves the record whole.
    InteractiveSaveData read = interactiveSaveData;
    try {
        platform::JsonUtility::FromJsonOverwrite(text, read);
        // Text can parse and still hold a value of the wrong kind. By this point the copy may be
        // partly filled, but returning discards it.
        const std::vector<std::string> wrongKinds = platform::JsonUtility::WrongKinds<InteractiveSaveData>(text);
        if (!wrongKinds.empty()) {
            platform::Debug::LogError("InteractiveSaver: the saved object \"" + GetKey() +
                                      "\" holds a value of the wrong kind; it stays as it is: " + wrongKinds[0]);
            return;
        }
    } catch (const platform::Exception& e) {
        platform::Debug::LogError("InteractiveSaver: the saved object \"" + GetKey() +
                                  "\" cannot be read; it stays as it is: " + std::string(e.what()));
        return;
    }
    // Any number past the list means finished; keeping one far past it would pad the zoom
    // states up to it (CurrentZoom) without end.
    if (interactiveObject && read.state > interactiveObject->data.StatesCount()) {
        platform::Debug::LogWarning("InteractiveSaver: the saved object \"" + GetKey() + "\" is past its last state " +
                                    std::to_string(read.state) + "; it is kept as finished");
        read.state = interactiveObject->data.StatesCount();
    }
    // The record is replaced first, so the object is given the accepted data with the limit
    // applied.
    interactiveSaveData = std::move(read);
    if (interactiveObject)
        interactiveObject->ApplyData(&interactiveSaveData);
    else
        platform::Debug::LogWarning("InteractiveSaver error: not found object");
}

}  // namespace game
