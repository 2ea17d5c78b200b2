// Quest data read through the dialogue system: the operations by quest-log state, quest
// entities from fields and the designer's data, entries stepping to grantable, progress, groups,
// positions, cost and reward, and the dialogue system standing behind core's variable reads.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "content/dialogue/SampleDialogue.h"
#include "core/Contexts.h"
#include "core/contexts/CharacterContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/DataTypes.h"
#include "core/data/ResourceServices.h"
#include "core/flags/ContextsFlags.h"
#include "core/generated/MetaDataEntity.h"
#include "core/helpers/LocationsHelper.h"
#include "core/resources/ContextsResources.h"
#include "core/world/IPoints.h"
#include "platform/base/Dictionary.h"
#include "platform/dialogue/ConversationController.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/Lua.h"
#include "platform/dialogue/QuestLog.h"
#include "platform/harness/TestRuntime.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "services/config/ConfigurableRoot.h"
#include "testkit/QuestsConfig.h"
#include "ui/config/ObjectView.h"
#include "services/config/QuestConditions.h"
#include "services/config/QuestsDataConfig.h"
#include "world/characters/CharacterHelper.h"
#include "world/quests/DialogueSystemVariables.h"
#include "world/quests/QuestHelper.h"

namespace {

namespace QH = game::QuestHelper;
using game::QuestType;
using game::Resource;
using game::ResourceType;
using platform::LogType;
using platform::Vector3;
using DState = platform::dialogue::QuestState;

// Quests of chapter "ch1" with every field the helper reads; "side" is another chapter.
constexpr const char* Database = R"json({
  "actors": [{"id": 1, "fields": {"Name": "Vexa", "IsPlayer": true}}],
  "items": [
    {"id": 1, "fields": {"Name": "ch1/build", "State": "active", "Group": "ch1", "QuestType": "work",
      "Condition": "2/Coin//10/Mignon//2.5/tower/State2/Custom", "Scene": "Garden", "Position": "(1.5, 2, 0)",
      "Global Chapter": "Chapter 1"}},
    {"id": 2, "fields": {"Name": "ch1/game", "State": "unassigned", "Group": "ch1", "QuestType": "minigame",
      "Condition": "0/0//Destroyed/Custom", "Position": "not a vector"}},
    {"id": 3, "fields": {"Name": "ch1/steps", "State": "active", "Group": "ch1", "Entry Count": 3,
      "Entry 1 State": "success", "Entry 2 State": "active", "Entry 3 State": "unassigned"}},
    {"id": 4, "fields": {"Name": "ch1/injury", "State": "active", "Group": "ch1", "QuestType": "Injury",
      "Target": "minion1", "Condition": "1/MergeElement/pill_1/1/0/Custom"}},
    {"id": 5, "fields": {"Name": "ch1/talk", "State": "active", "Group": "ch1", "Conversation": "cs/Talk",
      "Position": "1,1,0", "NavigationPoint": "(3, 4, 0)",
      "ConversationCondition": "{\"Quests\": [\"ch1/build\", \"ch1/game\"]}"}},
    {"id": 6, "fields": {"Name": "side/walk", "State": "success", "Group": "side", "QuestType": "Bogus",
      "NavigationPoint": "(0, 0, 0)", "Conversation": "cs/NoPoints", "Position": "(7, 7, 7)",
      "Condition": "1/Coin/"}}
  ],
  "conversations": [
    {"id": 1, "fields": {"Title": "cs/Talk", "InitialVexaPosition": "Hall/door+Hall/stair"}, "entries": []},
    {"id": 2, "fields": {"Title": "cs/NoPoints"}, "entries": []}
  ]
})json";

// The location's named points.
struct Points : platform::Behaviour, game::IPoints {
    platform::Dictionary<std::string, Vector3> points;
    // A name that was never added gives the zero vector. The position tests rely on this: zero
    // counts as a point the location does not have, and the lookup falls back to its default.
    Vector3 GetPoint(const std::string& name) override {
        Vector3 p{};
        points.TryGetValue(name, p);
        return p;
    }
};

// Puts the callbacks for every kind of resource into one ordered list, so a test can check amount,
// sign, reason and order in a single comparison. Spending three gems on a quest reads "-3
// quest/ch1/game".
struct RecordingAnalytics : game::IResourceAnalytics {
    std::vector<std::string> changes;  // "delta category/place"
    void Record(int32_t delta, const game::ResourceInfoChange& info) {
        changes.push_back(std::to_string(delta) + " " + info.ToString());
    }
    void SoftCurrency(int32_t d, const game::ResourceInfoChange& i) override { Record(d, i); }
    void HardCurrency(int32_t d, const game::ResourceInfoChange& i) override { Record(d, i); }
    void SoulsCurrency(int32_t d, const game::ResourceInfoChange& i) override { Record(d, i); }
    void GetEnergy(int32_t d, const game::ResourceInfoChange& i) override { Record(d, i); }
    // The boost's name is dropped; the entry keeps the amount and the reason.
    void GetBoost(const std::string&, int32_t d, const game::ResourceInfoChange& i) override { Record(d, i); }
};

// Gives each test the database above, designer's data for two of its quests, an empty wallet and a
// recorder for resource changes. The two data sources disagree on purpose, so that a result shows
// which of them was used.
class Quests : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test works on a
        // database that did not load.
        ASSERT_TRUE(Dialogue().LoadDatabase(Database));
        root.character()->Init();

        config = platform::MakeRef<game::QuestsDataConfig>();
        // The condition field of ch1/game lists no resources, so these 3 gems are the cost that
        // applies to it.
        game::QuestsData miniGame("ch1/game");
        miniGame.Condition.resources.push_back(Resource(ResourceType::Gem, 3));
        miniGame.Rewards.elements.push_back(Resource(ResourceType::Coin, 50));
        config->QuestsData().Add("ch1/game", miniGame);
        game::QuestsData build("ch1/build");
        // The field of ch1/build has a readable condition of its own. The 99 gems therefore show
        // up only where the field was not consulted.
        build.Condition.resources.push_back(Resource(ResourceType::Gem, 99));
        build.Rewards.elements.push_back(Resource(ResourceType::Gem, 5));
        config->QuestsData().Add("ch1/build", build);
        testkit::InstallQuestsConfig(config);

        // The wallet is emptied before the recorder is installed, so these two writes cannot
        // appear among its changes.
        root.playerData()->ReplaceCoins(0);
        root.playerData()->ReplaceGems(0);
        analytics = platform::MakeRef<RecordingAnalytics>();
        game::ResourceServices::Get().analytics = analytics;
    }

    static platform::dialogue::DialogueManager& Dialogue() { return platform::dialogue::DialogueManager::Instance(); }
    static platform::dialogue::QuestLog& Log() { return Dialogue().questLog(); }

    // Makes a character that can be found by name and has a view standing at the given point,
    // which is what the position lookups need.
    game::CharacterEntity* AddCharacter(const std::string& name, Vector3 at) {
        auto view = platform::GameObject::Create(name)->AddComponent<game::ObjectView>();
        view->transform()->set_position(at);
        game::CharacterEntity* character = root.character()->CreateEntity();
        character->AddName(name);
        character->AddView(view);
        return character;
    }

    // Members are built in the order of declaration and destroyed in reverse, so the runtime has
    // to stay first: the contexts, the config and the recorder then live inside its lifetime.
    platform::harness::TestRuntime runtime;
    game::Contexts& root = *game::Contexts::sharedInstance();
    platform::Ref<game::QuestsDataConfig> config;
    platform::Ref<RecordingAnalytics> analytics;
};

TEST_F(Quests, OperationsFollowTheQuestLogState) {
    // Grantable already counts as finished in the quest's progress and in its chapter, but not as
    // succeeded. Failure gives the same results as Unassigned in every column.
    struct Case {
        DState state;
        bool successed;
        int progress;       // of 1, for a quest without entries
        bool associative;   // running or grantable quests tie their building to it
        int chapterDone;    // of ch1's 5 quests: the others stand unassigned or running
    } cases[] = {
        {DState::Unassigned, false, 0, false, 0},
        {DState::Active, false, 0, true, 0},
        {DState::Grantable, false, 1, true, 1},
        {DState::Success, true, 1, false, 1},
        {DState::Failure, false, 0, false, 0},
    };
    // GetActiveQuests looks at quest entities, so both quests need one. The chapter count does
    // not: it reaches 5 with only these two entities present.
    QH::CreateQuestEntity("ch1/build");
    QH::CreateQuestEntity("ch1/talk");
    game::WorldEntity* tower = root.world()->CreateEntity();
    // This id is what ties the building to ch1/build, whose condition names "tower".
    tower->AddID("tower");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(platform::dialogue::QuestStateToString(c.state)));
        Log().SetQuestState("ch1/build", c.state);
        EXPECT_EQ(QH::IsSuccessed("ch1/build"), c.successed);
        // The outputs start at values no correct answer has, so a call that left them untouched
        // would fail the checks.
        int32_t current = -1, max = -1;
        QH::GetQuestProgress("ch1/build", current, max);
        EXPECT_EQ(current, c.progress);
        EXPECT_EQ(max, 1);
        std::string quest = "left over";
        EXPECT_EQ(QH::TryGetAssociativeQuest(tower, quest), c.associative);
        // When no quest fits, the output is emptied and does not keep its earlier text.
        EXPECT_EQ(quest, c.associative ? "ch1/build" : "");
        EXPECT_EQ(QH::GetMignonCountForObject(tower), c.associative ? 2 : 0) << "2.5 minions, truncated";
        QH::GetQuestChapterProgress("ch1", current, max);
        EXPECT_EQ(current, c.chapterDone);
        EXPECT_EQ(max, 5);
        // The two enums are converted by number, so this holds only while both number their states
        // alike.
        const auto inState = QH::GetActiveQuests(static_cast<game::QuestState>(c.state));
        // In the Active row ch1/build joins ch1/talk, which makes two. In the other rows ch1/build
        // is alone in its state.
        EXPECT_EQ(inState.size(), c.state == DState::Active ? 2u : 1u) << "ch1/talk stays active";
    }
}

// Creating an entity settles each value once: a readable field wins, an empty or unreadable one
// gives way to the designer's data, and with neither the component is left off.
TEST_F(Quests, EntitiesCacheTheFieldsAndTheDesignersData) {
    platform::LogCapture log;
    game::MetaDataEntity* build = QH::CreateQuestEntity("ch1/build");
    EXPECT_EQ(build->questName()->value, "ch1/build");
    EXPECT_EQ(build->questType()->value, QuestType::Work) << "names match in any case";
    // Writing the condition back as text checks the parsing too. It reads as two resources, 10
    // Coin and 2.5 Mignon, followed by the building tower and the state it has to reach, State2.
    EXPECT_EQ(game::Meta::Quests::Serialize(build->questCondition()->value),
              "2/Coin//10/Mignon//2.5/tower/State2/Custom")
        << "the field's condition wins over the designer's";
    // The sources are chosen value by value: the condition came from the field, while the reward
    // of 5 gems comes from the designer's data.
    ASSERT_TRUE(build->hasQuestReward());
    EXPECT_EQ(build->questReward()->value.elements[0].type, ResourceType::Gem);
    EXPECT_EQ(build->questScene()->value, "Garden");
    EXPECT_FALSE(build->hasQuestTarget());

    game::MetaDataEntity* miniGame = QH::CreateQuestEntity("ch1/game");
    EXPECT_EQ(miniGame->questType()->value, QuestType::MiniGame);
    // "0/0//Destroyed/Custom" names no resource and so counts as empty; the designer's 3 gems take
    // its place.
    EXPECT_EQ(game::Meta::Quests::Serialize(miniGame->questCondition()->value), "1/Gem//3//Destroyed/Custom")
        << "the empty condition text takes the designer's";
    EXPECT_FALSE(miniGame->hasQuestScene());

    game::MetaDataEntity* injury = QH::CreateQuestEntity("ch1/injury");
    EXPECT_EQ(injury->questTarget()->value, "minion1");
    EXPECT_FALSE(injury->hasQuestReward());
    // Has to be checked before side/walk is created, since the unreadable condition of that quest
    // is expected to log an error.
    EXPECT_TRUE(log.Entries().empty()) << log.Dump();

    game::MetaDataEntity* side = QH::CreateQuestEntity("side/walk");
    EXPECT_EQ(side->questType()->value, QuestType::SimpleAction) << "an unknown type name";
    EXPECT_FALSE(side->hasQuestCondition()) << "an unreadable condition and no designer data: none";
    EXPECT_EQ(log.CountContaining(LogType::Error, "side/walk"), 1) << log.Dump();
    // A quest that is not in the database gets the same type as one with an unknown type name.
    EXPECT_EQ(QH::GetQuestType("no/such"), QuestType::SimpleAction);

    // Lists the quests that have an entity, whatever the log says: ch1/game is unassigned and
    // side/walk has succeeded. ch1/talk is active but has no entity, so it is absent.
    EXPECT_EQ(QH::GetActiveQuestsNames(), (std::vector<std::string>{"ch1/build", "ch1/game", "ch1/injury", "side/walk"}));
    game::MetaDataEntity* found = nullptr;
    EXPECT_TRUE(QH::GetQuestEntity("ch1/injury", found));
    EXPECT_EQ(found, injury);
    // The pointer still holds the injury quest from the lookup before; a failed lookup must reset
    // it to null.
    EXPECT_FALSE(QH::GetQuestEntity("ch1/talk", found));
    EXPECT_EQ(found, nullptr);
    EXPECT_TRUE(QH::GetRandomQuestEntity(found));
    // The pick is random, so the test asks only for a quest entity with a name.
    EXPECT_TRUE(found->hasQuestName());
}

TEST_F(Quests, ConditionsAndRewardsFallBackFromTheEntityToTheDesignersData) {
    // Without entities only the designer's data speaks.
    EXPECT_EQ(game::Meta::Quests::Serialize(QH::GetQuestCondition("ch1/build")), "1/Gem//99//Destroyed/Custom");
    EXPECT_TRUE(game::Meta::Quests::Equals(QH::GetQuestCondition("ch1/talk"), game::Meta::Quests::DefaultConditions()));
    // Filled with values that are not the default, to show that a failed lookup overwrites the
    // whole condition with the default one.
    game::QuestBuildingCondition building{"left over", game::BuildingState::State5};
    EXPECT_FALSE(QH::TryGetBuildingCondition("ch1/build", building));
    EXPECT_TRUE(building == game::Meta::Quests::DefaultBuildingCondition());
    // The reward is found without an entity, straight from the designer's data.
    EXPECT_EQ(QH::GetQuestReward("ch1/build")->elements[0].value, 5);
    EXPECT_FALSE(QH::GetQuestReward("ch1/talk").has_value());

    // From here on the entity's condition, read from the field, replaces the designer's 99 gems
    // and brings the building requirement with it.
    QH::CreateQuestEntity("ch1/build");
    EXPECT_TRUE(QH::TryGetBuildingCondition("ch1/build", building));
    EXPECT_TRUE(building == (game::QuestBuildingCondition{"tower", game::BuildingState::State2}));
    Vector3 position;
    // Goes from a building's id to the quest whose condition names it and returns that quest's
    // position, here the field "(1.5, 2, 0)".
    EXPECT_TRUE(QH::TryGetTaskBuildingPosition("tower", position));
    EXPECT_EQ(position, (Vector3{1.5f, 2.0f, 0.0f}));
    EXPECT_FALSE(QH::TryGetTaskBuildingPosition("mill", position));
    EXPECT_FALSE(QH::TryGetTaskBuildingPosition("", position)) << "no id names no building";
    // The tower's position was still in the variable; a failed lookup sets it back to zero.
    EXPECT_EQ(position, Vector3{});
}

// The quest begins with one entry done, one active and one unassigned. Each call finishes a single
// entry, and the quest itself moves when the last one is done.
TEST_F(Quests, EntriesStepToGrantable) {
    int32_t current = 0, max = 0;
    QH::GetQuestProgress("ch1/steps", current, max);
    EXPECT_EQ(current, 1);
    EXPECT_EQ(max, 3);

    QH::SetNextQuestState("ch1/steps");
    EXPECT_EQ(Log().GetQuestEntryState("ch1/steps", 2), DState::Success);
    // Finishing entry 2 does not activate entry 3, which stays unassigned until the next call.
    EXPECT_EQ(Log().GetQuestEntryState("ch1/steps", 3), DState::Unassigned);
    EXPECT_EQ(Log().GetQuestState("ch1/steps"), DState::Active);

    // Entry 3 goes from unassigned straight to success, and being the last one it makes the quest
    // grantable in the same call.
    QH::SetNextQuestState("ch1/steps");
    EXPECT_EQ(Log().GetQuestEntryState("ch1/steps", 3), DState::Success);
    EXPECT_EQ(Log().GetQuestState("ch1/steps"), DState::Grantable);
    QH::GetQuestProgress("ch1/steps", current, max);
    EXPECT_EQ(current, 3);

    // All entries done already, or none at all: straight to grantable.
    Log().SetQuestState("ch1/steps", DState::Active);
    // Setting the quest back to active left its entries at success, so this call finds none to
    // finish.
    QH::SetNextQuestState("ch1/steps");
    EXPECT_EQ(Log().GetQuestState("ch1/steps"), DState::Grantable);
    QH::SetNextQuestState("ch1/talk");
    EXPECT_EQ(Log().GetQuestState("ch1/talk"), DState::Grantable);
    QH::GetQuestProgress("ch1/talk", current, max);
    EXPECT_EQ(current, 1) << "grantable without entries is 1 of 1";
    EXPECT_EQ(max, 1);
}

TEST_F(Quests, ChapterProgressCountsTheChaptersQuests) {
    int32_t current = -1, max = -1;
    // An empty chapter name matches nothing and gives 0 of 0, with both outputs written.
    QH::GetQuestChapterProgress("", current, max);
    EXPECT_EQ(current, 0);
    EXPECT_EQ(max, 0);
    QH::GetQuestChapterProgress("side", current, max);
    EXPECT_EQ(current, 1);
    EXPECT_EQ(max, 1);
    // Of the five quests in ch1, only ch1/game has the type minigame, so the maximum is 1. No
    // quest entity exists in this test; the type is read from the field.
    QH::GetMiniGamesChapterProgress("ch1", current, max);
    EXPECT_EQ(current, 0);
    EXPECT_EQ(max, 1);
    Log().SetQuestState("ch1/game", DState::Success);
    QH::GetMiniGamesChapterProgress("ch1", current, max);
    EXPECT_EQ(current, 1);
    // The same success counts in both figures: 1 of 1 mini games and 1 of 5 quests.
    QH::GetQuestChapterProgress("ch1", current, max);
    EXPECT_EQ(current, 1);
    EXPECT_EQ(max, 5);
}

// The field of ch1/talk names ch1/build and ch1/game, and both must have succeeded. Grantable is
// not enough here, although chapter progress counts it as done.
TEST_F(Quests, AGroupLetsAQuestStartOnceAllItsQuestsSucceeded) {
    struct Case {
        DState build, game;
        bool canStart;
    } cases[] = {
        {DState::Active, DState::Active, false},
        {DState::Success, DState::Grantable, false},
        {DState::Grantable, DState::Success, false},
        {DState::Success, DState::Success, true},
    };
    for (const Case& c : cases) {
        Log().SetQuestState("ch1/build", c.build);
        Log().SetQuestState("ch1/game", c.game);
        EXPECT_EQ(QH::CanStartByGroup("ch1/talk", "ConversationCondition"), c.canStart);
    }
    EXPECT_TRUE(QH::CanStartByGroup("ch1/build", "ConversationCondition")) << "no field, no group";
    // The JSON breaks off inside the array, so it cannot be read. The quest may still start, and
    // one error naming it is logged.
    Dialogue().lua().SetQuestField("ch1/build", "ConversationCondition", "{\"Quests\": [");
    platform::LogCapture log;
    EXPECT_TRUE(QH::CanStartByGroup("ch1/build", "ConversationCondition")) << "an unreadable group holds nothing back";
    EXPECT_EQ(log.CountContaining(LogType::Error, "ch1/build"), 1) << log.Dump();

    std::string conversation = "left over";
    EXPECT_TRUE(QH::TryGetQuestConversation("ch1/talk", conversation));
    EXPECT_EQ(conversation, "cs/Talk");
    EXPECT_FALSE(QH::TryGetQuestConversation("ch1/build", conversation));
    // ch1/build has no conversation field, so the name left from ch1/talk is cleared.
    EXPECT_EQ(conversation, "");
    EXPECT_EQ(QH::GetQuestGlobalChapter("ch1/build"), "Chapter 1");
}

TEST_F(Quests, PositionsComeFromFieldsCharactersAndConversationPoints) {
    platform::LogCapture log;
    EXPECT_EQ(QH::GetQuestPosition("ch1/build"), (Vector3{1.5f, 2.0f, 0.0f}));
    EXPECT_EQ(QH::GetQuestPosition("ch1/talk"), (Vector3{1.0f, 1.0f, 0.0f})) << "brackets are optional";
    EXPECT_EQ(QH::GetQuestPosition("ch1/game"), Vector3{}) << "unreadable";
    EXPECT_EQ(QH::GetQuestPosition("ch1/steps"), Vector3{}) << "missing";

    // The injury's character is not loaded: nothing to stand on.
    EXPECT_EQ(QH::GetQuestPosition("ch1/injury"), Vector3{});
    // Both lookups miss the character, but the message checked next is logged once.
    EXPECT_EQ(QH::GetInitialCharacterPosition("ch1/injury"), Vector3{});
    EXPECT_EQ(log.CountContaining(LogType::Log, "Cann't found initial character point for quest: ch1/injury"), 1)
        << log.Dump();
    AddCharacter("minion1", {4.0f, 5.0f, 0.0f});
    // An injury quest stands at its target character, half a unit above it: a height of 5 becomes
    // 5.5.
    EXPECT_EQ(QH::GetQuestPosition("ch1/injury"), (Vector3{4.0f, 5.5f, 0.0f}));
    EXPECT_EQ(QH::GetInitialCharacterPosition("ch1/injury"), (Vector3{4.0f, 5.5f, 0.0f}));

    Vector3 point{9, 9, 9};
    EXPECT_TRUE(QH::TryGetQuestNavigationPosition("ch1/talk", point));
    EXPECT_EQ(point, (Vector3{3.0f, 4.0f, 0.0f}));
    EXPECT_FALSE(QH::TryGetQuestNavigationPosition("side/walk", point)) << "the zero point is none";
    EXPECT_FALSE(QH::TryGetQuestNavigationPosition("ch1/build", point));

    // The conversation's points: the last one, a name the location lacks standing at the quest.
    auto points = platform::GameObject::Create("Points")->AddComponent<Points>();
    root.world()->ReplacePoints(platform::Handle<game::IPoints>(points.Get()));
    points->points.Add("Hall/door", {2.0f, 2.0f, 0.0f});
    // The conversation lists "Hall/door+Hall/stair" and the last name decides. The stair is not
    // known yet, so the result is the quest's own (1, 1, 0), not the known door at (2, 2, 0). Once
    // the stair is added, its point is used.
    EXPECT_EQ(QH::GetInitialCharacterPosition("ch1/talk"), (Vector3{1.0f, 1.0f, 0.0f}));
    points->points.Add("Hall/stair", {6.0f, -1.0f, 0.0f});
    EXPECT_EQ(QH::GetInitialCharacterPosition("ch1/talk"), (Vector3{6.0f, -1.0f, 0.0f}));
    // A conversation without points, and a zero navigation point: the quest's position.
    EXPECT_EQ(QH::GetInitialCharacterPosition("side/walk"), (Vector3{7.0f, 7.0f, 7.0f}));
    // Every fallback ends here: no conversation, no navigation point and a position that cannot be
    // read give zero.
    EXPECT_EQ(QH::GetInitialCharacterPosition("ch1/game"), Vector3{});
    // Unreadable and missing positions pass without an error in the log; callers see just the zero
    // vector.
    EXPECT_EQ(log.Count(LogType::Error), 0) << log.Dump();
}

TEST_F(Quests, CompletingNeedsTheCostUnlessCostsAreOffOrTheAutomaticTestPlays) {
    QH::CreateQuestEntity("ch1/build");  // 10 coins and 2.5 minions
    // The coin part of the cost is now covered exactly, so what still holds the quest back is the
    // 2.5 minions.
    game::ContextsResources::AddCoins(root, 10, {});
    EXPECT_FALSE(QH::IsCanCompleteQuest("ch1/build")) << "no minions held";
    game::ContextsFlags::set_NoCost(true);
    // The switch is decided before any cost is looked at, so even a quest that does not exist can
    // be completed.
    for (const char* quest : {"ch1/build", "ch1/game", "ch1/injury", "no/such"}) {
        SCOPED_TRACE(quest);
        EXPECT_TRUE(QH::IsCanCompleteQuest(quest));
    }
    // Must be off again before the checks below, which it would otherwise answer with true.
    game::ContextsFlags::set_NoCost(false);
    // ch1/game has no entity in this test; its cost comes from the designer's data.
    EXPECT_FALSE(QH::IsCanCompleteQuest("ch1/game")) << "3 gems";
    game::ContextsResources::AddGems(root, 3, {});
    EXPECT_TRUE(QH::IsCanCompleteQuest("ch1/game"));
    root.metaData()->ReplaceAutoTest(game::AutoTestStatus::Playing);
    EXPECT_TRUE(QH::IsCanCompleteQuest("ch1/build"));
    // Only a playing automatic test waives the cost. Paused brings it back, and the minions are
    // still missing.
    root.metaData()->ReplaceAutoTest(game::AutoTestStatus::Paused);
    EXPECT_FALSE(QH::IsCanCompleteQuest("ch1/build"));
}

TEST_F(Quests, TheCostIsSpentAndTheRewardGivenWithTheirReasons) {
    QH::CreateQuestEntity("ch1/game");
    // One gem more than the cost of 3, and one coin before the reward of 50, so the results 1 and
    // 51 show that amounts are subtracted and added, not overwritten.
    game::ContextsResources::AddGems(root, 4, {});
    game::ContextsResources::AddCoins(root, 1, {});
    // The two gifts above were recorded as well; without clearing them they would stand in front
    // of the changes compared below.
    analytics->changes.clear();

    QH::SpendResources("ch1/game");
    EXPECT_EQ(game::ContextsResources::Gems(), 1);
    // Spending also leaves a save request that covers both the merge data and the resources.
    EXPECT_TRUE(root.playerData()->HaveCurrentSaveData(game::DataTypes::Merge | game::DataTypes::Resources));
    std::optional<game::ResourceList> rewards;
    QH::AddReward("ch1/game", rewards);
    ASSERT_TRUE(rewards.has_value());
    EXPECT_EQ(game::ContextsResources::Coins(), 51);
    // The cost is recorded as a negative amount under "quest", the reward as a positive one under
    // "questreward", each followed by the quest's name.
    EXPECT_EQ(analytics->changes, (std::vector<std::string>{"-3 quest/ch1/game", "50 questreward/ch1/game"}));

    // The variable still holds the 50 coins of the previous call; a quest without a reward must
    // empty it.
    QH::AddReward("ch1/talk", rewards);
    EXPECT_FALSE(rewards.has_value());
    root.metaData()->ReplaceAutoTest(game::AutoTestStatus::Playing);
    QH::SpendResources("ch1/game");
    EXPECT_EQ(game::ContextsResources::Gems(), 1) << "the automatic test pays nothing";
}

TEST_F(Quests, CoreReadsTheDialogueSystemOnceItIsInPlace) {
    // The helper builds this variable's name from the location's name, so "Garden" is looked up as
    // GardenSceneUnlocked.
    Dialogue().lua().SetVariable("GardenSceneUnlocked", true);
    Dialogue().lua().SetVariable("coins", 100);
    Dialogue().lua().SetVariable("name", "Vexa");
    EXPECT_FALSE(game::LocationsHelper::LocationIsUnLocked("Garden")) << "the in-memory set answers until then";

    game::DialogueSystemVariables::Use();
    EXPECT_TRUE(game::LocationsHelper::LocationIsUnLocked("Garden"));
    // Fetched after Use, because from then on Get answers with the source that reads the dialogue
    // system.
    const game::IDialogueVariables& variables = game::DialogueVariableSource::Get();
    // Lua numbers come back as double, so the integer 100 set above has to be read as 100.0.
    // Asking the variant for another type would throw.
    EXPECT_EQ(std::get<double>(*variables.GetVariable("coins")), 100.0);
    EXPECT_EQ(std::get<std::string>(*variables.GetVariable("name")), "Vexa");
    EXPECT_FALSE(variables.GetVariable("never set").has_value());
    EXPECT_EQ(variables.GetQuestState("side/walk"), game::QuestState::Success);
    // An unknown quest reads as unassigned, not as an error.
    EXPECT_EQ(variables.GetQuestState("no/such"), game::QuestState::Unassigned);
    Log().SetQuestState("ch1/build", DState::Grantable);
    // The change was made after Use, which shows that states are read live and not copied at the
    // switch.
    EXPECT_EQ(variables.GetQuestState("ch1/build"), game::QuestState::Grantable);
}

TEST_F(Quests, PointNamesTheLocationLacksStandAtTheDefaultOrAtASceneObject) {
    auto points = platform::GameObject::Create("Points")->AddComponent<Points>();
    root.world()->ReplacePoints(platform::Handle<game::IPoints>(points.Get()));
    points->points.Add("Hall/door", {2.0f, 2.0f, 0.0f});
    // An object in the scene, deliberately not added to the named points.
    platform::GameObject::Create("Fountain")->transform()->set_position({8.0f, 8.0f, 0.0f});
    using Targets = std::deque<Vector3>;
    const Vector3 here{1.0f, 0.0f, 0.0f};
    // The last argument decides what happens to a name the points lack. With false, Fountain
    // becomes the default position; with true, the scene object of that name is used, at (8, 8,
    // 0).
    EXPECT_EQ(game::CharacterHelper::GetTarget("Hall/door+Fountain", here, false), (Targets{{2, 2, 0}, here}));
    EXPECT_EQ(game::CharacterHelper::GetTarget("Hall/door+Fountain", here, true), (Targets{{2, 2, 0}, {8, 8, 0}}));
    // Splitting an empty text still yields one empty name, so the result holds the default
    // position and is not an empty queue.
    EXPECT_EQ(game::CharacterHelper::GetTarget("", here, false), (Targets{here})) << "one point per name, even none";
}

// The garden's quests of the sample database, walked from start to success.
TEST_F(Quests, TheSampleGardenQuestsWalkFromStartToSuccess) {
    ASSERT_TRUE(Dialogue().LoadDatabase(game::samples::SampleDialogueJson()));
    EXPECT_EQ(QH::GetQuestType("ch0/q1"), QuestType::Plot);
    EXPECT_FALSE(QH::CanStartByGroup("ch0/q2", "ConversationCondition")) << "it waits for ch0/q1";

    Log().SetQuestState("ch0/q1", DState::Active);
    game::MetaDataEntity* q1 = QH::CreateQuestEntity("ch0/q1");
    QH::CreateQuestEntity("ch0/q2");
    EXPECT_EQ(game::Meta::Quests::Serialize(q1->questCondition()->value), "1/Coin//10//Destroyed/Custom");
    game::QuestBuildingCondition bench;
    EXPECT_TRUE(QH::TryGetBuildingCondition("ch0/q2", bench));
    EXPECT_TRUE(bench == (game::QuestBuildingCondition{"Bench", game::BuildingState::State2}));

    int32_t current = 0, max = 0;
    // One entry is finished per call, so progress equals the step number, and the third call also
    // makes the quest grantable.
    for (int step = 1; step <= 3; ++step) {
        QH::SetNextQuestState("ch0/q1");
        QH::GetQuestProgress("ch0/q1", current, max);
        EXPECT_EQ(current, step);
        EXPECT_EQ(max, 3);
    }
    EXPECT_EQ(Log().GetQuestState("ch0/q1"), DState::Grantable);
    // ch0/q2 has an entity too but is not grantable, so it is left out.
    EXPECT_EQ(QH::GetActiveQuests(game::QuestState::Grantable), (std::vector<game::MetaDataEntity*>{q1}));
    QH::GetQuestChapterProgress("Garden", current, max);
    // The single finished quest is ch0/q1, counted although it is only grantable so far.
    EXPECT_EQ(current, 1);
    EXPECT_EQ(max, 3) << "the garden key is an item, not a quest";

    // The fixture starts with an empty wallet, so the cost of 10 coins cannot be met yet.
    EXPECT_FALSE(QH::IsCanCompleteQuest("ch0/q1"));
    game::ContextsResources::AddCoins(root, 10, {});
    ASSERT_TRUE(QH::IsCanCompleteQuest("ch0/q1"));
    QH::SpendResources("ch0/q1");
    EXPECT_EQ(game::ContextsResources::Coins(), 0);
    // Spending does not move the quest log; success is set separately, and it is what lets ch0/q2
    // start.
    Log().SetQuestState("ch0/q1", DState::Success);
    EXPECT_TRUE(QH::IsSuccessed("ch0/q1"));
    EXPECT_TRUE(QH::CanStartByGroup("ch0/q2", "ConversationCondition"));
    EXPECT_EQ(QH::GetQuestGlobalChapter("ch0/q1"), "ch0");

    // The heroine starts at the intro conversation's "Gate", or at the quest without one.
    EXPECT_EQ(QH::GetInitialCharacterPosition("ch0/q1"), (Vector3{1.5f, 2.0f, 0.0f}));
    // No named points are installed in this test, so "Gate" is found as a scene object by its
    // name. Until this line the lookup fell back to the quest's own position.
    platform::GameObject::Create("Gate")->transform()->set_position({5.0f, 0.0f, 0.0f});
    EXPECT_EQ(QH::GetInitialCharacterPosition("ch0/q1"), (Vector3{5.0f, 0.0f, 0.0f}));
    EXPECT_EQ(QH::GetInitialCharacterPosition("ch0/q2"), (Vector3{2.0f, 3.0f, 0.0f}));
    AddCharacter("Gardener", {-1.0f, 2.0f, 0.0f});
    // The healing quest follows its character with the same offset of half a unit: 2 becomes 2.5.
    EXPECT_EQ(QH::GetQuestPosition("ch0/heal"), (Vector3{-1.0f, 2.5f, 0.0f}));

    // Core learns which conversation ran last from the dialogue system too.
    game::DialogueSystemVariables::Use();
    // Without a controller the answer is 0, not a failure.
    EXPECT_EQ(game::DialogueVariableSource::Get().LastConversationID(), 0) << "no controller yet";
    auto controller = platform::GameObject::Create("Dialogue")->AddComponent<platform::dialogue::ConversationController>();
    controller->set_automaticMode(true);
    ASSERT_TRUE(controller->StartConversation("cs_ch0/Intro"));
    // The id follows the conversation that was just started, with no further call to Use.
    EXPECT_EQ(game::DialogueVariableSource::Get().LastConversationID(), 1);
}

}  // namespace
