// The meta configuration: the root that registers itself once and is not replaced by later
// scenes, the remote game and loot-box sections, the designer assets read from their JSON, the
// location links and the world view switched off by several sources.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ui/SampleMetaConfig.h"
#include "core/Contexts.h"
#include "core/contexts/MetaDataContext.h"
#include "core/generated/MetaDataEntity.h"
#include "platform/harness/TestRuntime.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "services/config/ConfigurableRoot.h"
#include "ui/config/CustomTriggerConfig.h"
#include "ui/config/GameConfigManager.h"
#include "ui/config/LootBoxConfig.h"
#include "ui/config/MetaLinks.h"
#include "ui/config/NotebookCollectionConfig.h"
#include "ui/config/ObjectView.h"
#include "services/config/QuestConditions.h"
#include "services/config/QuestsDataConfig.h"

namespace {

using platform::GameObject;
using platform::LoadSceneMode;
using platform::SceneManager;

// GoogleTest builds a fresh fixture for each test, so a root registered in one test does not carry
// over through these members. Members are built in declaration order and destroyed in reverse,
// which puts the runtime in place before SetUp fetches the contexts and lets go of the contexts
// reference first.
class MetaConfig : public ::testing::Test {
protected:
    void SetUp() override { contexts = game::Contexts::sharedInstance(); }

    // The name of the registered root's object; "none" without one, "gone" for a destroyed one.
    std::string Registered() {
        // Two checks are needed because the component can still be there while its handle points
        // at a destroyed object.
        if (!contexts->assets()->hasConfigurableRoot()) return "none";
        const platform::Handle<game::ConfigurableRoot>& root = contexts->assets()->configurableRoot()->value;
        return root ? root->gameObject()->name() : "gone";
    }

    platform::harness::TestRuntime runtime;
    platform::Ref<game::Contexts> contexts;
};

TEST_F(MetaConfig, TheFirstRootToWakeStaysRegisteredThroughLaterLoads) {
    // Only builders are registered here; a root comes into being when its scene is loaded. Each
    // lambda copies the pointer to a string literal, which stays valid after the loop.
    for (const char* scene : {"Mansion", "Merge"}) {
        SceneManager::RegisterScene(scene, [scene] {
            GameObject::Create(std::string(scene) + " root")->AddComponent<game::ConfigurableRoot>();
        });
    }
    // A scene without a root, so loading it tests the load itself and brings no new candidate.
    SceneManager::RegisterScene("Cellar", [] {});

    SceneManager::LoadScene("Mansion");
    runtime.Step();
    EXPECT_EQ(Registered(), "Mansion root");
    // Additive loading leaves Mansion in place, so two living roots are compared here.
    SceneManager::LoadScene("Merge", LoadSceneMode::Additive);
    runtime.Step();
    EXPECT_EQ(Registered(), "Mansion root") << "a second root does not replace the first";
    SceneManager::LoadScene("Cellar", LoadSceneMode::Additive);
    runtime.Step();
    EXPECT_EQ(Registered(), "Mansion root") << "a further load keeps it";

    // Once the first root's scene is gone the root left behind takes over at the next load, so
    // the game is never left pointing at a destroyed configuration.
    SceneManager::UnloadSceneAsync("Mansion");
    runtime.Step();
    // The unload alone hands nothing over: the component stays with a dead handle, hence "gone"
    // and neither "none" nor "Merge root".
    EXPECT_EQ(Registered(), "gone");
    // Cellar has no root of its own, so the name found after this load can only come from the
    // Merge root that was already there.
    SceneManager::LoadScene("Cellar", LoadSceneMode::Additive);
    runtime.Step();
    EXPECT_EQ(Registered(), "Merge root");
}

TEST_F(MetaConfig, TheSampleRootCarriesItsAssets) {
    // Capturing starts before the build, so whatever the build logs is counted.
    platform::LogCapture log;
    platform::Handle<game::ConfigurableRoot> root = game::samples::BuildSampleConfigurableRoot();
    EXPECT_EQ(Registered(), "ConfigurableRoot");
    EXPECT_TRUE(log.Entries().empty()) << log.Dump();

    // ASSERT stops the test at a missing asset; EXPECT would go on and dereference it in the next
    // line.
    ASSERT_TRUE(root->QuestsDataConfig);
    const game::QuestsData* tower = root->QuestsDataConfig->Find("build_tower");
    ASSERT_NE(tower, nullptr);
    // The text holds one resource (Coin, empty id, value 5), then the building, its state and the
    // last part. The empty id still takes its place between two slashes, so the later parts keep
    // their positions.
    EXPECT_EQ(game::Meta::Quests::Serialize(tower->Condition), "1/Coin//5/tower/State2/Custom");
    ASSERT_EQ(tower->Rewards.elements.size(), 1u);
    EXPECT_EQ(tower->Rewards.elements[0].type, game::ResourceType::Gem);
    const game::QuestsData* key = root->QuestsDataConfig->Find("find_key");
    ASSERT_NE(key, nullptr);
    // find_key names no building. Its text, 1/MergeElement/a1/1//Destroyed/Custom, still carries a
    // state, so a state alone does not make a building condition.
    EXPECT_FALSE(game::Meta::Quests::HasBuildingCondition(key->Condition));
    EXPECT_TRUE(game::Meta::Quests::ContainType(key->Condition, game::ResourceType::MergeElement));
    EXPECT_EQ(root->QuestsDataConfig->Find("unknown"), nullptr);

    game::QuestsGroup group =
        game::QuestsGroup::FromJson(game::samples::SampleQuestsGroupJson, "the sample group");
    EXPECT_EQ(group.Quests, (std::vector<std::string>{"build_tower", "find_key"}));
    for (const std::string& quest : group.Quests)
        EXPECT_NE(root->QuestsDataConfig->Find(quest), nullptr) << quest << " of the group has no data";

    ASSERT_TRUE(root->CustomTriggers);
    // The size is asserted before element 0 is read, here and for the nested actions.
    ASSERT_EQ(root->CustomTriggers->questTriggers.size(), 1u);
    const game::QuestGameTrigger& trigger = root->CustomTriggers->questTriggers[0];
    EXPECT_EQ(trigger.state, game::QuestStateChanged::eGrantable);
    ASSERT_EQ(trigger.actions.size(), 1u);
    EXPECT_EQ(trigger.actions[0].type, game::TriggerActionType::StartQuest);
    EXPECT_EQ(trigger.actions[0].questName, "build_tower");
    ASSERT_EQ(root->CustomTriggers->finishBuildingTimerTriggers.size(), 1u);
    EXPECT_EQ(root->CustomTriggers->finishBuildingTimerTriggers[0].state, game::BuildingState::State2);

    ASSERT_TRUE(root->NotebookConfig);
    EXPECT_EQ(root->NotebookConfig->GetCardsCount(), 2);
    // Cards are looked up by id and not by index: with two cards, 2 finds one, though index 2
    // would be past the end.
    ASSERT_NE(root->NotebookConfig->GetCardData(2), nullptr);
    EXPECT_EQ(root->NotebookConfig->GetCardData(2)->locKey, "notebook/card_2");
    EXPECT_EQ(root->NotebookConfig->GetCardData(3), nullptr) << "an id not among the cards";
}

// GetCondition asks three sources in turn: the quest entity, the designer's entry for the id, and
// a default without resources or building, written 0//Destroyed/Custom.
TEST_F(MetaConfig, AQuestsConditionComesFromItsEntityThenTheDesignerThenNone) {
    namespace Q = game::Meta::Quests;
    platform::Handle<game::ConfigurableRoot> root = game::samples::BuildSampleConfigurableRoot();
    // A borrowed pointer, so the root's asset has to live until the last case has run.
    const game::QuestsDataConfig* config = root->QuestsDataConfig.get();
    game::MetaDataEntity* bare = contexts->metaData()->CreateEntity();
    game::MetaDataEntity* own = contexts->metaData()->CreateEntity();
    // This condition differs from the designer's for build_tower, so the first case shows which of
    // the two wins.
    own->AddQuestCondition(Q::Deserialize("0/gate/State3/Custom"));
    struct Case {
        const char* name;
        game::MetaDataEntity* quest;
        const char* id;
        const game::QuestsDataConfig* config;
        const char* condition;
    } cases[] = {
        {"the entity's own", own, "build_tower", config, "0/gate/State3/Custom"},
        {"the designer's", bare, "build_tower", config, "1/Coin//5/tower/State2/Custom"},
        {"no entity", nullptr, "find_key", config, "1/MergeElement/a1/1//Destroyed/Custom"},
        {"a quest the designer left out", bare, "other", config, "0//Destroyed/Custom"},
        {"no designer data", bare, "build_tower", nullptr, "0//Destroyed/Custom"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Comparing the serialized text checks all parts of a condition at once. A null quest and
        // a null config are both accepted and fall through to the next source.
        EXPECT_EQ(Q::Serialize(Q::GetCondition(c.quest, c.id, c.config)), c.condition);
    }
}

TEST_F(MetaConfig, MalformedDesignerAssetsAreLoggedAndEmpty) {
    // The inputs are a duplicate key, a cut-off object and valid JSON of the wrong kind. The
    // duplicate empties the whole result: the first "a" is not kept.
    for (const char* bad :
         {"{\"_questsData\": {\"keys\": [\"a\", \"a\"], \"values\": [{}, {}]}}", "{", "[]"}) {
        SCOPED_TRACE(bad);
        // A new capture for each input keeps the count of one error from adding up over the loop.
        platform::LogCapture log;
        EXPECT_EQ(game::QuestsDataConfig::FromJson(bad, "quests.json")->QuestsData().Count(), 0);
        EXPECT_EQ(log.CountContaining(platform::LogType::Error, "quests.json"), 1) << log.Dump();
    }
    platform::LogCapture log;
    // The text breaks off inside the first trigger, and that half-read trigger must not end up in
    // the list.
    auto triggers =
        game::CustomTriggerConfig::FromJson("{\"questTriggers\": [{\"questName\": 4", "triggers.json");
    EXPECT_TRUE(triggers->questTriggers.empty());
    EXPECT_EQ(log.CountContaining(platform::LogType::Error, "triggers.json"), 1) << log.Dump();
}

TEST_F(MetaConfig, GameConfigIsReadWithoutVersionAndAppliedToTheAssets) {
    game::GameConfigManager manager;
    EXPECT_EQ(manager.Type(), game::ConfigType::GameConfig);
    // The text has no Version field and is still taken, unlike the loot-box section, which
    // compares versions.
    manager.OverrideData(R"({"Links": {"AppStoreLink": "as", "GooglePlayLink": "gp", "AppGalleryLink": "ag"},
                             "SupportLink": "help@example.org"})");
    EXPECT_EQ(manager.config->Links.GooglePlayLink, "gp");
    EXPECT_EQ(manager.config->SupportLink, "help@example.org");
    EXPECT_EQ(manager.Config(), manager.config);

    // Apply publishes the same object to the assets, not a copy, which the comparison of
    // references below relies on.
    manager.config->Apply();
    ASSERT_TRUE(contexts->assets()->hasGameConfig());
    EXPECT_EQ(contexts->assets()->gameConfig()->gameConfig, manager.config);

    // Holding this reference keeps the old object alive, so a newly made one could not reuse its
    // address and pass as unchanged.
    platform::Ref<game::GameConfigData> before = manager.config;
    // Empty text is treated like cut-off text: the current configuration stays and one error is
    // logged.
    for (const char* bad : {"{\"SupportLink\": ", ""}) {
        SCOPED_TRACE(bad);
        platform::LogCapture log;
        manager.OverrideData(bad);
        EXPECT_EQ(manager.config, before) << "unreadable or empty data keeps the current one";
        EXPECT_EQ(log.Count(platform::LogType::Error), 1) << log.Dump();
    }
}

TEST_F(MetaConfig, LootBoxesAreReplacedOnlyBySameOrNewerVersions) {
    // The id serves as dictionary key and as the box's own ID, so the surviving key tells which
    // data was accepted.
    auto boxes = [](int version, const char* id) {
        return "{\"Version\": " + std::to_string(version) + ", \"Boxes\": {\"keys\": [\"" + id +
               "\"], \"values\": [{\"ID\": \"" + id +
               "\", \"Count\": 2, \"Items\": [{\"Resource\": {\"type\": 1, \"id\": \"\", \"value\": 5},"
               " \"Probability\": 0.5, \"Min\": 1, \"Max\": 3}]}]}}";
    };
    game::LootBoxConfig config;
    EXPECT_EQ(config.Type(), game::ConfigType::LootBoxes);
    EXPECT_EQ(config.Data->Boxes.Count(), 0) << "a new section has no boxes";
    // Version 3 is the starting point for the cases below, hence the ASSERT on it.
    config.OverrideData(boxes(3, "start"));
    ASSERT_EQ(config.Data->Version, 3);

    // The cases run in order on one config and build on each other. After 3, an equal 3 replaces
    // and 2 does not; 5 replaces, and 4 is then refused although it is above the first version,
    // because the current one counts.
    struct Case {
        int version;
        const char* id;
        const char* kept;
    } cases[] = {
        {3, "equal", "equal"}, {2, "older", "equal"}, {5, "newer", "newer"}, {4, "older again", "newer"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        config.OverrideData(boxes(c.version, c.id));
        // A count of one shows that accepted data replaces the boxes and is not merged with them.
        ASSERT_EQ(config.Data->Boxes.Count(), 1);
        EXPECT_TRUE(config.Data->Boxes.ContainsKey(c.kept));
    }
    const game::LootBox& box = config.Data->Boxes.At("newer");
    ASSERT_EQ(box.Items.size(), 1u);
    // The number 1 in the JSON is read as Coin.
    EXPECT_EQ(box.Items[0].Resource.type, game::ResourceType::Coin);
    EXPECT_FLOAT_EQ(box.Items[0].Probability, 0.5f);
    EXPECT_EQ(box.Items[0].Max, 3);

    platform::LogCapture log;
    // Version 9 would be new enough, but the text is cut off. The version must not be taken over
    // before the whole text has been read.
    config.OverrideData("{\"Version\": 9, \"Boxes\": ");
    EXPECT_EQ(config.Data->Version, 5) << "unreadable data keeps the boxes";
    EXPECT_EQ(log.Count(platform::LogType::Error), 1) << log.Dump();

    config.Clear();
    EXPECT_EQ(config.Data->Boxes.Count(), 0);
    EXPECT_EQ(config.Data->Version, 5) << "clearing keeps the version";
}

TEST_F(MetaConfig, ObjectViewStaysOffWhileAnySourceHoldsIt) {
    using S = game::ObjectEnableSource;
    auto view = GameObject::Create("Character")->AddComponent<game::ObjectView>();
    EXPECT_TRUE(view->status);
    // The steps share one view, so each expected status depends on those before it.
    struct Step {
        bool enable;
        S source;
        bool status;
    } steps[] = {
        {false, S::Window, false},     {false, S::CutScene, false}, {true, S::Window, false},
        {true, S::CutScene, true},     {true, S::Building, true},   {false, S::OtherScene, false},
        {false, S::OtherScene, false}, {true, S::OtherScene, true},
    };
    // Window and CutScene both switch the view off, so it returns only when both have let go.
    // Building enables without having disabled, which changes nothing. OtherScene disables twice
    // and one enable is enough: a source is held once, not counted.
    for (const Step& s : steps) {
        view->SetEnable(s.enable, s.source);
        EXPECT_EQ(view->status, s.status)
            << (s.enable ? "enable by " : "disable by ") << platform::EnumInfo<S>::ToString(s.source);
    }
    EXPECT_TRUE(view->activitySources.Empty());
}

TEST_F(MetaConfig, MetaLinksGiveTheIndicatorCanvasWhileItLives) {
    auto location = GameObject::Create("Location");
    auto links = location->AddComponent<game::MetaLinks>();
    EXPECT_EQ(links->interactiveCanvas(), nullptr);
    auto canvas = GameObject::Create("InteractiveCanvas", platform::TransformKind::Rect);
    // The Rect kind makes the transform a RectTransform; with a plain transform the cast would
    // give null.
    links->interactiveCanvasRect = dynamic_cast<platform::RectTransform*>(canvas->transform());
    contexts->metaData()->ReplaceMetaLinks(platform::Handle<game::IMetaLinks>(links.Get()));

    EXPECT_EQ(contexts->metaData()->metaLinks()->links->interactiveCanvas(), canvas->transform());
    EXPECT_EQ(links->InteractiveCanvas(), links->interactiveCanvasRect);
    // DestroyImmediate needs no frame to pass, so the next line already sees the canvas gone and
    // must get null, not a dangling pointer.
    platform::Object::DestroyImmediate(canvas);
    EXPECT_EQ(links->interactiveCanvas(), nullptr);
}

}  // namespace
