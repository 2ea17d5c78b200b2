#include "core/data/ShopBlock.h"

#include "platform/json/Json.h"

namespace game {

void AShopBlock::WriteSaveData(platform::JsonWriter& writer) const {
    // A block without state of its own saves as a fresh record of its kind.
    writer.BeginObject();
    writer.Key("Type");
    writer.Int(Type());
    writer.Key("LastBlockUpdateTimestamp");
    writer.Int(0);
    writer.Key("Content");
    writer.BeginObject();
    writer.Key("m_Keys");
    writer.BeginArray();
    writer.EndArray();
    writer.Key("m_Values");
    writer.BeginArray();
    writer.EndArray();
    writer.EndObject();
    writer.EndObject();
}

}  // namespace game
