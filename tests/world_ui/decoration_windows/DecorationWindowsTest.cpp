// The decoration mode window (zoom, markers, leaving the mode) and the decorations window: what
// its views show from the object's slots and the price table, previews, purchases with their
// statistics, saves and fallbacks, and the finish and cancel signals.

#include <functional>
#include <string>
#include <vector>

#include "core/generated/InputEntity.h"
#include "core/generated/WorldEntity.h"
#include "core/shared/SharedTypes.h"
#include "platform/base/HashSet.h"
#include "platform/dialogue/Lua.h"
#include "platform/dialogue/Sequencer.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/ui/Graphics.h"
#include "testkit/WindowScene.h"
#include "tests/world_ui/more_task_views/MoreTaskViewsFixture.h"
#include "world/buildings/Customizable.h"
#include "world/buildings/Decoration.h"
#include "world/buildings/DecorationSaver.h"
#include "world/buildings/IBuilding.h"
#include "world/buildings/DecorationIndicator.h"
#include "world_ui/decorations/DecorationStateWindow.h"
#include "world_ui/decorations/DecorationView.h"
#include "world_ui/decorations/DecorationsWindow.h"
#include "world_ui/notebook/GameLoopWindow.h"
#include "world/reactions/BasePopup.h"
#include "world_ui/tasks/DecorationTaskView.h"

namespace decoration_windows {
namespace {

using game::DataTypes;
using game::DecorationSignal;
using game::DecorationSource;
using game::ResourceType;
using more_task_views::Child;
using more_task_views::Label;
using platform::GameObject;
using platform::Handle;

// Each window name does triple duty: it names the root object, fills the window's ID and is the
// key under which SetUp registers the template and lists the window in the configuration. Change
// it here only, so that the three stay equal.
constexpr const char* DecorationsName = "Decorations";
constexpr const char* ModeName = "DecorationMode";
constexpr const char* GameLoopName = "GameLoop";
// Names the object, and is also its decoration ID and the ID in the price table. The tests expect
// it again in the SelectedDecoration variable, the purchase statistics and the task order.
constexpr const char* ObjectId = "Statue";
// One more than the four slots of a save record, so that the last view has no slot behind it and
// must stay hidden.
constexpr int ViewCount = 5;

// The list is a static that lives as long as the process, so entries would carry over from one
// test to the next. SetUp clears it.
std::vector<std::string>& Sequences() {
    static std::vector<std::string> played;
    return played;
}
// Records its parameter: the dark panel commands, or a mark played once a message arrives.
struct RecordedPanel : platform::dialogue::SequencerCommand {
    // The same class is registered as both HidePanel and ShowPanel, and only the parameter is
    // kept. The list therefore tells which argument was played and in which order, but not which
    // of the two commands ran.
    void Start() override {
        Sequences().push_back(GetParameter(0));
        // The command ends in the frame it starts, so it does not keep a sequence running.
        Stop();
    }
};

// A tutorial that is active for as long as it is registered. The tests create it on the stack and
// register its raw pointer, so each has to replace the tutorial set before it returns.
struct FakeTutorial : game::ITutorial {
    bool IsActive() override { return true; }
};

Handle<game::DecorationView> BuildView(const Handle<GameObject>& parent, int index) {
    auto object = Child(parent, "View" + std::to_string(index));
    auto view = object->AddComponent<game::DecorationView>();
    // The index is also the number of the state the view stands for: view 2 shows states[2] and is
    // locked or open by Slots[2].
    view->viewIndex = index;
    view->imageComponent = Child(object, "Icon")->AddComponent<platform::Image>();
    view->titleComponent = Label(object, "Title");
    view->button = object->AddComponent<platform::Button>();
    object->AddComponent<platform::Image>();
    view->lockImage = Child(object, "Lock")->AddComponent<platform::Image>();
    auto popupObject = Child(object, "Popup");
    view->popup = popupObject->AddComponent<game::BasePopup>();
    view->popup->text = Label(popupObject, "Text");
    view->popupPrice = Label(popupObject, "Price");
    view->popupBuyButton = Child(popupObject, "Buy")->AddComponent<platform::Button>();
    view->_resourceIcon = Child(popupObject, "Currency")->AddComponent<platform::Image>();
    // Two separate materials, so that comparing the price label's material tells the enabled look
    // from the disabled one.
    view->enabledFontPreset = platform::MakeRef<platform::Material>();
    view->disabledFontPreset = platform::MakeRef<platform::Material>();
    return view;
}

Handle<GameObject> BuildDecorationsWindow() {
    auto root = GameObject::Create(DecorationsName, platform::TransformKind::Rect);
    // The root stays inactive while the components are added and wired, so the window has its
    // views and buttons before it is first shown. The other two builders do the same.
    root->SetActive(false);
    auto window = root->AddComponent<game::DecorationsWindow>();
    window->ID = DecorationsName;
    window->root = Child(root, "Root");
    window->closeButton = Child(root, "Close");
    window->finishButton = Child(root, "Finish")->AddComponent<platform::Button>();
    window->cancelButton = Child(root, "Cancel")->AddComponent<platform::Button>();
    // Views are appended in index order, so the position in elements equals viewIndex. The View
    // helper and the expected lists from Shown rely on that.
    for (int i = 0; i < ViewCount; ++i) window->elements.push_back(BuildView(window->root, i));
    return root;
}

Handle<GameObject> BuildModeWindow() {
    auto root = GameObject::Create(ModeName, platform::TransformKind::Rect);
    root->SetActive(false);
    auto window = root->AddComponent<game::DecorationStateWindow>();
    window->ID = ModeName;
    window->title = Label(root, "Title");
    window->closeButton = Child(root, "Close")->AddComponent<platform::Button>();
    return root;
}

Handle<GameObject> BuildGameLoopWindow() {
    auto root = GameObject::Create(GameLoopName, platform::TransformKind::Rect);
    root->SetActive(false);
    auto window = root->AddComponent<game::GameLoopWindow>();
    window->ID = GameLoopName;
    // There is one element per window type, so a test can tell from currentType that the window
    // was opened for Souls and not for Decoration.
    for (auto type : {game::GameLoopWindowType::Decoration, game::GameLoopWindowType::Souls}) {
        game::GameLoopWindow::GameLoopElementWrapper wrapper;
        wrapper.WindowType = type;
        wrapper.roots.push_back({"gui/loop", Label(root, "Text"), Child(root, "Root")});
        window->elements.push_back(wrapper);
    }
    return root;
}

// A decorable object by its marker only, for decoration mode.
class MarkedObject : public platform::Behaviour, public game::Customizable {
public:
    Handle<game::IndicatorView> marker;
    bool GetIndicator(Handle<game::IndicatorView>& view) override {
        view = marker;
        // An unset marker counts as having no indicator, so the result is false although the
        // output argument has been written.
        return static_cast<bool>(view);
    }
    void SetPreview(int32_t) override {}
    void SetView(int32_t) override {}
    void SetViewWithAnimation(int32_t) override {}
    void Finish() override {}
    std::vector<bool> GetCustomizableStates() override { return {}; }
    int32_t GetUnlockedStates() override { return 0; }
    const game::Meta::World::BaseCustomizableState* GetState(int32_t) override { return nullptr; }
    platform::Sprite* GetStateIcon(int32_t) override { return nullptr; }
};

// A building that reports Destroyed through both getters and ignores attempts to change that.
// Decoration mode must pass over an entity that carries it.
class Unbuilt : public platform::Behaviour, public game::IBuilding {
public:
    game::BuildingState CurrentState() const override { return game::BuildingState::Destroyed; }
    game::BuildingState BuildingState() const override { return game::BuildingState::Destroyed; }
    void set_BuildingState(game::BuildingState) override {}
};

// Sets up one decorable object with a save record and a price table, and a window controller that
// knows the four windows involved. A test adjusts the record, the balance or the level, opens the
// window with OpenDecorations, then presses buttons or calls the window directly, and reads the
// outcome from the record, the entity's signals, the saves, the statistics and the sounds. The
// window reads its state when it is filled, so such changes belong before opening.
class DecorationWindows : public more_task_views::MoreTaskViewsFixture {
protected:
    void SetUp() override {
        // The base comes first because it creates the controller that is replaced further down.
        MoreTaskViewsFixture::SetUp();
        platform::Content::RegisterTemplate(DecorationsName, [] { return BuildDecorationsWindow(); });
        platform::Content::RegisterTemplate(ModeName, [] { return BuildModeWindow(); });
        platform::Content::RegisterTemplate(GameLoopName, [] { return BuildGameLoopWindow(); });
        game::WindowsConfig windows;
        windows.windows.push_back(testkit::CachedWindow(more_task_views::WindowName, game::WindowType::TaskWindow, true));
        windows.windows.push_back(testkit::CachedWindow(DecorationsName, game::WindowType::DecorationWindow, true));
        windows.windows.push_back(testkit::CachedWindow(ModeName, game::WindowType::DecorationStateWindow, true));
        windows.windows.push_back(testkit::CachedWindow(GameLoopName, game::WindowType::GameLoopWindow, true));
        // The base fixture's manager knows no decoration windows: this one takes its place.
        platform::Object::DestroyImmediate(Handle<platform::Object>(controller->gameObject()));
        // The old controller is destroyed and its registration removed before the new one is
        // created, so that the game UI does not keep pointing at a destroyed object.
        R().gameUI()->RemoveWindowsController();
        controller = game::WindowsController::Create(std::move(windows));
        // Level 5 is high enough for the souls state, which is refused at level 3. With no souls
        // in the balance, buying that state fails for lack of souls and not because of the level.
        R().playerData()->ReplaceLevel(5);
        R().playerData()->ReplaceSouls(0);
        auto& terms = game::LocalizationHelper::DefaultTermTable();
        // Short texts stand in for the localized terms, so a popup reading "Price" or "Level"
        // shows which of the two terms the view chose.
        terms.Set(game::DecorationView::ITEM_PRICE, "Price");
        terms.Set(game::DecorationView::DISABLED_SOULS_KEY, "Level");
        Sequences().clear();
        for (const char* name : {"HidePanel", "ShowPanel"})
            platform::dialogue::SequencerCommands::Register<RecordedPanel>(name);
        decoration = MakeDecoration();
        // Marks the record as already reset. Without it the first opening would overwrite the
        // slots that a test has just prepared.
        Record().Updated = true;
        // Only state 0 is owned at the start. States 1 to 3 are locked, and of these the window
        // offers 1 and 2 but hides 3.
        Record().Slots = {true, false, false, false};
        prices.decorationID = ObjectId;
        // The table has no entry for state 0, so entry i prices state i + 1: state 1 costs 15
        // coins, state 2 costs 2 souls and state 3 costs 40 coins.
        prices.decorations = {{ResourceType::Coin, 15}, {ResourceType::Souls, 2}, {ResourceType::Coin, 40}};
    }
    void TearDown() override {
        // Registration is global to the sequencer, so the recording commands are taken out again
        // before the base tears down.
        for (const char* name : {"HidePanel", "ShowPanel"}) platform::dialogue::SequencerCommands::Unregister(name);
        MoreTaskViewsFixture::TearDown();
    }

    // The object with a plain look and four states, the first titled "default".
    static Handle<game::Decoration> MakeDecoration() {
        auto object = GameObject::Create(ObjectId);
        // Kept inactive until the ID, the states and the saver are in place, so the object first
        // becomes active fully set up.
        object->SetActive(false);
        auto made = object->AddComponent<game::Decoration>();
        made->set_ID(ObjectId);
        // The plinth belongs to the plain look and is not one of the numbered states, so it takes
        // no index and no slot.
        made->defaultStates.push_back(Child(object, "Plinth"));
        for (const char* title : {"default", "Stone", "Bronze", "Marble"}) {
            game::Meta::World::CustomizableState state;
            state.title = title;
            state.views.push_back(Child(object, title));
            made->states.push_back(state);
        }
        object->AddComponent<game::DecorationSaver>();
        object->SetActive(true);
        return made;
    }
    game::DecorationSaveData& Record() {
        // Returns a reference to the saver's live data, not a copy. Writing a slot through it
        // changes what the window reads the next time it is filled.
        return decoration->gameObject()->GetComponent<game::DecorationSaver>()->decorateSaveData;
    }
    game::WorldEntity& Entity() { return *decoration->Entity(); }

    // Opens the window on the object as the control system does.
    Handle<game::DecorationsWindow> OpenDecorations(int32_t state = 0, DecorationSource source = DecorationSource::Indicator,
                                                    const game::DecorationPriceConfig::DecorationElement* table = nullptr) {
        if (!table) table = &prices;
        Handle<game::DecorationsWindow> shown;
        // The callback captures the locals by reference, so it has to run before this function
        // returns. If the controller hands over a window of another type, the cast gives null and
        // the returned handle stays empty.
        controller->Show(game::WindowType::DecorationWindow, std::function<void(game::IWindow*)>([&](game::IWindow* w) {
                             shown = Handle<game::DecorationsWindow>(dynamic_cast<game::DecorationsWindow*>(w));
                             if (shown) shown->SetData(ObjectId, state, table, source);
                         }),
                         game::WindowSource::Default);
        runtime.StepFrames(2);
        // Opening may itself cause requests and sounds. Dropping them here means that later checks
        // count only what the test does after the window is open.
        ClearRequests();
        audio.Clear();
        return shown;
    }
    static game::DecorationView& View(const Handle<game::DecorationsWindow>& w, int i) {
        return *w->elements[static_cast<size_t>(i)];
    }
    static std::vector<bool> Shown(const Handle<game::DecorationsWindow>& w) {
        std::vector<bool> shown;
        for (const auto& view : w->elements) shown.push_back(view->gameObject()->activeSelf());
        return shown;
    }
    static std::string Price(game::DecorationView& view) { return view.popupPrice->text(); }
    // Counts saves whose parts and force flag both match exactly. A save of World alone does not
    // count towards World and Resources together.
    int Matching(DataTypes parts, bool force) {
        int n = 0;
        for (const auto& s : Saves()) n += s == std::pair{parts, force} ? 1 : 0;
        return n;
    }

    Handle<game::Decoration> decoration;
    game::DecorationPriceConfig::DecorationElement prices;
};

TEST_F(DecorationWindows, TheViewsShowWhatTheSlotsCoverWithPricesForTheLockedOnes) {
    auto decor = OpenDecorations();
    ASSERT_TRUE(decor);
    // View 4 has no slot in the record; locked states from 3 on are not offered.
    EXPECT_EQ(Shown(decor), (std::vector<bool>{true, true, true, false, false}));
    EXPECT_EQ(View(decor, 0).titleComponent->text(), "") << "a state titled default shows no title";
    EXPECT_EQ(View(decor, 1).titleComponent->text(), "Stone");
    // State 0 is owned, so its view is open and carries no lock. Views 1 and 2 below are locked
    // but can be bought, since their slots are closed and the table prices them.
    EXPECT_FALSE(View(decor, 0).IsLocked());
    EXPECT_FALSE(View(decor, 0).lockImage->gameObject()->activeSelf());
    for (int i : {1, 2}) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(View(decor, i).IsLocked());
        EXPECT_TRUE(View(decor, i).lockImage->gameObject()->activeSelf());
        EXPECT_EQ(View(decor, i).popup->Text(), "Price");
        EXPECT_TRUE(View(decor, i).popupBuyButton->interactable());
    }
    EXPECT_EQ(Price(View(decor, 1)), "15");
    EXPECT_EQ(View(decor, 1).GetResourceType(), ResourceType::Coin);
    EXPECT_EQ(Price(View(decor, 2)), "2");
    EXPECT_EQ(View(decor, 2).GetResourceType(), ResourceType::Souls);
    EXPECT_EQ(platform::dialogue::DialogueManager::Instance().lua().GetVariable("SelectedDecoration").asString(), ObjectId);
    // The window is cached, so it is hidden and given two frames to finish before it is opened
    // again. The tests that reopen it in a loop do this at the end of each pass.
    controller->Hide(game::WindowType::DecorationWindow);
    runtime.StepFrames(2);

    // State 3 is hidden only while it is locked. Once its slot is open it is shown like the
    // others, while view 4 still has no slot and stays hidden.
    Record().Slots[3] = true;
    decor = OpenDecorations();
    EXPECT_EQ(Shown(decor), (std::vector<bool>{true, true, true, true, false}));
    EXPECT_FALSE(View(decor, 3).IsLocked());
}

TEST_F(DecorationWindows, ASoulsPriceBelowTheLevelShowsTheLevelWithoutAnIcon) {
    R().playerData()->ReplaceLevel(3);
    auto decor = OpenDecorations();
    game::DecorationView& souls = View(decor, 2);
    EXPECT_EQ(souls.popup->Text(), "Level");
    // The label shows the level that is needed, not the price: at level 5 the same state shows its
    // price of 2, and at level 3 it shows 4.
    EXPECT_EQ(Price(souls), "4");
    EXPECT_FALSE(souls._resourceIcon->gameObject()->activeSelf());
    EXPECT_FALSE(souls.popupBuyButton->interactable());
    EXPECT_EQ(souls.popupPrice->fontSharedMaterial, souls.disabledFontPreset);
    // The coin price beside it is unaffected.
    EXPECT_EQ(Price(View(decor, 1)), "15");
    EXPECT_TRUE(View(decor, 1)._resourceIcon->gameObject()->activeSelf());
}

TEST_F(DecorationWindows, AnUnaffordablePriceIsDisabledOnlyWhenNotOpenedFromAMarker) {
    // Five coins do not cover the 15 of state 1, so only the source decides how the view looks.
    // Opened from a marker the button stays live, because pressing it leads to the coins task;
    // from a cut-scene or with no source it is greyed out.
    R().playerData()->ReplaceCoins(5);
    for (auto [source, disabled] : {std::pair{DecorationSource::Indicator, false}, std::pair{DecorationSource::CutScene, true},
                                    std::pair{DecorationSource::None, true}}) {
        SCOPED_TRACE(static_cast<int>(source));
        auto decor = OpenDecorations(0, source);
        game::DecorationView& coins = View(decor, 1);
        EXPECT_EQ(coins.IsDisabled(), disabled);
        EXPECT_EQ(coins.popupBuyButton->interactable(), !disabled);
        EXPECT_EQ(coins.popupPrice->fontSharedMaterial, disabled ? coins.disabledFontPreset : coins.enabledFontPreset);
        controller->Hide(game::WindowType::DecorationWindow);
        runtime.StepFrames(2);
    }
}

TEST_F(DecorationWindows, TheSlotsAreResetOncePerObjectToTheCurrentStateAndStateZero) {
    Record().Updated = false;
    // The first opening, with state 2 current, keeps slots 0 and 2 and closes 1 and 3. Slot 0 is
    // opened even though it was closed before.
    Record().Slots = {false, true, true, true};
    OpenDecorations(2);
    EXPECT_EQ(Record().Slots, (std::array<bool, 4>{true, false, true, false}));
    EXPECT_TRUE(Record().Updated);
    controller->Hide(game::WindowType::DecorationWindow);
    runtime.StepFrames(2);
    // Updated is now set, so the second opening leaves the slots alone: slot 1 stays open and slot
    // 3 stays closed, although state 3 is passed as current. A repeated reset would have given
    // true, false, false, true.
    Record().Slots[1] = true;
    OpenDecorations(3);
    EXPECT_EQ(Record().Slots, (std::array<bool, 4>{true, true, true, false}));
}

// Outside a cut-scene the purchase is saved at once; during one it still reaches the next save.
TEST_F(DecorationWindows, ABuySpendsUnlocksCountsAndSaves) {
    for (bool important : {false, true}) {
        SCOPED_TRACE(important ? "during a cut-scene" : "plain");
        // Slots and coins are restored on each pass, because the pass before bought state 1 and
        // spent 15 of the 100 coins.
        Record().Slots = {true, false, false, false};
        R().playerData()->ReplaceCoins(100);
        auto decor = OpenDecorations();
        // Added after opening, so it affects the purchase and not the way the window is filled.
        if (important) R().metaData()->AddImportantAction("cs");
        View(decor, 1).popupBuyButton->Press();
        EXPECT_EQ(R().playerData()->coins()->value, 85);
        EXPECT_TRUE(Record().Slots[1]);
        EXPECT_FALSE(Record().Slots[2]);
        EXPECT_EQ(audio.Played(), (std::vector<std::string>{"click", "chain", "ice"}));
        const auto opened = Actions(game::ActionType::DecorationOpened);
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].first, game::ActionParams(1, "Coin", ""));
        EXPECT_TRUE(opened[0].second);
        const auto bought = Actions(game::ActionType::BuyDecorationState);
        ASSERT_EQ(bought.size(), 1u);
        EXPECT_EQ(bought[0].first, game::ActionParams(1, "Coin", ObjectId));
        EXPECT_FALSE(bought[0].second);
        // The force flag is the opposite of important. The plain pass expects one forced save and
        // no unforced one, and the cut-scene pass expects the reverse, so the purchase is
        // requested exactly once either way.
        EXPECT_EQ(Matching(DataTypes::World | DataTypes::Resources, !important), 1);
        EXPECT_EQ(Matching(DataTypes::World | DataTypes::Resources, important), 0);
        EXPECT_TRUE(decor->finishButton->interactable());
        // The lock fades out over a second, then the view is unlocked with an opaque lock again.
        EXPECT_TRUE(View(decor, 1).IsLocked());
        runtime.StepSeconds(1.1);
        EXPECT_FALSE(View(decor, 1).IsLocked());
        EXPECT_FALSE(View(decor, 1).lockImage->gameObject()->activeSelf());
        // The fade runs on the lock's alpha. It must be put back to 1, or the lock would be
        // invisible when the cached view next shows a locked state.
        EXPECT_FLOAT_EQ(View(decor, 1).lockImage->color.a, 1.0f);
        // A bought state is not sold twice.
        ClearRequests();
        // Calls the window directly, because the popup's button might no longer be reachable for
        // an owned state. The guard against a second sale has to sit in BuyNewState itself.
        decor->BuyNewState(1);
        EXPECT_EQ(R().playerData()->coins()->value, 85);
        EXPECT_TRUE(Actions(game::ActionType::BuyDecorationState).empty());
        if (important) R().metaData()->RemoveImportantAction("cs");
        controller->Hide(game::WindowType::DecorationWindow);
        runtime.StepFrames(2);
    }
}

TEST_F(DecorationWindows, ATutorialCoinPurchaseCostsNothing) {
    FakeTutorial tutorial;
    auto list = platform::MakeRef<platform::HashSet<game::ITutorial*>>();
    list->Add(&tutorial);
    R().shared()->ReplaceTutorial(list);
    // With no coins at all, the sale can only succeed because the tutorial covers the price. The
    // balance must also stay at 0 and not fall to -15.
    R().playerData()->ReplaceCoins(0);
    auto decor = OpenDecorations(0, DecorationSource::CutScene);
    decor->BuyNewState(1);
    EXPECT_EQ(R().playerData()->coins()->value, 0);
    EXPECT_TRUE(Record().Slots[1]);
    // The set holds a raw pointer to the local tutorial, so an empty set replaces it before the
    // local goes out of scope. Use EXPECT and not ASSERT before this line, since a failed ASSERT
    // returns early and skips it.
    R().shared()->ReplaceTutorial(platform::MakeRef<platform::HashSet<game::ITutorial*>>());
}

// The tutorial pays a coin price for the player, but a souls state below its level stays closed.
TEST_F(DecorationWindows, InTheTutorialASoulsStateBelowItsLevelIsNeitherOfferedNorSold) {
    FakeTutorial tutorial;
    auto list = platform::MakeRef<platform::HashSet<game::ITutorial*>>();
    list->Add(&tutorial);
    R().shared()->ReplaceTutorial(list);
    R().playerData()->ReplaceLevel(3);
    // Ten souls more than cover the price of 2, so the level is the only thing left that can stop
    // the sale.
    R().playerData()->ReplaceSouls(10);
    auto decor = OpenDecorations(0, DecorationSource::CutScene);
    decor->SetState(2);
    EXPECT_FALSE(View(decor, 2).popupBuyButton->interactable());
    // The button is already disabled, so the call goes past it to check that the purchase code
    // refuses as well.
    decor->BuyNewState(2);
    EXPECT_FALSE(Record().Slots[2]);
    EXPECT_EQ(R().playerData()->souls()->value, 10);
    EXPECT_TRUE(Actions(game::ActionType::BuyDecorationState).empty());
    R().shared()->ReplaceTutorial(platform::MakeRef<platform::HashSet<game::ITutorial*>>());
}

// Filled again, as a cached window is for its next object, no view keeps its last look.
TEST_F(DecorationWindows, AWindowFilledAgainKeepsNothingOfItsLastLook) {
    R().playerData()->ReplaceCoins(5);
    auto decor = OpenDecorations(0, DecorationSource::CutScene);
    ASSERT_TRUE(View(decor, 1).IsDisabled());
    EXPECT_EQ(Price(View(decor, 2)), "2");
    // Between the two fills state 1 becomes owned and the table shrinks to one entry. View 1
    // therefore has to lose its lock and its greyed look, and view 2 its price and icon.
    Record().Slots[1] = true;
    game::DecorationPriceConfig::DecorationElement shortTable{ObjectId, {{ResourceType::Coin, 15}}};
    decor->SetData(ObjectId, 1, &shortTable, DecorationSource::CutScene);
    EXPECT_FALSE(View(decor, 1).IsLocked());
    EXPECT_FALSE(View(decor, 1).IsDisabled()) << "an owned state is not greyed out";
    // State 1 is passed as the current state and is now owned, so it can be kept.
    EXPECT_TRUE(decor->finishButton->interactable());
    EXPECT_EQ(Price(View(decor, 2)), "") << "a state without a price shows none";
    EXPECT_FALSE(View(decor, 2)._resourceIcon->gameObject()->activeSelf());
}

// A state the table does not sell stays locked and is never given away.
TEST_F(DecorationWindows, AStateWithoutASellablePriceIsNotSold) {
    // State 2 needs the second entry. The first table ends before it, and the second has an entry
    // there whose currency is the number 999 cast to the enum. Both must be refused in the same
    // way.
    game::DecorationPriceConfig::DecorationElement shortTable{ObjectId, {{ResourceType::Coin, 15}}};
    game::DecorationPriceConfig::DecorationElement oddCurrency{
        ObjectId, {{ResourceType::Coin, 15}, {static_cast<ResourceType>(999), 1}}};
    for (const auto* table : {&shortTable, &oddCurrency}) {
        SCOPED_TRACE(table->decorations.size());
        Record().Slots = {true, false, false, false};
        auto decor = OpenDecorations(0, DecorationSource::Indicator, table);
        EXPECT_TRUE(View(decor, 2).IsLocked());
        EXPECT_FALSE(View(decor, 2).popupBuyButton->interactable());
        decor->BuyNewState(2);
        EXPECT_FALSE(Record().Slots[2]);
        EXPECT_EQ(R().playerData()->coins()->value, 100);
        EXPECT_TRUE(Actions(game::ActionType::BuyDecorationState).empty());
        // A refused sale leaves the window open and does not lead on to another window, unlike a
        // lack of coins.
        EXPECT_TRUE(decor->IsShown());
        controller->Hide(game::WindowType::DecorationWindow);
        runtime.StepFrames(2);
    }
}

TEST_F(DecorationWindows, LackingCoinsOpensTheCoinsTaskForThatState) {
    R().playerData()->ReplaceCoins(5);
    auto decor = OpenDecorations();
    decor->BuyNewState(1);
    // Closing the decorations window and opening the task window takes some frames, so the checks
    // wait for both.
    runtime.StepFrames(3);
    EXPECT_EQ(TopWindow(), more_task_views::WindowName);
    EXPECT_FALSE(decor->IsShown());
    ASSERT_TRUE(Entity().hasDecorationSignal());
    // Leaving for the task drops the preview, so the object is told to cancel just as if the
    // player had pressed the cancel button.
    EXPECT_EQ(Entity().decorationSignal()->value, DecorationSignal::Cancel);
    EXPECT_FALSE(R().gameUI()->importantWindow()->importantWindow);
    Handle<game::BaseWindow> task;
    ASSERT_TRUE(controller->GetWindowInstance(game::WindowType::TaskWindow, task));
    auto view = dynamic_cast<game::DecorationTaskView*>(dynamic_cast<game::TaskWindow*>(task.Get())->GetView().get());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->taskName, "Decoration");
    const auto& order = *view->Order();
    // Joined into one string, so a mismatch shows the whole order at once. The price is that of
    // state 1, written as currency and amount.
    EXPECT_EQ(order.WorldObject + "/" + std::to_string(order.State) + "/" + order.Scene + "/" + order.Price.ToString(),
              "Statue/1/Garden/Coin_15");
    EXPECT_EQ(R().playerData()->coins()->value, 5);
    EXPECT_FALSE(Record().Slots[1]);
}

TEST_F(DecorationWindows, LackingSoulsExplainsWhereSoulsComeFrom) {
    auto decor = OpenDecorations();
    // State 2 costs 2 souls and the balance is 0, while level 5 meets the level it needs. This
    // reaches the branch for missing souls and not the one for a level that is too low.
    decor->BuyNewState(2);
    runtime.StepFrames(3);
    Handle<game::BaseWindow> loop;
    ASSERT_TRUE(controller->GetWindowInstance(game::WindowType::GameLoopWindow, loop));
    EXPECT_TRUE(loop->IsShown());
    EXPECT_EQ(dynamic_cast<game::GameLoopWindow*>(loop.Get())->currentType, game::GameLoopWindowType::Souls);
    EXPECT_FALSE(Record().Slots[2]);
    // Unlike the coins case, no cancel is sent here, so the object is not told to leave the
    // preview.
    EXPECT_FALSE(Entity().hasDecorationSignal());
}

// Taps in one frame, before the control system reads the entity: one signal each, the newest preview.
TEST_F(DecorationWindows, RepeatedTapsLeaveOneSignalAndTheNewestPreview) {
    auto decor = OpenDecorations();
    // Enabled by hand, so that the test does not depend on which state is selected when the window
    // opens.
    decor->finishButton->set_interactable(true);
    decor->finishButton->Press();
    decor->finishButton->Press();
    ASSERT_TRUE(Entity().hasDecorationSignal());
    EXPECT_EQ(Entity().decorationSignal()->value, DecorationSignal::Set);
    EXPECT_TRUE(decor->Finished());
    // Removing the signal takes the place of the control system, which reads and clears it in the
    // game. Without this the next check could pass on the signal left by the finish button.
    Entity().RemoveDecorationSignal();

    decor->cancelButton->Press();
    decor->cancelButton->Press();
    ASSERT_TRUE(Entity().hasDecorationSignal());
    EXPECT_EQ(Entity().decorationSignal()->value, DecorationSignal::Cancel);
    Entity().RemoveDecorationSignal();

    View(decor, 1).button->Press();
    EXPECT_FALSE(decor->finishButton->interactable()) << "a locked state cannot be kept";
    // The second tap replaces the preview of the first, so the entity holds state 2 and not 1 when
    // it is read.
    View(decor, 2).button->Press();
    ASSERT_TRUE(Entity().hasDecorationState());
    EXPECT_EQ(Entity().decorationState()->value, 2);
    EXPECT_EQ(decor->SelectedState(), 2);
    // The second tap of each pair meets a component that is already on the entity. Handling that
    // wrongly would show up as a logged exception, not as a wrong value, hence the look at the
    // log.
    EXPECT_FALSE(runtime.log().Contains(platform::LogType::Exception, "Misuse"));
    // The views change size over a short time, so the scales are compared only after the change
    // has ended. View 1 was enlarged by the first tap and must be back at 1.
    runtime.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(View(decor, 2).transform()->localScale().x, game::DecorationsWindow::SelectedScale);
    EXPECT_FLOAT_EQ(View(decor, 1).transform()->localScale().x, 1.0f);
    EXPECT_TRUE(View(decor, 2).popup->IsShowing());
    EXPECT_FALSE(View(decor, 1).popup->IsShowing());
}

TEST_F(DecorationWindows, ShowingAndHidingTellTheDarkPanelAndTheWaitingSequence) {
    auto decor = OpenDecorations();
    EXPECT_EQ(Sequences(), (std::vector<std::string>{"DarkPanel"}));
    EXPECT_TRUE(decor->root->activeSelf());
    // The part after the @ makes the command wait for the DecorationsClosed message. The single
    // entry after the next frame shows that it is still waiting, and hiding the window must send
    // the message.
    platform::dialogue::Sequencer::Play("ShowPanel(Closed)@Message(DecorationsClosed)");
    runtime.StepFrames(1);
    EXPECT_EQ(Sequences().size(), 1u);
    controller->Hide(game::WindowType::DecorationWindow);
    runtime.StepFrames(2);
    // No conversation runs, so the dark panel stays hidden.
    EXPECT_EQ(Sequences(), (std::vector<std::string>{"DarkPanel", "Closed"}));
}

// Adds world entities with markers to the setup above. The mode window finds its objects through
// these entities, not through the price table.
class DecorationMode : public DecorationWindows {
protected:
    Handle<game::DecorationIndicator> Marker(const std::string& name) {
        auto object = GameObject::Create(name, platform::TransformKind::Rect);
        object->SetActive(false);
        object->AddComponent<platform::Button>();
        auto marker = object->AddComponent<game::DecorationIndicator>();
        marker->root = Handle<platform::RectTransform>(
            static_cast<platform::RectTransform*>(Child(object, "Root")->transform()));
        object->SetActive(true);
        // Hidden from the start, so an active root later on proves that the mode itself showed the
        // marker.
        marker->Hide(nullptr);
        return marker;
    }
    game::WorldEntity* Marked(const std::string& id, Handle<game::DecorationIndicator> marker, bool unbuilt) {
        auto object = GameObject::Create(id);
        auto target = object->AddComponent<MarkedObject>();
        target->marker = Handle<game::IndicatorView>(marker.Get());
        game::WorldEntity* entity = R().world()->CreateEntity();
        entity->AddID(id);
        entity->AddCustomizable(Handle<game::ICustomizable>(target.Get()));
        // Only the unbuilt case gets a building component. An entity without one, like the
        // fountain, is no building at all and can still be decorated.
        if (unbuilt) entity->AddBuilding(Handle<game::IBuilding>(object->AddComponent<Unbuilt>().Get()));
        return entity;
    }
};

TEST_F(DecorationMode, TheModeZoomsOutAndMarksEveryBuiltDecorableObject) {
    auto camera = GameObject::Create("Camera")->AddComponent<platform::Camera>();
    // The zoom starts from the camera's own size of 6.
    camera->orthographicSize = 6.0f;
    R().input()->ReplaceCamera(camera);
    auto fountain = Marker("FountainMarker");
    auto shed = Marker("ShedMarker");
    game::WorldEntity* fountainEntity = Marked("Fountain", fountain, false);
    Marked("Shed", shed, true);

    controller->Show(game::WindowType::DecorationStateWindow, game::WindowsController::ShowCallback(),
                     game::WindowSource::Default);
    runtime.StepFrames(1);
    Handle<game::BaseWindow> mode;
    ASSERT_TRUE(controller->GetWindowInstance(game::WindowType::DecorationStateWindow, mode));
    EXPECT_FALSE(mode->BlockScroll());
    EXPECT_TRUE(R().gameUI()->importantWindow()->importantWindow);
    // The mode counts as an important window, with decoration indicators as the exception, so the
    // markers can be shown while it is open.
    EXPECT_EQ(R().gameUI()->importantWindow()->exceptType, game::IndicatorType::Decoration);
    EXPECT_TRUE(fountain->root->gameObject()->activeSelf());
    EXPECT_EQ(fountain->DecorationEntity(), fountainEntity);
    EXPECT_FALSE(shed->root->gameObject()->activeSelf()) << "an unbuilt building is not decorated";

    runtime.StepSeconds(0.5);
    // About halfway through, the zoom has covered half of the way from 6 to 4. The tolerance
    // allows for the frame already stepped above.
    EXPECT_NEAR(R().input()->cameraEntity()->cameraZoom()->value, 5.0f, 0.05f);
    runtime.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(R().input()->cameraEntity()->cameraZoom()->value, 4.0f);

    // The important window is released before decoration mode is left.
    R().world()->set_isDecorationMode(true);
    std::vector<std::string> atHidden;
    // Records both flags from inside the hidden event, because after the frames have run both are
    // already cleared and the order could no longer be told.
    mode->OnHiddenAction += [&] {
        atHidden.push_back(R().gameUI()->importantWindow()->importantWindow ? "important" : "released");
        atHidden.push_back(R().world()->isDecorationMode() ? "in mode" : "left");
    };
    audio.Clear();
    dynamic_cast<game::DecorationStateWindow*>(mode.Get())->closeButton->Press();
    runtime.StepFrames(2);
    // Only the first sound is checked, so closing the window may play others after the click.
    EXPECT_EQ(audio.Played().front(), "click");
    EXPECT_EQ(atHidden, (std::vector<std::string>{"released", "in mode"}));
    EXPECT_FALSE(R().world()->isDecorationMode());
    EXPECT_FALSE(R().gameUI()->importantWindow()->importantWindow);
}

}  // namespace
}  // namespace decoration_windows
