// The watched objects' saved text as the save system hands it back (ActiveObjectsSaver::ApplyData)
// to a saver watching two objects and one that is gone.
//
// Nothing escapes the reader. A refused text leaves every object as it was; a taken one shows
// each existing object by its entry, and what is recorded then reads back the same.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/loop/Runtime.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "world/objects/ActiveObjectsSaver.h"

namespace {

using platform::GameObject;
using platform::Handle;

// The entries the saver took, or none when it refused the text.
std::optional<std::vector<bool>> Taken(const std::string& text) {
    if (text.empty()) return std::nullopt;
    try {
        if (!platform::JsonUtility::WrongKinds<game::ObjectsStatesData>(text).empty()) return std::nullopt;
        std::optional<game::ObjectsStatesData> read = platform::JsonUtility::FromJson<game::ObjectsStatesData>(text);
        if (!read) return std::nullopt;
        return read->active;
    } catch (...) {
        return std::nullopt;
    }
}

void Run(const std::string& text) {
    Handle<game::ActiveObjectsSaver> saver = GameObject::Create("Watcher")->AddComponent<game::ActiveObjectsSaver>();
    std::vector<Handle<GameObject>> watched = {GameObject::Create("A"), GameObject::Create("B")};
    watched[1]->SetActive(false);
    saver->gameObjectsToWatch() = watched;
    saver->gameObjectsToWatch().push_back({});

    saver->ApplyData(text);
    const std::optional<std::vector<bool>> taken = Taken(text);
    for (size_t i = 0; i < watched.size(); ++i) {
        const bool expected = taken && i < taken->size() ? (*taken)[i] : i == 0;
        fuzz::Check(watched[i]->activeSelf() == expected, "a watched object does not follow the text");
    }
    const std::string recorded = saver->RecordData();
    saver->ApplyData(recorded);
    fuzz::Check(saver->RecordData() == recorded, "recorded objects read back differently:\n" + recorded);

    for (const Handle<GameObject>& object : watched) platform::Object::DestroyImmediate(object);
    platform::Object::DestroyImmediate(saver->gameObject());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::unique_ptr<platform::Runtime> runtime = std::make_unique<platform::Runtime>();
    platform::LogCapture quiet;
    Run(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
