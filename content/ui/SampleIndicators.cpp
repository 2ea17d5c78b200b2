/*
 * Builds the location's world markers, hint arrow and hint panels in code and hands them to the
 * game's UI. BuildMarker makes the object tree the markers have in common, and the registration
 * lambdas add what a single marker class needs on top. RegisterSampleIndicators stores the
 * builders under their names; SampleIndicatorSettings and InstallSampleHints later look the
 * templates up by those same names, so registration has to run first. InstallSampleHints also
 * makes the two hint panels directly, without a template. AddSampleHintTerms stands apart and
 * supplies only texts.
 */
#include "content/ui/SampleIndicators.h"

#include <string>
#include <type_traits>

#include "content/ui/SampleActivities.h"
#include "content/ui/SampleParts.h"
#include "core/localization/LocalizationHelper.h"
#include "platform/base/Ref.h"
#include "platform/content/Content.h"
#include "platform/render/Animator.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "ui/elements/GlobalUI.h"
#include "ui/hints/HintPanel.h"
#include "ui/hints/QuestHintArrow.h"
#include "ui/hints/QuestHintPanel.h"
#include "ui/indicators/IndicatorView.h"
#include "world/buildings/BuildingIndicator.h"
#include "world_ui/decorations/ChangeSceneButton.h"
#include "world/buildings/DecorationIndicator.h"
#include "world_ui/tasks/CharacterTaskIndicator.h"
#include "world_ui/tasks/FindBoxIndicator.h"
#include "activities/TaskActivityModels.h"
#include "world_ui/tasks/InjureTaskButton.h"
#include "world_ui/tasks/TaskButton.h"

namespace game::samples {

namespace {

using parts::Child;
using parts::RectOf;
using platform::GameObject;
using platform::Handle;

// Makes a fresh controller on every call, so no two markers built here share one. The transitions
// start from any state, which lets "Disappear" cut in on "Appear" or "Click" without a transition
// for each pair. None of them leads back to "Idle": it is the starting state only.
platform::Ref<platform::AnimatorController> MarkerController() {
    static const char* const triggers[] = {"Appear", "Click", "UnSelected", "Disappear"};
    auto controller = platform::MakeRef<platform::AnimatorController>();
    controller->name = "IndicatorController";
    controller->AddState("Idle");
    for (const char* trigger : triggers) {
        controller->AddState(trigger);
        controller->AddParameter(trigger, platform::AnimatorControllerParameterType::Trigger);
        // The trigger's name serves as state, parameter and condition at once, so the three must
        // match. For "Click" this reads: from whatever state, go to "Click" once the trigger
        // "Click" is set.
        controller->AddAnyStateTransition(trigger).conditions.push_back({platform::AnimatorConditionMode::If, trigger, 0.0f});
    }
    controller->defaultState = "Idle";
    return controller;
}

// BuildMarker counts from 0 up to this number less one, so 3 gives "Pip0", "Pip1" and "Pip2".
constexpr int TaskMarkerPips = 3;

// Builds one marker with the given view class and returns its outer object; callers needing the
// view fetch it with GetComponent. The class-specific parts sit under `if constexpr`, because a
// discarded branch is not instantiated: other view classes need no `imageElement` or pip lists. A
// plain `if` would demand those members of every class used here.
template <class View = IndicatorView>
Handle<GameObject> BuildMarker(std::string_view name, IndicatorType type, WindowType window,
                               std::string windowName = {}) {
    auto object = GameObject::Create(std::string(name), platform::TransformKind::Rect);
    // The engine button first: the base button takes it when it wakes.
    object->AddComponent<platform::Button>();
    auto view = object->template AddComponent<View>();
    view->indicatorType = type;
    view->windowType = window;
    view->set_WindowName(std::move(windowName));
    // The tree is object, "Root", "ScaleRoot", "Icon", each inside the one before. The
    // change-scene template later finds "Icon" by its name directly under the scale root, so
    // renaming or moving it breaks that lookup.
    auto root = Child(object, "Root");
    auto scaleRoot = Child(root, "ScaleRoot");
    auto icon = Child(scaleRoot, "Icon")->AddComponent<platform::Image>();
    // The decoration marker carries a picture of its own.
    if constexpr (std::is_same_v<View, DecorationIndicator>) icon->sprite = platform::Sprite::Named("decoration_marker");
    if constexpr (std::is_same_v<View, TaskButton>) {
        // The quest's picture on a body tinted by the quest's type, and a pip per quest step.
        view->imageElement = icon;
        view->bodyImages.push_back(scaleRoot->AddComponent<platform::Image>());
        auto pips = Child(scaleRoot, "Pips");
        // Both lists grow by one in each round, so the same index means the same pip: entry 1 of
        // `entriesElements` is the image on "Pip1", and entry 1 of `entriesCompletedElements` is
        // the image on its child "Filled".
        for (int i = 0; i < TaskMarkerPips; ++i) {
            auto pip = Child(pips, "Pip" + std::to_string(i));
            view->entriesElements.push_back(pip->AddComponent<platform::Image>());
            view->entriesCompletedElements.push_back(Child(pip, "Filled")->AddComponent<platform::Image>());
        }
    }
    // RectOf casts without checking; it holds here because Child gives its objects a rectangle
    // transform.
    view->root = RectOf(root);
    view->scaleRoot = RectOf(scaleRoot);
    view->size = {100.0f, 100.0f};
    // The animator sits on the outer object, beside the view and the button. The two animation
    // names set below must be among the triggers MarkerController defines, as nothing ties them
    // together but their spelling.
    view->_animator = object->AddComponent<platform::Animator>();
    view->_animator->set_runtimeAnimatorController(MarkerController());
    view->awakeAnimation = "Appear";
    view->destroyAnimation = "Disappear";
    view->waitHideTask = 1000;
    return object;
}

// Builds the arrow and returns it switched off; nothing in this function or its registration
// switches it on again.
Handle<GameObject> BuildArrow() {
    auto object = GameObject::Create(std::string(QuestHintArrowName), platform::TransformKind::Rect);
    auto arrow = object->AddComponent<QuestHintArrow>();
    // Less than the screen: markers held at the side edges or under the top offset count as
    // outside, so the arrow turns toward them.
    arrow->boundsOffset = {-200.0f, -300.0f};
    // The image hangs under "Offset", so a turn or shift of the offset rectangle carries the image
    // along, while the image's own rectangle can still be changed separately. That is why the
    // arrow is given both.
    auto offset = Child(object, "Offset");
    auto image = Child(offset, "Image");
    image->AddComponent<platform::Image>();
    RectOf(image)->sizeDelta = {40.0f, 60.0f};
    arrow->offsetRect = RectOf(offset);
    arrow->imageRect = RectOf(image);
    object->SetActive(false);
    return object;
}

// Builds a hint panel of class T under `parent`, with its label and rectangle filled in. The
// object is switched off before the component is added, so the panel does not wake with these
// fields still empty. It is also left off on return, so the panel stays hidden until something
// activates it.
template <class T>
Handle<T> BuildHintPanel(const Handle<GameObject>& parent, std::string name) {
    auto object = Child(parent, name);
    object->SetActive(false);
    auto panel = object->template AddComponent<T>();
    // The name is moved only here because Child above still needed it and took a copy; moving it
    // earlier would leave one of the two without its name.
    panel->ID = std::move(name);
    panel->_description = parts::Label(object, "Description");
    panel->_rectTransform = RectOf(object);
    return panel;
}

}  // namespace

// Registers one builder per name. A builder names its object with the very key it is registered
// under, and the lambdas capture nothing, since the names are constants. Builders that extend a
// marker call BuildMarker first and then work on the finished tree.
void RegisterSampleIndicators() {
    platform::Content::RegisterTemplate(std::string(TaskIndicatorName), [] {
        return BuildMarker<TaskButton>(TaskIndicatorName, IndicatorType::Task, WindowType::TaskWindow);
    });
    platform::Content::RegisterTemplate(std::string(BuildingIndicatorName), [] {
        auto marker = BuildMarker<BuildingIndicator>(BuildingIndicatorName, IndicatorType::Building, WindowType::TaskWindow);
        // The work's ring and watch, the finish and info buttons, and the body tinted when done.
        auto indicator = marker->GetComponent<BuildingIndicator>();
        // The view keeps the scale root as a rectangle transform, so its object is fetched back
        // here for Child to hang the new parts on.
        auto scaleRoot = Handle<GameObject>(indicator->scaleRoot->gameObject());
        indicator->timerProgressImage = Child(scaleRoot, "Ring")->AddComponent<platform::Image>();
        // A filled image can draw just a fraction of its picture, which is what a progress ring
        // needs.
        indicator->timerProgressImage->type = platform::Image::Type::Filled;
        indicator->watchIconTransform = Handle<platform::Transform>(Child(scaleRoot, "Watch")->transform());
        indicator->finishBuildingButton = Child(scaleRoot, "Finish")->AddComponent<platform::Button>();
        // Up only once the work's timer has ended.
        indicator->finishBuildingButton->gameObject()->SetActive(false);
        indicator->openBuildingInfoButton = Child(scaleRoot, "Info")->AddComponent<platform::Button>();
        // The body is an image on the scale root itself. BuildMarker puts one there only for
        // TaskButton, so this marker gets its single body image here.
        indicator->bodyComponents.push_back(scaleRoot->AddComponent<platform::Image>());
        indicator->successColor = platform::Color(0.5f, 0.9f, 0.4f, 1.0f);
        return marker;
    });
    platform::Content::RegisterTemplate(std::string(ChangeSceneIndicatorName), [] {
        auto marker = BuildMarker<ChangeSceneButton>(ChangeSceneIndicatorName, IndicatorType::ChangeScene, WindowType::Custom);
        // The neighbouring location's picture on the exit.
        auto exit = marker->GetComponent<ChangeSceneButton>();
        // BuildMarker hands the icon to the view only for TaskButton, so for this class it is
        // looked up again by name. The result of Find is used unchecked and relies on the tree
        // BuildMarker makes.
        exit->_imageElement = Handle<platform::Image>(
            exit->scaleRoot->gameObject()->transform()->Find("Icon")->gameObject()->GetComponent<platform::Image>().Get());
        // The picture's name is derived from the scene's: "Cellar" is the key and "exit_Cellar"
        // the sprite. A further neighbouring location needs its own entry in this list.
        for (const char* scene : {"Mansion", "Cellar", "Beach"})
            exit->_sprites[scene] = platform::Sprite::Named(std::string("exit_") + scene);
        return marker;
    });
    platform::Content::RegisterTemplate(std::string(CharacterTaskIndicatorName), [] {
        auto marker = BuildMarker<CharacterTaskIndicator>(CharacterTaskIndicatorName, IndicatorType::CharacterTask,
                                                          WindowType::TaskWindow);
        // Character tasks stand over the character's head, wherever they are created.
        marker->GetComponent<CharacterTaskIndicator>()->AnchorPosition = {0.0f, 3.0f, 0.0f};
        return marker;
    });
    platform::Content::RegisterTemplate(std::string(FindBoxIndicatorName), [] {
        auto marker = BuildMarker<FindBoxIndicator>(FindBoxIndicatorName, IndicatorType::FindBox, WindowType::TaskWindow);
        // The opening's ring and watch, the collect and info buttons, and the body tinted when open.
        auto indicator = marker->GetComponent<FindBoxIndicator>();
        // From here on the parts are laid out as in the building marker, but the view's fields
        // carry other names, so the two cannot share this code as it stands.
        auto scaleRoot = Handle<GameObject>(indicator->scaleRoot->gameObject());
        indicator->_timerProgressImage = Child(scaleRoot, "Ring")->AddComponent<platform::Image>();
        indicator->_timerProgressImage->type = platform::Image::Type::Filled;
        indicator->_watchIcon = Handle<platform::Transform>(Child(scaleRoot, "Watch")->transform());
        indicator->_finishButton = Child(scaleRoot, "Collect")->AddComponent<platform::Button>();
        indicator->_openInfoButton = Child(scaleRoot, "Info")->AddComponent<platform::Button>();
        indicator->_bodyComponents.push_back(scaleRoot->AddComponent<platform::Image>());
        // The same green as the building marker's finished body; change both to keep them alike.
        indicator->_successColor = platform::Color(0.5f, 0.9f, 0.4f, 1.0f);
        return marker;
    });
    platform::Content::RegisterTemplate(std::string(InjuryTaskIndicatorName), [] {
        // It places itself over the hurt minion once it knows its quest.
        return BuildMarker<InjureTaskButton>(InjuryTaskIndicatorName, IndicatorType::InjuryTask, WindowType::TaskWindow);
    });
    platform::Content::RegisterTemplate(std::string(DecorationIndicatorName), [] {
        return BuildMarker<DecorationIndicator>(DecorationIndicatorName, IndicatorType::Decoration,
                                                WindowType::DecorationStateWindow);
    });
    platform::Content::RegisterTemplate(std::string(QuestHintArrowName), [] { return BuildArrow(); });
}

// Pairs each marker type with its template, fetched by name at the time of the call. The list is
// built anew each time, so templates registered again later are picked up only by calling this
// again. The arrow is no marker type and is handed over separately in InstallSampleHints.
std::vector<IndicatorSetting> SampleIndicatorSettings() {
    return {
        {IndicatorType::Task, platform::Content::GetTemplate(TaskIndicatorName)},
        {IndicatorType::Building, platform::Content::GetTemplate(BuildingIndicatorName)},
        {IndicatorType::ChangeScene, platform::Content::GetTemplate(ChangeSceneIndicatorName)},
        {IndicatorType::CharacterTask, platform::Content::GetTemplate(CharacterTaskIndicatorName)},
        {IndicatorType::InjuryTask, platform::Content::GetTemplate(InjuryTaskIndicatorName)},
        {IndicatorType::Decoration, platform::Content::GetTemplate(DecorationIndicatorName)},
        {IndicatorType::FindBox, platform::Content::GetTemplate(FindBoxIndicatorName)},
    };
}

// Assigns whole setting lists, so whatever the global UI held before is replaced rather than
// extended. The templates must already be registered, while the panels are built on the spot.
void InstallSampleHints(GlobalUI& globalUI) {
    // A setting takes every type whose bits it holds: the narrower types come first.
    globalUI.TasksData._settings = {{QuestType::SimpleAction, platform::Color(0.35f, 0.7f, 0.95f, 1.0f)},
                                    {QuestType::Injury, platform::Color(0.9f, 0.3f, 0.3f, 1.0f)},
                                    {QuestType::Plot, platform::Color(0.95f, 0.75f, 0.25f, 1.0f)},
                                    {QuestType::MiniGame, platform::Color(0.55f, 0.85f, 0.45f, 1.0f)}};
    globalUI.IndicatorsData_._settings = SampleIndicatorSettings();
    globalUI.questHintArrowPrefab = platform::Content::GetTemplate(QuestHintArrowName);
    Handle<GameObject> owner(globalUI.gameObject());
    // The global UI stores both panels through their base class, hence the step from the typed
    // handle to a BasePanel handle. Each call builds two new panel objects under the owner, so one
    // call per global UI is enough.
    globalUI._locationhintPanel = Handle<BasePanel>(BuildHintPanel<HintPanel>(owner, "LocationHintPanel").Get());
    globalUI._hintPanel = Handle<BasePanel>(BuildHintPanel<QuestHintPanel>(owner, "QuestHintPanel").Get());
}

// The first three keys are constants shared through the header. The fountain's three parts are
// plain strings here, so quest data that refers to them must spell them exactly the same way.
void AddSampleHintTerms(InMemoryTermTable& terms) {
    terms.Set(QuestHintToken, "The gardener was last seen by the greenhouse.");
    terms.Set(SecondQuestHintToken, "The fountain needs new pipes.");
    terms.Set(BlockedPlaceToken, "Clear the rubble first.");
    // The fountain quest's hint, in three parts shown in turn.
    terms.Set("hints/fountain_pipes", "The fountain's pipes are rusted through.");
    terms.Set("hints/fountain_basin", "The basin is full of leaves.");
    terms.Set("hints/fountain_water", "Coins buy new pipes for the fountain.");
}

}  // namespace game::samples
