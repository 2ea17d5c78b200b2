/*
 * Saves dialogue state and component data as text and brings them back in a new runtime.
 * PersistentData writes the dialogue tables as Lua assignments and applies them by running that
 * text with nothing but those tables in reach. SaveSystem works a level above: it asks each
 * registered saver for a string, stores the strings by key and hands them back to the savers with
 * the same keys. One saver carries the dialogue state itself, which ties the two together. The
 * database has to be loaded before saved data is applied, because the save leaves out item fields
 * that haven't changed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/Exception.h"
#include "platform/dialogue/Savers.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "tests/platform/dialogue/DialogueFixture.h"

namespace platform::dialogue {
namespace {

// A saver of one text value.
class NoteSaver : public Saver {
public:
    // Declaring the copy constructor below takes away the implicit default one, so it is asked for
    // here.
    NoteSaver() = default;
    // Copies the note but not the failure switches, which start as false in the copy.
    NoteSaver(const NoteSaver& o) : Saver(o), note(o.note) {}
    std::string note;
    bool failRecord = false, failApply = false;
    std::string RecordData() override {
        if (failRecord) throw InvalidOperationError("record broke");
        return note;
    }
    void ApplyData(const std::string& data) override {
        // Throws before the assignment, so a failed apply leaves the note as it was.
        if (failApply) throw InvalidOperationError("apply broke");
        note = data;
    }
};

// Makes an object with one saver on it. The key is set after the component is added, so the system
// has to read it when it records, not when the saver joins.
Handle<NoteSaver> MakeSaver(const std::string& objectName, const std::string& key, const std::string& note) {
    Handle<GameObject> go = GameObject::Create(objectName);
    Handle<NoteSaver> s = go->AddComponent<NoteSaver>();
    s->key = key;
    s->note = note;
    return s;
}

using SaversTest = DialogueFixture;

TEST_F(SaversTest, ActorVariableAndItemDataRoundTripIntoANewRuntime) {
    lua().SetActorField("Gardener", "IsActive", true);
    lua().SetActorField("Vexa", "Mood", "brave");
    lua().SetVariable("cs", "cs_ch0/Intro");
    lua().SetVariable("LocationRewardIndex", 3);
    lua().SetVariable("Ratio", 0.1);
    lua().SetVariable("RemoteData", true);
    // Quotes, a line break and non-ASCII bytes: the characters that would break the saved line if
    // they were written unescaped.
    lua().SetVariable("Quote", "say \"hi\"\nthen \xD0\x9F");
    quests().SetQuestState("ch0/q1", QuestState::Active);
    quests().SetQuestEntryState("ch0/q1", 1, QuestState::Success);
    lua().SetQuestField("ch0/q2", "Hint", "hint/changed");

    const std::string characters = PersistentData::GetActorData();
    // Two separately kept parts, actors in one and variables with items in the other. Joined in
    // this order they equal the full save.
    const std::string logic = PersistentData::GetVariableData() + PersistentData::GetItemData();
    EXPECT_EQ(characters + logic, PersistentData::GetSaveData());
    EXPECT_EQ(PersistentData::GetSaveData(), PersistentData::GetSaveData());  // the same state writes the same text
    EXPECT_NE(characters.find("Actor[\"Gardener\"]={"), std::string::npos) << characters;
    EXPECT_NE(logic.find("Variable[\"cs\"]=\"cs_ch0/Intro\";\n"), std::string::npos) << logic;
    EXPECT_NE(logic.find("Variable[\"LocationRewardIndex\"]=3;"), std::string::npos) << logic;
    // Items keep only their states and what differs from the database.
    EXPECT_EQ(logic.find("Garden Key"), std::string::npos) << logic;
    EXPECT_EQ(logic.find("QuestType"), std::string::npos) << logic;

    t.Restart();
    LoadSample();
    // Shows that the new runtime starts clean, so the values checked after applying come from the
    // saved text.
    EXPECT_EQ(quests().GetQuestState("ch0/q1"), QuestState::Unassigned);
    ASSERT_TRUE(PersistentData::ApplySaveData(characters + logic));
    EXPECT_TRUE(lua().GetActorField("Gardener", "IsActive").asBool());
    EXPECT_EQ(lua().GetActorField("Vexa", "Mood").asString(), "brave");
    EXPECT_EQ(lua().GetActorField("Vexa", "Description").asString(), "The heroine");
    EXPECT_EQ(lua().GetVariable("cs").asString(), "cs_ch0/Intro");
    EXPECT_EQ(lua().Run("tostring(Variable['LocationRewardIndex'])").asString(), "3");
    EXPECT_EQ(lua().GetVariable("Ratio").asDouble(), 0.1);
    EXPECT_TRUE(lua().GetVariable("RemoteData").asBool());
    EXPECT_EQ(lua().GetVariable("Quote").asString(), "say \"hi\"\nthen \xD0\x9F");
    EXPECT_EQ(quests().GetQuestState("ch0/q1"), QuestState::Active);
    EXPECT_EQ(quests().GetQuestEntryState("ch0/q1", 1), QuestState::Success);
    EXPECT_EQ(lua().GetQuestField("ch0/q2", "Hint").asString(), "hint/changed");
    // QuestType was not in the saved text, so it is still here because applying merges into the
    // database's record and doesn't replace it.
    EXPECT_EQ(lua().GetQuestField("ch0/q1", "QuestType").asString(), "Plot");
    // Saving the restored state gives the same text again, so nothing is lost or added on the way.
    EXPECT_EQ(PersistentData::GetSaveData(), characters + logic);
    EXPECT_EQ(t.log().Count(LogType::Error), 0) << t.log().Dump();
}

TEST_F(SaversTest, DataOfRecordsTheDatabaseNoLongerHasDoesNoHarm) {
    const std::string saved =
        "Actor[\"Retired\"]={[\"IsActive\"]=true};\n"
        "Item[\"ch9/gone\"]={[\"State\"]=\"active\"};\n"
        "Item[\"ch0/q1\"]={[\"State\"]=\"success\"};\n"
        "Variable[\"Old\"]=1;\n";
    ASSERT_TRUE(PersistentData::ApplySaveData(saved));
    EXPECT_EQ(quests().GetQuestState("ch0/q1"), QuestState::Success);
    // The save names only State for this quest; its other fields stay.
    EXPECT_EQ(lua().GetQuestField("ch0/q1", "Group").asString(), "Garden");
    // A record unknown to the database is simply created.
    EXPECT_TRUE(lua().GetActorField("Retired", "IsActive").asBool());
    // Empty text has nothing to apply and counts as success.
    EXPECT_TRUE(PersistentData::ApplySaveData(""));
}

// A saved text that must be refused, with a piece of the message its refusal has to log.
struct HostileCase {
    const char* text;
    const char* error;
};

TEST_F(SaversTest, ASavedTextReachesNothingButTheDialogueTables) {
    int calls = 0;
    // Ordinary scripts can call this function. Registering it shows that saved text can't, even
    // while it exists.
    lua().RegisterFunction("LoadLocation", [&](std::string) { ++calls; });
    const HostileCase cases[] = {
        {"Variable[\"a\"]=1; os.exit(1)", "os"},
        {"Variable[\"a\"]=1; io.open('x', 'w')", "io"},
        {"Variable[\"a\"]=1; LoadLocation('Beach')", "LoadLocation"},
        {"Variable[\"a\"]=1; print('x')", "print"},
        {"Variable[\"a\"]=1; require('os')", "require"},
        {"Variable[\"a\"]=1; load('return 1')()", "load"},
        {"Variable[\"a\"]=1; while true do end", "the script ran too long"},
        {"Variable[\"a\"]=1; Variable[\"b\"]=('x'):rep(1 << 28)", "memory"},
        {"Variable[\"a\"]=1; Variable[\"b\"]=", "saved data"},
        {"\x1bLua", "saved data"},  // a binary chunk
    };
    for (const HostileCase& c : cases) {
        t.log().Clear();
        // Reset for each case, so a 1 found afterwards was written by this text.
        lua().SetVariable("a", 0);
        EXPECT_FALSE(PersistentData::ApplySaveData(c.text)) << c.text;
        EXPECT_TRUE(t.log().Contains(LogType::Error, c.error)) << c.text << "\n" << t.log().Dump();
        // What ran before the failure stays: a syntax error runs nothing.
        const bool compiles = std::string(c.error) != "saved data";
        // There is no rollback: a text that fails while running has already set a to 1. The
        // unfinished assignment and the binary chunk never start, so a keeps its 0.
        EXPECT_EQ(lua().GetVariable("a").asInt(), compiles ? 1 : 0) << c.text;
    }
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(lua().IsTrue("os == nil"));
    EXPECT_EQ(lua().GetVariable("Location").asString(), "Garden");
}

TEST_F(SaversTest, TheSaveSystemRecordsAndAppliesEverySaverByKey) {
    Handle<NoteSaver> lights = MakeSaver("Lights", "lights", "dim");
    MakeSaver("Door", "", "open");  // keyed by its object's name
    Handle<NoteSaver> broken = MakeSaver("Broken", "broken", "x");
    broken->failRecord = true;
    // The dialogue state takes part as a saver like the others, so the quest state set below
    // travels inside one record.
    Handle<GameObject> dsObject = GameObject::Create("Dialogue");
    Handle<DialogueSystemSaver> ds = dsObject->AddComponent<DialogueSystemSaver>();
    ds->key = "ds";
    quests().SetQuestState("ch0/q2", QuestState::Grantable);
    lights->set_enabled(false);  // a disabled saver stays registered

    const SavedGameData data = SaveSystem::RecordSavedGameData();
    EXPECT_TRUE(t.log().Contains(LogType::Exception, "record broke"));
    // Four savers were asked. The one that threw is logged and gets no record, and the rest are
    // recorded in the order they were made.
    ASSERT_EQ(data.savers.size(), 3u);
    EXPECT_EQ(data.savers[0].key, "lights");
    EXPECT_EQ(data.savers[1].key, "Door");
    EXPECT_EQ(data.savers[2].key, "ds");
    const std::string text = SaveSystem::Serialize(data);

    // From here on only the text is carried over; the savers are made anew with other notes, so
    // that an applied value can be told from an initial one.
    t.Restart();
    LoadSample();
    Handle<NoteSaver> lights2 = MakeSaver("Lights", "lights", "bright");
    Handle<NoteSaver> door2 = MakeSaver("Door", "", "shut");
    Handle<NoteSaver> fresh = MakeSaver("Fresh", "fresh", "kept");
    Handle<NoteSaver> failing = MakeSaver("Failing", "failing", "");
    failing->failApply = true;
    Handle<GameObject> dsObject2 = GameObject::Create("Dialogue");
    Handle<DialogueSystemSaver> ds2 = dsObject2->AddComponent<DialogueSystemSaver>();
    ds2->key = "ds";

    SavedGameData back;
    ASSERT_TRUE(SaveSystem::TryDeserialize(text, back)) << text;
    // The record has no entry for this key, and without one the saver would not be asked to apply
    // anything and could not throw.
    back.SetData("failing", "y");
    SaveSystem::ApplySavedGameData(back);
    EXPECT_EQ(lights2->note, "dim");
    EXPECT_EQ(door2->note, "open");
    EXPECT_EQ(fresh->note, "kept");  // no record: untouched
    EXPECT_TRUE(t.log().Contains(LogType::Exception, "apply broke"));
    EXPECT_EQ(quests().GetQuestState("ch0/q2"), QuestState::Grantable);

    // A destroyed saver leaves the system.
    Object::DestroyImmediate(Handle<Object>(fresh->gameObject()));
    for (const Handle<Saver>& s : SaveSystem::Savers()) EXPECT_NE(s->GetKey(), "fresh");
    // Five were made in this runtime, and one is gone.
    EXPECT_EQ(SaveSystem::Savers().size(), 4u);
}

TEST(SavedGameDataTest, MalformedTextIsLoggedAndGivesAnEmptyRecord) {
    harness::TestRuntime t;
    // In the logged field, Log means that no message is checked for.
    struct Case {
        const char* text;
        bool ok;
        size_t records;
        LogType logged;
    };
    // In the mixed case one of five entries survives: the others have a number as key, no key, no
    // object at all, or a number as data. In the last case, wrong types for version and sceneName
    // and a missing data field still leave one usable record.
    const Case cases[] = {
        {"", false, 0, LogType::Error},
        {"not json", false, 0, LogType::Error},
        {"[]", false, 0, LogType::Error},
        {R"({"savers": 5})", false, 0, LogType::Error},
        {R"({"savers": [{"key": "a", "data": "1"}, {"key": 2, "data": "x"}, {"data": "y"}, 7, {"key": "b", "data": 3}]})",
         true, 1, LogType::Warning},
        {R"({"version": "x", "sceneName": 4, "savers": [{"key": "a"}]})", true, 1, LogType::Log},
    };
    for (const Case& c : cases) {
        t.log().Clear();
        SavedGameData data;
        // Left in on purpose: the counts below hold only if this record is cleared, even when
        // reading fails.
        data.SetData("stale", "1");
        EXPECT_EQ(SaveSystem::TryDeserialize(c.text, data), c.ok) << c.text;
        EXPECT_EQ(data.savers.size(), c.records) << c.text;
        if (c.logged != LogType::Log) {
            EXPECT_GE(t.log().Count(c.logged), 1) << c.text;
        }
    }
    SavedGameData data;
    data.sceneName = "Garden";
    data.SetData("a", "line\n\"q\"");
    // Not valid UTF-8. It must not make writing or reading fail, and its record still counts,
    // though the text it comes back as is not checked.
    data.SetData("bad utf8", "\xff\xfe");
    SavedGameData back;
    ASSERT_TRUE(SaveSystem::TryDeserialize(SaveSystem::Serialize(data), back));
    EXPECT_EQ(back.sceneName, "Garden");
    ASSERT_EQ(back.savers.size(), 2u);
    EXPECT_EQ(back.GetData("a")->data, "line\n\"q\"");
}

}  // namespace
}  // namespace platform::dialogue
