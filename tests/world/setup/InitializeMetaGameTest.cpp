// The location's meta game set-up through the scene loader: the land, the HUD and the end of the
// loading wait for every character view, a view that fails does not keep the location hidden,
// the steps come in their order with the analytics steps once each, and the sample location.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/dialogue/SampleDialogue.h"
#include "content/ui/SampleHud.h"
#include "content/ui/SampleScenes.h"
#include "content/world/SampleLocation.h"
#include "content/world/SampleNavMesh.h"
#include "core/Contexts.h"
#include "core/contexts/CharacterContext.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/InputContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/WorldContext.h"
#include "core/meta/MetaDataTypes.h"
#include "core/world/IPoints.h"
#include "platform/content/Content.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/Lua.h"
#include "platform/harness/TestRuntime.h"
#include "platform/log/Log.h"
#include "platform/nav/NavMesh.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "services/analytics/TechnicalAnalyticData.h"
#include "testkit/WindowScene.h"
#include "tests/services/analytics/AnalyticsRecorder.h"
#include "ui/elements/GlobalUI.h"
#include "ui/hud/HUD.h"
#include "ui/loading/Loading.h"
#include "ui/loading/LoadingScreen.h"
#include "core/world/Land.h"
#include "world/characters/CharacterHelper.h"
#include "world/setup/InitializeMetaGame.h"

namespace {

using game::Loading;
using game::LoadingScreenType;
using game::Meta::World::InitializeMetaGame;

constexpr const char* Lock = InitializeMetaGame::HudLock;

// What the world restore saw when it ran.
struct RestoreSight {
    bool ran = false;
    bool landActive = false;
    bool cameraSet = false;
    bool pointsSet = false;
    bool linksSet = false;
    size_t analyticsBefore = 0;
};

class RecordingMetaSave final : public game::IMetaSaveData {
public:
    std::function<void()> onApply;
    std::string GetCharacters() override { return {}; }
    std::string GetLogic() override { return {}; }
    std::string GetWorld() override { return {}; }
    void ApplyWorld() override {
        if (onApply) onApply();
    }
};

class MetaGameSetup : public ::testing::Test {
protected:
    void SetUp() override {
        contexts = game::Contexts::sharedInstance();
        game::samples::RegisterSampleScenes();
        game::samples::RegisterSampleLocation();
        sample = game::samples::BuildSampleLoading(contexts, 0.1);
        loading = sample.loading.get();
        hud = game::samples::BuildSampleHud(contexts).hud;
        platform::Handle<game::GlobalUI> global =
            testkit::WakeGlobalUI([&](game::GlobalUI& ui) { ui.hud = hud; }, platform::TransformKind::Plain);
        platform::Object::DontDestroyOnLoad(platform::Handle<platform::Object>(global->gameObject()));
        // The start-up's state: the HUD off and locked under the loading screen.
        global->SetActiveHud(false);
        hud->Hide(Lock);
        analytics = std::make_unique<analytics_test::AnalyticsRecorder>();
        // No actor rows: the characters are the ones each test makes, unless it loads the sample.
        ASSERT_TRUE(platform::dialogue::DialogueManager::Instance().LoadDatabase(R"({"actors": []})"));
    }

    game::CharacterEntity* Character(const std::string& name) {
        game::CharacterEntity* character = contexts->character()->CreateEntity();
        character->AddName(name);
        character->AddLoad(false, {});
        return character;
    }
    game::CharacterEntity* Named(const std::string& name) {
        for (game::CharacterEntity* character : contexts->character()->GetEntities())
            if (character->hasName() && character->name()->value == name) return character;
        return nullptr;
    }
    game::Meta::World::Land* Land() {
        return contexts->input()->hasLand() ? contexts->input()->land()->value.Get() : nullptr;
    }
    InitializeMetaGame* MetaGame() {
        game::Meta::World::Land* land = Land();
        return land ? dynamic_cast<InitializeMetaGame*>(land->GetMetaGame()) : nullptr;
    }
    platform::GameObject* Root() { return Land() ? Land()->Root.Get() : nullptr; }
    bool RootShown() { return Root() && Root()->activeSelf(); }
    bool HudShown() { return hud->gameObject()->activeSelf() && !hud->IsLockedBy(Lock); }
    bool Screen() { return sample.screen->gameObject()->activeSelf(); }
    std::vector<std::string> Steps() {
        std::vector<std::string> steps;
        for (const auto& sent : analytics->Named("technical")) steps.push_back(sent.Get("step_name"));
        return steps;
    }
    // The loader has brought "Mansion" in and handed it to the set-up.
    void EnterMansion() {
        loading->Load(game::SceneNames::Mansion, LoadingScreenType::Dark, false);
        ASSERT_TRUE(runtime.RunUntil([&] { return MetaGame() && (MetaGame()->isWaiting() || MetaGame()->completedSetups() > 0); }, 600));
    }

    platform::harness::TestRuntime runtime;
    platform::Ref<game::Contexts> contexts;
    game::samples::SampleLoading sample;
    Loading* loading = nullptr;
    platform::Handle<game::HUD> hud;
    std::unique_ptr<analytics_test::AnalyticsRecorder> analytics;
};

// The location stays hidden behind the loading screen while any character view loads; a view
// that arrives between two checks is seen at the next one, and only then are the land and HUD
// handed over.
TEST_F(MetaGameSetup, TheLocationAndHudShowOnlyOnceEveryCharacterViewHasLoaded) {
    game::CharacterEntity* heroine = Character("Vexa");
    game::CharacterEntity* gardener = Character("Gardener");
    EnterMansion();

    runtime.StepSeconds(1.0);
    EXPECT_TRUE(MetaGame()->isWaiting());
    EXPECT_FALSE(RootShown());
    EXPECT_FALSE(hud->gameObject()->activeSelf());
    EXPECT_TRUE(hud->IsLockedBy(Lock));
    EXPECT_TRUE(loading->IsActive());
    EXPECT_TRUE(Screen());
    EXPECT_EQ(Steps(), std::vector<std::string>{"SetupWorld"});

    heroine->load()->isLoaded = true;
    runtime.StepSeconds(0.3);
    EXPECT_FALSE(RootShown()) << "one view is still loading";

    gardener->load()->isLoaded = true;
    runtime.Step();
    EXPECT_FALSE(RootShown()) << "the next check is up to 0.1 s away";
    runtime.StepSeconds(0.1);
    EXPECT_TRUE(RootShown());
    EXPECT_TRUE(HudShown());
    EXPECT_FALSE(loading->IsActive());
    EXPECT_EQ(MetaGame()->completedSetups(), 1);
    EXPECT_EQ(Steps(), (std::vector<std::string>{"SetupWorld", "SetupCharacters", "MainSceneReady"}));

    ASSERT_TRUE(runtime.RunUntil([&] { return !Screen(); }, 100)) << "the location's first start hides the screen";
    runtime.StepSeconds(1.0);
    EXPECT_EQ(Steps().size(), 3u) << "each step once per set-up";
}

// Characters that are not loading (none at all, or already loaded, or without a load request)
// let the set-up finish in the very call that starts it.
TEST_F(MetaGameSetup, WithNoViewLoadingTheSetupEndsInTheSameCall) {
    struct Case {
        const char* name;
        int characters;
        bool loaded;
        bool withLoad;
    } cases[] = {
        {"no characters", 0, false, true},
        {"all loaded", 2, true, true},
        {"no load request", 2, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        contexts->character()->DestroyAllEntities();
        for (int i = 0; i < c.characters; ++i) {
            game::CharacterEntity* character = contexts->character()->CreateEntity();
            character->AddName("c" + std::to_string(i));
            if (c.withLoad) character->AddLoad(c.loaded, {});
        }
        platform::SceneManager::LoadScene(game::SceneNames::Mansion);
        runtime.Step();
        ASSERT_NE(MetaGame(), nullptr);
        const size_t before = Steps().size();
        MetaGame()->Setup();
        EXPECT_EQ(MetaGame()->completedSetups(), 1);
        EXPECT_TRUE(RootShown());
        EXPECT_EQ(Steps().size(), before + 3);
    }
}

// The restore runs with the land on, the camera, points and links already in place and before
// any analytics step; afterwards the land and the character root stay off until the views are
// in; at the end the optional logic object is switched on and a missing one is skipped.
TEST_F(MetaGameSetup, TheStepsComeInTheirOrder) {
    for (bool withLogic : {true, false}) {
        SCOPED_TRACE(withLogic ? "with logic" : "without logic");
        contexts->character()->DestroyAllEntities();
        game::CharacterEntity* heroine = Character("Vexa");
        platform::SceneManager::LoadScene(game::SceneNames::Mansion);
        runtime.Step();
        InitializeMetaGame* setup = MetaGame();
        ASSERT_NE(setup, nullptr);

        RestoreSight sight;
        auto save = platform::MakeRef<RecordingMetaSave>();
        save->onApply = [&] {
            sight.ran = true;
            sight.landActive = RootShown();
            sight.cameraSet = contexts->input()->hasCamera() && contexts->input()->camera()->value == setup->_mainCamera;
            sight.pointsSet = contexts->world()->hasPoints() && contexts->world()->points()->value &&
                              contexts->world()->points()->value->GetPoint(game::samples::MansionGardenPoint) ==
                                  game::samples::MansionGardenCentre;
            sight.linksSet = contexts->metaData()->hasMetaLinks() && contexts->metaData()->metaLinks()->links;
            sight.analyticsBefore = Steps().size();
        };
        setup->metaSaveDataSystem = save;
        platform::Handle<platform::GameObject> logic = platform::GameObject::Create("Logic");
        logic->SetActive(false);
        if (withLogic) setup->logic = logic;
        const size_t before = Steps().size();

        setup->Setup();
        EXPECT_TRUE(sight.ran);
        EXPECT_TRUE(sight.landActive);
        EXPECT_TRUE(sight.cameraSet);
        EXPECT_TRUE(sight.pointsSet);
        EXPECT_TRUE(sight.linksSet);
        EXPECT_EQ(sight.analyticsBefore, before);
        EXPECT_EQ(contexts->metaData()->metaSaveData()->value, save);
        EXPECT_FALSE(RootShown());
        platform::Handle<platform::GameObject> characterRoot = platform::GameObject::FindHard("CharacterRoot");
        ASSERT_TRUE(characterRoot);
        EXPECT_FALSE(characterRoot->activeSelf()) << "hidden with the land while the views load";
        EXPECT_EQ(Steps().size(), before + 1);

        heroine->load()->isLoaded = true;
        runtime.StepSeconds(0.15);
        EXPECT_TRUE(RootShown());
        EXPECT_TRUE(characterRoot->activeSelf());
        EXPECT_EQ(logic->activeSelf(), withLogic);
        EXPECT_TRUE(HudShown());
        EXPECT_EQ(Steps().size(), before + 3);
    }
}

// A location that goes away while its characters load ends the waiting set-up quietly: nothing
// is shown later and nothing touches the destroyed scene.
TEST_F(MetaGameSetup, ALocationDestroyedWhileWaitingEndsItsSetup) {
    game::CharacterEntity* heroine = Character("Vexa");
    EnterMansion();
    ASSERT_TRUE(MetaGame()->isWaiting());
    platform::SceneManager::LoadScene(game::SceneNames::Beach);
    runtime.Step();
    heroine->load()->isLoaded = true;
    runtime.StepSeconds(0.5);
    EXPECT_EQ(Steps(), std::vector<std::string>{"SetupWorld"});
    EXPECT_FALSE(hud->gameObject()->activeSelf());
}

// The sample dialogue's characters are made and loaded by the set-up itself; a character whose
// view cannot be made (its template missing, or holding no character view) is logged and the
// location is handed over all the same, with the other characters' views in place.
TEST_F(MetaGameSetup, ACharacterViewThatFailsDoesNotKeepTheLocationHidden) {
    struct Case {
        const char* name;
        const char* gardenerAsset;  // null: the sample row as it stands (the gardener inactive)
        const char* error;
    } cases[] = {
        {"sample database", nullptr, nullptr},
        {"missing template", "Characters/Missing", "\"Gardener\" has no view"},
        {"template without a view", "Characters/Plain", "\"Gardener\" has no view"},
    };
    platform::Content::RegisterTemplate("Characters/Plain", [] { return platform::GameObject::Create("Plain"); });
    platform::dialogue::DialogueManager& dialogue = platform::dialogue::DialogueManager::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        contexts->character()->DestroyAllEntities();
        ASSERT_TRUE(dialogue.LoadDatabase(game::samples::SampleDialogueJson()));
        if (c.gardenerAsset) {
            dialogue.lua().SetActorField("Gardener", "IsActive", true);
            dialogue.lua().SetActorField("Gardener", "Asset", c.gardenerAsset);
        }
        if (loading->IsActive()) loading->Hide();
        ASSERT_TRUE(runtime.RunUntil([&] { return !Screen(); }, 100));
        platform::SceneManager::LoadScene(game::SceneNames::Beach);  // the last case's location goes
        runtime.Step();
        const int errorsBefore = c.error ? runtime.log().CountContaining(platform::LogType::Error, c.error) : 0;
        hud->Hide(Lock);

        EnterMansion();
        ASSERT_TRUE(runtime.RunUntil([&] { return MetaGame()->completedSetups() == 1; }, 100)) << runtime.log().Dump();
        EXPECT_TRUE(RootShown());
        EXPECT_TRUE(HudShown());
        EXPECT_FALSE(loading->IsActive());
        game::CharacterEntity* heroine = Named("Vexa");
        ASSERT_NE(heroine, nullptr);
        EXPECT_TRUE(heroine->hasView()) << "the heroine's view loads whatever the gardener's does";
        if (c.error) {
            EXPECT_EQ(runtime.log().CountContaining(platform::LogType::Error, c.error), errorsBefore + 1)
                << runtime.log().Dump();
            game::CharacterEntity* gardener = Named("Gardener");
            ASSERT_NE(gardener, nullptr);
            EXPECT_TRUE(gardener->load()->isLoaded);
            EXPECT_FALSE(gardener->hasView());
        }
    }
}

// The sample location: its land with the greenhouse and the fountain, its named points, and the
// mansion's navigation mesh while the scene is loaded.
TEST_F(MetaGameSetup, TheSampleLocationHoldsItsObjectsAndWalkableGround) {
    platform::SceneManager::LoadScene(game::samples::SampleLocationScene);
    runtime.Step();
    ASSERT_NE(MetaGame(), nullptr);
    for (const char* name : {"Ground", "Greenhouse", "Fountain", "Points", "NavMesh", "Main Camera", "MetaLinks"})
        EXPECT_TRUE(platform::GameObject::FindHard(name)) << name;
    EXPECT_FALSE(RootShown()) << "hidden until set up";
    platform::NavMeshHit hit;
    EXPECT_TRUE(platform::NavMesh::SamplePosition(game::samples::MansionHallCentre, hit, 0.5f, platform::NavMesh::AllAreas));

    platform::SceneManager::LoadScene(game::SceneNames::Beach);
    runtime.Step();
    EXPECT_FALSE(platform::NavMesh::SamplePosition(game::samples::MansionHallCentre, hit, 0.5f, platform::NavMesh::AllAreas))
        << "the mesh goes with its scene";
}

}  // namespace
