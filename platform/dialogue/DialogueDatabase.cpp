/*
 * Turns the JSON text into typed records and answers lookups by id and by name or title. TryLoad
 * reads the five sections in turn through the helpers below, which throw BadRecord on bad input so
 * that ReadSection can log and skip that one record. It then indexes the lists, drops links that
 * lead nowhere and fills in unwritten player flags; both later passes look records up, so the
 * indexes must exist first. The indexes hold positions in the public lists, so a change to a list
 * calls for Reindex before the next lookup.
 */
#include "platform/dialogue/DialogueDatabase.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/text/Number.h"
#include "platform/text/Strings.h"

namespace platform::dialogue {
namespace {

using Json = nlohmann::ordered_json;

// Thrown inside one record's reading; the record is left out and the message names why.
struct BadRecord {
    std::string why;
};

// An absent optional key reads as 0, but a key that is present must hold an integer even when
// optional: null, 1.0 and "1" all throw.
int32_t ReadId(const Json& j, const char* key, bool required) {
    if (!j.contains(key)) {
        if (required) throw BadRecord{std::string("no \"") + key + "\""};
        return 0;
    }
    const Json& v = j.at(key);
    if (!v.is_number_integer()) throw BadRecord{std::string("\"") + key + "\" is not an integer"};
    // Read as 64 bits first, so that 3000000000 reaches the range check whole instead of being cut
    // down to a wrong 32-bit id.
    const int64_t n = v.get<int64_t>();
    if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
        throw BadRecord{std::string("\"") + key + "\" is out of range"};
    return static_cast<int32_t>(n);
}

// Absent reads as false. Null, 0 and a quoted "true" throw, unlike ReadText, which takes null as
// empty.
bool ReadBool(const Json& j, const char* key) {
    if (!j.contains(key)) return false;
    const Json& v = j.at(key);
    if (!v.is_boolean()) throw BadRecord{std::string("\"") + key + "\" is not a boolean"};
    return v.get<bool>();
}

std::string ReadText(const Json& j, const char* key) {
    if (!j.contains(key)) return {};
    const Json& v = j.at(key);
    if (v.is_null()) return {};
    if (!v.is_string()) throw BadRecord{std::string("\"") + key + "\" is not a text"};
    return v.get<std::string>();
}

// The ordered JSON type keeps members in document order, so the list comes out as authored. One
// nested object or list among the values throws and so rejects the record that owns the fields.
std::vector<Field> ReadFields(const Json& j) {
    std::vector<Field> fields;
    if (!j.contains("fields")) return fields;
    const Json& f = j.at("fields");
    if (!f.is_object()) throw BadRecord{"\"fields\" is not an object"};
    fields.reserve(f.size());
    for (const auto& [title, value] : f.items()) {
        Field field;
        field.title = title;
        if (value.is_string()) {
            field.value = value.get<std::string>();
        } else if (value.is_boolean()) {
            field.type = FieldType::Boolean;
            // Stored as text like every other value; LookupBool ignores case, so "True" reads back
            // as true.
            field.value = value.get<bool>() ? "True" : "False";
        } else if (value.is_number()) {
            field.type = FieldType::Number;
            field.value = value.dump();
        } else if (value.is_null()) {
            // A null field still exists: FieldExists gives true for it, IsFieldAssigned gives
            // false.
            field.value = "";
        } else {
            throw BadRecord{"field \"" + title + "\" is neither text, number nor boolean"};
        }
        fields.push_back(std::move(field));
    }
    return fields;
}

// Reads one section's records; a malformed record is logged with its id (or index) and skipped.
template <class T, class ReadFn>
void ReadSection(const Json& doc, const char* section, std::vector<T>& out, ReadFn&& read) {
    if (!doc.contains(section)) return;
    const Json& list = doc.at(section);
    if (!list.is_array()) {
        Debug::LogError(std::string("DialogueDatabase: \"") + section + "\" is not a list; it is left out");
        return;
    }
    // Ids of the records accepted so far in this section; the bool carries no meaning.
    Dictionary<int32_t, bool> seen;
    size_t index = 0;
    for (const Json& j : list) {
        // Until the id has been read, the position names the record in the log. It counts from 0
        // and includes skipped records, so it matches the place in the JSON list.
        std::string who = std::string(section) + " #" + std::to_string(index);
        ++index;
        try {
            if (!j.is_object()) throw BadRecord{"not an object"};
            T record;
            record.id = ReadId(j, "id", true);
            who = std::string(section) + " id " + std::to_string(record.id);
            if (seen.ContainsKey(record.id)) throw BadRecord{"the id is used twice"};
            record.fields = ReadFields(j);
            read(j, record);
            // The id is claimed only after the whole record has been read. A malformed record
            // therefore doesn't block a later good one with the same id, while of two good ones
            // the first stays.
            seen.Add(record.id, true);
            out.push_back(std::move(record));
        } catch (const BadRecord& bad) {
            Debug::LogError("DialogueDatabase: " + who + " is malformed (" + bad.why + "); it is left out");
        } catch (const nlohmann::json::exception& e) {
            Debug::LogError("DialogueDatabase: " + who + " is malformed (" + e.what() + "); it is left out");
        }
    }
}

// Fills one entry of a conversation. A BadRecord thrown here isn't caught per entry but travels up
// to ReadSection, so a single malformed entry leaves out its whole conversation.
void ReadEntry(const Json& j, int32_t conversationID, DialogueEntry& e) {
    if (!j.is_object()) throw BadRecord{"an entry is not an object"};
    e.id = ReadId(j, "id", true);
    e.conversationID = conversationID;
    // The id is read before this block so that the handler can put it in front of the reason, as
    // in: entry 3: "actor" is not an integer.
    try {
        e.ActorID = ReadId(j, "actor", false);
        e.ConversantID = ReadId(j, "conversant", false);
        e.isRoot = ReadBool(j, "root");
        e.fields = ReadFields(j);
        e.Sequence = ReadText(j, "sequence");
        e.conditionsString = ReadText(j, "condition");
        e.userScript = ReadText(j, "script");
        if (j.contains("links")) {
            const Json& links = j.at("links");
            if (!links.is_array()) throw BadRecord{"\"links\" is not a list"};
            for (const Json& l : links) {
                if (!l.is_object()) throw BadRecord{"a link is not an object"};
                Link link;
                link.originConversationID = conversationID;
                link.originDialogueID = e.id;
                // A link without "conversation" stays in its own one: {"entry": 4} inside
                // conversation 7 leads to entry 4 of 7 and is no connector. Whether the target
                // exists is checked later, in TryLoad.
                link.destinationConversationID = l.contains("conversation") ? ReadId(l, "conversation", true)
                                                                            : conversationID;
                link.destinationDialogueID = ReadId(l, "entry", true);
                link.isConnector = link.destinationConversationID != conversationID;
                e.outgoingLinks.push_back(link);
            }
        }
    } catch (const BadRecord& bad) {
        throw BadRecord{"entry " + std::to_string(e.id) + ": " + bad.why};
    }
}

// TryAdd leaves a key that is already there alone, so the first record wins for a repeated name.
// Records without a name share the key "", which then finds the first of them.
template <class T>
void Index(const std::vector<T>& list, Dictionary<int32_t, size_t>& byId, Dictionary<std::string, size_t>& byName,
           bool byTitle) {
    byId.Clear();
    byName.Clear();
    for (size_t i = 0; i < list.size(); ++i) {
        byId.TryAdd(list[i].id, i);
        byName.TryAdd(Field::LookupValue(list[i].fields, byTitle ? "Title" : "Name"), i);
    }
}

// The pointer leads into the list itself, so it holds only until that list is changed or the
// database is loaded again.
template <class T>
const T* ById(const std::vector<T>& list, const Dictionary<int32_t, size_t>& index, int32_t id) {
    const size_t* i = index.Find(id);
    return i ? &list[*i] : nullptr;
}
template <class T>
const T* ByName(const std::vector<T>& list, const Dictionary<std::string, size_t>& index, std::string_view name) {
    const size_t* i = index.Find(std::string(name));
    return i ? &list[*i] : nullptr;
}

// Both ids are compared because entry ids are unique only within their conversation.
bool HasFlag(const std::vector<std::pair<int32_t, int32_t>>& list, int32_t conversation, int32_t entry) {
    for (const auto& p : list)
        if (p.first == conversation && p.second == entry) return true;
    return false;
}

}  // namespace

const Field* Field::Lookup(const std::vector<Field>& fields, std::string_view title) {
    for (const Field& f : fields)
        if (f.title == title) return &f;
    return nullptr;
}
bool Field::FieldExists(const std::vector<Field>& fields, std::string_view title) {
    return Lookup(fields, title) != nullptr;
}
bool Field::IsFieldAssigned(const std::vector<Field>& fields, std::string_view title) {
    const Field* f = Lookup(fields, title);
    return f && !f->value.empty();
}
std::string Field::LookupValue(const std::vector<Field>& fields, std::string_view title) {
    const Field* f = Lookup(fields, title);
    return f ? f->value : std::string();
}
// Infinity and NaN count as unreadable and give 0, so LookupInt and LookupFloat never have to
// convert them.
double Field::LookupDouble(const std::vector<Field>& fields, std::string_view title) {
    const Field* f = Lookup(fields, title);
    double d = 0.0;
    if (!f || !TryParseDouble(f->value, d, NumberStyles::Float) || !std::isfinite(d)) return 0.0;
    return d;
}
float Field::LookupFloat(const std::vector<Field>& fields, std::string_view title) {
    return static_cast<float>(LookupDouble(fields, title));
}
// Cuts the fraction off towards zero: "2.9" gives 2 and "-2.9" gives -2. Values beyond the int32_t
// range, such as "1e10", are clamped first, because converting an out-of-range double is undefined
// in C++.
int32_t Field::LookupInt(const std::vector<Field>& fields, std::string_view title) {
    const double d = LookupDouble(fields, title);
    if (d >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (d <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(d);
}
bool Field::LookupBool(const std::vector<Field>& fields, std::string_view title) {
    const Field* f = Lookup(fields, title);
    return f && Strings::EqualsOrdinalIgnoreCase(f->value, "true");
}
// Changes the first field with this title, the same one Lookup finds. Appending may move the
// list's storage, so pointers from an earlier Lookup must not be kept across this call.
void Field::SetValue(std::vector<Field>& fields, std::string_view title, std::string value, FieldType type) {
    for (Field& f : fields)
        if (f.title == title) {
            f.value = std::move(value);
            f.type = type;
            return;
        }
    fields.push_back(Field{std::string(title), std::move(value), type});
}

FieldType Variable::Type() const {
    const Field* f = Field::Lookup(fields, "Initial Value");
    return f ? f->type : FieldType::Text;
}

// A menu text that is present but empty also falls back to the dialogue text.
std::string DialogueEntry::MenuText() const {
    std::string menu = Field::LookupValue(fields, "Menu Text");
    return menu.empty() ? DialogueText() : menu;
}

// Searches the entries directly and needs no index, so TryLoad can use it to spot a repeated entry
// id while the conversation is still being read.
const DialogueEntry* Conversation::GetDialogueEntry(int32_t entryID) const {
    for (const DialogueEntry& e : dialogueEntries)
        if (e.id == entryID) return &e;
    return nullptr;
}
// When several entries are marked root, the first in list order is taken.
const DialogueEntry* Conversation::GetFirstDialogueEntry() const {
    for (const DialogueEntry& e : dialogueEntries)
        if (e.isRoot) return &e;
    return dialogueEntries.empty() ? nullptr : &dialogueEntries.front();
}

bool DialogueDatabase::TryLoad(std::string_view json, DialogueDatabase& database) {
    // Emptied before parsing, so a failed load never leaves the caller with old records. A caller
    // that wants to keep its current database must load into another object.
    database = DialogueDatabase{};
    Json doc;
    try {
        doc = Json::parse(json.begin(), json.end());
    } catch (const nlohmann::json::exception& e) {
        Debug::LogError(std::string("DialogueDatabase: the database could not be read: ") + e.what());
        return false;
    }
    if (!doc.is_object()) {
        Debug::LogError("DialogueDatabase: the database is not an object");
        return false;
    }
    const auto none = [](const Json&, auto&) {};
    // An entry's isPlayer is false both when the JSON says so and when it says nothing. This list
    // records which flags were written, so that the last pass doesn't overwrite a written false.
    std::vector<std::pair<int32_t, int32_t>> explicitPlayer;  // (conversation, entry)
    ReadSection(doc, "actors", database.actors, none);
    ReadSection(doc, "items", database.items, none);
    ReadSection(doc, "locations", database.locations, none);
    ReadSection(doc, "variables", database.variables, none);
    ReadSection(doc, "conversations", database.conversations, [&explicitPlayer](const Json& j, Conversation& c) {
        c.ActorID = ReadId(j, "actor", false);
        c.ConversantID = ReadId(j, "conversant", false);
        c.saveAfterConversation = ReadBool(j, "saveAfterConversation");
        c.isSecondary = ReadBool(j, "isSecondary");
        c.needUnLockSave = ReadBool(j, "needUnLockSave");
        c.canSkip = ReadBool(j, "canSkip");
        if (!j.contains("entries")) return;
        const Json& entries = j.at("entries");
        if (!entries.is_array()) throw BadRecord{"\"entries\" is not a list"};
        // Collected apart and merged only once every entry has been read. Otherwise a rejected
        // conversation 5 would leave its pairs behind, and a later valid conversation 5 would miss
        // the actor's default for those entries.
        std::vector<std::pair<int32_t, int32_t>> explicitHere;
        for (const Json& je : entries) {
            DialogueEntry e;
            ReadEntry(je, c.id, e);
            if (c.GetDialogueEntry(e.id)) throw BadRecord{"entry " + std::to_string(e.id) + " is used twice"};
            if (je.contains("player")) {
                if (!je.at("player").is_boolean())
                    throw BadRecord{"entry " + std::to_string(e.id) + ": \"player\" is not a boolean"};
                e.isPlayer = je.at("player").get<bool>();
                explicitHere.emplace_back(c.id, e.id);
            }
            c.dialogueEntries.push_back(std::move(e));
        }
        explicitPlayer.insert(explicitPlayer.end(), explicitHere.begin(), explicitHere.end());
    });

    // Links are checked once everything is read: one may lead into a later conversation. A link
    // to nothing is dropped, so the rest of its conversation still plays.
    database.Reindex();
    // Links into a conversation that was left out as malformed are dropped here too. Only links
    // are erased, so the positions held by the indexes stay right.
    for (Conversation& c : database.conversations)
        for (DialogueEntry& e : c.dialogueEntries)
            for (size_t li = 0; li < e.outgoingLinks.size();) {
                const Link& link = e.outgoingLinks[li];
                if (database.GetDialogueEntry(link)) {
                    // The position moves on only past a link that is kept; erasing shifts the next
                    // link into the current place.
                    ++li;
                    continue;
                }
                // The message must be built before the erase, since link refers to the element
                // being removed.
                Debug::LogError("DialogueDatabase: conversations id " + std::to_string(c.id) + " entry " +
                                std::to_string(e.id) + " links to conversation " +
                                std::to_string(link.destinationConversationID) + " entry " +
                                std::to_string(link.destinationDialogueID) + ", which does not exist; the link is left out");
                e.outgoingLinks.erase(e.outgoingLinks.begin() + static_cast<std::ptrdiff_t>(li));
            }
    // The NPC or player flag: as written, else from the speaking actor.
    for (Conversation& c : database.conversations)
        for (DialogueEntry& e : c.dialogueEntries)
            if (!HasFlag(explicitPlayer, c.id, e.id)) {
                // An entry without "actor" has ActorID 0. If no actor has the entry's id, it
                // counts as spoken by an NPC.
                const Actor* a = database.GetActor(e.ActorID);
                e.isPlayer = a && a->IsPlayer();
            }
    return true;
}

// Conversations are keyed by "Title", the other records by "Name".
void DialogueDatabase::Reindex() {
    Index(actors, actorById_, actorByName_, false);
    Index(items, itemById_, itemByName_, false);
    Index(locations, locationById_, locationByName_, false);
    Index(variables, variableById_, variableByName_, false);
    Index(conversations, conversationById_, conversationByTitle_, true);
}

const Actor* DialogueDatabase::GetActor(int32_t id) const { return ById(actors, actorById_, id); }
const Actor* DialogueDatabase::GetActor(std::string_view name) const { return ByName(actors, actorByName_, name); }
const Item* DialogueDatabase::GetItem(int32_t id) const { return ById(items, itemById_, id); }
const Item* DialogueDatabase::GetItem(std::string_view name) const { return ByName(items, itemByName_, name); }
const Location* DialogueDatabase::GetLocation(int32_t id) const { return ById(locations, locationById_, id); }
const Location* DialogueDatabase::GetLocation(std::string_view name) const {
    return ByName(locations, locationByName_, name);
}
const Variable* DialogueDatabase::GetVariable(int32_t id) const { return ById(variables, variableById_, id); }
const Variable* DialogueDatabase::GetVariable(std::string_view name) const {
    return ByName(variables, variableByName_, name);
}
const Conversation* DialogueDatabase::GetConversation(int32_t id) const {
    return ById(conversations, conversationById_, id);
}
const Conversation* DialogueDatabase::GetConversation(std::string_view title) const {
    return ByName(conversations, conversationByTitle_, title);
}
// The conversation is found through the index, the entry by a walk through its list; null when
// either is missing.
const DialogueEntry* DialogueDatabase::GetDialogueEntry(int32_t conversationID, int32_t entryID) const {
    const Conversation* c = GetConversation(conversationID);
    return c ? c->GetDialogueEntry(entryID) : nullptr;
}

}  // namespace platform::dialogue
