// The notebook window built from a template of four recording pages (the collection page third)
// and shown through the window manager: tab selection and its clamps, the coin tab of the HUD
// following the journal page, the pages' life cycle over showings and the collection sub-tabs.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/ui/SampleHud.h"
#include "content/ui/SampleHudTabs.h"
#include "content/ui/SampleParts.h"
#include "core/Contexts.h"
#include "platform/content/Content.h"
#include "platform/harness/TestRuntime.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "testkit/RecordingAnimation.h"
#include "testkit/WindowScene.h"
#include "testkit/audio/AudioRecorder.h"
#include "ui/animations/BaseAnimation.h"
#include "ui/elements/BasePanel.h"
#include "ui/elements/GlobalUI.h"
#include "ui/hud/AResourceTab.h"
#include "ui/hud/HUD.h"
#include "ui/hud/TopPanelCommon.h"
#include "ui/windows/WindowsController.h"
#include "world_ui/notebook/CollectionCardsView.h"
#include "world_ui/notebook/CollectionMergeView.h"
#include "world_ui/notebook/NotebookBaseView.h"
#include "world_ui/notebook/NotebookCollectionView.h"
#include "world_ui/notebook/NotebookWindow.h"

namespace {

using game::NotebookBaseView;
using game::NotebookWindow;
using game::SelectableTabView;
using game::WindowType;
using game::samples::parts::ButtonIn;
using game::samples::parts::Child;
using game::samples::parts::Label;
using platform::Handle;
using platform::Ref;
using platform::Vector2;
using Log = std::vector<std::string>;

constexpr const char* WindowName = "NotebookWindow";
// A second notebook window without pages, kept under its own name so it does not get in the way of
// the full one.
constexpr const char* EmptyWindowName = "EmptyNotebookWindow";

// The name stands in for the picture: assertions compare names, so no image data is needed.
Ref<platform::Sprite> NamedSprite(const std::string& name) {
    auto sprite = platform::MakeRef<platform::Sprite>();
    sprite->name = name;
    return sprite;
}

Ref<platform::Material> NamedMaterial(const std::string& name) {
    auto material = platform::MakeRef<platform::Material>();
    material->name = name;
    return material;
}

// Gives a tab its button, image and title, the title at (10, 20) moving to (30, 40) when `moves`.
template <class T>
Handle<T> AddTab(const Handle<platform::GameObject>& parent, const std::string& name, bool moves) {
    Handle<platform::GameObject> object = Child(parent, name);
    Handle<T> tab = object->AddComponent<T>();
    tab->tabButton = ButtonIn(object, "Button");
    // The `template` keyword is required because the type of tabButton depends on T.
    tab->buttonImage = tab->tabButton->gameObject()->template AddComponent<platform::Image>();
    tab->title = Label(object, "Title");
    // The two places differ in both coordinates, so a title that moved on one axis only would fail
    // the comparison.
    tab->title->rectTransform()->anchoredPosition = Vector2{10.0f, 20.0f};
    tab->isNeedMove = moves;
    // The third coordinate has no counterpart in anchoredPosition; TitleAt compares only the 30
    // and the 40.
    tab->newPos = platform::Vector3{30.0f, 40.0f, 5.0f};
    tab->enabledSprite = NamedSprite("on");
    tab->disabledSprite = NamedSprite("off");
    tab->enabledFontPreset = NamedMaterial("bright");
    tab->disabledFontPreset = NamedMaterial("dim");
    return tab;
}

std::string SpriteOf(const SelectableTabView& tab) { return tab.buttonImage->spriteName(); }
// Gives "" for a title without a material, so a tab not yet styled can be compared without a null
// dereference.
std::string FontOf(const SelectableTabView& tab) {
    return tab.title->fontSharedMaterial ? tab.title->fontSharedMaterial->name : "";
}
Vector2 TitleAt(const SelectableTabView& tab) { return tab.title->rectTransform()->anchoredPosition; }

// A page that notes each hook with its name.
class RecordingPage : public NotebookBaseView {
public:
    RecordingPage() = default;
    // A copy shares the log pointer and keeps the page name, so a copied page goes on writing to
    // the same log.
    RecordingPage(const RecordingPage& o) = default;
    std::shared_ptr<Log> log;
    std::string pageName;
    // Replaces the base behaviour entirely, as CleanUp does; only UpdateAvailability still runs
    // the base, and it notes afterwards.
    void UpdateData() override { Note("UpdateData"); }
    void UpdateAvailability() override {
        NotebookBaseView::UpdateAvailability();
        Note("UpdateAvailability");
    }
    void CleanUp() override { Note("CleanUp"); }

private:
    void Note(const std::string& what) {
        // Entries read like "quests UpdateData". Without a log the page stays silent.
        if (log) log->push_back(pageName + " " + what);
    }
};

// A collection sub-tab that notes its calls and still selects its look and root.
template <class Base>
class RecordingSubTab : public Base {
public:
    RecordingSubTab() = default;
    RecordingSubTab(const RecordingSubTab& o) = default;
    std::shared_ptr<Log> log;
    std::string tabName;
    // Only notes the call, so no card data is needed. SetEnable and SetDisable do run the base,
    // because the tests check which content is visible.
    void SetData() override { Note("SetData"); }
    void SetEnable() override {
        // Noted before the base runs, so anything the base call triggers is logged after it.
        Note("SetEnable");
        Base::SetEnable();
    }
    void SetDisable() override {
        Note("SetDisable");
        Base::SetDisable();
    }

protected:
    // Protected rather than private, because RecordingCards notes a call of its own.
    void Note(const std::string& what) {
        if (log) log->push_back(tabName + " " + what);
    }
};

// The cards tab gets a class of its own for the one extra hook; the merge tab needs only the alias
// below.
class RecordingCards : public RecordingSubTab<game::CollectionCardsView> {
public:
    RecordingCards() = default;
    RecordingCards(const RecordingCards& o) = default;
    void IsReadyToShow() override { Note("IsReadyToShow"); }
};
using RecordingMerge = RecordingSubTab<game::CollectionMergeView>;

// The position is the page index used by Click, View and SetActiveTab, so 3 is the journal.
// "collection" only names an object: that page is not a RecordingPage and writes no entries of its
// own.
const char* const PageNames[] = {"quests", "history", "collection", "journal"};

// Four pages; the collection page (index 2) records through its sub-tabs. Only the history tab's
// title does not move.
Handle<platform::GameObject> BuildNotebook(const std::shared_ptr<Log>& log) {
    auto root = platform::GameObject::Create(WindowName, platform::TransformKind::Rect);
    Handle<NotebookWindow> window = root->AddComponent<NotebookWindow>();
    window->ID = WindowName;
    window->closeButton = ButtonIn(root, "Close");
    for (int i = 0; i < 4; ++i) {
        // Held as the base type so both branches can hand their page to the shared steps below.
        Handle<NotebookBaseView> view;
        if (i == 2) {
            auto collection = AddTab<game::NotebookCollectionView>(root, PageNames[i], true);
            // The sub-tabs are children of the collection page and not entries in `views`, so they
            // do not shift the page indices.
            auto cards = AddTab<RecordingCards>(collection->gameObject(), "Cards", false);
            cards->log = log;
            cards->tabName = "cards";
            // A sub-tab's root is a Transform while a page's root is a GameObject, hence the
            // different assignments here and below.
            cards->root = Child(cards->gameObject(), "Content")->transform();
            // Starts hidden, like the content of the pages, so visible content proves that a
            // selection took place.
            cards->root->gameObject()->SetActive(false);
            auto merge = AddTab<RecordingMerge>(collection->gameObject(), "Merge", false);
            merge->log = log;
            merge->tabName = "merge";
            merge->root = Child(merge->gameObject(), "Content")->transform();
            merge->root->gameObject()->SetActive(false);
            collection->collectionCards = cards;
            collection->collectionMerge = merge;
            view = collection;
        } else {
            // False for i = 1 alone, which gives the history page its fixed title.
            auto page = AddTab<RecordingPage>(root, PageNames[i], i != 1);
            page->log = log;
            page->pageName = PageNames[i];
            view = page;
        }
        view->root = Child(view->gameObject(), "Content");
        view->root->SetActive(false);
        // Insertion order is the page index.
        window->views.push_back(view);
    }
    return root;
}

using testkit::RecordingAnimation;

using testkit::NoLoading;

class NotebookTest : public ::testing::Test {
protected:
    // Relies on `log` being declared before `runtime`: members are initialised in order of
    // declaration, so the pointer already exists when Config copies it.
    NotebookTest() : runtime(Config(log)) {}

    static platform::harness::HarnessConfig Config(std::shared_ptr<Log> log) {
        platform::harness::HarnessConfig config;
        // Captured by value, so the closures share ownership of the log instead of referring back
        // to the fixture.
        config.onStart = [log] {
            platform::Content::RegisterTemplate(WindowName, [log] { return BuildNotebook(log); });
            platform::Content::RegisterTemplate(EmptyWindowName, [] {
                auto root = platform::GameObject::Create(EmptyWindowName, platform::TransformKind::Rect);
                root->AddComponent<NotebookWindow>()->ID = EmptyWindowName;
                return root;
            });
        };
        return config;
    }

    void SetUp() override {
        contexts = game::Contexts::sharedInstance();
        game::Contexts::set_IsAddressablesInitialized(true);
        contexts->shared()->SetLoading(platform::MakeRef<NoLoading>());
        game::samples::SampleHud sample = game::samples::BuildSampleHud(contexts);
        hud = sample.hud;
        game::samples::AddSampleResourceTabs(*hud->TopPanel);
        Handle<game::AResourceTab> coin;
        // The tab has to be found before the recorder can be attached to it; a failure here ends
        // SetUp and the test body is skipped.
        ASSERT_TRUE(hud->TopPanel->TryGetResourceTab(game::ResourceType::Coin, coin));
        // The recorder becomes the animation element of a panel on the coin tab, so the clips
        // played through that panel end up in coinClips->played as names, in order.
        coinClips = coin->gameObject()->AddComponent<RecordingAnimation>();
        coin->gameObject()->AddComponent<game::BasePanel>()->animationElement = coinClips;
        // Installs the same sample whose coin tab was just given its recorder; a freshly built HUD
        // would play its clips unrecorded.
        testkit::InstallGlobalUI(sample);
        game::WindowsConfig config;
        config.windows.push_back(testkit::CachedWindow(WindowName, WindowType::NotebookWindow));
        // Filed under another type, so looking up NotebookWindow finds the full notebook and the
        // empty one is shown by name.
        config.windows.push_back(testkit::CachedWindow(EmptyWindowName, WindowType::Custom));
        controller = game::WindowsController::Create(std::move(config));
        audio.Install();
    }
    void TearDown() override { game::Contexts::set_IsAddressablesInitialized(false); }

    // Shows the notebook as openers do, `onShown` in the show callback, and waits until it is up;
    // the frame after the show is not stepped.
    void Open(std::function<void(NotebookWindow&)> onShown = nullptr) {
        controller->Show(
            WindowType::NotebookWindow,
            [onShown](game::BaseWindow* shown) {
                // A cast to a reference throws std::bad_cast if another kind of window was shown,
                // rather than passing on a null.
                if (onShown) onShown(dynamic_cast<NotebookWindow&>(*shown));
            },
            game::WindowSource::Default);
        // Stops as soon as the window is shown, within 20 frames. Tests that expect the delayed
        // coin tab clip step one more frame themselves.
        runtime.RunUntil([&] { return Window() && Window()->IsShown(); }, 20);
        // A fatal assertion in a helper leaves only the helper, so the calling test goes on after
        // a failure here; the dumped log helps to tell why.
        ASSERT_TRUE(Window() && Window()->IsShown()) << runtime.log().Dump();
    }
    void Close() {
        // Needs an existing window, so call it only after Open.
        Window()->Close();
        runtime.StepFrames(2);
    }
    Handle<NotebookWindow> Window() {
        // Looked up anew each time, so a destroyed window is not held on to. The result is empty
        // when there is no instance, which several tests check.
        return testkit::WindowInstance<NotebookWindow>(*controller, WindowType::NotebookWindow);
    }
    // No check of the window or the index: i must be 0 to 3 and the notebook must exist.
    NotebookBaseView& View(int i) { return *Window()->views[i]; }
    // Goes through the button and its listeners, click sound included, whereas
    // Window()->SetActiveTab selects the page without them.
    void Click(int tab) { View(tab).tabButton->Press(); }
    // The indices of the pages whose content shows.
    std::vector<int> Shown() {
        // Reads the content root rather than the page object, and dereferences all four pages, so
        // it cannot be used once one of them has been destroyed.
        std::vector<int> shown;
        for (int i = 0; i < 4; ++i)
            if (View(i).root->activeSelf()) shown.push_back(i);
        return shown;
    }
    // Depends on the collection page being at index 2; the cast throws if the order in
    // BuildNotebook changes.
    game::NotebookCollectionView& Collection() { return dynamic_cast<game::NotebookCollectionView&>(View(2)); }

    // Must stay above `runtime`, whose initialisation copies it.
    std::shared_ptr<Log> log = std::make_shared<Log>();
    platform::harness::TestRuntime runtime;
    testkit::AudioRecorder audio;
    Ref<game::Contexts> contexts;
    Handle<game::HUD> hud;
    Handle<RecordingAnimation> coinClips;
    Handle<game::WindowsController> controller;
};

TEST_F(NotebookTest, ATabSwapsItsLookAndMovesItsTitleOnlyOnAChangeOfState) {
    auto holder = platform::GameObject::Create("Holder", platform::TransformKind::Rect);
    struct Case {
        bool moves;
        Vector2 selectedAt;
    };
    // Both titles start at (10, 20). Selecting takes the first to (30, 40) and leaves the second
    // where it was.
    for (const Case& c : {Case{true, {30.0f, 40.0f}}, Case{false, {10.0f, 20.0f}}}) {
        SCOPED_TRACE(c.moves ? "moving title" : "fixed title");
        auto tab = AddTab<RecordingMerge>(holder, "Tab", c.moves);
        EXPECT_FALSE(tab->Disable()) << "not selected yet";
        EXPECT_TRUE(tab->Enable());
        EXPECT_EQ(SpriteOf(*tab) + "/" + FontOf(*tab), "on/bright");
        EXPECT_EQ(TitleAt(*tab), c.selectedAt);
        // Puts the title where a moved one stands. Had the second Enable stored this place,
        // Disable would bring the moving title back to (30, 40) instead of (10, 20). The fixed
        // title is not restored at all and keeps what is set here.
        tab->title->rectTransform()->anchoredPosition = Vector2{30.0f, 40.0f};
        EXPECT_FALSE(tab->Enable()) << "already selected: the title's place is not stored again";
        EXPECT_TRUE(tab->Disable());
        EXPECT_EQ(SpriteOf(*tab) + "/" + FontOf(*tab), "off/dim");
        EXPECT_EQ(TitleAt(*tab), c.moves ? Vector2(10.0f, 20.0f) : Vector2(30.0f, 40.0f));
    }
}

TEST_F(NotebookTest, SelectingTheSelectedTabAgainResetsAndReappliesItsLookAndRefreshesItAgain) {
    Open();
    // Pages report in index order, and only the selected one goes on to load its data.
    EXPECT_EQ(*log, (Log{"quests UpdateAvailability", "history UpdateAvailability", "journal UpdateAvailability",
                         "quests UpdateData"}))
        << "every page's availability, then the remembered page (the collection page notes nothing)";
    log->clear();
    audio.Clear();
    // Another page drawn on top, so the page's own move to the top shows.
    View(3).transform()->SetAsLastSibling();
    // Page 0 is selected already since Open, so both presses hit the selected tab, and each must
    // refresh it.
    Click(0);
    Click(0);
    EXPECT_EQ(*log, (Log{"quests UpdateData", "quests UpdateData"}));
    // The last sibling has index childCount - 1, and siblings drawn later cover earlier ones.
    EXPECT_EQ(View(0).transform()->GetSiblingIndex(), View(0).transform()->parent()->childCount() - 1)
        << "selected again, so drawn above the other pages";
    EXPECT_EQ(TitleAt(View(0)), Vector2(30.0f, 40.0f));
    EXPECT_EQ(Shown(), (std::vector<int>{0}));
    EXPECT_EQ(audio.Played(), (Log{"click", "click"}));
    Click(1);
    // Three selections in a row must not have overwritten the stored starting place.
    EXPECT_EQ(TitleAt(View(0)), Vector2(10.0f, 20.0f)) << "back at its first place, not at the moved one";
    EXPECT_EQ(SpriteOf(View(0)) + " " + SpriteOf(View(1)), "off on");
    EXPECT_EQ(TitleAt(View(1)), Vector2(10.0f, 20.0f)) << "the history title does not move";
    EXPECT_EQ(Shown(), (std::vector<int>{1}));
}

TEST_F(NotebookTest, IndicesPastEitherEndSelectTheNearestPage) {
    Open();
    struct Case {
        int index, selected;
        bool logged;
    };
    // With four pages 7 becomes 3 without a warning, -1 becomes 0 with one, and 2 is within range
    // and stays as it is.
    for (const Case& c : {Case{7, 3, false}, Case{-1, 0, true}, Case{2, 2, false}}) {
        SCOPED_TRACE(c.index);
        // Counted anew for each case, so a warning from an earlier case is not taken for one of
        // this case.
        int warnings = runtime.log().Count(platform::LogType::Warning);
        Window()->SetActiveTab(c.index);
        EXPECT_EQ(Shown(), (std::vector<int>{c.selected}));
        EXPECT_EQ(Window()->LastOpenedViewIndex(), c.selected);
        // GetView clamps in the same way, so the raw index yields the selected page.
        EXPECT_EQ(Window()->GetView(c.index), Window()->views[c.selected]);
        EXPECT_EQ(runtime.log().Count(platform::LogType::Warning) > warnings, c.logged);
    }
}

TEST_F(NotebookTest, ANotebookWithoutPagesReportsItOnceAndDoesNothing) {
    controller->Show(std::string(EmptyWindowName), game::WindowsController::ShowCallback(), game::WindowSource::Default);
    runtime.StepFrames(3);
    Handle<game::BaseWindow> shown;
    ASSERT_TRUE(controller->GetWindowInstance(WindowType::Custom, shown));
    auto& window = dynamic_cast<NotebookWindow&>(*shown);
    EXPECT_TRUE(window.IsShown());
    // Each of these calls would index into an empty list; instead they do nothing, and GetView
    // gives an empty handle.
    window.SetActiveTab(2);
    window.UpdateHud(3, false);
    EXPECT_FALSE(window.GetView(0));
    window.Close();
    runtime.StepFrames(2);
    // Exactly one report, although the show and several calls all met the empty list.
    EXPECT_EQ(runtime.log().CountContaining(platform::LogType::Error, "has no views"), 1);
    EXPECT_EQ(runtime.log().Count(platform::LogType::Exception), 0);
}

// The coin tab hides for every page but the journal, which moves it aside: to the left when the
// notebook opens on it, up when its button is pressed. Closing on the journal brings it back.
TEST_F(NotebookTest, TheCoinTabFollowsTheJournalPage) {
    struct Case {
        const char* name;
        int openOn;  // -1: the remembered first page
        std::vector<int> clicks;
        Log clips;
    };
    // In the second case the remembered page 0 hides the tab on opening, pressing tab 3 moves it
    // up, and closing there brings it back. In the last case opening, page 2 and page 0 each play
    // "Hide", and closing adds nothing, hence three entries.
    const std::vector<Case> cases = {
        {"open on the journal, close on it", 3, {}, {"ToNotebookLeft", "Show"}},
        {"switch to the journal, close on it", -1, {3}, {"Hide", "ToNotebookUp", "Show"}},
        {"leave the journal, close elsewhere", 3, {1}, {"ToNotebookLeft", "Hide"}},
        {"never on the journal", -1, {2, 0}, {"Hide", "Hide", "Hide"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The window instance outlives its closing and remembers its page, so cases with openOn -1
        // would otherwise start on the page of the case before. In the first case there is no
        // window yet.
        if (Window()) Window()->SetActiveTab(0);
        // Cleared after the reset above, since changing the page can itself play a clip.
        coinClips->played.clear();
        const int openOn = c.openOn;
        Open([openOn](NotebookWindow& window) {
            if (openOn >= 0) window.SetActiveTab(openOn);
        });
        EXPECT_TRUE(coinClips->played.empty()) << "not in the frame of the show";
        // The clip for the opening is played in this frame; the presses must come after it for the
        // expected order to hold.
        runtime.StepFrames(1);
        for (int tab : c.clicks) Click(tab);
        Close();
        EXPECT_EQ(coinClips->played, c.clips);
    }
}

TEST_F(NotebookTest, TheNotebookReopensOnTheRememberedPageAndCleansEveryPageWhenHidden) {
    Open([](NotebookWindow& window) { window.SetActiveTab(3); });
    runtime.StepFrames(1);
    log->clear();
    Close();
    // All pages are cleaned, not just the visible journal. The collection page is missing from the
    // list only because it does not record.
    EXPECT_EQ(*log, (Log{"quests CleanUp", "history CleanUp", "journal CleanUp"}));
    log->clear();
    coinClips->played.clear();
    // No callback this time, so the page shown comes from what the window remembered.
    Open();
    runtime.StepFrames(1);
    EXPECT_EQ(Shown(), (std::vector<int>{3}));
    // Only the last entry is compared, because the availability notes come before it.
    EXPECT_EQ(log->back(), "journal UpdateData");
    // Opening on the journal moves the tab left again; "ToNotebookUp" belongs to pressing its
    // button.
    EXPECT_EQ(coinClips->played, Log{"ToNotebookLeft"});

    // A page gone by the time the window hides is skipped.
    platform::Object::DestroyImmediate(Handle<platform::Object>(View(1).gameObject()));
    log->clear();
    Close();
    EXPECT_EQ(*log, (Log{"quests CleanUp", "journal CleanUp"}));
    EXPECT_EQ(runtime.log().Count(platform::LogType::Exception), 0);
}

// The coin tab is moved one frame after the show, only if the notebook still lives and is still
// shown; otherwise it would stay aside with the notebook gone.
TEST_F(NotebookTest, TheLateCoinTabMoveWaitsForTheWindowToStillBeShown) {
    struct Case {
        const char* name;
        std::function<void()> before;
        Log clips;
    };
    // Neither case expects a clip, not even "Show": the tab had not been moved aside, so there is
    // nothing to bring back.
    const std::vector<Case> cases = {
        {"closed in the frame of the show", [this] { Window()->Close(); }, {}},
        {"destroyed in the frame of the show",
         [this] { platform::Object::DestroyImmediate(Handle<platform::Object>(Window()->gameObject())); },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The window closed by the first case still exists here and is put on the journal before
        // its clips are cleared.
        if (Window()) Window()->SetActiveTab(3);
        coinClips->played.clear();
        Open([](NotebookWindow& window) { window.SetActiveTab(3); });
        // Runs before another frame is stepped, so the delayed move is still pending.
        c.before();
        // More than the single frame of delay, so a move that wrongly went ahead would be recorded
        // by now.
        runtime.StepFrames(3);
        EXPECT_EQ(coinClips->played, c.clips);
        EXPECT_EQ(runtime.log().Count(platform::LogType::Exception), 0) << runtime.log().Dump();
    }
}

TEST_F(NotebookTest, DestroyLeavesTheTabButtonsWithoutListeners) {
    Open();
    // The window's own Destroy, not the removal of its object: the pages and buttons remain, which
    // is why the press below still has a button to act on.
    Window()->Destroy();
    log->clear();
    Click(1);
    EXPECT_TRUE(log->empty());
    // Page 0 stays visible, so the press changed nothing besides writing no entry.
    EXPECT_EQ(Shown(), (std::vector<int>{0}));
    EXPECT_EQ(View(1).tabButton->onClick.GetListenerCount(), 0);
}

TEST_F(NotebookTest, TheCollectionPageOpensOnTheMergeCollectionSilently) {
    Open();
    audio.Clear();
    Click(2);
    log->clear();
    audio.Clear();
    // Selects the page a second time, with the first selection's entries and click already
    // dropped, so the log holds exactly one run.
    Window()->SetActiveTab(2);
    // The cards tab is switched off before the merge tab comes on, and the merge tab gets its data
    // before it is enabled, so it does not appear with old content.
    EXPECT_EQ(*log, (Log{"cards IsReadyToShow", "cards SetDisable", "merge SetData", "merge SetEnable"}));
    EXPECT_TRUE(audio.Played().empty()) << "no click when the page itself is selected";
    EXPECT_TRUE(Collection().collectionMerge->root->gameObject()->activeSelf());
    EXPECT_FALSE(Collection().collectionCards->root->gameObject()->activeSelf());

    log->clear();
    Collection().collectionCards->TabButton()->Press();
    // The same order when changing sub-tabs: the old one off first, then data, then the new one
    // on.
    EXPECT_EQ(*log, (Log{"merge SetDisable", "cards SetData", "cards SetEnable"}));
    EXPECT_EQ(audio.Played(), Log{"click"});
    EXPECT_TRUE(Collection().collectionCards->root->gameObject()->activeSelf());
    EXPECT_FALSE(Collection().collectionMerge->root->gameObject()->activeSelf());

    log->clear();
    // Leaves while the cards are showing, to prove that the choice of sub-tab is not remembered
    // between visits.
    Click(0);
    Click(2);
    EXPECT_TRUE(Collection().collectionMerge->root->gameObject()->activeSelf()) << "the merge collection first again";
    EXPECT_FALSE(Collection().collectionCards->root->gameObject()->activeSelf());
    // The merge tab is selected already; pressing it again still ends with it enabled and its
    // content visible.
    Collection().collectionMerge->TabButton()->Press();
    EXPECT_EQ(log->back(), "merge SetEnable");
    EXPECT_TRUE(Collection().collectionMerge->root->gameObject()->activeSelf());
}

}  // namespace
