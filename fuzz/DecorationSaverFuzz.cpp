// A decoration's saved text as the save system hands it back (DecorationSaver::ApplyData) to a
// decoration of three variants.
//
// Nothing escapes the reader. The decoration always reads the saver's own record; a refused text
// leaves the record as it was; a taken one reads back the same once recorded, and the
// decoration's answers about its slots stay safe to ask for any state and slot values.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/GameFuzzSupport.h"
#include "platform/log/Log.h"
#include "platform/loop/Runtime.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "world/buildings/Decoration.h"
#include "world/buildings/DecorationSaver.h"

namespace {

using platform::GameObject;
using platform::Handle;

void Run(const std::string& text) {
    Handle<GameObject> root = GameObject::Create("Fountain");
    root->SetActive(false);
    Handle<game::Decoration> decoration = root->AddComponent<game::Decoration>();
    decoration->set_ID("Fountain");
    for (int i = 0; i < 3; ++i) {
        Handle<GameObject> view = GameObject::Create("Variant" + std::to_string(i));
        view->transform()->SetParent(root->transform());
        game::Meta::World::CustomizableState state;
        state.views.push_back(view);
        decoration->states.push_back(state);
    }
    Handle<game::DecorationSaver> saver = root->AddComponent<game::DecorationSaver>();
    root->SetActive(true);
    const std::string before = saver->RecordData();

    saver->ApplyData(text);
    fuzz::Check(decoration->Data() == &saver->decorateSaveData, "the decoration reads another record");
    const std::string after = saver->RecordData();
    if (after != before) {
        saver->ApplyData(after);
        fuzz::Check(saver->RecordData() == after, "a recorded decoration reads back differently:\n" + after);
    }
    fuzz::Check(decoration->GetCustomizableStates().size() == 4, "the slots are not four");
    const int32_t unlocked = decoration->GetUnlockedStates();
    fuzz::Check(unlocked >= 0 && unlocked <= 4, "more unlocked variants than slots");
    decoration->GetState(static_cast<int32_t>(saver->decorateSaveData.State));
    platform::Object::DestroyImmediate(root);
    game::Contexts::sharedInstance()->playerData()->DestroyAllEntities();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return fuzz::RunInGame(data, size, Run); }
