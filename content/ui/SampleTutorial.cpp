/*
 * Builds a sample tutorial in two halves: a configuration of steps, and the objects those steps
 * play over. Steps refer to each other by id and to screen objects and buttons by name, so the
 * strings in the configuration have to match the names given to the objects made further down. The
 * screen builder puts the configuration into a root in the given contexts, then assembles the
 * global UI with its tutorial panel while inactive, and last the canvas with the bar and the shop
 * window. The panel builder can also be used alone on a global UI that is still inactive.
 */
#include "content/ui/SampleTutorial.h"

#include <string>
#include <string_view>
#include <utility>

#include "core/Contexts.h"
#include "core/localization/LocalizationHelper.h"
#include "merge/orders/OrderData.h"
#include "platform/render/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "ui/animations/ShadowAnimation.h"
#include "ui/buttons/BaseButton.h"
#include "services/config/ConfigurableRoot.h"
#include "ui/elements/BasePanel.h"
#include "ui/elements/GlobalUI.h"
#include "ui/tutorial/TutorialArrow.h"
#include "ui/tutorial/TutorialMetaConfig.h"
#include "ui/tutorial/TutorialPanel.h"
#include "world_ui/notebook/RatingsView.h"

namespace game::samples {

using platform::GameObject;
using platform::Handle;

namespace {

Handle<GameObject> Child(const Handle<GameObject>& parent, std::string name) {
    auto object = GameObject::Create(std::move(name), platform::TransformKind::Rect);
    object->transform()->SetParent(parent->transform(), false);
    return object;
}

Handle<platform::Button> ButtonChild(const Handle<GameObject>& parent, std::string name) {
    return Child(parent, std::move(name))->AddComponent<platform::Button>();
}

// Makes an inactive object with a pointer and an animator whose controller is built in code. The
// arrow and the hand both come from here, so they differ in name only.
Handle<TutorialArrow> PointerTemplate(const Handle<GameObject>& parent, std::string name) {
    auto object = Child(parent, std::move(name));
    auto arrow = object->AddComponent<TutorialArrow>();
    arrow->_animator = object->AddComponent<platform::Animator>();
    // The pointer's clips: one per gesture, and the close before it goes.
    auto controller = platform::MakeRef<platform::AnimatorController>();
    controller->name = "TutorialPointer";
    controller->AddState("Idle", 0.5f, true);
    for (const char* trigger : {"TapAnimation", "LongTapAnimation", "DefaultAnimation", "Close"}) {
        // The three gestures pass true and "Close" passes false. The trigger is turned into a
        // std::string because comparing two const char* values would compare addresses and not
        // text.
        controller->AddState(trigger, 0.5f, std::string(trigger) != "Close");
        controller->AddParameter(trigger, platform::AnimatorControllerParameterType::Trigger);
        // One name serves as state, trigger parameter and transition condition, so setting
        // "TapAnimation" leads to the state "TapAnimation". The transition starts from any state,
        // so a pointer can change gesture or close without going back to "Idle" first.
        controller->AddAnyStateTransition(trigger).conditions.push_back({platform::AnimatorConditionMode::If, trigger, 0.0f});
    }
    controller->defaultState = "Idle";
    arrow->_animator->set_runtimeAnimatorController(controller);
    object->SetActive(false);
    return arrow;
}

// A step that only describes, over the shadow, and waits for the panel's close button.
platform::Ref<TutorialStep> DescribingStep(std::string_view id, const char* title, platform::Vector2 position) {
    // Sets neither targets nor a next id, so a step made here lifts nothing and ends its chain
    // unless the caller adds them.
    auto step = platform::MakeRef<TutorialStep>();
    step->id = std::string(id);
    step->title = title;
    step->panelPosition = position;
    step->hasShadow = true;
    step->closeByClick = true;
    return step;
}

}  // namespace

// Builds the steps from scratch on each call, so a caller may change its configuration without
// touching another's. Only the ids in nextID chain steps: "OpenShop" leads to "BuyItem" and that
// to "ShopDone", while the remaining steps are named by no other step and have to be started by
// their own id.
platform::Ref<TutorialMetaConfig> BuildSampleTutorialConfig() {
    auto config = platform::MakeRef<TutorialMetaConfig>();

    auto open = platform::MakeRef<TutorialStep>();
    open->id = SampleFirstStep;
    open->nextID = SampleSecondStep;
    open->title = "tutorial/open_shop";
    open->panelPosition = {0.5f, 0.3f};
    open->hasShadow = true;
    open->hasFrame = true;
    open->InterruptByBackButton = true;
    TutorialTarget bar;
    // Has to equal the name of the object made in BuildSampleTutorialScreen; the same goes for
    // "ShopButton" and "ShopWindow" below.
    bar.targetName = "BottomBar";
    TutorialTarget hand;
    hand.targetName = "ShopButton";
    hand.isNeedArrow = true;
    hand.isHand = true;
    hand.arrowAnimation = TutorialArrowAnimation::Tap;
    hand.arrowOffset = {20.0f, -40.0f, 45.0f};
    // Two targets with different tasks: the bar is named without a pointer, and the button inside
    // it carries the hand.
    open->tutorialTargets = {bar, hand};
    // The whole bar is lifted, with three buttons on it, so the one that may answer is named here.
    open->buttons = {"ShopButton"};
    config->tutorialSteps.push_back(open);

    auto buy = platform::MakeRef<TutorialStep>();
    buy->id = SampleSecondStep;
    buy->nextID = SampleLastStep;
    buy->title = "tutorial/buy_item";
    buy->panelPosition = {0.5f, 0.8f};
    buy->hasShadow = true;
    buy->cameraFocus = true;
    // Goes with cameraFocus above, which asks for the camera to move to this point.
    buy->focusPoint = {12.0f, -4.0f, 0.0f};
    TutorialTarget shop;
    shop.targetName = "ShopWindow";
    shop.isNeedArrow = true;
    shop.Anchor = Anchor::Top;
    shop.arrowOffset = {0.0f, 30.0f, 180.0f};
    // Unlike "OpenShop", this step lists no buttons, which leaves both "BuyButton" and
    // "CloseShopButton" able to end it.
    buy->tutorialTargets = {shop};
    config->tutorialSteps.push_back(buy);

    config->tutorialSteps.push_back(DescribingStep(SampleLastStep, "tutorial/shop_done", {0.5f, 0.5f}));
    config->tutorialSteps.push_back(DescribingStep(SampleSpawnerStep, "tutorial/onetime_spawner", {0.5f, 0.7f}));

    // The journal's first visit: the arrow points at the free first promotion, which ends it.
    auto journal = platform::MakeRef<TutorialStep>();
    // Taken from RatingsView and not written out, so the step and the view that asks for it cannot
    // drift apart.
    journal->id = RatingsView::TutorialStepName;
    journal->title = "tutorial/journal_promo";
    journal->panelPosition = {0.5f, 0.3f};
    TutorialTarget purchase;
    purchase.targetName = "Purchase";
    purchase.isNeedArrow = true;
    purchase.Anchor = Anchor::Top;
    journal->tutorialTargets = {purchase};
    // The same name stands as target and as button: the first places the arrow, the second lets
    // the click through to end the step.
    journal->buttons = {"Purchase"};
    config->tutorialSteps.push_back(journal);

    // The order cards' lessons on the board: the orders panel is lifted over the shadow and the
    // panel's close button ends the step, which completes the board's tutorial of that id.
    for (auto [id, title] : {std::pair{orders::OrdersTutorials::Terminable, "tutorial/terminable_order"},
                             std::pair{orders::OrdersTutorials::TutorialStep1, "tutorial/first_order_ready"}}) {
        auto step = DescribingStep(id, title, {0.5f, 0.3f});
        TutorialTarget cards;
        // BuildSampleTutorialScreen makes no object of this name, as the orders panel belongs to
        // the board; these two steps need the board on screen.
        cards.targetName = SampleOrdersPanelName;
        step->tutorialTargets = {cards};
        config->tutorialSteps.push_back(step);
    }

    auto held = platform::MakeRef<TutorialStep>();
    held->id = SampleHeldStep;
    // The only step with a holding time; it has no title, targets or buttons, so it serves to
    // exercise the delay alone.
    held->HoldingTime = 3.0f;
    config->tutorialSteps.push_back(held);
    return config;
}

// The keys have to equal the titles of the steps above. Four titles get a text here; those of the
// three chained steps are not among them.
void AddSampleMetaTutorialTerms(InMemoryTermTable& terms) {
    terms.Set("tutorial/onetime_spawner", "The van's spawner drops the fair's goods: merge them for its orders.");
    terms.Set("tutorial/journal_promo", "Your world enters the ratings: the first promotion is free.");
    terms.Set("tutorial/terminable_order", "A customer in a hurry: hand the timed order in before its clock runs out.");
    terms.Set("tutorial/first_order_ready", "The order is ready: hand it in for its reward.");
}

// Call it while the global UI is inactive: the components below are added first and wired
// afterwards, and they should wake only once the wiring is complete.
Handle<TutorialPanel> AddSampleTutorialPanel(GlobalUI& global) {
    const Handle<GameObject> owner(global.gameObject());
    auto tutorialCanvas = Child(owner, "TutorialCanvas");
    global.tutorialCanvas = tutorialCanvas->AddComponent<platform::Canvas>();

    auto panelObject = Child(owner, "TutorialPanel");
    Handle<TutorialPanel> made = panelObject->AddComponent<TutorialPanel>();
    TutorialPanel& panel = *made;
    auto blocker = Child(panelObject, "BlockRaycast");
    blocker->AddComponent<platform::Image>();
    // The blocker, shadow, description and close button all start hidden, so the idle panel covers
    // nothing until a step needs them.
    blocker->SetActive(false);
    panel.blockRaycastImage = blocker;
    auto shadow = Child(panelObject, "Shadow");
    panel.shadow = shadow->AddComponent<ShadowAnimation>();
    panel.shadow->image = shadow->AddComponent<platform::Image>();
    // Black at 70 percent opacity, so the screen under the shadow stays visible.
    panel.shadow->_activeColor = {0.0f, 0.0f, 0.0f, 0.7f};
    shadow->SetActive(false);
    auto content = Child(panelObject, "Panel");
    panel.panel = content->AddComponent<BasePanel>();
    panel.panel->ID = "TutorialDescription";
    content->SetActive(false);
    // The cast is unchecked and holds because Child creates its objects with a Rect transform;
    // with a plain transform it would be undefined behaviour.
    panel._root = Handle<platform::RectTransform>(static_cast<platform::RectTransform*>(content->transform()));
    panel.descriptionElement = Child(content, "Description")->AddComponent<platform::TextLabel>();
    panel.frame = Child(content, "Frame");
    // A child of the panel object and not of the description's, so it can be shown and hidden
    // apart from the text.
    auto close = Child(panelObject, "CloseButton");
    // The engine button first: the base button takes it when it wakes.
    auto closeEngineButton = close->AddComponent<platform::Button>();
    panel.closeButton = close->AddComponent<BaseButton>();
    panel.closeButton->button = closeEngineButton;
    close->SetActive(false);
    panel.arrowPrefab = PointerTemplate(panelObject, "ArrowTemplate");
    panel.handPrefab = PointerTemplate(panelObject, "HandTemplate");
    // The global UI holds the panel through its interface, while the caller gets the concrete type
    // back.
    global.tutorialPanel = Handle<ITutorialPanel>(made);
    return made;
}

SampleTutorialScreen BuildSampleTutorialScreen(Contexts& contexts, const platform::Ref<TutorialMetaConfig>& config) {
    SampleTutorialScreen screen;

    auto rootObject = GameObject::Create("ConfigurableRoot");
    platform::Object::DontDestroyOnLoad(Handle<platform::Object>(rootObject));
    screen.root = rootObject->AddComponent<ConfigurableRoot>();
    screen.root->TutorialMetaConfig = config;
    // Puts the new root in place of any root these contexts held, so steps are read from `config`
    // from here on.
    contexts.assets()->ReplaceConfigurableRoot(screen.root);

    // Filled while inactive, so it registers with its panel in place.
    auto global = GameObject::Create("GlobalUI", platform::TransformKind::Rect);
    global->SetActive(false);
    platform::Object::DontDestroyOnLoad(Handle<platform::Object>(global));
    global->AddComponent<platform::Canvas>();
    screen.globalUI = global->AddComponent<GlobalUI>();
    screen.panel = AddSampleTutorialPanel(*screen.globalUI);
    // Switched on only after AddSampleTutorialPanel has set the canvas and panel, which the global
    // UI needs when it wakes.
    global->SetActive(true);

    auto canvas = GameObject::Create("ScreenCanvas", platform::TransformKind::Rect);
    platform::Object::DontDestroyOnLoad(Handle<platform::Object>(canvas));
    canvas->AddComponent<platform::Canvas>();
    screen.bottomBar = Child(canvas, "BottomBar");
    screen.shopButton = ButtonChild(screen.bottomBar, "ShopButton");
    // The quests and settings buttons are there for "OpenShop" to hold back: they are lifted with
    // the bar but are not in the step's button list.
    screen.questsButton = ButtonChild(screen.bottomBar, "QuestsButton");
    screen.settingsButton = ButtonChild(screen.bottomBar, "SettingsButton");
    screen.shopWindow = Child(canvas, "ShopWindow");
    // The shop window sorts on its own canvas; lifting borrows it and gives it back.
    auto shopCanvas = screen.shopWindow->AddComponent<platform::Canvas>();
    // Without the override the sorting order below would have no effect, and the window would sort
    // with its parent canvas.
    shopCanvas->overrideSorting = true;
    shopCanvas->sortingOrder = 30;
    // Both buttons are children of the shop window, so lifting the window for "BuyItem" brings
    // them along.
    screen.buyButton = ButtonChild(screen.shopWindow, "BuyButton");
    screen.closeShopButton = ButtonChild(screen.shopWindow, "CloseShopButton");
    return screen;
}

}  // namespace game::samples
