// The strict binary record form, read into a record shaped like the old quest conditions. The
// input is tried twice: as the stored Base64 text itself, and as the record's bytes (encoded
// here first, so the fuzzer reaches past the Base64 layer).
//
// The form has one encoding per record, so a record that reads must write back the same bytes.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/extensions/BinarySerializer.h"
#include "fuzz/FuzzSupport.h"
#include "platform/base/Exception.h"
#include "platform/crypto/Crypto.h"

namespace {

struct Amount {
    int32_t type = 0;
    std::string id;
    double value = 0;
};

struct Conditions {
    static constexpr const char* BinaryTypeName = "Meta.Quests.QuestConditions";
    std::string buildingId;
    int32_t buildingState = 0;
    bool optional = false;
    uint8_t grade = 0;
    int64_t since = 0;
    uint64_t owner = 0;
    float weight = 0;
    std::vector<Amount> resources;
    std::vector<std::string> tags;

    void WriteBinary(game::BinaryWriter& w) const {
        w.String(buildingId);
        w.Int32(buildingState);
        w.Bool(optional);
        w.Byte(grade);
        w.Int64(since);
        w.UInt64(owner);
        w.Float(weight);
        w.Count(resources.size());
        for (const Amount& a : resources) {
            w.Int32(a.type);
            w.String(a.id);
            w.Double(a.value);
        }
        w.Count(tags.size());
        for (const std::string& t : tags) w.String(t);
    }
    void ReadBinary(game::BinaryReader& r) {
        buildingId = r.String();
        buildingState = r.Int32();
        optional = r.Bool();
        grade = r.Byte();
        since = r.Int64();
        owner = r.UInt64();
        weight = r.Float();
        resources.resize(r.Count(4 + 4 + 8));
        for (Amount& a : resources) {
            a.type = r.Int32();
            a.id = r.String();
            a.value = r.Double();
        }
        tags.resize(r.Count(4));
        for (std::string& t : tags) t = r.String();
    }
};

void ReadAndCompare(std::string_view text) {
    Conditions read;
    try {
        read = game::BinarySerializer::Deserialize<Conditions>(text);
    } catch (const platform::FormatError&) {
        return;
    } catch (const platform::InvalidCastError&) {
        return;
    }
    if (text.empty()) return;
    const std::vector<uint8_t> stored = platform::Base64::Decode(text);
    const std::vector<uint8_t> written = platform::Base64::Decode(game::BinarySerializer::Serialize(read));
    fuzz::Check(written == stored, "a record read from the bytes writes other bytes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ReadAndCompare(std::string_view(reinterpret_cast<const char*>(data), size));
    ReadAndCompare(platform::Base64::Encode(std::span<const uint8_t>(data, size)));
    return 0;
}
