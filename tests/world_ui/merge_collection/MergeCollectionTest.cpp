// The merge collection page built from small templates over a merge board: the chain map of the
// board's templates, the discovery records of a real manager and the real window manager with
// the sample chain windows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/merge/SampleParts.h"
#include "content/merge/SampleSpawners.h"
#include "content/merge_ui/SampleChainWindows.h"
#include "content/ui/SampleParts.h"
#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/generated/SharedContext.h"
#include "core/localization/LocalizationHelper.h"
#include "core/resources/ContextsResources.h"
#include "core/shared/TutorialComponent.h"
#include "merge/contents/MergeContentConfiguration.h"
#include "merge/contents/MergeElements.h"
#include "merge/contents/SpawnerConfiguration.h"
#include "merge/contents/SpawnerKinds.h"
#include "merge/discovery/DiscoveryManager.h"
#include "merge/mode/MergeController.h"
#include "merge/mode/MergeElementChains.h"
#include "merge/save/MergeDataProvider.h"
#include "merge_ui/chain/CommonMergeItemInfo.h"
#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "tests/merge/MergeFixture.h"
#include "testkit/ChainWindows.h"
#include "testkit/audio/AudioRecorder.h"
#include "ui/windows/WindowsController.h"
#include "world_ui/notebook/CollectionElementInfo.h"
#include "world_ui/notebook/CollectionMergeElement.h"
#include "world_ui/notebook/CollectionMergeView.h"

namespace {

namespace samples = game::samples;
namespace parts = game::samples::parts;
using game::CollectionElementInfo;
using game::CollectionMergeElementLarge;
using game::CollectionMergeElementSmall;
using game::CollectionMergeView;
using platform::GameObject;
using platform::Handle;

const std::string Berry(samples::BerryName);
const std::string BerrySpawner(samples::BerrySpawnerName);
// Pearl is longer than the details' tiles.
using testkit::chain_windows::Lantern;
using testkit::chain_windows::Pearl;
using testkit::chain_windows::PearlGrades;
const std::string Lighting = "LightingDeviceElement";
const std::string LightingSpawner = "LightingDeviceSpawner";
// The details panel's tiles.
constexpr int SmallTiles = 6;

platform::Ref<platform::Sprite> NamedSprite(const std::string& name) {
    auto sprite = platform::MakeRef<platform::Sprite>();
    sprite->name = name;
    return sprite;
}

bool On(const Handle<GameObject>& object) { return object && object->activeSelf(); }
template <class T>
bool On(const Handle<T>& part) {
    return part && part->gameObject()->activeSelf();
}

// What a grade tile shows.
struct Look {
    std::string icon;
    bool sepia = false;
    bool canTake = false;
    bool spawnerMark = false;
    bool operator==(const Look&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Look& l) {
    return os << "{" << l.icon << (l.sepia ? " sepia" : "") << (l.canTake ? " take" : "")
              << (l.spawnerMark ? " spawner" : "") << "}";
}

class MergeCollection : public merge_test::MergeBoard {
protected:
    testkit::AudioRecorder audio;

    void SetUp() override {
        MergeBoard::SetUp();
        game::MergeContentConfiguration* config = nullptr;
        game::SimpleElement* pearl = nullptr;
        UseTemplate(samples::BuildMergeContent(Pearl, PearlGrades, pearl, config));
        game::EventElement* lantern = nullptr;
        UseTemplate(samples::BuildMergeContent(Lantern, 2, lantern, config));
        game::SimpleElement* lighting = nullptr;
        UseTemplate(samples::BuildMergeContent(Lighting, 2, lighting, config));
        game::SimpleSpawner* lightingSpawner = nullptr;
        game::SpawnerConfiguration* spawnerConfig = nullptr;
        UseTemplate(samples::BuildMergeContent(LightingSpawner, 2, lightingSpawner, spawnerConfig));
        pool->RefreshContents();
        StartMergeSession();
        mergeRule->Initialize();
        mergeRule->set_IsLevelCreated(true);

        contexts = game::Contexts::sharedInstance();
        provider = testkit::chain_windows::UseBoardAsCoreData(*contexts, pool);
        ASSERT_EQ(game::MergeElementChains::MergeDataProvider(), provider.get());
        // The chain map is built from a live controller's templates and kept; the controller is
        // not needed past that.
        auto merge = GameObject::Create("MergeController");
        merge->AddComponent<game::MergeController>();
        ASSERT_GT(game::MergeElementChains::MergeChains().Count(), 0);
        platform::Object::DestroyImmediate(merge);
        contexts->playerData()->ReplaceCoreDataProvider(provider);
        discovery = GameObject::Create("DiscoveryManager")->AddComponent<game::DiscoveryManager>();

        controller = testkit::chain_windows::SampleChainWindowsController(*contexts);
        audio.Install();
        contexts->shared()->ReplaceTutorial(platform::MakeRef<platform::HashSet<game::ITutorial*>>());
        auto& terms = game::LocalizationHelper::DefaultTermTable();
        terms.Set("merge/info_name_BerrySpawner", "Berry bush");
        BuildView(0);
    }
    void TearDown() override {
        game::Contexts::set_IsAddressablesInitialized(false);
        MergeBoard::TearDown();
    }

    // The page with `placed` chain tiles in its template, the large-tile template and the
    // details with their grade tiles.
    void BuildView(int placed) {
        auto root = GameObject::Create("MergeCollection", platform::TransformKind::Rect);
        // Woken once every reference is set, as a loaded page is.
        root->SetActive(false);
        auto list = parts::Child(root, "List");
        auto content = parts::Child(list, "Content");
        auto prefabObject = GameObject::Create("LargeTile", platform::TransformKind::Rect);
        prefabObject->SetActive(false);
        largePrefab = MakeLarge(prefabObject);

        auto infoObject = parts::Child(root, "Details");
        auto info = infoObject->AddComponent<CollectionElementInfo>();
        info->backButton = parts::ButtonIn(infoObject, "Back");
        info->header = parts::Label(infoObject, "Header");
        info->itemsCount = parts::Label(infoObject, "Count");
        info->_rewardButton = parts::ButtonIn(infoObject, "Complete");
        info->_rewardDescription = parts::Label(infoObject, "Description");
        info->_rewardProgressBar = parts::Child(infoObject, "Bar");
        info->_rewardFiller = parts::Child(info->_rewardProgressBar, "Fill")->AddComponent<platform::Image>();
        info->_rewardProgress = parts::Label(info->_rewardProgressBar, "Progress");
        info->_completedLabel = parts::Label(infoObject, "Completed");
        for (int i = 0; i < SmallTiles; ++i) {
            auto tileObject = parts::Child(infoObject, "MergeElementSmall (" + std::to_string(i) + ")");
            auto tile = tileObject->AddComponent<CollectionMergeElementSmall>();
            tile->image = tileObject->AddComponent<platform::Image>();
            tile->clickButton = parts::ButtonIn(tileObject, "Button");
            tile->separator = parts::Child(tileObject, "Separator")->AddComponent<platform::Image>();
            tile->spawnerIcon = parts::Child(tileObject, "SpawnerIcon")->AddComponent<platform::Image>();
            tile->_sepiaMaterial = parts::NamedMaterial("sepia");
            tile->_rewardSprite = NamedSprite("reward");
            tile->notDiscovered = NamedSprite("unknown");
            info->elements.push_back(tile);
        }
        infoObject->SetActive(false);

        view = root->AddComponent<CollectionMergeView>();
        view->mergeCollectionRoot = list->transform();
        view->elementInfo = info;
        view->instantiateRoot = parts::RectOf(content);
        view->elementPrefab = largePrefab;
        view->_elementsScroll = list->AddComponent<platform::ScrollRect>();
        for (int i = 0; i < placed; ++i) view->elements.push_back(MakeLarge(parts::Child(content, "Placed")));
        root->SetActive(true);
    }
    Handle<CollectionMergeElementLarge> MakeLarge(const Handle<GameObject>& object) {
        auto tile = object->AddComponent<CollectionMergeElementLarge>();
        tile->image = object->AddComponent<platform::Image>();
        tile->clickButton = parts::ButtonIn(object, "Button");
        tile->itemName = parts::Label(object, "Name");
        tile->indicator = parts::Child(object, "Indicator");
        return tile;
    }

    std::vector<std::string> ShownChains() const {
        std::vector<std::string> names;
        for (const auto& tile : view->elements)
            if (tile->gameObject()->activeSelf()) names.push_back(tile->MergeElementName());
        return names;
    }
    Handle<CollectionMergeElementLarge> TileOf(const std::string& name) const {
        for (const auto& tile : view->elements)
            if (tile->gameObject()->activeSelf() && tile->MergeElementName() == name) return tile;
        return {};
    }
    CollectionElementInfo& Info() { return *view->elementInfo; }
    CollectionMergeElementSmall& Small(int i) { return *Info().elements[i]; }
    Look Read(int i) {
        CollectionMergeElementSmall& tile = Small(i);
        return {tile.image->spriteName(), tile.image->material && tile.image->material == tile._sepiaMaterial,
                tile.CanTakeReward(), On(tile.spawnerIcon)};
    }
    void Click(const Handle<platform::Button>& button) { button->onClick.Invoke(); }
    void Open(const std::string& chain) {
        view->SetData();
        Handle<CollectionMergeElementLarge> tile = TileOf(chain);
        ASSERT_TRUE(tile) << chain;
        Click(tile->clickButton);
        ASSERT_TRUE(On(view->elementInfo));
    }
    void Discover(const std::string& name, int32_t grade, bool taken = false) {
        discovery->Discover(name, grade, false);
        if (taken) discovery->TakeReward(name, grade);
    }
    std::vector<game::PlayerDataEntity*> FlyIns() {
        std::vector<game::PlayerDataEntity*> list;
        for (game::PlayerDataEntity* e :
             *contexts->playerData()->GetGroup(game::PlayerDataMatcher::CollectResourceAnimation()))
            list.push_back(e);
        return list;
    }

    platform::Ref<game::Contexts> contexts;
    platform::Ref<game::MergeDataProvider> provider;
    Handle<game::DiscoveryManager> discovery;
    Handle<game::WindowsController> controller;
    Handle<CollectionMergeView> view;
    Handle<CollectionMergeElementLarge> largePrefab;
};

// Six chains in map order: the event chain leaves no gap, the spawner stands for its chain at its
// top grade except for the lighting device, tiles placed in the template are used first, one more
// is made per chain missing one; a tap opens its chain once however often the
// list was filled.
TEST_F(MergeCollection, TheListShowsEveryChainButEventChainsAndEachTileOpensItsChainOnce) {
    BuildView(2);
    const std::vector<Handle<CollectionMergeElementLarge>> placed = view->elements;
    view->SetData();
    view->SetData();
    EXPECT_EQ(ShownChains(), (std::vector<std::string>{BerrySpawner, "JamElement", "ShellElement", "RepairToolsElement", Pearl,
                                                      Lighting}));
    ASSERT_EQ(view->elements.size(), 6u) << "the event chain's tile is taken by the next chain";
    EXPECT_EQ(view->elements[0], placed[0]);
    EXPECT_EQ(view->elements[1], placed[1]);
    EXPECT_EQ(view->elements[4]->transform()->parent(), view->instantiateRoot.Get());
    EXPECT_EQ(TileOf(BerrySpawner)->image->spriteName(), "BerrySpawner_3");
    EXPECT_EQ(TileOf(Lighting)->image->spriteName(), "LightingDeviceElement_2");
    EXPECT_EQ(TileOf(Pearl)->CurrentLayer(), PearlGrades);

    // A discovery reward waiting in a chain marks its tile.
    Discover(Pearl, 3);
    view->SetData();
    EXPECT_TRUE(On(TileOf(Pearl)->indicator));
    EXPECT_FALSE(On(TileOf("ShellElement")->indicator));

    for (const std::string& chain : {BerrySpawner, Pearl}) {
        SCOPED_TRACE(chain);
        view->SetData();
        audio.Clear();
        Click(TileOf(chain)->clickButton);
        EXPECT_EQ(audio.Played(), (std::vector<std::string>{"click", "click"})) << "the tile's and the opening's";
        EXPECT_TRUE(On(view->elementInfo));
        EXPECT_FALSE(view->mergeCollectionRoot->gameObject()->activeSelf());
        EXPECT_EQ(Info().CollectionKey(), chain);
        Click(Info().backButton);
        EXPECT_FALSE(On(view->elementInfo));
        EXPECT_TRUE(view->mergeCollectionRoot->gameObject()->activeSelf());
    }

    // A name of no chain leaves the list shown.
    view->UpdateContentsChain("NoSuchElement");
    EXPECT_FALSE(On(view->elementInfo));
}

TEST_F(MergeCollection, TheDiscoveryTutorialStopsTheListAndPutsItBackAtItsOrigin) {
    struct Case {
        const char* step;  // none: no current step
        bool locked;
    };
    const Case cases[] = {
        {nullptr, false},
        {"CollectEnergyForDiscovery", true},
        {"CollectEnergyForDiscovery3", true},
        {"CollectEnergyForDiscovery5", false},
        {"RatingStep2", false},
    };
    // Seven tiles in the template: the one past the six chains is put away.
    BuildView(7);
    game::MetaDataContext& meta = *contexts->metaData();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step ? c.step : "none");
        if (c.step) meta.ReplaceCurrentTutorialStep(c.step);
        else if (meta.hasCurrentTutorialStep()) meta.RemoveCurrentTutorialStep();
        view->instantiateRoot->anchoredPosition = platform::Vector2{0.0f, 240.0f};
        view->SetData();
        EXPECT_EQ(view->_elementsScroll->enabled(), !c.locked);
        EXPECT_EQ(view->instantiateRoot->anchoredPosition.y, c.locked ? 0.0f : 240.0f);
        EXPECT_EQ(ShownChains().size(), 6u);
        EXPECT_EQ(view->elements.size(), 7u);
    }
}

// The berry chain: three element grades then three spawner grades, each in one state.
TEST_F(MergeCollection, GradeTilesShowEachDiscoveryState) {
    Discover(Berry, 1, true);
    Discover(Berry, 2);
    discovery->Discover(Berry, 3, true);
    Discover(BerrySpawner, 1, true);
    Discover(BerrySpawner, 3);
    Open(BerrySpawner);
    const std::vector<Look> expected = {
        {"BerryElement_1", false, false, false},  // done
        {"reward", false, true, false},           // reward waiting
        {"BerryElement_3", true, false, false},   // locked
        {"BerrySpawner_1", false, false, true},   // a done spawner grade
        {"unknown", false, false, false},         // not discovered
        {"reward", false, true, false},           // a spawner grade's reward waiting
    };
    for (int i = 0; i < SmallTiles; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Read(i), expected[i]);
        EXPECT_EQ(On(Small(i).separator), i < SmallTiles - 1) << "no separator after the last tile";
    }
    EXPECT_EQ(Info().header->text(), "Berry bush");
    EXPECT_EQ(Info().itemsCount->text(), "6");
    EXPECT_EQ(Info()._rewardProgress->text(), "2/6");
    EXPECT_FLOAT_EQ(Info()._rewardFiller->fillAmount(), 2.0f / 6.0f);
    EXPECT_FALSE(On(Info()._rewardButton));

    // While a tutorial runs, its tile offers the reward again; the others keep their state.
    struct Running final : game::ITutorial {
        bool IsActive() override { return true; }
    } running;
    discovery->TakeReward(Berry, 2);
    contexts->shared()->tutorial()->TutorialsList->Add(&running);
    Open(BerrySpawner);
    EXPECT_EQ(Small(1).gameObject()->name(), CollectionMergeElementSmall::TUTORIAL_OBJECT_NAME);
    EXPECT_EQ(Read(1), (Look{"reward", false, true, false}));
    EXPECT_EQ(Read(0), expected[0]);
    contexts->shared()->tutorial()->TutorialsList->Remove(&running);
    Open(BerrySpawner);
    EXPECT_EQ(Read(1), (Look{"BerryElement_2", false, false, false}));
}

// The shell chain has two grades and two ids: the last reward taken opens the completion, which
// pays once and leaves only the completed label, also when the chain is opened again.
TEST_F(MergeCollection, RewardsRaiseTheProgressAndTheLastOneLetsTheChainBeCompleted) {
    const std::string Shell(samples::ShellName);
    Discover(Shell, 1, true);
    Discover(Shell, 2);
    Open(Shell);
    EXPECT_EQ(Info()._rewardProgress->text(), "1/2");
    EXPECT_TRUE(On(Info()._rewardProgressBar));
    EXPECT_FALSE(On(Info()._rewardButton));
    EXPECT_FALSE(On(Info()._rewardDescription));

    audio.Clear();
    Click(Small(1).clickButton);
    std::vector<game::PlayerDataEntity*> flying = FlyIns();
    ASSERT_EQ(flying.size(), 1u);
    const auto& request = *flying[0]->collectResourceAnimation();
    EXPECT_EQ(request.resource.type, game::ResourceType::MergeElement);
    EXPECT_EQ(request.resource.id, "EnergyElement1");
    EXPECT_EQ(request.resource.value, 1);
    EXPECT_EQ(request.reason.Category, game::ResourceInfoCategory::Rewards);
    EXPECT_EQ(request.reason.PlaceIdentifier, "MergeCollectionReward");
    bool taken = false;
    EXPECT_TRUE(discovery->IsDiscovered(Shell, 2, taken));
    EXPECT_TRUE(taken);
    EXPECT_FALSE(Small(1).CanTakeReward());
    EXPECT_EQ(Info().DiscoveredCount(), 2);
    EXPECT_FALSE(On(Info()._rewardProgressBar));
    EXPECT_TRUE(On(Info()._rewardDescription));
    EXPECT_TRUE(On(Info()._rewardButton));
    EXPECT_TRUE(Info()._rewardButton->interactable());

    // The tile fades out at once and back in with the grade's icon.
    runtime->StepFrames(2);
    EXPECT_EQ(Small(1).image->spriteName(), "ShellElement_2");
    EXPECT_LT(Small(1).image->color.a, 0.5f);
    runtime->StepFrames(40);
    EXPECT_FLOAT_EQ(Small(1).image->color.a, 1.0f);

    const int gems = game::ContextsResources::Gems();
    audio.Clear();
    Click(Info()._rewardButton);
    EXPECT_TRUE(audio.WasPlayed("goal_done"));
    EXPECT_EQ(game::ContextsResources::Gems(), gems + 2);
    EXPECT_TRUE(discovery->IsCompleted(Shell));
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "after completing" : "opened again");
        EXPECT_TRUE(On(Info()._completedLabel));
        EXPECT_FALSE(On(Info()._rewardButton));
        EXPECT_FALSE(On(Info()._rewardProgressBar));
        EXPECT_FALSE(On(Info()._rewardDescription));
        Click(Info().backButton);
        Open(Shell);
    }
    EXPECT_EQ(game::ContextsResources::Gems(), gems + 2);
}

// The tutorial's tile offers its reward again though it was taken: the details count it once that
// offer is taken, not before, so the completion never shows while a reward still waits.
TEST_F(MergeCollection, TheTutorialTileCountsOnlyOnceItsOfferedRewardIsTaken) {
    const std::string Shell(samples::ShellName);
    Discover(Shell, 1, true);
    Discover(Shell, 2, true);
    struct Running final : game::ITutorial {
        bool IsActive() override { return true; }
    } running;
    contexts->shared()->tutorial()->TutorialsList->Add(&running);
    Open(Shell);
    EXPECT_TRUE(Small(1).CanTakeReward());
    EXPECT_EQ(Info().DiscoveredCount(), 1);
    EXPECT_EQ(Info()._rewardProgress->text(), "1/2");
    EXPECT_FALSE(On(Info()._rewardButton));

    Click(Small(1).clickButton);
    EXPECT_EQ(Info().DiscoveredCount(), 2) << "counted once";
    EXPECT_TRUE(On(Info()._rewardButton));
    EXPECT_TRUE(Info()._rewardButton->interactable());
    contexts->shared()->tutorial()->TutorialsList->Remove(&running);
}

// Taken rewards short of the chain's ids keep the completion closed.
TEST_F(MergeCollection, TheCompletionWaitsForAsManyRewardsAsTheCollectionHasIds) {
    for (int grade = 1; grade <= 3; ++grade) Discover(BerrySpawner, grade, true);
    Open(BerrySpawner);
    // Three of six tiles done: the bar shows; the collection itself counts three ids.
    EXPECT_EQ(Info()._rewardProgress->text(), "3/6");
    EXPECT_TRUE(Info().IsReadyForCompletion(BerrySpawner));
    EXPECT_FALSE(Info().IsReadyForCompletion(Berry)) << "its collection has five ids";
    EXPECT_FALSE(Info().IsReadyForCompletion("NoSuchElement"));
}

TEST_F(MergeCollection, ClosingTheItemWindowOpensTheChainAgainOnce) {
    Discover(Berry, 1, true);
    discovery->Discover(Berry, 3, true);
    Open(BerrySpawner);

    // An undiscovered grade opens nothing.
    Click(Small(4).clickButton);
    runtime->StepFrames(3);
    EXPECT_FALSE(controller->IsWindowActive(game::WindowType::MergeItemInfo));

    struct Case {
        int tile;          // the grade tile pressed
        int spawnerGrade;  // discovered while the window is open
    };
    for (const Case& c : {Case{0, 2}, Case{2, 3}}) {
        const int tile = c.tile;
        SCOPED_TRACE(tile);
        Click(Small(tile).clickButton);
        runtime->StepFrames(3);
        ASSERT_TRUE(controller->IsWindowActive(game::WindowType::MergeItemInfo));
        Handle<game::BaseWindow> window;
        ASSERT_TRUE(controller->GetWindowInstance(game::WindowType::MergeItemInfo, window));
        auto* info = dynamic_cast<game::CommonMergeItemInfo*>(window.Get());
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->CurrentInfo.Name, Berry);
        EXPECT_EQ(info->CurrentInfo.Layer, tile + 1);
        // Meanwhile a grade is discovered and the list is back.
        Discover(BerrySpawner, c.spawnerGrade);
        Click(Info().backButton);
        info->Close();
        EXPECT_TRUE(On(view->elementInfo)) << "the chain opens again";
        EXPECT_EQ(Info().CollectionKey(), BerrySpawner);
        EXPECT_EQ(Read(2 + c.spawnerGrade).icon, "reward") << "and shows what changed meanwhile";
        runtime->StepFrames(30);

        // Another close of the window does not open it again.
        Click(Info().backButton);
        game::CommonMergeItemInfo::OnWindowClose().Invoke();
        EXPECT_FALSE(On(view->elementInfo));
        Open(BerrySpawner);
    }
}

// Seven pearl grades over six tiles: the six are filled, the last loses its separator and the
// rest is logged.
TEST_F(MergeCollection, AChainLongerThanTheTilesFillsWhatFitsAndLogs) {
    for (int grade = 1; grade <= PearlGrades; ++grade) Discover(Pearl, grade, true);
    platform::LogCapture log;
    Open(Pearl);
    EXPECT_EQ(Info().CurrentIndex(), SmallTiles);
    EXPECT_EQ(Info().DiscoveredCount(), SmallTiles);
    for (int i = 0; i < SmallTiles; ++i) {
        EXPECT_TRUE(Small(i).gameObject()->activeSelf());
        EXPECT_EQ(Small(i).CurrentLayer(), i + 1);
    }
    EXPECT_FALSE(On(Small(SmallTiles - 1).separator));
    EXPECT_TRUE(log.Contains(platform::LogType::Warning, "PearlElement")) << log.Dump();
    EXPECT_EQ(Info().itemsCount->text(), "6");

    // A shorter chain afterwards puts the spare tiles away and shows its separators again.
    Click(Info().backButton);
    Open("ShellElement");
    EXPECT_EQ(Info().CurrentIndex(), 2);
    EXPECT_TRUE(On(Small(0).separator));
    EXPECT_FALSE(On(Small(1).separator));
    for (int i = 2; i < SmallTiles; ++i) EXPECT_FALSE(Small(i).gameObject()->activeSelf());
}

}  // namespace
