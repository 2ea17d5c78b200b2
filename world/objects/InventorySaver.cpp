/*
 * Links the inventory in the meta-data context with saved JSON text. The context holds the live
 * inventory: RecordData reads from there, while Awake and ApplyData write to it and keep their own
 * copy in inventorySavedData. All three cope with missing contexts.
 */
#include "world/objects/InventorySaver.h"

#include <utility>
#include <vector>

#include "core/Contexts.h"
#include "platform/base/Exception.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"

namespace game {

namespace {

MetaDataContext* MetaData() {
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    return contexts ? &*contexts->metaData() : nullptr;
}

}  // namespace

void InventorySaver::Awake() {
    Saver::Awake();
    inventorySavedData = InventoryData();
    // If ApplyData is then given an empty text, this empty inventory remains in place.
    if (MetaDataContext* metaData = MetaData()) metaData->ReplaceInventory(inventorySavedData);
}

std::string InventorySaver::RecordData() {
    MetaDataContext* metaData = MetaData();
    if (!metaData || !metaData->hasInventory()) return platform::JsonUtility::ToJson(InventoryData());
    // Taken from the context and not from inventorySavedData, which does not follow changes made
    // to the component during play.
    return platform::JsonUtility::ToJson(metaData->inventory()->data);
}

void InventorySaver::ApplyData(const std::string& text) {
    if (text.empty()) return;
    // Starts empty, not from the current inventory, so nothing of the current one can mix with
    // what the text holds.
    InventoryData read;
    try {
        platform::JsonUtility::FromJsonOverwrite(text, read);
        const std::vector<std::string> wrongKinds = platform::JsonUtility::WrongKinds<InventoryData>(text);
        if (!wrongKinds.empty()) {
            platform::Debug::LogError("InventorySaver: the saved inventory holds a value of the wrong kind; it stays as it is: " +
                                      wrongKinds[0]);
            return;
        }
    } catch (const platform::Exception& e) {
        platform::Debug::LogError("InventorySaver: the saved inventory cannot be read; it stays as it is: " +
                                  std::string(e.what()));
        return;
    }
    // Copied before the move below; in the other order the member would be copied from a
    // moved-from value.
    inventorySavedData = read;
    if (MetaDataContext* metaData = MetaData()) metaData->ReplaceInventory(std::move(read));
}

}  // namespace game
