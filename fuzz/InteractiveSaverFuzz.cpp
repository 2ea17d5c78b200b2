// An interactive object's saved text as the save system hands it back
// (InteractiveSaver::ApplyData) to an object of three states.
//
// Nothing escapes the reader. A refused text leaves the record and the object as they were; a
// taken one puts its state number on the object unless it is -1, any state number leaves the
// object safe to ask and to activate, and what is recorded then reads back the same.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/Contexts.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/GameFuzzSupport.h"
#include "platform/log/Log.h"
#include "platform/loop/Runtime.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "world/objects/InteractiveObject.h"
#include "world/objects/InteractiveSaver.h"

namespace {

using platform::GameObject;
using platform::Handle;

game::InteractiveState Step(game::InteractiveActions action) {
    game::InteractiveState state;
    state.action = action;
    state.iterate = true;
    return state;
}

void Run(const std::string& text) {
    Handle<GameObject> door = GameObject::Create("Door");
    door->SetActive(false);
    Handle<game::InteractiveObject> object = door->AddComponent<game::InteractiveObject>();
    object->data.states = {Step(game::InteractiveActions::InteractiveMiniGameLoop),
                           Step(game::InteractiveActions::InteractiveMiniGameLoop),
                           Step(game::InteractiveActions::InteractiveActionNone)};
    Handle<game::InteractiveSaver> saver = door->AddComponent<game::InteractiveSaver>();
    door->SetActive(true);
    object->currentStateNumber = 1;
    saver->SavedData().state = 1;
    const std::string before = saver->RecordData();

    saver->ApplyData(text);
    const std::string after = saver->RecordData();
    if (after == before) {
        fuzz::Check(object->currentStateNumber == 1, "a refused text moved the object");
    } else {
        const int32_t state = saver->SavedData().state;
        fuzz::Check(object->currentStateNumber == (state == -1 ? 1 : state), "the object ignores its saved state");
        saver->ApplyData(after);
        fuzz::Check(saver->RecordData() == after, "a recorded object reads back differently:\n" + after);
    }
    object->IsUsable();
    object->MakeAction();
    saver->SavedData().CurrentZoom();
    platform::Object::DestroyImmediate(door);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return fuzz::RunInGame(data, size, Run); }
