// The meta inventory's saved text as the save system hands it back (InventorySaver::ApplyData).
//
// Nothing escapes the reader. A refused text leaves the meta-data inventory as it was; a taken
// one becomes the inventory, and what is recorded then reads back the same.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/Contexts.h"
#include "core/contexts/MetaDataContext.h"
#include "fuzz/FuzzSupport.h"
#include "platform/log/Log.h"
#include "platform/loop/Runtime.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "world/objects/InventorySaver.h"

namespace {

void Run(const std::string& text) {
    auto contexts = platform::MakeRef<game::Contexts>();
    game::Contexts::set_sharedInstance(contexts);
    platform::Handle<game::InventorySaver> saver =
        platform::GameObject::Create("Inventory")->AddComponent<game::InventorySaver>();
    game::InventoryData start;
    start.items.Add("gem", game::InventoryItem(3));
    contexts->metaData()->ReplaceInventory(start);
    const std::string before = saver->RecordData();

    saver->ApplyData(text);
    fuzz::Check(contexts->metaData()->hasInventory(), "the inventory is gone");
    const std::string recorded = saver->RecordData();
    if (recorded != before) {
        saver->ApplyData(recorded);
        fuzz::Check(saver->RecordData() == recorded, "a recorded inventory reads back differently:\n" + recorded);
    }
    platform::Object::DestroyImmediate(saver->gameObject());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::unique_ptr<platform::Runtime> runtime = std::make_unique<platform::Runtime>();
    platform::LogCapture quiet;
    Run(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
