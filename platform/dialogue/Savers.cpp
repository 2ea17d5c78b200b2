/*
 * Collects text from registered savers into one record, turns that record into JSON and back, and
 * hands each text to the saver with the same key. Savers enter a shared registry in Awake and
 * leave it in OnDestroy; recording and applying both walk a copy of that list. The dialogue
 * system's own saver plugs into this with Lua assignments built from the live tables, with item
 * fields compared against the master database to leave out unchanged ones. Loading runs that text
 * in the dialogue manager's Lua environment.
 */
#include "platform/dialogue/Savers.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/base/StaticState.h"
#include "platform/dialogue/DialogueDatabase.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/Lua.h"
#include "platform/loop/Guarded.h"
#include "platform/scene/Scene.h"
#include "platform/text/Number.h"

namespace platform::dialogue {
namespace {

using Json = nlohmann::ordered_json;

// Holds handles rather than pointers, so a destroyed saver tests false instead of dangling. The
// list order is the recording and applying order.
struct Registry {
    std::vector<Handle<Saver>> savers;
};
Registry& R() { return StaticState<Registry>::Get(); }

void Prune() {
    auto& list = R().savers;
    list.erase(std::remove_if(list.begin(), list.end(), [](const Handle<Saver>& h) { return !h; }), list.end());
}

// Writes a database field's initial value in the same literal form that Lua::ToLiteral gives the
// current one, so TableData can compare the two as text. The one-element list lets the Field
// lookups do the parsing.
std::string FieldLiteral(const Field& f) {
    switch (f.type) {
        case FieldType::Boolean: return Field::LookupBool({f}, f.title) ? "true" : "false";
        case FieldType::Number: return Lua::ToLiteral(LuaValue(Field::LookupDouble({f}, f.title)));
        default: return Lua::ToLiteral(LuaValue(f.value));
    }
}

// Element keys have underscores for spaces, so each record name is converted the same way before
// comparing. Null means there are no initial values to compare with, as for an element a script
// added. The pointer leads into the master database and holds only while its record list is
// unchanged.
const std::vector<Field>* DatabaseFields(std::string_view table, const std::string& key) {
    const DialogueDatabase& db = DialogueManager::Instance().masterDatabase();
    const auto find = [&key](const auto& list) -> const std::vector<Field>* {
        for (const auto& r : list)
            if (Lua::StringToTableIndex(r.Name()) == key) return &r.fields;
        return nullptr;
    };
    if (table == "Actor") return find(db.actors);
    if (table == "Item") return find(db.items);
    return nullptr;
}

bool IsStateField(const std::string& field) {
    if (field == "State") return true;
    // "Entry_n_State"
    if (field.size() < 13 || field.compare(0, 6, "Entry_") != 0 || field.compare(field.size() - 6, 6, "_State") != 0)
        return false;
    for (size_t i = 6; i < field.size() - 6; ++i)
        if (field[i] < '0' || field[i] > '9') return false;
    return true;
}

// One line per element: Table["key"]={["Field"]=value,...}; fields in the database's order, then
// the rest by name, so the same state always writes the same text.
std::string TableData(const char* table, bool onlyChanged) {
    Lua& lua = DialogueManager::Instance().lua();
    std::string out;
    for (const std::string& key : lua.GetElementNames(table)) {
        auto fields = lua.GetElementFields(table, key);
        const std::vector<Field>* initial = DatabaseFields(table, key);
        std::vector<std::string> order;
        if (initial)
            for (const Field& f : *initial) order.push_back(Lua::StringToTableIndex(f.title));
        // A name the database lacks gets order.size(), one past the last database field, so it
        // sorts behind them all; ties are then settled by name.
        const auto rank = [&order](const std::string& name) {
            const auto it = std::find(order.begin(), order.end(), name);
            return static_cast<size_t>(it - order.begin());
        };
        std::stable_sort(fields.begin(), fields.end(), [&](const auto& a, const auto& b) {
            const size_t ra = rank(a.first), rb = rank(b.first);
            if (ra != rb) return ra < rb;
            return a.first < b.first;
        });
        std::string body;
        for (const auto& [name, value] : fields) {
            const std::string literal = Lua::ToLiteral(value);
            // State fields skip the comparison and are written even when unchanged. An element
            // without a database record has all its fields written.
            if (onlyChanged && initial && !IsStateField(name)) {
                const Field* was = nullptr;
                for (const Field& f : *initial)
                    if (Lua::StringToTableIndex(f.title) == name) was = &f;
                // A field the database does not have leaves `was` null and is kept.
                if (was && FieldLiteral(*was) == literal) continue;
            }
            if (!body.empty()) body += ',';
            body += '[' + Lua::ToLiteral(LuaValue(name)) + "]=" + literal;
        }
        if (onlyChanged && body.empty()) continue;
        out += std::string(table) + '[' + Lua::ToLiteral(LuaValue(key)) + "]={" + body + "};\n";
    }
    return out;
}

}  // namespace

// With an empty key, renaming the object changes the key, and a record saved under the old name no
// longer finds it.
std::string Saver::GetKey() const { return key.empty() ? name() : key; }

// A subclass that overrides this has to call it or register itself, or the save system will not
// see it.
void Saver::Awake() { SaveSystem::RegisterSaver(this); }

void Saver::OnDestroy() { SaveSystem::UnregisterSaver(this); }

// The pointer leads into `savers`; a SetData that appends can invalidate it.
const SaverRecord* SavedGameData::GetData(std::string_view key) const {
    for (const SaverRecord& r : savers)
        if (r.key == key) return &r;
    return nullptr;
}

// A replaced record keeps its place in the list; only its data changes.
void SavedGameData::SetData(std::string key, std::string data) {
    for (SaverRecord& r : savers)
        if (r.key == key) {
            r.data = std::move(data);
            return;
        }
    savers.push_back(SaverRecord{std::move(key), std::move(data)});
}

void SaveSystem::RegisterSaver(Saver* saver) {
    if (!saver) return;
    const Handle<Saver> h(saver);
    Prune();
    for (const Handle<Saver>& x : R().savers)
        if (x == h) return;
    R().savers.push_back(h);
}

void SaveSystem::UnregisterSaver(Saver* saver) {
    if (!saver) return;
    auto& list = R().savers;
    const Handle<Saver> h(saver);
    list.erase(std::remove(list.begin(), list.end(), h), list.end());
    Prune();
}

// Returns a copy, so a saver that registers or unregisters others while a caller loops does not
// disturb the loop.
std::vector<Handle<Saver>> SaveSystem::Savers() {
    Prune();
    return R().savers;
}

SavedGameData SaveSystem::RecordSavedGameData() {
    SavedGameData data;
    const Scene active = SceneManager::GetActiveScene();
    if (active.IsValid()) data.sceneName = active.name();
    for (const Handle<Saver>& h : Savers()) {
        if (!h) continue;
        const std::string key = h->GetKey();
        std::string record;
        // A throw skips the rest of the step, so an earlier record under the same key stays as it
        // was.
        if (!Guarded([&] { record = h->RecordData(); })) continue;
        if (data.GetData(key)) Debug::LogWarning("SaveSystem: two savers use the key '" + key + "'; the last one is kept");
        data.SetData(key, std::move(record));
    }
    return data;
}

void SaveSystem::ApplySavedGameData(const SavedGameData& data) {
    for (const Handle<Saver>& h : Savers()) {
        if (!h) continue;  // destroyed by an earlier saver's apply
        const SaverRecord* record = data.GetData(h->GetKey());
        if (!record) continue;
        Guarded([&] { h->ApplyData(record->data); });
    }
}

std::string SaveSystem::Serialize(const SavedGameData& data) {
    Json savers = Json::array();
    for (const SaverRecord& r : data.savers) savers.push_back(Json{{"key", r.key}, {"data", r.data}});
    // The ordered JSON type keeps the members in the order written here.
    const Json doc{{"version", data.version}, {"sceneName", data.sceneName}, {"savers", std::move(savers)}};
    // Savers may hand back any bytes; broken UTF-8 is replaced rather than failing the save.
    return doc.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool SaveSystem::TryDeserialize(std::string_view text, SavedGameData& data) {
    // Cleared first, so an early failure leaves no values from a previous load.
    data = SavedGameData{};
    Json doc;
    try {
        doc = Json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        Debug::LogError(std::string("SaveSystem: the saved game could not be read: ") + e.what());
        return false;
    }
    if (!doc.is_object()) {
        Debug::LogError("SaveSystem: the saved game is not an object");
        return false;
    }
    if (doc.contains("version") && doc.at("version").is_number_integer()) {
        const int64_t v = doc.at("version").get<int64_t>();
        // The range is checked before narrowing to int32. A version of 2,000,000 is ignored and
        // the default of 1 stays.
        if (v >= 0 && v <= 1'000'000) data.version = static_cast<int32_t>(v);
    }
    if (doc.contains("sceneName") && doc.at("sceneName").is_string()) data.sceneName = doc.at("sceneName").get<std::string>();
    if (!doc.contains("savers")) return true;
    const Json& list = doc.at("savers");
    if (!list.is_array()) {
        Debug::LogError("SaveSystem: the saved game's \"savers\" is not a list");
        // The version and scene name may already be filled in, so the record is emptied again
        // before failing.
        data = SavedGameData{};
        return false;
    }
    size_t index = 0;
    for (const Json& r : list) {
        // A record without "data" is accepted with empty text; "data" of another type is
        // malformed.
        if (!r.is_object() || !r.contains("key") || !r.at("key").is_string() ||
            (r.contains("data") && !r.at("data").is_string())) {
            Debug::LogWarning("SaveSystem: saver record " + std::to_string(index) + " is malformed; it is left out");
        } else {
            data.SetData(r.at("key").get<std::string>(), r.contains("data") ? r.at("data").get<std::string>() : "");
        }
        // Counts malformed records as well, so the warning gives the zero-based position in the
        // JSON list.
        ++index;
    }
    return true;
}

namespace PersistentData {

std::string GetActorData() { return TableData("Actor", false); }

std::string GetVariableData() {
    Lua& lua = DialogueManager::Instance().lua();
    std::string out;
    for (const std::string& key : lua.GetElementNames("Variable")) {
        const LuaResult value = lua.GetVariable(key);
        // ToLiteral gives nil for these kinds, so writing them would save a nil assignment in
        // place of a value.
        if (value.isNil() || value.isTable() || value.kind == LuaResult::Kind::Other) continue;
        out += "Variable[" + Lua::ToLiteral(LuaValue(key)) + "]=" + Lua::ToLiteral(value) + ";\n";
    }
    return out;
}

std::string GetItemData() { return TableData("Item", true); }

// Each part ends its lines with ";\n", which lets plain concatenation form one runnable text.
std::string GetSaveData() { return GetActorData() + GetVariableData() + GetItemData(); }

bool ApplySaveData(std::string_view text) { return DialogueManager::Instance().lua().RunAssignments(text); }

}  // namespace PersistentData

std::string DialogueSystemSaver::RecordData() { return PersistentData::GetSaveData(); }

// The result is dropped: a failing text is logged by RunAssignments and raises nothing to the save
// system.
void DialogueSystemSaver::ApplyData(const std::string& data) { PersistentData::ApplySaveData(data); }

}  // namespace platform::dialogue
