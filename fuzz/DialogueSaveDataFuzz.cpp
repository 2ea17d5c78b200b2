// The texts the dialogue system saves: the saved-game record (JSON) and the "/Characters" and
// "/Logic" texts, which are Lua assignments run when a game loads.
//
// A saved-game text that reads writes back to a text that reads to the same record. A dialogue
// text, whatever it holds, reaches nothing but the dialogue tables: no game function is called,
// the globals are as they were and no library opens. Whatever it did, the data recorded after
// applying it is a fixed point: applied to a fresh database it records the same text again.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "platform/base/StaticState.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/Lua.h"
#include "platform/dialogue/Savers.h"
#include "platform/log/Log.h"

namespace {

using namespace platform::dialogue;

constexpr std::string_view kDatabase = R"({
  "actors": [{"id": 1, "fields": {"Name": "Vexa", "IsPlayer": true}}, {"id": 2, "fields": {"Name": "Old Man"}}],
  "items": [{"id": 1, "fields": {"Name": "ch0/q1", "State": "active", "Entry Count": 2, "Entry 1 State": "success",
                                 "Entry 2 State": "unassigned", "Group": "Garden"}},
            {"id": 2, "fields": {"Name": "Key", "Is Item": true}}],
  "variables": [{"id": 1, "fields": {"Name": "cs", "Initial Value": ""}},
                {"id": 2, "fields": {"Name": "Count", "Initial Value": 3}}],
  "conversations": [{"id": 1, "fields": {"Title": "c"}}]})";

bool called = false;

void Fresh() {
    platform::StaticRegistry::ResetAll();
    DialogueManager& m = DialogueManager::Instance();
    fuzz::Check(m.LoadDatabase(kDatabase), "the database does not load");
    m.lua().RegisterFunction("LoadLocation", [] { called = true; });
}

std::string Globals() {
    return DialogueManager::Instance()
        .lua()
        .Run("local r = {} for k, v in next, _G do r[#r + 1] = tostring(k) .. ':' .. type(v) end "
             "table.sort(r) return table.concat(r, ',')")
        .asString();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    platform::LogCapture quiet;

    SavedGameData record;
    if (SaveSystem::TryDeserialize(text, record)) {
        const std::string written = SaveSystem::Serialize(record);
        SavedGameData back;
        fuzz::Check(SaveSystem::TryDeserialize(written, back), "a written saved game does not read:\n" + written);
        fuzz::Check(SaveSystem::Serialize(back) == written, "a saved game written twice differs:\n" + written);
    }

    Fresh();
    called = false;
    const std::string globals = Globals();
    (void)PersistentData::ApplySaveData(text);
    fuzz::Check(!called, "a saved text called a game function");
    fuzz::Check(Globals() == globals, "a saved text changed the globals");
    const std::string first = PersistentData::GetSaveData();

    Fresh();
    fuzz::Check(PersistentData::ApplySaveData(first), "a recorded text does not apply:\n" + first);
    const std::string second = PersistentData::GetSaveData();
    Fresh();
    fuzz::Check(PersistentData::ApplySaveData(second), "a recorded text does not apply:\n" + second);
    fuzz::Check(PersistentData::GetSaveData() == second, "recorded data is not a fixed point:\n" + second);
    platform::StaticRegistry::ResetAll();
    return 0;
}
