// The quest, building and injury task views attached to the task window shown through the window
// manager: the quest's texts, portrait and camera target, the requirement and reward slots, the
// complete button's routes, the busy minions' timers and the injury bubbles and reaction.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/ui/SampleHud.h"
#include "content/ui/SampleParts.h"
#include "core/Contexts.h"
#include "core/contexts/CharacterContext.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/InputContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/contexts/WorldContext.h"
#include "core/data/Cooldown.h"
#include "core/generated/CharacterEntity.h"
#include "core/generated/MetaDataEntity.h"
#include "core/generated/WorldEntity.h"
#include "core/localization/LocalizationHelper.h"
#include "core/ui/UIServices.h"
#include "platform/content/Content.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/Lua.h"
#include "platform/dialogue/QuestLog.h"
#include "platform/dialogue/SequencerCommand.h"
#include "platform/harness/TestRuntime.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/DateTime.h"
#include "platform/time/TimeSpan.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "testkit/QuestsConfig.h"
#include "testkit/RecordedCameraTo.h"
#include "testkit/WindowScene.h"
#include "testkit/audio/AudioRecorder.h"
#include "services/config/ConfigurableRoot.h"
#include "ui/config/ObjectView.h"
#include "services/config/QuestsDataConfig.h"
#include "ui/elements/GlobalUI.h"
#include "ui/indicators/IndicatorView.h"
#include "ui/windows/WindowProperties.h"
#include "ui/windows/WindowsController.h"
#include "core/world/Land.h"
#include "world/objects/InteractiveObject.h"
#include "world/objects/MetaParameters.h"
#include "world/reactions/DialogueReaction.h"
#include "world/reactions/ReactionData.h"
#include "world/reactions/ReactionsManager.h"
#include "world_ui/dialogue/ActorPortraits.h"
#include "world_ui/tasks/InjureTaskView.h"
#include "world_ui/tasks/LootBoxInfoPopup.h"
#include "world_ui/tasks/PlotTaskView.h"
#include "world_ui/tasks/ResourceElement.h"
#include "world_ui/tasks/TaskCompleteButton.h"
#include "world_ui/tasks/TaskThinksPopup.h"
#include "world_ui/tasks/TaskWindow.h"

namespace {

using game::CharacterEntity;
using game::InjureTaskView;
using game::PlotTaskView;
using game::Resource;
using game::ResourceType;
using game::TaskWindow;
using game::Meta::Characters::State;
using platform::Handle;
using platform::TimeSpan;

// Runs the task views inside a task window opened by the windows controller and checks what they
// show and what the complete button sets off. The fixture registers a window template under this
// name, configures the quests, texts and portraits, and replaces camera commands, loading and
// audio with recorders. Open creates a view, shows the window and hands the view over; Complete
// taps the button and steps past the hiding. The helpers that read slots, caption and bubble go
// through the window, so they work only after Open.
constexpr const char* WindowName = "TaskWindow";
// Slots in each row of the window. "q/many" has four conditions, one more than fits.
constexpr int SlotCount = 3;

// Ann (2) has two portraits. "q/plot" costs 30 coins and pays 5 gems; "q/lever" and "q/free" ask
// nothing, the first through the interactive object "lever"; "q/minion" asks for a free minion;
// "q/many" asks for four things; "Injure0" is the injury of the minion Pip.
constexpr const char* Database = R"json({
  "actors": [{"id": 1, "fields": {"Name": "Vexa", "IsPlayer": true}},
             {"id": 2, "fields": {"Name": "Ann", "IsPlayer": false}}],
  "items": [
    {"id": 1, "fields": {"Name": "q/plot", "State": "active", "QuestType": "Plot", "Display Name": "quest/plot",
      "Display Name2": "quest/plot_think", "Emotion": "2|1", "Position": "(0.5, 1, 0)"}},
    {"id": 2, "fields": {"Name": "q/lever", "State": "active", "QuestType": "Plot", "Interactive": "lever"}},
    {"id": 3, "fields": {"Name": "q/free", "State": "active", "QuestType": "Plot",
      "Entry Count": 2, "Entry 1 State": "active", "Entry 2 State": "active"}},
    {"id": 4, "fields": {"Name": "q/minion", "State": "active", "QuestType": "Plot"}},
    {"id": 5, "fields": {"Name": "q/many", "State": "active", "QuestType": "Plot"}},
    {"id": 6, "fields": {"Name": "Injure0", "State": "active", "QuestType": "Injury", "Target": "Pip",
      "Display Name2": "injure/late"}},
    {"id": 7, "fields": {"Name": "Injure1", "State": "active", "QuestType": "Injury", "Target": "Pip"}}
  ],
  "variables": [{"id": 1, "fields": {"Name": "InjureNumber", "Initial Value": "0"}},
                {"id": 2, "fields": {"Name": "MingonStartQuest", "Initial Value": "Injure1"}}],
  "conversations": []
})json";

using testkit::CameraCalls;
using testkit::RecordedCameraTo;

using testkit::RecordingLoading;

// A work indicator that counts its taps.
class CountingIndicator final : public game::IndicatorView {
public:
    int clicks = 0;
    void OnClickAction() override { ++clicks; }
};

using game::samples::parts::Child;

// Builds one slot of either kind with the parts both share: count label, icon and background. The
// caller stores the returned component in the window's element lists.
template <class Slot>
Handle<Slot> AddSlot(const Handle<platform::GameObject>& parent, const std::string& name) {
    auto object = Child(parent, name);
    auto slot = object->AddComponent<Slot>();
    slot->countElement = Child(object, "Count")->AddComponent<platform::TextLabel>();
    slot->icon = Child(object, "Icon")->AddComponent<platform::Image>();
    slot->background = Child(object, "Background")->AddComponent<platform::Image>();
    slot->defaultIconSprite = platform::Sprite::Named("default_icon");
    return slot;
}

// The window: portrait, header, three requirement and three reward slots, the bubble, the
// loot-box popup and a complete button with the four captions.
Handle<platform::GameObject> BuildWindow() {
    auto root = platform::GameObject::Create(WindowName, platform::TransformKind::Rect);
    // Returned inactive: all references are filled in first, and making the window visible is left
    // to the controller.
    root->SetActive(false);
    auto window = root->AddComponent<TaskWindow>();
    // The ID equals the name under which the template is registered and which the fixture's window
    // configuration uses.
    window->ID = WindowName;
    game::TaskWindowElements& e = window->_elements;
    e.Character = Child(root, "Portrait")->AddComponent<platform::Image>();
    e.Header = Child(root, "Header")->AddComponent<platform::TextLabel>();
    auto buttonObject = Child(root, "Complete");
    auto button = buttonObject->AddComponent<game::TaskCompleteButton>();
    button->clickType = "";  // only the views' own sounds are heard
    button->_title = Child(buttonObject, "Title")->AddComponent<platform::TextLabel>();
    button->_image = buttonObject->AddComponent<platform::Image>();
    // The position in this array is cast to the button variant below, so the order has to match
    // the order of the enumerators. Reordering either side alone would put the wrong caption on a
    // variant.
    const char* captions[] = {"gui/Buy", "gui/Watch", "gui/SpeedUp", "gui/Heal"};
    for (int i = 0; i < 4; ++i) {
        game::TaskCompleteButtonVisual visual;
        visual.Variant = static_cast<game::TaskCompleteButtonVariant>(i);
        visual.Token = captions[i];
        button->_visual.push_back(visual);
    }
    e.CompleteButton = button;
    auto popupObject = Child(root, "Loot");
    e.LootBoxInfoPopup = popupObject->AddComponent<game::LootBoxInfoPopup>();
    auto thinks = Child(root, "Thinks");
    e.ThinksPopup = thinks->AddComponent<game::TaskThinksPopup>();
    // This label is what Bubbled reads, so the text of the bubble can be checked without going
    // through the popup itself.
    e.ThinksPopup->description = Child(thinks, "Text")->AddComponent<platform::TextLabel>();
    auto required = Child(root, "Required");
    // The cast is unchecked and relies on Child having created the object with a rect transform.
    e.RequiredLayout = Handle<platform::RectTransform>(static_cast<platform::RectTransform*>(required->transform()));
    for (int i = 0; i < SlotCount; ++i)
        e.RequieredItems.push_back(AddSlot<game::RequiredElement>(required, "Req" + std::to_string(i)));
    auto rewards = Child(root, "Rewards");
    e.RewardsLayout = Handle<platform::RectTransform>(static_cast<platform::RectTransform*>(rewards->transform()));
    for (int i = 0; i < SlotCount; ++i)
        e.RewardItems.push_back(AddSlot<game::ResourceElement>(rewards, "Rew" + std::to_string(i)));
    return root;
}

// Each test gets its own runtime, windows controller and player. The handle named window stays
// null until the first Open has shown a TaskWindow.
class TaskViewsTest : public ::testing::Test {
protected:
    TaskViewsTest() : runtime(Config()) {}

    // Static because the constructor calls it while initialising the runtime, before the other
    // members exist. The template is a factory, so the window is built only when it is asked for.
    static platform::harness::HarnessConfig Config() {
        platform::harness::HarnessConfig config;
        config.onStart = [] { platform::Content::RegisterTemplate(WindowName, [] { return BuildWindow(); }); };
        return config;
    }

    void SetUp() override {
        ASSERT_TRUE(Dialogue().LoadDatabase(Database));
        game::Contexts::set_IsAddressablesInitialized(true);
        loading = platform::MakeRef<RecordingLoading>();
        R().shared()->SetLoading(loading);
        R().character()->Init();
        // Minions made by AddMinion get this location by default and so count as being here;
        // moving one to another scene is how a test puts it elsewhere.
        R().playerData()->ReplaceActiveLocation("Garden");
        // Enough for the 30 coins of "q/plot" and the 10 of the injury quests. Tests that need an
        // unmet condition lower the amount themselves.
        R().playerData()->ReplaceCoins(100);
        R().playerData()->ReplaceGems(0);

        testkit::WakeGlobalUI();
        game::samples::BuildSampleHud(game::Contexts::sharedInstance());

        game::WindowsConfig windows;
        windows.windows.push_back(testkit::CachedWindow(WindowName, game::WindowType::TaskWindow, true));
        controller = game::WindowsController::Create(std::move(windows));

        // "q/free" and "q/lever" are left out on purpose of the tests: a quest with no entry here
        // counts as one that asks nothing and pays nothing.
        auto config = platform::MakeRef<game::QuestsDataConfig>();
        AddQuest(*config, "q/plot", {Resource(ResourceType::Coin, 30)}, {Resource(ResourceType::Gem, 5)});
        AddQuest(*config, "q/minion", {Resource(ResourceType::Mignon, 1)}, {});
        AddQuest(*config, "q/many",
                 {Resource(ResourceType::Coin, 1), Resource(ResourceType::Gem, 1), Resource(ResourceType::MergeElement, "apple", 1),
                  Resource(ResourceType::Coin, 5)},
                 {});
        AddQuest(*config, "Injure0", {Resource(ResourceType::Coin, 10)}, {});
        AddQuest(*config, "Injure1", {Resource(ResourceType::Coin, 10)}, {});
        testkit::InstallQuestsConfig(config);

        // Views look their texts up by token. Readable values let the tests compare what the
        // player would see, not the tokens.
        auto& terms = game::LocalizationHelper::DefaultTermTable();
        terms.Set("quest/plot", "Fix the well");
        terms.Set("quest/plot_think", "The well is dry");
        terms.Set("injure/late", "Pip again");
        for (int i = 0; i < 5; ++i) terms.Set(Bubble(i), "bubble " + std::to_string(i));
        terms.Set("gui/Buy", "Buy");
        terms.Set("gui/Watch", "Watch");
        terms.Set("gui/Heal", "Heal");
        // The list position is the portrait index, so the "Emotion" value "2|1" means actor 2,
        // second portrait, which is "ann_glad".
        game::ActorPortraits::Set(2, {platform::MakeRef<platform::Sprite>(*platform::Sprite::Named("ann_calm")),
                                      platform::MakeRef<platform::Sprite>(*platform::Sprite::Named("ann_glad"))});

        player = R().character()->CreateEntity();
        player->AddName("Vexa");
        player->AddState(State::UnderPlayerControl, State::Idle);
        // Cleared at the end of the set-up, so that sounds from building the interface and camera
        // calls left by an earlier test are not counted.
        audio.Clear();
        CameraCalls().clear();
        // The recorder answers to the command name the views use, so camera moves end up as texts
        // in CameraCalls.
        platform::dialogue::SequencerCommands::Register<RecordedCameraTo>("CameraTo");
    }
    // The command registry, the portraits and the initialised flag are static and would otherwise
    // be seen by the next test.
    void TearDown() override {
        platform::dialogue::SequencerCommands::Unregister("CameraTo");
        game::ActorPortraits::Clear();
        game::Contexts::set_IsAddressablesInitialized(false);
    }

    // Defined for 0 to 4 only, with no check on the index. The endings of the tokens follow no
    // regular pattern, so they are listed in full and not composed from the number.
    static std::string Bubble(int i) {
        const char* tokens[] = {"InjuredImps/InjureDialog1_Vexa2", "InjuredImps/InjureDialog2_Vexa1",
                                "InjuredImps/InjureDialog3_Vexa2", "InjuredImps/InjureDialog4_Vexa2",
                                "InjuredImps/InjureDialog5_Vexa2"};
        return tokens[i];
    }
    // Takes the lists by value and moves them in, so callers can write them as braces. The config
    // has to be filled this way before a view for the quest is opened.
    static void AddQuest(game::QuestsDataConfig& config, const std::string& name, std::vector<Resource> conditions,
                         std::vector<Resource> rewards) {
        game::QuestsData data(name);
        data.Condition.resources = std::move(conditions);
        data.Rewards.elements = std::move(rewards);
        config.QuestsData().Add(name, data);
    }

    // Creates a minion with a view at (2, 3, 0), the point that later appears in the expected
    // camera texts. The returned pointer refers to an entity the character context created.
    CharacterEntity* AddMinion(const std::string& name, State state, const std::string& scene = "Garden") {
        CharacterEntity* minion = R().character()->CreateEntity();
        minion->AddName(name);
        minion->set_isMignon(true);
        minion->AddState(state, State::Idle);
        minion->AddScene(scene);
        auto object = platform::GameObject::Create(name);
        object->transform()->set_position({2.0f, 3.0f, 0.0f});
        minion->AddView(Handle<game::ObjectView>(object->AddComponent<game::ObjectView>().Get()));
        return minion;
    }
    // Puts a cooldown on the minion and returns the same object, so a test can move its end time
    // and fire its event by hand even after the entity has dropped it. The minion needs its name
    // first, since the timer's id is built from it.
    static platform::Ref<game::Cooldown> WorkTimer(CharacterEntity* minion, double leftHours) {
        auto timer = platform::MakeRef<game::Cooldown>("work_" + minion->name()->value,
                                                       platform::DateTime::Now() + TimeSpan::FromHours(leftHours));
        minion->AddWorkCooldown(timer);
        return timer;
    }

    // Shows the window and attaches the view once it is shown, as the openers do.
    template <class View>
    platform::Ref<View> Open(const std::string& quest) {
        // The view reads its quest before the window is shown. The caller may keep the returned
        // reference to inspect the view; a caller that ignores it leaves the window as the only
        // owner, which the minion test depends on.
        auto view = platform::MakeRef<View>(quest);
        view->SetResourceFromDB();
        // Handed over, so the window owns the view as it does in the game.
        pendingView = view;
        // The callback attaches the view once the window is there. If the shown window is not a
        // TaskWindow, the cast gives null, the handle stays empty and the view is simply released.
        controller->Show(game::WindowType::TaskWindow, std::function<void(game::IWindow*)>([this](game::IWindow* w) {
                             window = Handle<TaskWindow>(dynamic_cast<TaskWindow*>(w));
                             if (window) window->SetView(std::move(pendingView));
                             pendingView = nullptr;
                         }),
                         game::WindowSource::Default);
        // Gives the callback and the first filling of the slots time to run before the test reads
        // them.
        runtime.StepFrames(2);
        return view;
    }
    // Sounds are cleared first, so ViewSounds afterwards holds only what this tap caused. The
    // three frames cover the hiding and the step that some routes take after it.
    void Complete() {
        audio.Clear();
        window->_elements.CompleteButton->Click();
        runtime.StepFrames(3);
    }

    // Dereferences the window, so a successful Open must come first; the index must stay below
    // SlotCount.
    game::RequiredElement& Req(int i) { return *window->_elements.RequieredItems[static_cast<size_t>(i)]; }
    game::ResourceElement& Rew(int i) { return *window->_elements.RewardItems[static_cast<size_t>(i)]; }
    // What the views played, without the window's own sounds.
    std::vector<std::string> ViewSounds() const {
        std::vector<std::string> sounds;
        // Keeps just the two sounds a view plays: "click" and "start_button". In these tests
        // "start_button" marks a quest whose conditions are met, and "click" the other routes.
        for (const std::string& sound : audio.Played())
            if (sound == "click" || sound == "start_button") sounds.push_back(sound);
        return sounds;
    }
    static bool Active(const game::ResourceElement& slot) { return slot.gameObject()->activeSelf(); }
    std::string Caption() const { return window->_elements.CompleteButton->_title->text(); }
    std::string Bubbled() const { return window->_elements.ThinksPopup->description->text(); }

    static game::Contexts& R() { return *game::Contexts::sharedInstance(); }
    static platform::dialogue::DialogueManager& Dialogue() { return platform::dialogue::DialogueManager::Instance(); }

    platform::harness::TestRuntime runtime;
    testkit::AudioRecorder audio;
    platform::Ref<RecordingLoading> loading;
    Handle<game::WindowsController> controller;
    Handle<TaskWindow> window;
    platform::Ref<game::ATaskView> pendingView;
    CharacterEntity* player = nullptr;
};

// "q/plot" has every optional field set, so this one test covers the whole path from the database
// to the window: both texts, the portrait, the camera target and the slots.
TEST_F(TaskViewsTest, AQuestViewShowsTheQuestsTextsPortraitCameraAndSlots) {
    Open<PlotTaskView>("q/plot");
    ASSERT_TRUE(window);
    EXPECT_EQ(window->_elements.Header->text(), "Fix the well");
    EXPECT_EQ(Bubbled(), "The well is dry");
    EXPECT_EQ(window->_elements.Character->spriteName(), "ann_glad");
    // The position "(0.5, 1, 0)" is written with two decimals for each part. Opening the view
    // moves the camera once.
    EXPECT_EQ(CameraCalls(), (std::vector<std::string>{"CameraTo((0.50, 1.00, 0.00),2, 1.2)"}));
    EXPECT_EQ(Caption(), "Buy");

    ASSERT_TRUE(Req(0).resource);
    EXPECT_EQ(Req(0).resource->type, ResourceType::Coin);
    EXPECT_TRUE(Req(0).isReady) << "100 coins cover 30";
    // The slots do not own popups; the view hands them the window's shared ones, so a tap on any
    // slot can use the same bubble.
    EXPECT_TRUE(Req(0).popup == window->_elements.ThinksPopup);
    EXPECT_TRUE(Req(0).lootBoxPopup == window->_elements.LootBoxInfoPopup);
    EXPECT_FALSE(Active(Req(1)));
    EXPECT_FALSE(Active(Req(2)));
    ASSERT_TRUE(Rew(0).resource);
    EXPECT_EQ(Rew(0).resource->type, ResourceType::Gem);
    // The player owns no gems, yet the reward of 5 is ready: rewards are not measured against what
    // the player has.
    EXPECT_TRUE(Rew(0).isReady);
    EXPECT_FALSE(Active(Rew(1)));
}

// Conditions fill the slots in order until the slots run out. A row with nothing to show keeps its
// first slot in the default look and turns the rest off.
TEST_F(TaskViewsTest, MoreConditionsThanSlotsShowWhatFitsAndNoConditionsShowTheDefaultSlot) {
    Open<PlotTaskView>("q/many");
    ASSERT_TRUE(window);
    for (int i = 0; i < SlotCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Active(Req(i)));
        ASSERT_TRUE(Req(i).resource);
    }
    // The conditions are coin, gem, apple, coin. The third slot holds the apple, so the first
    // three were taken in their order.
    EXPECT_EQ(Req(2).resource->type, ResourceType::MergeElement) << "the fourth condition is left out";
    EXPECT_TRUE(Rew(0).IsDefault()) << "no rewards: the default slot";

    // The window is closed and given frames to finish hiding before it is shown again with another
    // view.
    window->Close();
    runtime.StepFrames(3);
    Open<PlotTaskView>("q/free");
    ASSERT_TRUE(window);
    EXPECT_TRUE(Req(0).IsDefault());
    EXPECT_TRUE(Active(Req(0)));
    EXPECT_FALSE(Active(Req(1)));
    // With no conditions the button picks a different variant from that of "q/plot", whose caption
    // is "Buy".
    EXPECT_EQ(Caption(), "Watch");
}

// Calls the parsing helpers directly, with no window, since they are static and depend only on
// their arguments.
TEST_F(TaskViewsTest, UnreadableQuestFieldsChangeNothing) {
    EXPECT_EQ(PlotTaskView::CameraSequenceText({0.5f, 1.0f, 0.0f}), "CameraTo((0.50, 1.00, 0.00),2, 1.2)");
    struct Case {
        const char* emotion;
        bool parsed;
        int32_t actor, portrait;
    };
    // At least two parts separated by a bar are needed, and further parts are ignored. Both must
    // be whole numbers and the portrait index must not be negative, so "2|-1" and "2|1.5" are
    // refused.
    const Case emotions[] = {
        {"2|1", true, 2, 1}, {"2|1|7", true, 2, 1}, {"21", false, 0, 0}, {"", false, 0, 0},
        {"a|1", false, 0, 0}, {"2|x", false, 0, 0}, {"2|-1", false, 0, 0}, {"2|1.5", false, 0, 0},
    };
    for (const Case& c : emotions) {
        SCOPED_TRACE(c.emotion);
        // Starting from -9, a value no case expects, the outputs can match only if the parser
        // wrote them. After a refusal they are not looked at.
        int32_t actor = -9, portrait = -9;
        EXPECT_EQ(PlotTaskView::TryParseEmotion(c.emotion, actor, portrait), c.parsed);
        if (c.parsed) {
            EXPECT_EQ(actor, c.actor);
            EXPECT_EQ(portrait, c.portrait);
        }
    }
    struct Position {
        const char* text;
        platform::Vector3 expected;
    };
    // One bad part discards the whole position: "(a, 1, 2)" gives the default vector and not (0,
    // 1, 2). Blanks after the commas are optional and negative numbers are accepted.
    const Position positions[] = {
        {"(0.5, 1, 0)", {0.5f, 1.0f, 0.0f}}, {"(1.5,-2,3)", {1.5f, -2.0f, 3.0f}}, {"(1, 2)", {}},
        {"", {}}, {"(a, 1, 2)", {}},
    };
    for (const Position& p : positions) {
        SCOPED_TRACE(p.text);
        EXPECT_EQ(PlotTaskView::ParsePosition(p.text), p.expected);
    }
}

// Ann has portraits 0 and 1, so index 2 is the first one outside the list. An actor without any
// portraits is treated in the same way, and neither case disturbs the rest of the view.
TEST_F(TaskViewsTest, APortraitIndexOutsideTheActorsPortraitsKeepsThePortrait) {
    // Changed before Open, because the view takes its quest's fields from the database when it is
    // made and shown.
    Dialogue().lua().SetQuestField("q/plot", "Emotion", "2|2");
    Open<PlotTaskView>("q/plot");
    ASSERT_TRUE(window);
    EXPECT_EQ(window->_elements.Character->spriteName(), "");
    window->Close();
    runtime.StepFrames(3);
    Dialogue().lua().SetQuestField("q/plot", "Emotion", "9|0");  // no such actor
    Open<PlotTaskView>("q/plot");
    EXPECT_EQ(window->_elements.Character->spriteName(), "");
}

// Completing a quest that asks nothing: the quest advances, or its interactive object is tapped.
TEST_F(TaskViewsTest, CompletingAQuestWithoutConditionsAdvancesItOrTapsItsObject) {
    auto& log = Dialogue().questLog();
    // "q/free" has two active steps. One completion finishes the first and leaves the second
    // active, so each tap advances the quest by a single step.
    Open<PlotTaskView>("q/free");
    Complete();
    EXPECT_EQ(log.GetQuestEntryState("q/free", 1), platform::dialogue::QuestState::Success);
    EXPECT_EQ(log.GetQuestEntryState("q/free", 2), platform::dialogue::QuestState::Active);
    EXPECT_FALSE(window->IsShown());
    EXPECT_EQ(ViewSounds(), (std::vector<std::string>{"click"}));

    auto lever = platform::GameObject::Create("lever");
    // The item name has to be set while the object is inactive, because activation registers the
    // entity and the view finds the object by that name.
    lever->SetActive(false);
    lever->AddComponent<game::InteractiveObject>()->item = "lever";
    lever->SetActive(true);  // registers its world entity
    game::WorldEntity* entity = lever->GetComponent<game::InteractiveObject>()->Entity();
    ASSERT_NE(entity, nullptr);
    Open<PlotTaskView>("q/lever");
    Complete();
    // The view only marks the entity as tapped and leaves the quest alone; advancing it is up to
    // whatever handles the interaction.
    EXPECT_TRUE(entity->isInteraction());
    EXPECT_EQ(log.GetQuestState("q/lever"), platform::dialogue::QuestState::Active) << "the object decides";
}

// With the conditions met, "q/plot", which has no steps, moves on as a whole to Grantable.
// Otherwise the quest stays as it is and the player is sent off to collect what is lacking.
TEST_F(TaskViewsTest, ACompletableQuestAdvancesAndAnUnmetOneSendsThePlayerToTheBoardAfterHiding) {
    auto& log = Dialogue().questLog();
    Open<PlotTaskView>("q/plot");
    Complete();
    EXPECT_EQ(log.GetQuestState("q/plot"), platform::dialogue::QuestState::Grantable);
    EXPECT_EQ(R().playerData()->coins()->value, 100) << "the view spends nothing";
    EXPECT_TRUE(loading->loads.empty());
    EXPECT_EQ(ViewSounds(), (std::vector<std::string>{"start_button"}));

    // The first half left the quest Grantable, so it is made active again. With 10 coins the price
    // of 30 is no longer covered.
    log.SetQuestState("q/plot", platform::dialogue::QuestState::Active);
    R().playerData()->ReplaceCoins(10);
    audio.Clear();
    Open<PlotTaskView>("q/plot");
    EXPECT_FALSE(Req(0).isReady);
    Complete();
    EXPECT_EQ(log.GetQuestState("q/plot"), platform::dialogue::QuestState::Active);
    EXPECT_EQ(loading->loads.size(), 1u) << "the board loads once the window has hidden";
    EXPECT_EQ(R().playerData()->coins()->value, 10);
    EXPECT_EQ(ViewSounds(), (std::vector<std::string>{"click"}));
}

// The player has enough coins, so only the hiding window can be what keeps this completion from
// advancing the quest.
TEST_F(TaskViewsTest, ATapWhileTheWindowIsHidingDoesNothing) {
    auto& log = Dialogue().questLog();
    Open<PlotTaskView>("q/plot");
    // Holds a reference of its own, so the view stays alive for the direct call below even if the
    // window lets go of it while hiding.
    platform::Ref<game::ATaskView> view = window->GetView();
    // No frame is stepped after this, so the window is still on its way out when the completion
    // arrives.
    window->Hide(nullptr);
    view->OnComplete();
    EXPECT_EQ(log.GetQuestState("q/plot"), platform::dialogue::QuestState::Active);
}

// Only a minion is missing: after hiding, the camera goes to a busy minion here and taps its
// work indicator; a minion elsewhere is reached through the passage to its location and focused.
TEST_F(TaskViewsTest, ALackingMinionLeadsToABusyMinionHereOrInItsLocation) {
    CharacterEntity* pip = AddMinion("Pip", State::InWork);
    WorkTimer(pip, 1.0);
    auto indicatorObject = platform::GameObject::Create("WorkIndicator", platform::TransformKind::Rect);
    auto indicator = indicatorObject->AddComponent<CountingIndicator>();
    // Attached to the minion's entity, which is how the view gets from a busy minion to the
    // indicator it should tap.
    pip->AddWorkIndicator(Handle<game::IndicatorView>(indicator.Get()));

    Open<PlotTaskView>("q/minion");
    EXPECT_FALSE(Req(0).isReady);
    // The reference returned by Open was not kept, so the window is the last owner and this weak
    // pointer shows when it drops the view.
    std::weak_ptr<game::ATaskView> weak = window->GetView();
    // Calls from opening the view are discarded, so the list below holds only what completing it
    // caused.
    CameraCalls().clear();
    Complete();
    EXPECT_TRUE(weak.expired()) << "the window let go of the view once the step ran";
    EXPECT_EQ(CameraCalls(), (std::vector<std::string>{"CameraTo((2.00, 3.00, 0.00),2, 1.2)"}));
    EXPECT_EQ(indicator->clicks, 1);
    EXPECT_TRUE(loading->loads.empty()) << "not the board";

    // The active location is still Garden, so Pip is now elsewhere and the camera cannot simply
    // move to him.
    pip->ReplaceScene("Beach");
    auto landObject = platform::GameObject::Create("Land");
    // The passage is added while the land is inactive, so that it is already in the list when
    // activation makes the land known.
    landObject->SetActive(false);
    auto land = landObject->AddComponent<game::Meta::World::Land>();
    game::Meta::World::NextScene passage;
    passage.Scene = "Beach";
    land->NextScenes.push_back(passage);
    landObject->SetActive(true);
    CameraCalls().clear();
    Open<PlotTaskView>("q/minion");
    CameraCalls().clear();
    Complete();
    EXPECT_TRUE(CameraCalls().empty());
    // Still the one tap from the first half: a minion in another location is not tapped, only
    // remembered as the focus for after the journey.
    EXPECT_EQ(indicator->clicks, 1);
    ASSERT_TRUE(player->hasFromScene());
    EXPECT_EQ(player->fromScene()->value, "Garden") << "the heroine leaves through the passage";
    ASSERT_TRUE(R().metaData()->hasFocus());
    EXPECT_EQ(R().metaData()->focus()->target, game::FocusTarget::Character);
    EXPECT_EQ(R().metaData()->focus()->value, "Pip");
}

// Counts its requirement refreshes.
class CountingPlotView : public PlotTaskView {
public:
    using PlotTaskView::PlotTaskView;
    // Refreshes queued by finished timers arrive through this virtual method too, so the count
    // includes those and not just the direct calls.
    void UpdateConditions() override {
        ++refreshes;
        PlotTaskView::UpdateConditions();
    }
    int refreshes = 0;
};

// Every refresh that still lacks a minion tracks the busy minions' timers again, so a timer can
// be tracked more than once; each tracked entry whose timer ends refreshes the requirements once,
// a frame later.
TEST_F(TaskViewsTest, ATimerTrackedTwiceRefreshesOncePerTrackedEntry) {
    CharacterEntity* pip = AddMinion("Pip", State::InWork);
    platform::Ref<game::Cooldown> pipTimer = WorkTimer(pip, 1.0);
    auto view = Open<CountingPlotView>("q/minion");
    // How many entries the opening leaves depends on how often it refreshed, so the test compares
    // with this number and does not assume one.
    const size_t tracked = view->TrackedTimers().size();
    ASSERT_GE(tracked, 1u);
    view->UpdateConditions();
    ASSERT_EQ(view->TrackedTimers().size(), tracked + 1) << "the refresh tracks the same timer again";
    view->refreshes = 0;

    // The end time, the state and the cooldown are all changed before the event is fired, so the
    // refresh that follows finds a minion that is really free.
    pipTimer->set_DateTime(platform::DateTime::Now() - TimeSpan::FromSeconds(1.0));
    pip->ReplaceState(State::Idle, State::InWork);
    pip->RemoveWorkCooldown();
    pipTimer->OnTimerComplete.Invoke();
    EXPECT_EQ(view->refreshes, 0) << "not in the same frame";
    // Every entry for this timer goes at once when it fires, and its subscriptions go too, so a
    // second firing would reach nobody.
    EXPECT_TRUE(view->TrackedTimers().empty());
    EXPECT_EQ(pipTimer->OnTimerComplete.Count(), 0);
    runtime.StepFrames(2);
    // With one entry from the opening and one from the extra call, a single event leads to two
    // refreshes.
    EXPECT_EQ(view->refreshes, static_cast<int>(tracked + 1));
    EXPECT_TRUE(Req(0).isReady);
}

// Each tracked work timer that completes refreshes the requirements once, a frame later; the
// view lets the timers go when the window goes.
TEST_F(TaskViewsTest, AFinishedWorkTimerRefreshesTheRequirementsOneFrameLater) {
    CharacterEntity* pip = AddMinion("Pip", State::InWork);
    platform::Ref<game::Cooldown> pipTimer = WorkTimer(pip, 1.0);
    CharacterEntity* bo = AddMinion("Bo", State::InWork);
    platform::Ref<game::Cooldown> boTimer = WorkTimer(bo, 1.0);
    auto view = Open<PlotTaskView>("q/minion");
    // One entry for each busy minion, since both stand between the player and the single minion
    // the quest asks for.
    ASSERT_EQ(view->TrackedTimers().size(), 2u);
    EXPECT_FALSE(Req(0).isReady);

    pipTimer->set_DateTime(platform::DateTime::Now() - TimeSpan::FromSeconds(1.0));
    pip->ReplaceState(State::Idle, State::InWork);
    pip->RemoveWorkCooldown();
    pipTimer->OnTimerComplete.Invoke();
    EXPECT_FALSE(Req(0).isReady) << "not in the same frame";
    // Only the finished timer was dropped. Bo is still working, so his timer stays tracked.
    ASSERT_EQ(view->TrackedTimers().size(), 1u);
    EXPECT_EQ(view->TrackedTimers()[0], boTimer);
    runtime.Step();
    EXPECT_TRUE(Req(0).isReady);
    // The refresh finds Pip free and therefore does not go through the busy minions again; a
    // further pass would have added a second entry for Bo.
    EXPECT_EQ(view->TrackedTimers().size(), 1u) << "the minion is there: nothing more to wait on";

    window->Close();
    runtime.StepFrames(3);
    // The test still holds the view, so it was the closing that released the timers and not the
    // view's destruction.
    EXPECT_TRUE(view->TrackedTimers().empty());
    EXPECT_EQ(boTimer->OnTimerComplete.Count(), 0);
}

// A view dropped before its queued refresh runs: the refresh does nothing, and the view let go of
// the timers it followed.
TEST_F(TaskViewsTest, ARefreshQueuedForADroppedViewDoesNothing) {
    CharacterEntity* pip = AddMinion("Pip", State::InWork);
    platform::Ref<game::Cooldown> timer = WorkTimer(pip, 1.0);
    // Opened only to have a window with real slots. The view under test is never given to that
    // window, which leaves the test as its sole owner.
    Open<PlotTaskView>("q/plot");
    auto view = platform::MakeRef<PlotTaskView>("q/minion");
    view->SetResourceFromDB();
    view->SetData(window->_elements, window);
    view->UpdateConditions();
    ASSERT_EQ(view->TrackedTimers().size(), 1u);
    // The slot was ready for the coins of "q/plot"; now it shows the minion condition, so the
    // second view did write to these elements.
    EXPECT_FALSE(Req(0).isReady);

    timer->set_DateTime(platform::DateTime::Now() - TimeSpan::FromSeconds(1.0));
    pip->ReplaceState(State::Idle, State::InWork);
    // Queues a refresh for the next frame. The view is dropped before that frame comes, which is
    // the situation being tested.
    timer->OnTimerComplete.Invoke();
    std::weak_ptr<PlotTaskView> weak = view;
    view.reset();
    ASSERT_TRUE(weak.expired());
    runtime.StepFrames(2);
    // Pip is idle by now, so a refresh that had run would have turned this slot ready.
    EXPECT_FALSE(Req(0).isReady) << "the queued refresh found its view gone";
    EXPECT_EQ(timer->OnTimerComplete.Count(), 0);
}

// Numbers 0 to 4 each have their own bubble. Beyond them the quest's "Display Name2" text is used,
// here "Pip again", and a negative number writes no bubble.
TEST_F(TaskViewsTest, InjuryBubblesFollowTheInjuryNumber) {
    struct Case {
        int32_t number;
        std::string bubble;
    };
    const Case cases[] = {{0, "bubble 0"}, {1, "bubble 1"}, {2, "bubble 2"}, {3, "bubble 3"},
                          {4, "bubble 4"}, {5, "Pip again"}, {-1, ""}};
    AddMinion("Pip", State::Injure);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        Dialogue().lua().SetVariable("InjureNumber", platform::dialogue::LuaValue(c.number));
        if (window) {
            // Blanked by hand because the window and its label are reused. Without this the last
            // case, which writes nothing, would still show the text from number 5.
            window->_elements.ThinksPopup->description->set_text("");
            window->Close();
            runtime.StepFrames(3);
        }
        CameraCalls().clear();
        Open<InjureTaskView>("Injure0");
        ASSERT_TRUE(window);
        EXPECT_EQ(Bubbled(), c.bubble);
        EXPECT_EQ(Caption(), "Heal");
        // The injury quests have no "Position" field, so the camera target is the place of the
        // minion named in "Target".
        EXPECT_EQ(CameraCalls(), (std::vector<std::string>{"CameraTo((2.00, 3.00, 0.00),2, 1.2)"}));
    }
}

// Healing plays the injury reaction of that number on the heroine with the minion as listener,
// except for the minion-introduction quest and numbers without a reaction.
TEST_F(TaskViewsTest, HealingPlaysTheInjuryReactionOfItsNumber) {
    AddMinion("Pip", State::Injure);
    auto parametersObject = platform::GameObject::Create("Parameters");
    auto parameters = parametersObject->AddComponent<game::MetaParameters>();
    parameters->Reactions = platform::MakeRef<game::ReactionsManager>();
    // Five entries, so the numbers 0 to 4 have a reaction while 5 and -1 lie just outside the list
    // at either end.
    for (int i = 0; i < 5; ++i) {
        auto data = platform::MakeRef<game::DialogueReactionData>();
        data->sequence = "reaction" + std::to_string(i);
        parameters->Reactions->_injureReactions.push_back(data);
    }
    R().metaData()->ReplaceParameters(Handle<game::IParameters>(parameters.Get()));
    auto& log = Dialogue().questLog();

    struct Case {
        const char* quest;
        int32_t number;
        bool reaction;
    };
    // "Injure1" is tried with number 0, which does have a reaction, so it must be the quest named
    // in "MingonStartQuest" that prevents it. The other two cases use a normal injury with a
    // number outside the list.
    const Case cases[] = {{"Injure0", 2, true}, {"Injure1", 0, false}, {"Injure0", 5, false}, {"Injure0", -1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.quest << " " << c.number);
        // Healing moves the quest to Grantable, so it has to be active again before it can be
        // healed a second time.
        log.SetQuestState(c.quest, platform::dialogue::QuestState::Active);
        // The first case leaves a reaction on the heroine. It is removed here, or the later cases
        // would find it and take it for their own.
        if (player->hasReaction()) player->RemoveReaction();
        if (player->hasReactionState()) player->RemoveReactionState();
        // The reaction data is shared by all cases and keeps the listener written into it, so the
        // name is wiped to make sure a match comes from this round.
        for (auto& data : parameters->Reactions->_injureReactions) data->dialogueListener.clear();
        Dialogue().lua().SetVariable("InjureNumber", platform::dialogue::LuaValue(c.number));
        Open<InjureTaskView>(c.quest);
        Complete();
        // Checked for every case: the quest advances whether or not a reaction is played.
        EXPECT_EQ(log.GetQuestState(c.quest), platform::dialogue::QuestState::Grantable);
        ASSERT_EQ(player->hasReaction(), c.reaction);
        if (!c.reaction) continue;
        auto* reaction = dynamic_cast<game::DialogueReaction*>(player->reaction()->value.get());
        ASSERT_NE(reaction, nullptr);
        // The listener is the injured minion taken from the quest, which lets the heroine address
        // him during the reaction.
        EXPECT_EQ(reaction->Listener(), "Pip");
        EXPECT_EQ(player->reactionState()->value, game::ReactionState::Play);
    }
}

// Healing costs 10 coins and the player has none. The injury view then takes the same route as an
// ordinary quest, and no reaction plays because nobody was healed.
TEST_F(TaskViewsTest, HealingWithoutTheMedicineSendsThePlayerToTheBoard) {
    R().playerData()->ReplaceCoins(0);
    Open<InjureTaskView>("Injure0");
    Complete();
    EXPECT_EQ(Dialogue().questLog().GetQuestState("Injure0"), platform::dialogue::QuestState::Active);
    EXPECT_EQ(loading->loads.size(), 1u);
    EXPECT_FALSE(player->hasReaction());
}

}  // namespace
