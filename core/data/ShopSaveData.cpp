/*
 * Converts the shop's saved blocks to JSON text and back. Reading goes from the outer dictionary
 * through each block to its items, and the helpers report failure by returning false with a
 * message in the shared error string, which stops the whole read. Writing walks the same levels
 * and emits the field names the readers look up, so a name changed on one side must change on the
 * other.
 */
#include "core/data/ShopSaveData.h"

#include <cstdint>
#include <exception>
#include <limits>

#include "platform/json/Json.h"

namespace game {

// Records compare by Type alone, so a record whose Type is Empty equals this one even if it holds
// content.
const ShopBlockSaveData ShopBlockSaveData::Empty{};

namespace {

using platform::JsonValue;
using platform::JsonWriter;

// Both dictionaries are stored as two parallel arrays.
bool ReadPairs(const JsonValue& object, JsonValue& keys, JsonValue& values, const char* what, std::string& error) {
    // On success keys and values are either two arrays of equal length or both unset, so callers
    // must test keys before asking for its size.
    if (!object.IsObject()) {
        error = std::string(what) + " is not an object";
        return false;
    }
    keys = object.Find("m_Keys");
    values = object.Find("m_Values");
    if (!keys || !values) {
        // A dictionary written without entries may leave both arrays out.
        if (!keys && !values) return true;
        error = std::string(what) + " lacks m_Keys or m_Values";
        return false;
    }
    if (!keys.IsArray() || !values.IsArray()) {
        error = std::string(what) + ": m_Keys and m_Values must be arrays";
        return false;
    }
    // Entry i of one array belongs to entry i of the other, so 3 keys for 2 values would leave a
    // key without its record.
    if (keys.Size() != values.Size()) {
        error = std::string(what) + ": " + std::to_string(keys.Size()) + " keys for " +
                std::to_string(values.Size()) + " values";
        return false;
    }
    return true;
}

// Reads through int64_t so that the range check comes before the narrowing cast: 3000000000 for an
// int32_t field is refused instead of wrapping to a negative count. On failure out keeps its
// value.
template <class N>
bool ReadNumber(const JsonValue& object, const char* key, N& out, std::string& error) {
    JsonValue value = object.Find(key);
    if (!value) return true;  // a missing field keeps its initial value
    int64_t number = 0;
    if (!value.TryGetInt64(number) || number < static_cast<int64_t>(std::numeric_limits<N>::min()) ||
        number > static_cast<int64_t>(std::numeric_limits<N>::max())) {
        error = std::string(key) + " is not a whole number in range";
        return false;
    }
    out = static_cast<N>(number);
    return true;
}

// Fills the item in place and may leave it half filled on failure; ReadBlock then drops it.
bool ReadItem(const JsonValue& object, ShopItemSaveData& item, std::string& error) {
    if (!object.IsObject()) {
        error = "an item record is not an object";
        return false;
    }
    if (!ReadNumber(object, "PurchasedCount", item.PurchasedCount, error) ||
        !ReadNumber(object, "AdsWatchedCount", item.AdsWatchedCount, error) ||
        !ReadNumber(object, "BuyModificator", item.BuyModificator, error))
        return false;
    // An absent flag keeps its initial value; a present one must be a real boolean.
    if (JsonValue flag = object.Find("IsFirstForAdCost"); flag && !flag.TryGetBool(item.IsFirstForAdCost)) {
        error = "IsFirstForAdCost is not a boolean";
        return false;
    }
    if (JsonValue resources = object.Find("Resources")) {
        if (!resources.IsArray()) {
            error = "Resources is not an array";
            return false;
        }
        for (size_t i = 0; i < resources.Size(); ++i) {
            JsonValue entry = resources.At(i);
            if (!entry.IsObject()) {
                error = "a resource is not an object";
                return false;
            }
            // Made anew on each pass, so nothing carries over from the previous entry.
            Resource resource;
            platform::json_detail::ReadValue(entry, resource);
            item.Resources.push_back(std::move(resource));
        }
    }
    return true;
}

bool ReadBlock(const JsonValue& object, ShopBlockSaveData& block, std::string& error) {
    if (!object.IsObject()) {
        error = "a block record is not an object";
        return false;
    }
    // The enum is read through its underlying integer, starting from the current value, so a
    // record without Type keeps the one it had.
    int32_t type = static_cast<int32_t>(block.Type);
    if (!ReadNumber(object, "Type", type, error) ||
        !ReadNumber(object, "LastBlockUpdateTimestamp", block.LastBlockUpdateTimestamp, error))
        return false;
    block.Type = static_cast<ShopBlockType>(type);
    JsonValue content = object.Find("Content");
    // A block without Content is valid and has no items.
    if (!content) return true;
    JsonValue keys, values;
    if (!ReadPairs(content, keys, values, "Content", error)) return false;
    for (size_t i = 0; keys && i < keys.Size(); ++i) {
        std::string id;
        if (!keys.At(i).TryGetString(id)) {
            error = "an item id is not a string";
            return false;
        }
        ShopItemSaveData item;
        if (!ReadItem(values.At(i), item, error)) return false;
        // TryAdd refuses an id already present, so a duplicate fails the read instead of one
        // record silently winning.
        if (!block.Content.TryAdd(id, std::move(item))) {
            error = "item \"" + id + "\" is saved twice";
            return false;
        }
    }
    return true;
}

void WriteItem(JsonWriter& w, const ShopItemSaveData& item) {
    w.BeginObject();
    w.Key("PurchasedCount");
    w.Int(item.PurchasedCount);
    w.Key("AdsWatchedCount");
    w.Int(item.AdsWatchedCount);
    w.Key("Resources");
    w.BeginArray();
    for (const Resource& resource : item.Resources) {
        Resource copy = resource;
        platform::json_detail::WriteValue(w, copy);
    }
    w.EndArray();
    w.Key("BuyModificator");
    w.Int(item.BuyModificator);
    w.Key("IsFirstForAdCost");
    w.Bool(item.IsFirstForAdCost);
    w.EndObject();
}

}  // namespace

void WriteShopBlockSaveData(JsonWriter& w, const ShopBlockSaveData& block) {
    w.BeginObject();
    w.Key("Type");
    w.Int(static_cast<int32_t>(block.Type));
    w.Key("LastBlockUpdateTimestamp");
    w.Int(block.LastBlockUpdateTimestamp);
    w.Key("Content");
    w.BeginObject();
    w.Key("m_Keys");
    w.BeginArray();
    // Keys and values are written in two passes over the same unchanged dictionary, so both arrays
    // come out in the same order, as the reader's pairing by index needs.
    for (const auto& entry : block.Content) w.String(entry.Key);
    w.EndArray();
    w.Key("m_Values");
    w.BeginArray();
    for (const auto& entry : block.Content) WriteItem(w, entry.Value);
    w.EndArray();
    w.EndObject();
    w.EndObject();
}

bool ReadShopSaves(const std::string& text, ShopSaves& saves, std::string& error) {
    saves.Clear();
    error.clear();
    // Blocks gather in a local dictionary, so a failure at the third block does not hand the
    // caller the first two.
    ShopSaves read;
    try {
        platform::JsonDocument document = platform::JsonDocument::Parse(text);
        JsonValue keys, values;
        if (!ReadPairs(document.Root(), keys, values, "the shop state", error)) return false;
        for (size_t i = 0; keys && i < keys.Size(); ++i) {
            int64_t type = 0;
            if (!keys.At(i).TryGetInt64(type) || type < INT32_MIN || type > INT32_MAX) {
                error = "a block type is not a whole number";
                return false;
            }
            ShopBlockSaveData block;
            if (!ReadBlock(values.At(i), block, error)) return false;
            if (!read.TryAdd(static_cast<ShopBlockType>(type), std::move(block))) {
                error = "block type " + std::to_string(type) + " is saved twice";
                return false;
            }
        }
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    // Reached only once every block has been read.
    saves = std::move(read);
    return true;
}

// An empty dictionary still yields both arrays, written empty, which ReadShopSaves accepts.
std::string WriteShopSaves(const ShopSaves& saves) {
    JsonWriter w;
    w.BeginObject();
    w.Key("m_Keys");
    w.BeginArray();
    for (const auto& entry : saves) w.Int(static_cast<int32_t>(entry.Key));
    w.EndArray();
    w.Key("m_Values");
    w.BeginArray();
    for (const auto& entry : saves) WriteShopBlockSaveData(w, entry.Value);
    w.EndArray();
    w.EndObject();
    return w.TakeText();
}

}  // namespace game
