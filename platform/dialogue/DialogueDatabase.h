#pragma once
// The dialogue database: actors, items and quests, locations, variables and conversations with
// their entries and links, read from the layer's JSON form:
//
//     {"actors":     [{"id": 1, "fields": {"Name": "Vexa", "IsPlayer": true}}],
//      "items":      [{"id": 1, "fields": {"Name": "ch0/q1", "State": "unassigned", "Group": "Garden",
//                                          "Entry Count": 2, "Entry 1 State": "unassigned"}}],
//      "locations":  [{"id": 1, "fields": {"Name": "Garden"}}],
//      "variables":  [{"id": 1, "fields": {"Name": "cs", "Initial Value": ""}}],
//      "conversations": [{"id": 1, "fields": {"Title": "cs_ch0/Intro"}, "actor": 1, "conversant": 2,
//                         "saveAfterConversation": true, "isSecondary": false,
//                         "needUnLockSave": true, "canSkip": true,
//                         "entries": [{"id": 0, "actor": 2, "conversant": 1, "player": false,
//                                      "fields": {"Dialogue Text": "Hello"}, "sequence": "Delay(1)",
//                                      "condition": "", "script": "",
//                                      "links": [{"conversation": 1, "entry": 1}]}]}]}
//
// A field's type follows its JSON value: text, number or boolean. Numbers keep the text the JSON
// writes ("100", "1.5"). An entry's NPC or player flag defaults to the speaking actor's
// "IsPlayer" field. Every section is optional.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Dictionary.h"

namespace platform::dialogue {

enum class FieldType : int32_t { Text = 0, Number = 1, Boolean = 2 };

struct Field {
    std::string title;
    std::string value;
    FieldType type = FieldType::Text;

    // Typed readers over a field list. A missing field reads as "", 0, 0 or false; a text that
    // does not parse reads as 0 (numbers) or false (booleans: only "true", any case, is true).
    static const Field* Lookup(const std::vector<Field>& fields, std::string_view title);
    static bool FieldExists(const std::vector<Field>& fields, std::string_view title);
    // Exists and holds a non-empty value.
    static bool IsFieldAssigned(const std::vector<Field>& fields, std::string_view title);
    static std::string LookupValue(const std::vector<Field>& fields, std::string_view title);
    static int32_t LookupInt(const std::vector<Field>& fields, std::string_view title);
    static float LookupFloat(const std::vector<Field>& fields, std::string_view title);
    static double LookupDouble(const std::vector<Field>& fields, std::string_view title);
    static bool LookupBool(const std::vector<Field>& fields, std::string_view title);
    // Replaces the value of an existing field or appends a new one.
    static void SetValue(std::vector<Field>& fields, std::string_view title, std::string value,
                         FieldType type = FieldType::Text);
};

// What every record shares: an id and its fields in authored order.
struct Asset {
    int32_t id = 0;
    std::vector<Field> fields;

    // The "Name" field ("Title" for conversations).
    std::string Name() const { return Field::LookupValue(fields, "Name"); }
    bool FieldExists(std::string_view title) const { return Field::FieldExists(fields, title); }
    bool IsFieldAssigned(std::string_view title) const { return Field::IsFieldAssigned(fields, title); }
    std::string LookupValue(std::string_view title) const { return Field::LookupValue(fields, title); }
    int32_t LookupInt(std::string_view title) const { return Field::LookupInt(fields, title); }
    float LookupFloat(std::string_view title) const { return Field::LookupFloat(fields, title); }
    bool LookupBool(std::string_view title) const { return Field::LookupBool(fields, title); }
};

struct Actor : Asset {
    bool IsPlayer() const { return LookupBool("IsPlayer"); }
};

// An item, or a quest when its "Is Item" field is false or missing.
struct Item : Asset {
    bool IsItem() const { return LookupBool("Is Item"); }
    bool IsQuest() const { return !IsItem(); }
    std::string Group() const { return LookupValue("Group"); }
};

struct Location : Asset {};

struct Variable : Asset {
    FieldType Type() const;
    // The "Initial Value" field as text.
    std::string InitialValue() const { return LookupValue("Initial Value"); }
};

struct Link {
    int32_t originConversationID = 0;
    int32_t originDialogueID = 0;
    int32_t destinationConversationID = 0;
    int32_t destinationDialogueID = 0;
    // Links into another conversation; followed like any other link.
    bool isConnector = false;
};

struct DialogueEntry {
    int32_t id = 0;
    int32_t conversationID = 0;
    int32_t ActorID = 0;
    int32_t ConversantID = 0;
    // The first entry of a conversation unless another is marked as its start.
    bool isRoot = false;
    // Spoken by the player (a response) rather than by an NPC.
    bool isPlayer = false;
    std::vector<Field> fields;
    std::string Sequence;
    std::string conditionsString;
    std::string userScript;
    std::vector<Link> outgoingLinks;

    std::string Title() const { return Field::LookupValue(fields, "Title"); }
    std::string DialogueText() const { return Field::LookupValue(fields, "Dialogue Text"); }
    // The response menu's text; the dialogue text when unset.
    std::string MenuText() const;
};

struct Conversation : Asset {
    int32_t ActorID = 0;
    int32_t ConversantID = 0;
    // The game's flags of a conversation.
    bool saveAfterConversation = false;
    bool isSecondary = false;
    bool needUnLockSave = false;
    bool canSkip = false;
    std::vector<DialogueEntry> dialogueEntries;

    std::string Title() const { return LookupValue("Title"); }
    const DialogueEntry* GetDialogueEntry(int32_t entryID) const;
    // The entry marked root, else the first; null for a conversation without entries.
    const DialogueEntry* GetFirstDialogueEntry() const;
};

class DialogueDatabase {
public:
    std::vector<Actor> actors;
    std::vector<Item> items;
    std::vector<Location> locations;
    std::vector<Variable> variables;
    std::vector<Conversation> conversations;

    // Reads the JSON form. A document that does not parse or is not an object logs an error and
    // leaves an empty database (false). A malformed record (missing or duplicate id, a value of
    // the wrong kind, a link to nothing) logs an error naming its section and id and is left out.
    static bool TryLoad(std::string_view json, DialogueDatabase& database);
    // Rebuilds the lookups; call after editing the lists by hand.
    void Reindex();

    // Null when there is none. Names and titles match ordinally; the first record wins.
    const Actor* GetActor(int32_t id) const;
    const Actor* GetActor(std::string_view name) const;
    const Item* GetItem(int32_t id) const;
    const Item* GetItem(std::string_view name) const;
    const Item* GetQuest(std::string_view name) const { return GetItem(name); }
    const Location* GetLocation(int32_t id) const;
    const Location* GetLocation(std::string_view name) const;
    const Variable* GetVariable(int32_t id) const;
    const Variable* GetVariable(std::string_view name) const;
    const Conversation* GetConversation(int32_t id) const;
    const Conversation* GetConversation(std::string_view title) const;
    const DialogueEntry* GetDialogueEntry(int32_t conversationID, int32_t entryID) const;
    const DialogueEntry* GetDialogueEntry(const Link& link) const {
        return GetDialogueEntry(link.destinationConversationID, link.destinationDialogueID);
    }

private:
    Dictionary<int32_t, size_t> actorById_, itemById_, locationById_, variableById_, conversationById_;
    Dictionary<std::string, size_t> actorByName_, itemByName_, locationByName_, variableByName_,
        conversationByTitle_;
};

}  // namespace platform::dialogue
