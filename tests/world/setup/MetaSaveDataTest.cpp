// The location's part of the save: the actors, the variables and quest states, and the location's
// savers are written as texts and applied back into a fresh database and scene, with the running
// quests' entities made again; a world file that does not read leaves the scene as built.

#include <gtest/gtest.h>

#include <string>

#include "core/Contexts.h"
#include "core/contexts/MetaDataContext.h"
#include "core/data/Paths.h"
#include "core/extensions/FileExtensions.h"
#include "core/generated/MetaDataEntity.h"
#include "core/generated/MetaDataMatcher.h"
#include "core/contexts/PlayerDataContext.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/Lua.h"
#include "platform/dialogue/QuestLog.h"
#include "platform/dialogue/Savers.h"
#include "platform/harness/TestRuntime.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "world/quests/QuestHelper.h"
#include "world/setup/MetaSaveDataSystem.h"

namespace {

using platform::dialogue::QuestState;

// All three quests start unassigned, so any other state seen after a fresh load can only have come
// from the saved texts. Their Scene matches the active location set in SetUp.
constexpr const char* Database = R"json({
  "actors": [{"id": 1, "fields": {"Name": "Vexa", "IsPlayer": true, "Position": "(0, 0, 0)"}}],
  "items": [
    {"id": 1, "fields": {"Name": "q/talk", "State": "unassigned", "Scene": "Mansion"}},
    {"id": 2, "fields": {"Name": "q/build", "State": "unassigned", "Scene": "Mansion"}},
    {"id": 3, "fields": {"Name": "q/later", "State": "unassigned", "Scene": "Mansion"}}
  ]
})json";

// Stands in for a saver in the scene. The state passes through as plain text both ways, so a test
// can compare it directly with what was saved.
class DoorSaver final : public platform::dialogue::Saver {
public:
    std::string state = "shut";
    std::string RecordData() override { return state; }
    void ApplyData(const std::string& data) override { state = data; }
};

class MetaSaveData : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Dialogue().LoadDatabase(Database));
        contexts->playerData()->ReplaceActiveLocation("Mansion");
        auto object = platform::GameObject::Create("Door");
        door = object->AddComponent<DoorSaver>();
        // The key is given after AddComponent, and before any test writes or applies a save.
        door->key = "door";
    }
    static platform::dialogue::DialogueManager& Dialogue() { return platform::dialogue::DialogueManager::Instance(); }
    // The pointer starts as null, so a quest for which the helper finds no entity gives null,
    // which the tests use to tell that none was made.
    game::MetaDataEntity* Quest(const std::string& name) {
        game::MetaDataEntity* entity = nullptr;
        game::QuestHelper::GetQuestEntity(name, entity);
        return entity;
    }
    // Writes the three texts to the separate files that ApplyWorld reads back. Nothing is passed
    // in memory, so the tests go through the file paths as well as the texts.
    void WriteSave() {
        game::FileExtensions::Save(system.GetCharacters(), game::Paths::CharactersDataFilePath());
        game::FileExtensions::Save(system.GetLogic(), game::Paths::LogicDataFilePath());
        game::FileExtensions::Save(system.GetWorld(), game::Paths::WorldDataFilePath());
    }

    // Members are built in this order and destroyed in reverse, so the runtime exists before the
    // contexts, the door and the system, and outlives them.
    platform::harness::TestRuntime runtime;
    platform::Ref<game::Contexts> contexts = game::Contexts::sharedInstance();
    platform::Handle<DoorSaver> door;
    game::MetaSaveDataSystem system;
};

// Sets one value of each saved kind, saves, puts everything back to its start and applies. Two
// quests get different states because only the active one should carry the restored mark.
TEST_F(MetaSaveData, AppliedIntoAFreshDatabaseItBringsBackActorsQuestsSaversAndQuestEntities) {
    Dialogue().lua().SetActorField("Vexa", "Position", "(1.00, 2.00, 0.00)");
    Dialogue().questLog().SetQuestState("q/talk", QuestState::Active);
    Dialogue().questLog().SetQuestState("q/build", QuestState::Grantable);
    door->state = "open";
    WriteSave();

    // A new start: the database as shipped and the scene as built.
    ASSERT_TRUE(Dialogue().LoadDatabase(Database));
    // The database load is followed by a reset of the door by hand. Without it the later check for
    // "open" would pass even if no saver had been applied.
    door->state = "shut";
    system.ApplyWorld();

    EXPECT_EQ(Dialogue().lua().GetActorField("Vexa", "Position").asString(), "(1.00, 2.00, 0.00)");
    EXPECT_EQ(Dialogue().questLog().GetQuestState("q/talk"), QuestState::Active);
    EXPECT_EQ(Dialogue().questLog().GetQuestState("q/build"), QuestState::Grantable);
    EXPECT_EQ(door->state, "open");
    // The lookup is asserted first because the next lines dereference the entity, and a null there
    // would end the whole run instead of failing one test.
    ASSERT_NE(Quest("q/talk"), nullptr);
    ASSERT_TRUE(Quest("q/talk")->hasQuestStateChanged()) << "an active quest comes back marked as restored";
    EXPECT_EQ(Quest("q/talk")->questStateChanged()->change, game::QuestStateChanged::eNone);
    ASSERT_NE(Quest("q/build"), nullptr);
    EXPECT_FALSE(Quest("q/build")->hasQuestStateChanged());
    // This quest was left unassigned, so restoring gives it no entity.
    EXPECT_EQ(Quest("q/later"), nullptr);

    system.ApplyWorld();
    // The two are q/talk and q/build. Entities that already exist must be found again and not
    // added a second time.
    EXPECT_EQ(contexts->metaData()->GetGroup(game::MetaDataMatcher::QuestName())->GetEntities().size(), 2u)
        << "applying again makes no second entity";
}

// Covers two ways to have nothing to restore: no save written by the test, then a world file with
// unreadable text. In both the door keeps "shut", and only the second has to log an error.
TEST_F(MetaSaveData, NoSaveOrAWorldFileThatDoesNotReadLeavesTheSceneAsBuilt) {
    system.ApplyWorld();
    EXPECT_EQ(door->state, "shut");
    EXPECT_EQ(Dialogue().questLog().GetQuestState("q/talk"), QuestState::Unassigned);

    game::FileExtensions::Save(std::string("not a saved game"), game::Paths::WorldDataFilePath());
    // Cleared just before the apply, so the error counted below belongs to the unreadable file and
    // not to the earlier pass.
    runtime.log().Clear();
    system.ApplyWorld();
    EXPECT_EQ(door->state, "shut");
    EXPECT_GE(runtime.log().Count(platform::LogType::Error), 1) << runtime.log().Dump();
}

}  // namespace
