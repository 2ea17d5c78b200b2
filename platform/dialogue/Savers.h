#pragma once
// Savers and the save system. A saver is a component that records its state as text under a
// key and applies such text back; the save system records every registered saver into one
// saved-game record, written as JSON text:
//
//     {"version": 1, "sceneName": "Garden", "savers": [{"key": "lights", "data": "..."}]}
//
// The dialogue system's own data (actors, variables, items) is kept as Lua assignments, one per
// line, so the "/Characters" and "/Logic" texts join by concatenation and apply by running:
//
//     Actor["Vexa"]={["IsActive"]=true};
//     Variable["cs"]="cs_ch0/Intro";
//     Item["ch0/q1"]={["State"]="active",["Entry_1_State"]="success"};
//
// Applying merges: an element assignment sets the fields it names and keeps the others, so data
// of a record the database has since dropped or renamed does no harm.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform::dialogue {

// Registers with the save system when it awakes and leaves it when destroyed; disabling it
// keeps it registered.
class Saver : public Behaviour {
public:
    // The key of its record; the object's name when empty.
    std::string key;

    std::string GetKey() const;
    virtual std::string RecordData() = 0;
    virtual void ApplyData(const std::string& data) = 0;

    void Awake() override;
    void OnDestroy() override;

protected:
    Saver() = default;
    Saver(const Saver& o) : Behaviour(o), key(o.key) {}
};

struct SaverRecord {
    std::string key;
    std::string data;
};

struct SavedGameData {
    int32_t version = 1;
    std::string sceneName;
    std::vector<SaverRecord> savers;

    // Null when there is no record under `key`.
    const SaverRecord* GetData(std::string_view key) const;
    // Replaces the record under `key` or appends one.
    void SetData(std::string key, std::string data);
};

class SaveSystem {
public:
    // Registration order is recording and applying order; registering twice counts once.
    static void RegisterSaver(Saver* saver);
    static void UnregisterSaver(Saver* saver);
    static std::vector<Handle<Saver>> Savers();

    // Every live saver's record, keyed; a saver whose RecordData throws is logged and left out.
    static SavedGameData RecordSavedGameData();
    // Applies to every live saver the record under its key; savers without a record keep their
    // state. A throwing saver is logged; the others still apply.
    static void ApplySavedGameData(const SavedGameData& data);

    static std::string Serialize(const SavedGameData& data);
    // Malformed text logs an error and gives false with an empty record; a malformed saver
    // record is left out with a warning naming its index.
    static bool TryDeserialize(std::string_view text, SavedGameData& data);
};

// The dialogue system's persistent data as Lua-assignment texts, over the dialogue manager's
// Lua environment and database.
namespace PersistentData {
// Every actor with the fields it holds now ("/Characters").
std::string GetActorData();
// Every variable ("/Logic", first half).
std::string GetVariableData();
// Every quest's and entry's state, and every item field that differs from the database
// ("/Logic", second half).
std::string GetItemData();
// All three, actors first.
std::string GetSaveData();
// Runs a joined text; empty text applies nothing. False (logged) when the text fails; the
// assignments before the failure stay applied.
bool ApplySaveData(std::string_view text);
}  // namespace PersistentData

// The saver of the dialogue system's own data: records GetSaveData, applies ApplySaveData.
class DialogueSystemSaver : public Saver {
public:
    DialogueSystemSaver() = default;
    DialogueSystemSaver(const DialogueSystemSaver& o) : Saver(o) {}
    std::string RecordData() override;
    void ApplyData(const std::string& data) override;
};

}  // namespace platform::dialogue
