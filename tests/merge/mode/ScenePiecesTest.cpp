// The small pieces of the merge scene: the chain lookup (element-only and spawner-only chains,
// the name forms it accepts, a read before any controller), the resource collector (only
// collected resource items pay, with their amount and reason) and the exit button (ignored
// under a window or the loading view; the editor only switches its mode), and the board
// tutorial flag.

#include <string>
#include <vector>

#include "content/ui/SampleHud.h"
#include "board/contents/ContentPool.h"
#include "board/engine/Project.h"
#include "board/engine/RunTime.h"
#include "core/contexts/GameUIContext.h"
#include "core/data/Resource.h"
#include "merge/contents/MergeElements.h"
#include "merge/contents/SpawnerKinds.h"
#include "merge/mode/ExitMergeButton.h"
#include "merge/mode/MergeElementChains.h"
#include "merge/mode/MergeTutorial.h"
#include "merge/mode/ResourceCollector.h"
#include "merge/rule/MergeDragRule.h"
#include "board/engine/LevelEditorLink.h"
#include "merge_ui/TutorialManager.h"
#include "platform/log/Log.h"
#include "tests/merge/mode/ModeFixture.h"
#include "ui/hud/HUD.h"
#include "testkit/audio/AudioRecorder.h"
#include "testkit/FakeLevelEditor.h"

namespace mode_test {
namespace {

using game::MergeChainData;
using game::MergeElementChains;

// Items whose removal reason the test sets, as the board does before their destruction starts.
template <class Base>
class Removable : public Base {
public:
    // The explicit this-> is needed because Base is a template parameter: an unqualified call
    // would not be looked up in the dependent base class.
    void RemovedBy(game::HitReason reason) { this->set_HitReason(reason); }
};

// Adds to the headless scene a sound recorder and a way to put hand-made item templates into the
// board's pool.
class Pieces : public MergeScene {
protected:
    // Only the exit button test installs it, and only once its scene stands.
    testkit::AudioRecorder audio;
    // Builds an object with a T on it and gives both the object and ShortName the same name, so
    // tests can look the template up and compare it by that one string. It pushes straight into
    // the pool's Items; the tests call RefreshContents once after their last template and before
    // any lookup.
    template <class T>
    T* AddTemplate(const std::string& name) {
        auto root = platform::GameObject::Create(name);
        T* item = root->AddComponent<T>().Get();
        item->ShortName = name;
        board.pool->Items.push_back({root->GetComponent<game::ALiveContent>(), "Tests"});
        return item;
    }
};

TEST_F(Pieces, ChainsPairElementsWithSpawnersByTheirBaseName) {
    AddTemplate<game::SimpleElement>("LoneElement");
    AddTemplate<game::SimpleSpawner>("SoloSpawner");
    AddTemplate<game::SimpleElement>("PairElement");
    AddTemplate<game::SimpleSpawner>("PairSpawner");
    // The words go wherever they stand: both of these have the base "Twin".
    AddTemplate<game::SimpleElement>("TwinElementElement");
    // With both words taken out this leaves "Twin", just as "TwinElementElement" does, so the two
    // templates collide on one key.
    AddTemplate<game::SimpleElement>("TwinSpawnerElement");
    board.pool->RefreshContents();

    // Before any controller there is nothing to build from: empty, and built on a later read.
    platform::LogCapture log;
    // The warning is counted right after this first read, so that the GetChain below cannot add to
    // the number.
    EXPECT_EQ(MergeElementChains::MergeChains().Count(), 0);
    EXPECT_EQ(log.Count(platform::LogType::Warning), 1) << log.Dump();
    MergeChainData chain;
    EXPECT_FALSE(MergeElementChains::GetChain("PairElement", chain));

    // The controller alone is enough for the chains to be built; no level is entered in this test.
    MakeController();
    ASSERT_GT(MergeElementChains::MergeChains().Count(), 0);
    struct Case {
        const char* name;
        const char* element;  // none: no element template
        const char* spawner;
    };
    // A name may be the full template name or the bare base: "Pair", "PairElement" and
    // "PairSpawner" must all give the same two templates. A nullptr means the chain is found but
    // lacks that half; for the colliding "Twin" names it lacks both.
    const Case cases[] = {
        {"LoneElement", "LoneElement", nullptr},
        {"SoloSpawner", nullptr, "SoloSpawner"},
        {"Pair", "PairElement", "PairSpawner"},
        {"PairElement", "PairElement", "PairSpawner"},
        {"PairSpawner", "PairElement", "PairSpawner"},
        {"TwinSpawnerElement", nullptr, nullptr},
    };
    // The same chain object is passed to every lookup, so a half left over from the case before
    // would show: after "LoneElement", the "SoloSpawner" lookup has to come back with no element.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(MergeElementChains::GetChain(c.name, chain));
        // Both sides turn a null into "none", so a missing template is compared as text and never
        // dereferenced.
        EXPECT_EQ(chain.Element() ? chain.Element()->name() : "none", c.element ? c.element : "none");
        EXPECT_EQ(chain.Spawner() ? chain.Spawner()->name() : "none", c.spawner ? c.spawner : "none");
    }
    EXPECT_TRUE(MergeElementChains::MergeChains().ContainsKey("Twin"));
    EXPECT_FALSE(MergeElementChains::GetChain("Nothing", chain));
    EXPECT_EQ(chain.Element(), nullptr);
    EXPECT_EQ(MergeElementChains::MergeDataProvider(), controller->Provider().get());
}

TEST_F(Pieces, OnlyCollectedResourceItemsPayTheirAmount) {
    AddTemplate<Removable<game::SimpleResource>>("CrystalsElement");
    AddTemplate<Removable<game::SimpleElement>>("PlainElement");
    board.pool->RefreshContents();
    EnterAsNewPlayer();
    game::MergeDragRule* rule = Session()->MergeRule.Get();
    ASSERT_NE(rule, nullptr);
    auto collector = platform::GameObject::Create("Collector")->AddComponent<game::ResourceCollector>();
    // Gives the new collector a frame before the first removal is announced.
    runtime->StepFrames(1);
    std::vector<game::Resource> raised;
    // Kept in a named variable because the same delegate has to be taken off the static event at
    // the end; its lambda writes to the local vector above.
    platform::Delegate<void(const game::Resource&)> onCollect = [&](const game::Resource& r) { raised.push_back(r); };
    game::ResourceCollector::OnResourceCollect() += onCollect;

    game::ContentPool& pool = *board.pool;
    auto* gem = pool.Emit<Removable<game::SimpleResource>>(
        pool.GetPrefab<Removable<game::SimpleResource>>("CrystalsElement"), false, true);
    gem->set_Layer(2);
    // Layer 2 of this item is worth 5, and the item was just set to layer 2, so 5 is the amount
    // expected in both the event and the animation below.
    ASSERT_TRUE(rule->UpdateResourceCount(gem, 2, 5));
    auto animations = [&] { return data->GetGroup(game::PlayerDataMatcher::CollectResourceAnimation())->count(); };

    // Removed by a merge, a tool or a sale: nothing.
    for (const game::HitReason reason : {game::HitReason::Merge, game::HitReason::BoosterUse, game::HitReason::Selling}) {
        gem->RemovedBy(reason);
        // The test raises the board's event by hand, so the same gem can go through every reason
        // in turn.
        game::Project::OnSlotContentPrepareToDestroy().Invoke(gem);
    }
    // Not a resource item, though collected: nothing.
    auto* plain = pool.Emit<Removable<game::SimpleElement>>(
        pool.GetPrefab<Removable<game::SimpleElement>>("PlainElement"), false, true);
    plain->RemovedBy(game::HitReason::Collect);
    game::Project::OnSlotContentPrepareToDestroy().Invoke(plain);
    EXPECT_EQ(animations(), 0);
    EXPECT_TRUE(raised.empty());

    gem->RemovedBy(game::HitReason::Collect);
    game::Project::OnSlotContentPrepareToDestroy().Invoke(gem);
    // Exactly one entry also shows that the four earlier removals added nothing. It is an ASSERT
    // because raised[0] is read next.
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].type, game::ResourceType::Gem);
    EXPECT_EQ(raised[0].value, 5);
    // Must hold before front() is called below, which is undefined on an empty container.
    ASSERT_EQ(animations(), 1);
    auto* fly = data->GetGroup(game::PlayerDataMatcher::CollectResourceAnimation())->GetEntities().front();
    EXPECT_EQ(fly->collectResourceAnimation()->resource.value, 5);
    EXPECT_EQ(fly->collectResourceAnimation()->reason.Category, game::ResourceInfoCategory::Rewards);
    EXPECT_EQ(fly->collectResourceAnimation()->reason.PlaceIdentifier, "collect");

    // Gone with its object: it listens no more.
    platform::Object::Destroy(collector->gameObject());
    // Lets a frame pass so the destruction takes effect. The gem still carries the Collect reason,
    // so a collector that kept listening would raise a second entry.
    runtime->StepFrames(1);
    game::Project::OnSlotContentPrepareToDestroy().Invoke(gem);
    EXPECT_EQ(raised.size(), 1u);
    game::ResourceCollector::OnResourceCollect() -= onCollect;
}

TEST_F(Pieces, TheExitButtonLeavesOnlyWhenNothingIsInTheWay) {
    struct Case {
        const char* name;
        int topWindow;  // -1: none
        bool loadingView;
        bool editor;
        bool leaves;
    };
    const Case cases[] = {
        {"a window open", 42, false, false, false},
        {"the loading view up", -1, true, false, false},
        {"in the level editor", -1, false, true, false},
        {"nothing in the way", -1, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh scene, since leaving ends the session and writes a save. The
        // framework has already called SetUp once and calls TearDown after the body, so tearing
        // down first keeps the calls paired.
        TearDown();
        SetUp();
        EnterAsNewPlayer();
        game::HUD& hud = *game::samples::BuildSampleHud(game::Contexts::sharedInstance()).hud;
        auto button = platform::GameObject::Create("ExitButton")->AddComponent<game::ExitMergeButton>();
        // Takes the HUD lock under the button's key beforehand, so the check below can tell a
        // click that released it from one that was ignored.
        hud.Hide("ExitButton", true, true, true, true);
        game::Contexts::sharedInstance()->gameUI()->ReplaceTopWindow(c.topWindow);
        game::Loading::set_IsLoadingViewShown(c.loadingView);
        testkit::SetLevelEditor(c.editor);
        // Read after the editor is set and before the click, as the editor case expects the
        // opposite value and the others the same one.
        const bool designMode = game::LevelEditorLink::IsDesignMode();
        // Installed last, so sounds made while entering the board or hiding the HUD stay out of
        // the list.
        audio.Install();

        button->OnClickExit();
        // Leaving frees the top panel, which sounds its return.
        const std::vector<std::string> sounds =
            c.leaves ? std::vector<std::string>{"click", "UI_whoosh_panel_appear"} : std::vector<std::string>{"click"};
        // The click sounds even when the button is otherwise ignored; only leaving adds the second
        // sound.
        EXPECT_EQ(audio.Played(), sounds);
        EXPECT_EQ(game::LevelEditorLink::IsDesignMode(), c.editor ? !designMode : designMode);
        EXPECT_EQ(Session() == nullptr, c.leaves);
        EXPECT_EQ(game::Loading::UnloadedScenes().size(), c.leaves ? 1u : 0u);
        EXPECT_EQ(hud.IsLockedBy("ExitButton"), !c.leaves) << "the button's lock released";
        if (c.leaves) {
            EXPECT_FALSE(controller->IsInsideMergeLevel);
            EXPECT_NE(FileText(), "none") << "the board was saved on leaving";
        }
    }
}

TEST_F(Pieces, TheBoardTutorialFlagNeedsARunningSession) {
    game::MergeTutorial flag;
    auto tutorials = platform::GameObject::Create("Tutorials")->AddComponent<game::TutorialManager>();
    // The step is active from the start, so the first false can only come from the absent session.
    // Later the session stays and the step is switched off, which shows that both are needed.
    tutorials->hasActiveStep = true;
    board.registry->TutorialManager = tutorials;
    EXPECT_FALSE(flag.IsActive()) << "no session";
    EnterAsNewPlayer();
    EXPECT_TRUE(flag.IsActive());
    tutorials->hasActiveStep = false;
    EXPECT_FALSE(flag.IsActive());
}

}  // namespace
}  // namespace mode_test
