// Plain-record JSON read into records of the shapes saves use: nested records and lists, a
// saved dictionary, integers of every width, floats, enums, optional and shared members.
//
// The spawner's saved "spawn" and "dropsrestore" records are read from the same text.
//
// A record read from any text and written again must be a fixed point: reading that text back
// and writing it gives the same text. Non-finite floats are the exception the format names
// (written as null, which reads as "keep the initial value").

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/data/MergeRecords.h"
#include "fuzz/FuzzSupport.h"
#include "platform/base/Exception.h"
#include "platform/base/Ref.h"
#include "platform/json/Json.h"
#include "platform/json/SerializableDictionary.h"
#include "platform/math/VectorInt.h"
#include "platform/math/Vectors.h"

namespace {

enum class Kind : int32_t { None = 0, Coins = 1, Gems = 2, Minus = -1 };
enum class Flag : uint8_t { Off = 0, On = 200 };

struct Amount {
    Kind kind = Kind::None;
    std::string id;
    double value = 0;
    PLAT_RECORD(Amount, F(kind), F(id), F(value))
};

struct Slot {
    platform::Vector2Int position;
    std::vector<Amount> contents;
    std::vector<bool> open;
    std::array<float, 3> weights{};
    PLAT_RECORD(Slot, F(position), F(contents), F(open), F(weights))
};

struct Widths {
    int8_t i8 = 0;
    uint8_t u8 = 0;
    int16_t i16 = 0;
    uint16_t u16 = 0;
    int32_t i32 = 0;
    uint32_t u32 = 0;
    int64_t i64 = 0;
    uint64_t u64 = 0;
    PLAT_RECORD(Widths, F(i8), F(u8), F(i16), F(u16), F(i32), F(u32), F(i64), F(u64))
};

struct Save {
    std::string name = "initial";
    int32_t version = 1;
    bool tutorialDone = false;
    Flag flag = Flag::Off;
    float volume = 0.5f;
    double playTime = 0;
    Widths widths;
    std::vector<Slot> slots;
    std::vector<std::vector<int64_t>> history;
    platform::SerializableDictionary<std::string, Amount> wallet;
    platform::SerializableDictionary<int64_t, std::vector<std::string>> seen;
    std::optional<std::string> note;
    platform::Ref<Widths> shared;
    platform::Vector2 pan;
    platform::Vector3 camera;
    PLAT_RECORD(Save, F(name, "title"), F(version), F(tutorialDone), F(flag), F(volume), F(playTime),
                F(widths), F(slots), F(history), F(wallet), F(seen), F(note), F(shared), F(pan), F(camera))
};

// The writer emits null only for a non-finite float or double.
bool HoldsNull(const platform::JsonValue& v) {
    if (v.GetKind() == platform::JsonValue::Kind::Null) return true;
    for (size_t i = 0; i < v.Size(); ++i)
        if (HoldsNull(v.At(i))) return true;
    return false;
}

template <class T = Save>
std::string Rewrite(std::string_view text) {
    std::optional<T> back = platform::JsonUtility::FromJson<T>(text);
    fuzz::Check(back.has_value(), "written text reads as no record");
    return platform::JsonUtility::ToJson(*back);
}

// A flat record of numbers: written, read back and written again it must not change.
template <class T>
void CheckFlatRecord(std::string_view text) {
    std::optional<T> record;
    try {
        record = platform::JsonUtility::FromJson<T>(text);
    } catch (const platform::JsonError&) {
        return;
    }
    if (!record) return;
    const std::string first = platform::JsonUtility::ToJson(*record);
    fuzz::Check(Rewrite<T>(first) == first, "merge record written, read back and written again differs:\n" + first);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckFlatRecord<game::SpawnerRuntimeData>(text);
    CheckFlatRecord<game::DropsRestoreData>(text);
    std::optional<Save> save;
    try {
        save = platform::JsonUtility::FromJson<Save>(text);
    } catch (const platform::JsonError&) {
        return 0;
    } catch (const platform::ArgumentError&) {
        return 0;  // a saved dictionary with a repeated key or too few values
    }
    if (!save) return 0;
    const std::string first = platform::JsonUtility::ToJson(*save);
    const std::string second = Rewrite(first);
    if (!HoldsNull(platform::JsonDocument::Parse(first).Root()))
        fuzz::Check(second == first,
                    "record written, read back and written again differs:\n" + first + "\n" + second);
    fuzz::Check(Rewrite(second) == second, "second rewrite differs");
    (void)platform::JsonUtility::ToJson(*save, true);
    return 0;
}
