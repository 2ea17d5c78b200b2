/*
 * Checks how dialogue JSON becomes records, and what survives when parts of it are malformed. The
 * sample database is read through a shared fixture and probed by id, name and link. Table-driven
 * cases then load small broken texts, each expecting one piece of an error message and the number
 * of records left. The last tests separate damage to a record, which still loads the rest, from
 * text that is no database at all.
 */
#include <gtest/gtest.h>

#include "platform/dialogue/DialogueDatabase.h"
#include "platform/log/Log.h"
#include "tests/platform/dialogue/DialogueFixture.h"

namespace platform::dialogue {
namespace {

using DialogueDatabaseTest = DialogueFixture;

TEST_F(DialogueDatabaseTest, TheSampleReadsWithItsRecordsFlagsEntriesAndLinks) {
    // Comes first, because a record dropped with an error would make the counts below fail with
    // less to go on.
    EXPECT_EQ(t.log().Count(LogType::Error), 0) << t.log().Dump();
    ASSERT_EQ(db().actors.size(), 5u);
    ASSERT_EQ(db().items.size(), 14u);
    ASSERT_EQ(db().variables.size(), 14u);
    ASSERT_EQ(db().conversations.size(), 29u);

    ASSERT_NE(db().GetActor(1), nullptr);
    EXPECT_EQ(db().GetActor(1)->Name(), "Vexa");
    EXPECT_TRUE(db().GetActor("Vexa")->IsPlayer());
    EXPECT_FALSE(db().GetActor(2)->IsPlayer());
    EXPECT_EQ(db().GetActor("Nobody"), nullptr);
    EXPECT_EQ(db().GetActor(99), nullptr);

    const Item* q1 = db().GetQuest("ch0/q1");
    ASSERT_NE(q1, nullptr);
    EXPECT_TRUE(q1->IsQuest());
    // Quests and plain items share the `items` list; each record's own flag tells them apart.
    EXPECT_TRUE(db().GetItem("Garden Key")->IsItem());
    EXPECT_EQ(q1->Group(), "Garden");
    EXPECT_EQ(q1->LookupValue("Global Chapter"), "ch0");
    EXPECT_EQ(q1->LookupInt("Entry Count"), 3);
    EXPECT_EQ(db().GetVariable("LocationRewardIndex")->Type(), FieldType::Number);
    EXPECT_EQ(db().GetVariable("RemoteData")->Type(), FieldType::Boolean);

    const Conversation* c = db().GetConversation("cs_ch0/Intro");
    ASSERT_NE(c, nullptr);
    // Compares addresses: lookup by title and by id must lead to the same stored record, not to
    // equal copies.
    EXPECT_EQ(c, db().GetConversation(1));
    EXPECT_TRUE(c->saveAfterConversation);
    EXPECT_FALSE(c->isSecondary);
    EXPECT_TRUE(c->needUnLockSave);
    EXPECT_TRUE(c->canSkip);
    EXPECT_EQ(c->LookupValue("InitialVexaPosition"), "Gate");
    ASSERT_NE(c->GetFirstDialogueEntry(), nullptr);
    EXPECT_EQ(c->GetFirstDialogueEntry()->id, 0);

    const DialogueEntry* npc = db().GetDialogueEntry(1, 1);
    ASSERT_NE(npc, nullptr);
    EXPECT_EQ(npc->ActorID, 2);
    EXPECT_EQ(npc->ConversantID, 1);
    EXPECT_FALSE(npc->isPlayer);
    // The sequence is kept as written; reading the database does not interpret it.
    EXPECT_EQ(npc->Sequence, "CameraTo((0.50, 1.00, 0.00),2, 1.2); Delay(1)");
    // Guards the index into the links below.
    ASSERT_EQ(npc->outgoingLinks.size(), 2u);
    // A link can be handed straight to the lookup, which finds its target entry.
    EXPECT_EQ(db().GetDialogueEntry(npc->outgoingLinks[0])->MenuText(), "I will help.");
    const DialogueEntry* response = db().GetDialogueEntry(1, 2);
    EXPECT_TRUE(response->isPlayer);
    // The escaped quotes of the JSON have been resolved, so the script is ready to run as stored.
    EXPECT_EQ(response->userScript, "SetQuestState(\"ch0/q1\", \"active\")");
    EXPECT_EQ(db().GetDialogueEntry(1, 4)->conditionsString, "Variable[\"RemoteData\"] == true");
    // Without a "player" key the speaker decides: the START entry is spoken by the player.
    EXPECT_TRUE(db().GetDialogueEntry(1, 0)->isPlayer);
    // An entry without its own menu text offers its dialogue text.
    EXPECT_EQ(db().GetDialogueEntry(1, 3)->MenuText(), db().GetDialogueEntry(1, 3)->DialogueText());
}

TEST(DialogueFieldTest, TypedReadersFallBackForMissingAndUnreadableValues) {
    // Values are held as text beside a declared type, and the readers convert on request.
    const std::vector<Field> fields = {{"Count", "100", FieldType::Number}, {"Ratio", "1.5", FieldType::Number},
                                       {"Flag", "True", FieldType::Boolean}, {"Word", "abc", FieldType::Text},
                                       {"Empty", "", FieldType::Text}};
    EXPECT_EQ(Field::LookupInt(fields, "Count"), 100);
    // Reading "1.5" as an integer drops the fraction and gives 1.
    EXPECT_EQ(Field::LookupInt(fields, "Ratio"), 1);
    EXPECT_FLOAT_EQ(Field::LookupFloat(fields, "Ratio"), 1.5f);
    EXPECT_TRUE(Field::LookupBool(fields, "Flag"));
    EXPECT_FALSE(Field::LookupBool(fields, "Word"));
    // Unreadable and missing values both read as 0, so a caller who must tell them apart has to
    // ask `FieldExists` or `IsFieldAssigned`.
    EXPECT_EQ(Field::LookupInt(fields, "Word"), 0);
    EXPECT_EQ(Field::LookupValue(fields, "Missing"), "");
    EXPECT_EQ(Field::LookupInt(fields, "Missing"), 0);
    EXPECT_TRUE(Field::FieldExists(fields, "Empty"));
    // A field can exist without being assigned: here the name is present but its value has no
    // text.
    EXPECT_FALSE(Field::IsFieldAssigned(fields, "Empty"));
    EXPECT_TRUE(Field::IsFieldAssigned(fields, "Word"));
}

struct MalformedCase {
    // Becomes the suffix of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    const char* json;
    const char* error;  // part of the logged error
    // Records expected to remain after the load, not the number in the JSON.
    size_t actors, items, conversations;
};

class MalformedRecordTest : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedRecordTest, IsReportedWithItsIdAndLeftOut) {
    const MalformedCase& c = GetParam();
    // Created before the load so that its log catches the error.
    harness::TestRuntime t;
    DialogueDatabase db;
    // A malformed record does not make the load fail: it still returns true, and the error shows
    // only in the log and the counts.
    EXPECT_TRUE(DialogueDatabase::TryLoad(c.json, db));
    EXPECT_TRUE(t.log().Contains(LogType::Error, c.error)) << t.log().Dump();
    EXPECT_EQ(db.actors.size(), c.actors);
    EXPECT_EQ(db.items.size(), c.items);
    EXPECT_EQ(db.conversations.size(), c.conversations);
}

// A record without a usable id is reported by its position, as "#0", and others by their id. Of
// two records with the same id the first stays, so "duplicate_id" expects 1 actor. A bad entry
// costs its whole conversation: in "entry_without_id" conversation 6 is dropped and 9 stays. A
// section that is not a list loses that section alone, so the item beside it is still read.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedRecordTest,
    ::testing::Values(
        MalformedCase{"no_id", R"({"actors": [{"fields": {"Name": "A"}}, {"id": 2}]})", "actors #0 is malformed", 1, 0, 0},
        MalformedCase{"duplicate_id", R"({"actors": [{"id": 3}, {"id": 3, "fields": {"Name": "B"}}]})",
                      "actors id 3 is malformed (the id is used twice)", 1, 0, 0},
        MalformedCase{"text_id", R"({"items": [{"id": "7"}, {"id": 8}]})", "items #0 is malformed", 0, 1, 0},
        MalformedCase{"nested_field", R"({"items": [{"id": 5, "fields": {"Name": "q", "Bad": {"x": 1}}}]})",
                      "items id 5 is malformed (field \"Bad\"", 0, 0, 0},
        MalformedCase{"fields_not_object", R"({"actors": [{"id": 4, "fields": ["Name"]}]})",
                      "actors id 4 is malformed", 0, 0, 0},
        MalformedCase{"entry_without_id",
                      R"({"conversations": [{"id": 6, "entries": [{"actor": 1}]}, {"id": 9, "entries": []}]})",
                      "conversations id 6 is malformed", 0, 0, 1},
        MalformedCase{"entry_player_not_bool",
                      R"({"conversations": [{"id": 7, "entries": [{"id": 3, "player": "yes"}]}]})",
                      "conversations id 7 is malformed (entry 3: \"player\" is not a boolean)", 0, 0, 0},
        MalformedCase{"duplicate_entry", R"({"conversations": [{"id": 8, "entries": [{"id": 1}, {"id": 1}]}]})",
                      "conversations id 8 is malformed (entry 1 is used twice)", 0, 0, 0},
        // A link to nothing costs only the link.
        MalformedCase{"dangling_link",
                      R"({"conversations": [{"id": 1, "entries": [{"id": 0, "links": [{"entry": 5}, {"entry": 1}]},
                                                                  {"id": 1}]}]})",
                      "conversations id 1 entry 0 links to conversation 1 entry 5", 0, 0, 1},
        MalformedCase{"section_not_list", R"({"actors": {"id": 1}, "items": [{"id": 1}]})", "\"actors\" is not a list",
                      0, 1, 0}),
    [](const ::testing::TestParamInfo<MalformedCase>& i) { return std::string(i.param.name); });

TEST(DialogueDatabaseLoadTest, ADanglingLinkIsDroppedAndTheOtherLinksKept) {
    harness::TestRuntime t;
    DialogueDatabase db;
    ASSERT_TRUE(DialogueDatabase::TryLoad(
        R"({"conversations": [{"id": 1, "entries": [{"id": 0, "links": [{"entry": 5}, {"entry": 1}]}, {"id": 1}]}]})", db));
    // Of the links to entries 5 and 1 only the second has a target. Neither names a conversation,
    // so both are taken to point into the one that holds them.
    ASSERT_EQ(db.GetDialogueEntry(1, 0)->outgoingLinks.size(), 1u);
    EXPECT_EQ(db.GetDialogueEntry(1, 0)->outgoingLinks[0].destinationDialogueID, 1);
}

TEST(DialogueDatabaseLoadTest, TextThatIsNotADatabaseLeavesItEmptyAndTheManagerKeepsItsOwn) {
    harness::TestRuntime t;
    for (const char* text : {"", "{", "[1, 2]", "\"actors\"", "{\"actors\": [}"}) {
        DialogueDatabase db;
        // Put in beforehand to show that a failed load also clears what the database already held.
        db.actors.push_back(Actor{});
        // Cleared for each text, so the count below means exactly one error per load.
        t.log().Clear();
        EXPECT_FALSE(DialogueDatabase::TryLoad(text, db)) << text;
        EXPECT_TRUE(db.actors.empty()) << text;
        EXPECT_EQ(t.log().Count(LogType::Error), 1) << text;
    }
    ASSERT_TRUE(DialogueManager::Instance().LoadDatabase(R"({"actors": [{"id": 1, "fields": {"Name": "A"}}]})"));
    // The failed load must leave the manager's earlier database in place. The next two checks look
    // for actor "A" both in the records and in the Lua state, which have to stay in step.
    EXPECT_FALSE(DialogueManager::Instance().LoadDatabase("{"));
    EXPECT_NE(DialogueManager::Instance().masterDatabase().GetActor("A"), nullptr);
    EXPECT_EQ(DialogueManager::Instance().lua().GetActorField("A", "Name").asString(), "A");
}

}  // namespace
}  // namespace platform::dialogue
