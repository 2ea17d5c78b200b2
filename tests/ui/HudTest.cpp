// The heads-up display: panels held by named locks and shown again after the delay, the sounds of
// the top panel, the modes and the scene-driven locks, child panels unlocked by progress or kept
// off scenes by their tab, the icon that moves onto the HUD, the letterbox and the blocker.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ui/SampleHud.h"
#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/ICoreDataProvider.h"
#include "core/data/Resource.h"
#include "platform/log/Log.h"
#include "platform/render/Texture.h"
#include "platform/ecs/Systems.h"
#include "platform/harness/TestRuntime.h"
#include "platform/render/Animation.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Widgets.h"
#include "testkit/audio/AudioRecorder.h"
#include "tests/support/StubCoreDataProvider.h"
#include "ui/animations/BaseAnimation.h"
#include "services/config/ConfigurableRoot.h"
#include "ui/config/NotebookCollectionConfig.h"
#include "ui/elements/BasePanel.h"
#include "ui/elements/GlobalUI.h"
#include "ui/hud/ATab.h"
#include "ui/hud/DarkPanel.h"
#include "ui/hud/HUD.h"
#include "ui/hud/HUDChildPanel.h"
#include "ui/hud/HUDIconAttach.h"
#include "ui/hud/HUDPanel.h"
#include "ui/hud/HUDPanelAnimationData.h"
#include "ui/hud/HudUpdateSystem.h"
#include "ui/hud/ProgressBar.h"
#include "ui/hud/RewardIcons.h"
#include "ui/hud/TopPanelCommon.h"

namespace {

using game::ElementStatus;
using game::HUDMode;
using platform::Handle;

// The sounds are compared by exact name and in order with what the recorder heard.
constexpr const char* Away = "UI_whoosh_panel_away";
constexpr const char* Appear = "UI_whoosh_panel_appear";

// A show or hide that ends only when the test says so.
struct ManualAnimation : game::BaseAnimation {
    // A single slot for both kinds of request, so Finish ends the latest one and the completion of
    // an earlier request is dropped.
    PostAnimationAction pending;
    void OnStart() override {}
    Result Show(PostAnimationAction action) override {
        pending = std::move(action);
        return std::nullopt;
    }
    Result Hide(PostAnimationAction action) override {
        pending = std::move(action);
        return std::nullopt;
    }
    Result Play(const std::string&, PostAnimationAction) override { return std::nullopt; }
    void Finish() {
        // The action is taken out and the slot cleared before it runs, so a request made from
        // inside the action is kept for the next Finish.
        PostAnimationAction action = std::move(pending);
        pending = nullptr;
        Run(action);
    }
};

// Board icons by name; nothing else is asked of it here.
class IconProvider final : public testsupport::StubCoreDataProvider {
public:
    // The getters below return raw pointers, so the provider holds the references that keep the
    // sprites alive.
    platform::Ref<platform::Sprite> rose = platform::Sprite::Named("Rose_2");
    platform::Ref<platform::Sprite> tool = platform::Sprite::Named("SettlerToolIcon");
    using StubCoreDataProvider::GetIcon;
    // The using declaration above keeps the base class's other GetIcon overloads visible, which
    // this override would otherwise hide. A name other than "Rose_2" gives null.
    platform::Sprite* GetIcon(const std::string& fullName) override {
        return fullName == "Rose_2" ? rose.get() : nullptr;
    }
    // The sprite's own name differs from the tool name asked for, so a test can tell that the icon
    // came through this lookup.
    platform::Sprite* GetToolIcon(const std::string& name) override {
        return name == "SettlerTool" ? tool.get() : nullptr;
    }
};

// Refresh is left empty, as the tests use the tab just for deciding whether it belongs on a scene.
struct SceneTab : game::ATab {
    void Refresh() override {}
};

class Hud : public ::testing::Test {
protected:
    void SetUp() override {
        contexts = game::Contexts::sharedInstance();
        parts = game::samples::BuildSampleHud(contexts);
        hud = parts.hud;
        // Drops whatever was played while the HUD was being built, so a test hears its own sounds
        // alone.
        audio.Clear();
    }

    // Raw pointers taken from the HUD's handles, valid as long as its panels exist, so the tests
    // ask for a fresh list each time.
    std::vector<game::HUDPanel*> Panels() {
        return {hud->LeftPanel.Get(), hud->RightPanel.Get(), hud->TopPanel.Get(), hud->BottomPanel.Get()};
    }
    // Shown exactly when its status says so and its object is active.
    static bool Visible(const game::BasePanel& panel) {
        // Both parts matter. A panel that is still animating its show has an active object but the
        // status Showing, so it does not count as visible yet.
        return panel.Status() == ElementStatus::Shown && panel.gameObject()->activeSelf();
    }
    static bool ButtonsInteractable(const game::HUDPanel& panel) {
        // One disabled button is enough to fail, and a panel without buttons counts as
        // interactable.
        for (const Handle<platform::Button>& button : panel._buttons)
            if (!button->interactable()) return false;
        return true;
    }
    // The left edge of the top panel, which the modes move to make room: 100 for Meta and 350 for
    // Core.
    float TopLeftOffset() { return hud->TopPanel->Rect()->offsetMin().x; }

    // Declared first so that it is destroyed last, after the recorder, the contexts and the
    // handles that depend on it.
    platform::harness::TestRuntime runtime;
    testkit::AudioRecorder audio;
    platform::Ref<game::Contexts> contexts;
    game::samples::SampleHud parts;
    Handle<game::HUD> hud;
};

TEST_F(Hud, APanelShowsOnlyOnceEveryReasonIsGoneAndTheDelayHasPassed) {
    ASSERT_EQ(game::HUD::Instance(), hud) << "the gameUI context's HUD";
    for (game::HUDPanel* panel : Panels()) EXPECT_TRUE(Visible(*panel)) << panel->ID << " starts visible";
    // The top panel animates its show, so its buttons wait for the end of it.
    auto animation = hud->TopPanel->gameObject()->AddComponent<ManualAnimation>();

    hud->Hide("A");
    hud->Hide("B");
    hud->Hide("B");  // a reason counts once
    // Ends the top panel's hide, which waits for the manual animation. The other panels have no
    // such animation here and are already hidden.
    animation->Finish();
    for (game::HUDPanel* panel : Panels()) {
        EXPECT_FALSE(Visible(*panel)) << panel->ID;
        EXPECT_FALSE(ButtonsInteractable(*panel)) << panel->ID;
    }
    hud->Show("A");
    // Half a second is well beyond the delay, so a panel that is still hidden is held by B and not
    // merely waiting.
    runtime.StepSeconds(0.5);
    for (game::HUDPanel* panel : Panels()) {
        EXPECT_FALSE(Visible(*panel)) << panel->ID << " still held by B";
        EXPECT_TRUE(panel->HasLock("B") && !panel->HasLock("A")) << panel->ID;
    }

    hud->Show("B");
    // The two steps bracket the 200 ms delay: 0.16 s falls short of it, and 0.16 + 0.06 = 0.22 s
    // is past it with a little room for the frame length.
    runtime.StepSeconds(0.16);
    for (game::HUDPanel* panel : Panels()) EXPECT_FALSE(Visible(*panel)) << panel->ID << " before 200 ms";
    runtime.StepSeconds(0.06);
    for (game::HUDPanel* panel : Panels()) {
        if (panel == hud->TopPanel.Get()) continue;
        EXPECT_TRUE(Visible(*panel)) << panel->ID << " after 200 ms";
        EXPECT_TRUE(ButtonsInteractable(*panel)) << panel->ID;
    }
    // The delay is over for the top panel too, but its show now waits for the animation, so it
    // stays in Showing with its buttons disabled until Finish.
    EXPECT_EQ(hud->TopPanel->Status(), ElementStatus::Showing);
    EXPECT_FALSE(ButtonsInteractable(*hud->TopPanel)) << "not before its show has finished";
    animation->Finish();
    EXPECT_TRUE(Visible(*hud->TopPanel));
    EXPECT_TRUE(ButtonsInteractable(*hud->TopPanel));
}

TEST_F(Hud, ALockTakenDuringTheDelayCancelsTheShowUntilItGoes) {
    hud->Hide("A");
    hud->Show("A");
    // Halfway through the 0.2 s delay, so the show started by releasing A is still pending when C
    // arrives.
    runtime.StepSeconds(0.1);
    hud->Hide("C", true, false, true, false);  // top and left only
    // The pending show would have come due during this wait. It still happens for the right and
    // bottom panels and is cancelled for the two that C holds.
    runtime.StepSeconds(0.5);
    EXPECT_FALSE(Visible(*hud->TopPanel));
    EXPECT_FALSE(Visible(*hud->LeftPanel));
    EXPECT_TRUE(Visible(*hud->RightPanel)) << "C never held it";
    EXPECT_TRUE(Visible(*hud->BottomPanel));

    // Releases C on all panels, including those that never had it, which stay visible. For the top
    // and left panels the full delay starts again from here.
    hud->Show("C");
    runtime.StepSeconds(0.22);
    for (game::HUDPanel* panel : Panels()) EXPECT_TRUE(Visible(*panel)) << panel->ID;
    EXPECT_TRUE(hud->IsLockedBy("C") == false);
}

TEST_F(Hud, TheTopPanelSoundsAwayEveryTimeAndAppearsOnlyWhenItIsFree) {
    // The rows share one HUD and build on each other, so their order matters. After the second row
    // the top panel is held by A and B. Releasing A is silent because B remains, and releasing B
    // leaves it free and plays the appear sound.
    struct Step {
        const char* what;
        bool hide;
        const char* reason;
        bool top;
        std::vector<std::string> sounds;
    } steps[] = {
        {"first lock", true, "A", true, {Away}},
        {"second lock on a held panel", true, "B", true, {Away}},
        {"a lock beside the top panel", true, "C", false, {}},
        {"one of two top locks goes", false, "A", true, {}},
        {"a release beside the top panel", false, "C", false, {}},
        {"the last top lock goes", false, "B", true, {Appear}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // The recorder is cleared but the locks are kept, so each row is judged by its own sounds
        // on top of the state left by the rows before.
        audio.Clear();
        if (s.hide)
            hud->Hide(s.reason, s.top);
        else
            hud->Show(s.reason, s.top);
        // Checked without stepping the runtime, so the appear sound belongs to the release itself
        // and does not wait for the panel's delayed show.
        EXPECT_EQ(audio.Played(), s.sounds);
    }
}

TEST_F(Hud, EachModeShapesTheTopPanel) {
    // None and Shop expect the starting offset of 20, meaning they do not move the panel, while
    // Meta and Core set an offset of their own.
    struct Case {
        HUDMode mode;
        bool settings;
        float left;
    } cases[] = {
        {HUDMode::None, true, 20.0f},
        {HUDMode::Meta, true, 100.0f},
        {HUDMode::Core, false, 350.0f},
        {HUDMode::Shop, false, 20.0f},
    };
    platform::RectTransform& rect = *hud->TopPanel->Rect();
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::EnumInfo<HUDMode>::ToString(c.mode));
        // The offset is put back for each row. Without this the Shop row would read the 350 left
        // by Core instead of an untouched 20.
        platform::RectLayout::SetOffsetMin(rect, {20.0f, -7.0f});
        // The settings button starts in the opposite state of the expected one, so a mode that did
        // nothing to it would fail.
        parts.settings->SetActive(!c.settings);
        hud->TopPanel->SetMode(c.mode);
        EXPECT_EQ(parts.settings->activeSelf(), c.settings);
        EXPECT_FLOAT_EQ(rect.offsetMin().x, c.left);
        EXPECT_FLOAT_EQ(rect.offsetMin().y, -7.0f) << "the vertical offset is kept";
    }
}

TEST_F(Hud, RestoringTheLastModeTwiceSwapsBetweenTheLatestTwo) {
    hud->SetMode(HUDMode::Meta);
    hud->SetMode(HUDMode::Shop);
    EXPECT_FALSE(parts.settings->activeSelf());
    EXPECT_FLOAT_EQ(TopLeftOffset(), 100.0f) << "the shop keeps the location's offset";
    // If this repeat were recorded, the last mode would become Shop and restoring it would lead
    // nowhere.
    hud->SetMode(HUDMode::Shop);  // an equal mode changes nothing, the last mode included
    EXPECT_EQ(hud->LastMode(), HUDMode::Meta);

    // Restoring swaps the two values: Shop with last Meta becomes Meta with last Shop, and the
    // second restore turns them round again.
    hud->RestoreLastMode();
    EXPECT_EQ(hud->Mode(), HUDMode::Meta);
    EXPECT_TRUE(parts.settings->activeSelf());
    hud->RestoreLastMode();
    EXPECT_EQ(hud->Mode(), HUDMode::Shop);
    EXPECT_EQ(hud->LastMode(), HUDMode::Meta);
}

TEST_F(Hud, TheLoadingAndTheKindOfSceneDecideWhichPanelsShow) {
    // The scenes are registered with empty builders, since the system tells them apart by name and
    // needs nothing in them.
    for (const char* scene : {"Merge", "Mansion", "start"})
        platform::SceneManager::RegisterScene(scene, [] {});
    platform::ecs::Systems systems;
    systems.Add(platform::MakeRef<game::HudUpdateSystem>(contexts));
    systems.Initialize();
    EXPECT_FALSE(hud->IsLockedBy(game::HudUpdateSystem::LoadingKey));

    // Plays one loading from start to end. The flag goes up and the system locks the panels, the
    // scene changes behind that lock, then the flag goes down and the system releases them.
    const auto load = [&](const char* scene) {
        contexts->shared()->set_isLoadingActive(true);
        systems.Execute();
        for (game::HUDPanel* panel : Panels())
            EXPECT_TRUE(panel->HasLock(game::HudUpdateSystem::LoadingKey))
                << panel->ID << " while " << scene << " loads";
        platform::SceneManager::LoadScene(scene);
        // The scene change gets a step of its own while loading is still flagged, so the system
        // sees the new scene when the flag drops.
        runtime.Step();
        contexts->shared()->set_isLoadingActive(false);
        systems.Execute();
        // Longer than the 0.2 s delay, so panels without another lock are back before the caller
        // checks them.
        runtime.StepSeconds(0.3);
        EXPECT_FALSE(hud->IsLockedBy(game::HudUpdateSystem::LoadingKey)) << scene;
    };

    load("Merge");
    EXPECT_EQ(hud->Mode(), HUDMode::Core);
    EXPECT_FLOAT_EQ(TopLeftOffset(), 350.0f);
    EXPECT_FALSE(parts.settings->activeSelf());
    EXPECT_TRUE(Visible(*hud->TopPanel)) << "the counters stay on the board";
    // On the board these three are held by a lock of their own, which outlasts the loading lock.
    // The top panel does not take it.
    for (game::HUDPanel* panel : {hud->LeftPanel.Get(), hud->RightPanel.Get(), hud->BottomPanel.Get()}) {
        EXPECT_FALSE(Visible(*panel)) << panel->ID;
        EXPECT_TRUE(panel->HasLock(game::HudUpdateSystem::CoreKey)) << panel->ID;
    }

    load("Mansion");
    EXPECT_EQ(hud->Mode(), HUDMode::Meta);
    EXPECT_FLOAT_EQ(TopLeftOffset(), 100.0f);
    EXPECT_TRUE(parts.settings->activeSelf());
    // The side and bottom panels can show again only if the lock from the board scene has been
    // removed by this load.
    for (game::HUDPanel* panel : Panels()) EXPECT_TRUE(Visible(*panel)) << panel->ID;

    // A mode that no scene sets in this test, so a change made by the start scene would be
    // noticed.
    hud->SetMode(HUDMode::Shop);
    load("start");
    EXPECT_EQ(hud->Mode(), HUDMode::Shop) << "the start scene changes no mode";
    for (game::HUDPanel* panel : Panels()) EXPECT_TRUE(Visible(*panel)) << panel->ID;
}

TEST_F(Hud, AResetForgetsTheLocksAndAnyLaterShowBringsThePanelsBack) {
    hud->Hide("Building");
    hud->BlockRaycast(true);
    EXPECT_TRUE(hud->IsRaycastBlocked());
    hud->Reset();
    EXPECT_FALSE(hud->IsLockedBy("Building"));
    EXPECT_FALSE(hud->IsRaycastBlocked());
    // The locks are gone, yet the panels stay hidden well past the delay. Clearing the locks does
    // not start a show; that takes a call to Show.
    runtime.StepSeconds(0.5);
    for (game::HUDPanel* panel : Panels())
        EXPECT_FALSE(Visible(*panel)) << panel->ID << " a reset shows nothing";

    // The release of a reason that was never held still starts the delayed show, because what
    // counts is that no lock remains.
    hud->Show("InitializeMetaGame");  // never placed
    runtime.StepSeconds(0.22);
    for (game::HUDPanel* panel : Panels()) EXPECT_TRUE(Visible(*panel)) << panel->ID;
}

TEST_F(Hud, AChildPanelShowsOnlyWhenItsStoredValueIsOne) {
    auto store = platform::MakeRef<platform::Dictionary<std::string, std::string>>();
    contexts->playerData()->ReplaceKeyValueData(store);
    struct Case {
        const char* stored;  // nullptr: the key is missing
        bool shows;
    } cases[] = {{nullptr, false}, {"1", true}, {"2", false}, {"0", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "missing");
        // The store is shared by all rows, so it is emptied to make the key really missing where
        // the row asks for that.
        store->Clear();
        if (c.stored) (*store)["HudPiece"] = c.stored;
        auto child = platform::GameObject::Create("Piece")->AddComponent<game::HUDChildPanel>();
        child->transform()->SetParent(hud->LeftPanel->transform(), false);
        child->_parent = hud->LeftPanel;
        child->_saverName = "HudPiece";
        // Assigning a new list also drops the child destroyed at the end of the previous row.
        hud->LeftPanel->_childs = {child};

        hud->Hide("A");
        EXPECT_FALSE(Visible(*child)) << "hidden with its panel";
        // Without this the hidden child would be passed over and its stored value would never be
        // asked for, so the rows that expect no show would pass for the wrong reason.
        child->gameObject()->SetActive(true);  // the panel shows the children whose objects are active
        hud->Show("A");
        runtime.StepSeconds(0.22);
        EXPECT_TRUE(Visible(*hud->LeftPanel));
        EXPECT_EQ(Visible(*child), c.shows);
        int calls = 0;
        // A second, direct request. In the "1" row the child is already shown, and in the others
        // its stored value refuses the show, so the callback stays silent in all four.
        child->Show([&calls] { ++calls; });
        EXPECT_EQ(calls, 0) << "a show that does not happen runs no callback";
        // Destroyed at once rather than at the end of a frame, so no child of this row is left
        // under the panel when the next row starts.
        platform::Object::DestroyImmediate(platform::Handle<platform::Object>(child->gameObject()));
    }
}

TEST_F(Hud, AChildStaysWithAShownParentOnItsSceneAndIsPutAwayOffIt) {
    // The callback runs once in every case that hides; off the scene it runs after the child's
    // object is switched off, with a hidden parent it goes with the plain hide.
    struct Case {
        // An empty callback list doubles as the expectation that the child stays visible, since a
        // hide that does not happen must not run its callback.
        const char* what;
        bool parentShown;
        bool onScene;
        std::vector<std::string> callbacks;
    } cases[] = {
        {"shown parent, tab on the scene", true, true, {}},
        {"shown parent, tab off the scene", true, false, {"inactive"}},
        {"hidden parent, tab on the scene", false, true, {"active"}},
        {"hidden parent, tab off the scene", false, false, {"active"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto parent = platform::GameObject::Create("Parent")->AddComponent<game::BasePanel>();
        // A new panel counts as hidden, so the rows with a hidden parent simply leave it alone.
        if (c.parentShown) parent->Show(nullptr);
        auto tab = platform::GameObject::Create("Tab")->AddComponent<SceneTab>();
        tab->context = game::ResourceTabContext::Meta;
        // The tab belongs to the Meta context, so "Mansion" puts it on its scene and "Merge" off
        // it.
        tab->ChangeTabContext(c.onScene ? "Mansion" : "Merge");
        auto child = platform::GameObject::Create("Child")->AddComponent<game::HUDChildPanel>();
        child->_parent = parent;
        child->_tab = tab;
        std::vector<std::string> callbacks;
        child->Hide([&callbacks, child] {
            // Notes the child's active state at the very moment of the call, which shows whether
            // the callback came before or after the object was switched off.
            callbacks.push_back(child->gameObject()->activeSelf() ? "active" : "inactive");
        });
        const bool staysShown = c.callbacks.empty();
        // The test never calls Show on the child, so in the first row the Hide call itself must
        // leave it shown.
        EXPECT_EQ(Visible(*child), staysShown);
        EXPECT_EQ(child->gameObject()->activeSelf(), staysShown);
        EXPECT_EQ(callbacks, c.callbacks);
        // A callback kept by the child would be run again by a later hide.
        EXPECT_FALSE(child->_callback) << "no callback is kept once the hide is done";
    }
}

TEST_F(Hud, AnIconStaysOnTheHudUntilItsLastDetach) {
    auto window = platform::GameObject::Create("Window");
    window->transform()->set_position({5.0f, 0.0f, 0.0f});
    auto iconObject = platform::GameObject::Create("CoinIcon");
    iconObject->transform()->SetParent(window->transform(), false);
    // The icon has a world position of its own, apart from the window's. It has to survive the
    // move onto the HUD and back.
    iconObject->transform()->set_position({30.0f, 40.0f, 0.0f});
    auto animation = iconObject->AddComponent<platform::Animation>();
    animation->AddClip(platform::AnimationClip::Make("IconShow", 1.0f), "IconShow");
    auto icon = iconObject->AddComponent<game::HUDIconAttach>();
    icon->_animationShow = "IconShow";
    platform::Transform* onHud = hud->topPanelAnimation.Get();

    icon->Attach();
    // The second attach raises the count to two and must not replace the remembered parent. By now
    // the icon sits on the HUD, and recording that would keep it there after the last detach.
    icon->Attach();
    EXPECT_EQ(iconObject->transform()->parent(), onHud);
    icon->Animate(true);
    EXPECT_FALSE(animation->isPlaying()) << "attached twice";
    icon->Detach();
    EXPECT_EQ(iconObject->transform()->parent(), onHud) << "one attach still holds it";
    // With a single attach left the animation may play. At two, the same call was ignored.
    icon->Animate(true);
    EXPECT_TRUE(animation->IsPlaying("IconShow"));
    // The count reaches zero, so the icon goes back to the window it was first taken from.
    icon->Detach();
    EXPECT_EQ(iconObject->transform()->parent(), window->transform());
    EXPECT_FLOAT_EQ(iconObject->transform()->position().x, 30.0f) << "the world position is kept";
    EXPECT_FLOAT_EQ(iconObject->transform()->position().y, 40.0f);
}

TEST_F(Hud, TheLetterboxShowsAndHidesItsBarsAndTheKeptClearRectanglesListNewestFirst) {
    game::DarkPanel& dark = *parts.darkPanel;
    // Switched off beforehand to prove that Show activates the letterbox object as well as its
    // bars.
    dark.gameObject()->SetActive(false);
    // The first argument stands for the top bar and the second for the bottom one. Called without
    // arguments, Show brings up both.
    dark.Show(true, false);
    EXPECT_TRUE(dark.gameObject()->activeSelf());
    EXPECT_EQ(dark.topPanel->Status(), ElementStatus::Shown);
    EXPECT_EQ(dark.bottomPanel->Status(), ElementStatus::Hidden);
    dark.Show();
    dark.TextPanel()->Show(nullptr);
    dark.Hide();
    EXPECT_EQ(dark.topPanel->Status(), ElementStatus::Hidden);
    EXPECT_EQ(dark.bottomPanel->Status(), ElementStatus::Hidden);
    EXPECT_EQ(dark.TextPanel()->Status(), ElementStatus::Shown) << "the text panel is left alone";
    // Hide puts the bars away but leaves the letterbox object on. Switching it off would take the
    // text panel out of sight too.
    EXPECT_TRUE(dark.gameObject()->activeSelf());

    auto a = platform::GameObject::Create("A", platform::TransformKind::Rect);
    auto b = platform::GameObject::Create("B", platform::TransformKind::Rect);
    // The cast is valid because the object was created with a rectangle transform.
    Handle<platform::RectTransform> ra(static_cast<platform::RectTransform*>(a->transform()));
    Handle<platform::RectTransform> rb(static_cast<platform::RectTransform*>(b->transform()));
    hud->AddElement(ra);
    hud->AddElement(rb);
    ASSERT_EQ(hud->Elements().size(), 2u);
    EXPECT_EQ(hud->Elements().front(), rb) << "added at the front";
    hud->RemoveElement(ra);
    // A null handle is ignored, so after both removals the list still holds the second rectangle.
    hud->RemoveElement(nullptr);
    EXPECT_EQ(hud->Elements().size(), 1u);
}

TEST_F(Hud, TheStateTextNamesTheModeAndEachPanelsLocks) {
    hud->SetMode(HUDMode::Core);
    // The false leaves the top panel out, so the text has one panel without locks and one held by
    // "Core" to describe.
    hud->Hide("Core", false);
    const std::string text = hud->StateText();
    EXPECT_NE(text.find("mode Core (last None)"), std::string::npos) << text;
    EXPECT_NE(text.find("top: Shown, locks: none"), std::string::npos) << text;
    EXPECT_NE(text.find("left: Hidden (inactive), locks: \"Core\""), std::string::npos) << text;
}

TEST_F(Hud, ACopyOfTheHudLocksItsOwnPanels) {
    // Copying the object must redirect the references between its parts to the copies. The parent
    // checks below confirm it for the panels, their buttons, the settings button and the icon
    // area.
    auto copyObject =
        platform::Object::Instantiate(platform::Handle<platform::GameObject>(hud->gameObject()));
    Handle<game::HUD> copy = copyObject->GetComponent<game::HUD>();
    ASSERT_TRUE(copy);
    for (game::HUDPanel* panel :
         {copy->LeftPanel.Get(), copy->RightPanel.Get(), static_cast<game::HUDPanel*>(copy->TopPanel.Get()),
          copy->BottomPanel.Get()}) {
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->transform()->parent(), copyObject->transform()) << panel->ID;
        EXPECT_EQ(panel->_buttons.front()->transform()->parent(), panel->transform()) << panel->ID;
    }
    EXPECT_EQ(copy->TopPanel->settings->transform()->parent(), copy->TopPanel->transform());
    EXPECT_EQ(copy->topPanelAnimation->parent(), copyObject->transform());
    // Locks, mode and raycast blocking are changed on the copy and then read on the original,
    // which would reveal a reference still shared between the two.
    copy->Hide("Copy");
    copy->SetMode(HUDMode::Core);
    EXPECT_FALSE(hud->IsLockedBy("Copy"));
    EXPECT_TRUE(parts.settings->activeSelf()) << "the original's settings button is not the copy's";
    EXPECT_FALSE(copy->TopPanel->settings->activeSelf());
    copy->BlockRaycast(true);
    EXPECT_FALSE(hud->IsRaycastBlocked());
}

TEST_F(Hud, TheGlobalUISwitchesTheHudObjectAndAHideTakesTheQuestArrowAway) {
    auto globalObject = platform::GameObject::Create("GlobalUI");
    // Kept inactive until the HUD has been assigned, so that enabling the object registers this
    // HUD.
    globalObject->SetActive(false);
    auto global = globalObject->AddComponent<game::GlobalUI>();
    global->hud = hud;
    globalObject->SetActive(true);
    ASSERT_EQ(game::HUD::Instance(), hud) << "the global UI registers the same HUD";

    global->SetActiveHud(false);
    EXPECT_FALSE(hud->gameObject()->activeSelf());
    global->SetActiveHud(true);
    EXPECT_TRUE(hud->gameObject()->activeSelf());

    // The HUD reaches the arrow through the global UI, so hiding has to cope with an arrow that
    // does not exist yet and must not create it.
    hud->Hide("NoArrowYet");
    EXPECT_FALSE(global->_questHintArrow) << "hiding makes no arrow";
    global->_questHintArrow = platform::GameObject::Create("QuestHintArrow");
    // The arrow goes even though this hide leaves the top panel alone.
    hud->Hide("TaskWindow", false);
    EXPECT_FALSE(global->_questHintArrow->activeSelf());
}

TEST_F(Hud, RewardIconsShowTheCardPartOrTheBoardItemThatFlies) {
    auto config = platform::MakeRef<game::NotebookCollectionConfig>();
    game::CardData card;
    // The card has parts 0 to 3, each named after card and part, so the sprite's name tells which
    // one was picked.
    card.cardId = 7;
    for (const char* name : {"7_0", "7_1", "7_2", "7_3"})
        card.parts.push_back({platform::Sprite::Named(name), {}});
    config->cards.push_back(card);
    auto root = platform::GameObject::Create("Config")->AddComponent<game::ConfigurableRoot>();
    root->NotebookConfig = config;
    contexts->assets()->ReplaceConfigurableRoot(root);
    auto provider = platform::MakeRef<IconProvider>();
    contexts->playerData()->ReplaceCoreDataProvider(provider);

    auto cardIcon = platform::GameObject::Create("CardIcon")->AddComponent<game::CollectionRewardIcon>();
    cardIcon->icon = cardIcon->gameObject()->AddComponent<platform::Image>();
    cardIcon->Refresh(7, 2);
    EXPECT_EQ(cardIcon->icon->sprite->name, "7_2");
    // Starts after the successful refresh, so the count below covers just the three failing
    // requests.
    platform::LogCapture log;
    // An unknown card, a part one past the last index and a negative part. Each logs one error and
    // leaves the icon at "7_2".
    for (auto [id, part] : {std::pair{8, 0}, std::pair{7, 4}, std::pair{7, -1}}) {
        cardIcon->Refresh(id, part);
        EXPECT_EQ(cardIcon->icon->sprite->name, "7_2") << id << "_" << part << " is not configured";
    }
    EXPECT_EQ(log.Count(platform::LogType::Error), 3);

    auto itemIcon = platform::GameObject::Create("ItemIcon")->AddComponent<game::MergeRewardIcon>();
    itemIcon->icon = itemIcon->gameObject()->AddComponent<platform::Image>();
    struct Case {
        game::ResourceType type;
        const char* id;
        const char* shows;
    } cases[] = {
        {game::ResourceType::MergeElement, "Rose_2", "Rose_2"},
        {game::ResourceType::MergeTool, "SettlerTool", "SettlerToolIcon"},
        {game::ResourceType::Coin, "", "SettlerToolIcon"},  // left as it was
    };
    // The rows share one icon and their order matters: the coin has no board icon, so the last row
    // still shows the tool's sprite from the row before.
    for (const Case& c : cases) {
        itemIcon->Refresh(game::Resource(c.type, c.id, 1));
        ASSERT_TRUE(itemIcon->icon->sprite) << c.id;
        EXPECT_EQ(itemIcon->icon->sprite->name, c.shows) << c.id;
    }
}

TEST_F(Hud, AProgressBarCountsInDigitsAndEasesItsFill) {
    auto bar = platform::GameObject::Create("Bar")->AddComponent<game::ProgressBar>();
    bar->_counter = platform::GameObject::Create("Counter")->AddComponent<platform::TextLabel>();
    bar->_coeffBar = platform::GameObject::Create("Fill")->AddComponent<platform::Image>();
    // Starts the fill empty, so the value read partway through can be told apart from both ends.
    bar->_coeffBar->set_fillAmount(0.0f);
    bar->SetCounter(12345);
    EXPECT_EQ(bar->_counter->text(), "12345");
    bar->SetCoeff(0.6f);
    // After 0.1 s the fill lies strictly between 0 and 0.6, so it is eased and not set at once. By
    // 0.4 s in total it has arrived at the target.
    runtime.StepSeconds(0.1);
    EXPECT_GT(bar->_coeffBar->fillAmount(), 0.0f);
    EXPECT_LT(bar->_coeffBar->fillAmount(), 0.6f);
    runtime.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(bar->_coeffBar->fillAmount(), 0.6f);
}

}  // namespace
