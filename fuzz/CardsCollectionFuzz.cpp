// The notebook's stored card collection, read with CardSaveData::FromJson.
//
// A text reads as a collection or as an error, never both. A collection's JSON must be a fixed
// point: reading the written text and writing it again gives the same text.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "core/resources/CardSaveData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const game::CardSaveDataRead read = game::CardSaveData::FromJson(text);
    fuzz::Check(!(read.data && read.error), "a text read as both a collection and an error");
    if (!read.data) return 0;
    const std::string first = read.data->ToJson();
    const game::CardSaveDataRead back = game::CardSaveData::FromJson(first);
    fuzz::Check(back.data.has_value() && !back.error, "a written collection does not read:\n" + first);
    fuzz::Check(back.data->ToJson() == first, "a collection written, read back and written again differs:\n" + first);
    return 0;
}
