#include "content/ui/SampleIndicators.h"

#include <string>

#include "content/ui/SampleParts.h"
#include "core/localization/LocalizationHelper.h"
#include "platform/base/Ref.h"
#include "platform/content/Content.h"
#include "platform/render/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "ui/elements/GlobalUI.h"
#include "ui/hints/HintPanel.h"
#include "ui/hints/QuestHintArrow.h"
#include "ui/hints/QuestHintPanel.h"
#include "ui/indicators/IndicatorView.h"

namespace game::samples {

namespace {

using parts::Child;
using platform::GameObject;
using platform::Handle;

platform::Ref<platform::AnimatorController> MarkerController() {
    static const char* const triggers[] = {"Appear", "Click", "UnSelected", "Disappear"};
    auto controller = platform::MakeRef<platform::AnimatorController>();
    controller->name = "IndicatorController";
    controller->AddState("Idle");
    for (const char* trigger : triggers) {
        controller->AddState(trigger);
        controller->AddParameter(trigger, platform::AnimatorControllerParameterType::Trigger);
        controller->AddAnyStateTransition(trigger).conditions.push_back({platform::AnimatorConditionMode::If, trigger, 0.0f});
    }
    controller->defaultState = "Idle";
    return controller;
}

Handle<platform::RectTransform> RectOf(const Handle<GameObject>& object) {
    return Handle<platform::RectTransform>(static_cast<platform::RectTransform*>(object->transform()));
}

Handle<GameObject> BuildMarker(std::string_view name, IndicatorType type, WindowType window,
                               std::string windowName = {}) {
    auto object = GameObject::Create(std::string(name), platform::TransformKind::Rect);
    // The engine button first: the base button takes it when it wakes.
    object->AddComponent<platform::Button>();
    auto view = object->AddComponent<IndicatorView>();
    view->indicatorType = type;
    view->windowType = window;
    view->set_WindowName(std::move(windowName));
    auto root = Child(object, "Root");
    auto scaleRoot = Child(root, "ScaleRoot");
    Child(scaleRoot, "Icon")->AddComponent<platform::Image>();
    view->root = RectOf(root);
    view->scaleRoot = RectOf(scaleRoot);
    view->size = {100.0f, 100.0f};
    view->_animator = object->AddComponent<platform::Animator>();
    view->_animator->set_runtimeAnimatorController(MarkerController());
    view->awakeAnimation = "Appear";
    view->destroyAnimation = "Disappear";
    view->waitHideTask = 1000;
    return object;
}

Handle<GameObject> BuildArrow() {
    auto object = GameObject::Create(std::string(QuestHintArrowName), platform::TransformKind::Rect);
    auto arrow = object->AddComponent<QuestHintArrow>();
    // Less than the screen: markers held at the side edges or under the top offset count as
    // outside, so the arrow turns toward them.
    arrow->boundsOffset = {-200.0f, -300.0f};
    auto offset = Child(object, "Offset");
    auto image = Child(offset, "Image");
    image->AddComponent<platform::Image>();
    RectOf(image)->sizeDelta = {40.0f, 60.0f};
    arrow->offsetRect = RectOf(offset);
    arrow->imageRect = RectOf(image);
    object->SetActive(false);
    return object;
}

template <class T>
Handle<T> BuildHintPanel(const Handle<GameObject>& parent, std::string name) {
    auto object = Child(parent, name);
    object->SetActive(false);
    auto panel = object->template AddComponent<T>();
    panel->ID = std::move(name);
    panel->_description = parts::Label(object, "Description");
    panel->_rectTransform = RectOf(object);
    return panel;
}

}  // namespace

void RegisterSampleIndicators() {
    platform::Content::RegisterTemplate(std::string(TaskIndicatorName), [] {
        return BuildMarker(TaskIndicatorName, IndicatorType::Task, WindowType::TaskWindow);
    });
    platform::Content::RegisterTemplate(std::string(BuildingIndicatorName), [] {
        return BuildMarker(BuildingIndicatorName, IndicatorType::Building, WindowType::DecorationWindow);
    });
    platform::Content::RegisterTemplate(std::string(ChangeSceneIndicatorName), [] {
        return BuildMarker(ChangeSceneIndicatorName, IndicatorType::ChangeScene, WindowType::Custom, "ChangeSceneWindow");
    });
    platform::Content::RegisterTemplate(std::string(CharacterTaskIndicatorName), [] {
        auto marker = BuildMarker(CharacterTaskIndicatorName, IndicatorType::CharacterTask, WindowType::TaskWindow);
        // Character tasks stand over the character's head, wherever they are created.
        marker->GetComponent<IndicatorView>()->AnchorPosition = {0.0f, 3.0f, 0.0f};
        return marker;
    });
    platform::Content::RegisterTemplate(std::string(InjuryTaskIndicatorName), [] {
        auto marker = BuildMarker(InjuryTaskIndicatorName, IndicatorType::InjuryTask, WindowType::TaskWindow);
        // Over the hurt minion's head, like a character's task.
        marker->GetComponent<IndicatorView>()->AnchorPosition = {0.0f, 2.0f, 0.0f};
        return marker;
    });
    platform::Content::RegisterTemplate(std::string(QuestHintArrowName), [] { return BuildArrow(); });
}

std::vector<IndicatorSetting> SampleIndicatorSettings() {
    return {
        {IndicatorType::Task, platform::Content::GetTemplate(TaskIndicatorName)},
        {IndicatorType::Building, platform::Content::GetTemplate(BuildingIndicatorName)},
        {IndicatorType::ChangeScene, platform::Content::GetTemplate(ChangeSceneIndicatorName)},
        {IndicatorType::CharacterTask, platform::Content::GetTemplate(CharacterTaskIndicatorName)},
        {IndicatorType::InjuryTask, platform::Content::GetTemplate(InjuryTaskIndicatorName)},
    };
}

void InstallSampleHints(GlobalUI& globalUI) {
    globalUI.IndicatorsData_._settings = SampleIndicatorSettings();
    globalUI.questHintArrowPrefab = platform::Content::GetTemplate(QuestHintArrowName);
    Handle<GameObject> owner(globalUI.gameObject());
    globalUI._locationhintPanel = Handle<BasePanel>(BuildHintPanel<HintPanel>(owner, "LocationHintPanel").Get());
    globalUI._hintPanel = Handle<BasePanel>(BuildHintPanel<QuestHintPanel>(owner, "QuestHintPanel").Get());
}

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
