/*
 * Draws a quest's marker and connects it to the task window. SetTask stores the quest name and
 * loads the look: body colour by quest type, a picture that arrives asynchronously, and the
 * progress pips. The name then drives the rest: whether a tap counts, where the heroine walks, and
 * which view AttachTaskView builds once the window is shown.
 */
#include "world_ui/tasks/TaskButton.h"

#include <algorithm>
#include <deque>

#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/helpers/AddressablesHelper.h"
#include "core/meta/MetaDataTypes.h"
#include "platform/dialogue/DialogueDatabase.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/Lua.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Shown.h"
#include "ui/elements/GlobalUI.h"
#include "world/characters/CharacterHelper.h"
#include "world/quests/QuestHelper.h"
#include "world_ui/tasks/InjureTaskView.h"
#include "world_ui/tasks/PlotTaskView.h"
#include "world_ui/tasks/TaskWindow.h"

namespace game {

namespace {

namespace dialogue = platform::dialogue;

// Null when the contexts, the UI entity or an object of the expected type is absent; the marker
// then keeps its colours.
GlobalUI* TheGlobalUI() {
    Contexts* contexts = Contexts::sharedInstance().get();
    if (!contexts || !contexts->gameUI()->hasGlobalUI()) return nullptr;
    return dynamic_cast<GlobalUI*>(contexts->gameUI()->globalUI()->value.Get());
}

using platform::SetShown;

}  // namespace

// taskName and the request counter are left at their defaults, so a copy needs its own SetTask.
TaskButton::TaskButton(const TaskButton& o)
    : IndicatorView(o),
      imageElement(o.imageElement),
      bodyImages(o.bodyImages),
      entriesElements(o.entriesElements),
      entriesCompletedElements(o.entriesCompletedElements) {}

void TaskButton::SetTask(const std::string& name) {
    taskName = name;
    LoadTaskVisual();
    // Places the marker second to last among its siblings: with 5 children it gets index 3. An
    // only child would give -1, hence the clamp to 0.
    if (platform::Transform* parent = transform()->parent())
        transform()->SetSiblingIndex(std::max(0, parent->childCount() - 2));
}

void TaskButton::LoadTaskVisual() {
    const std::string sprite = dialogue::DialogueManager::Instance().lua().GetQuestField(taskName, "Sprite").asString();
    const QuestType type = QuestHelper::GetQuestType(taskName);
    if (GlobalUI* globalUI = TheGlobalUI()) {
        TaskSetting setting;
        if (globalUI->TasksData.TryToGetSetting(type, setting))
            for (const auto& image : bodyImages)
                if (image) image->color = setting.Color;
    }
    // Hidden until the load answers, so the previous quest's picture is not seen under the new
    // name.
    if (imageElement) imageElement->set_enabled(false);
    // Each load takes a new number and the callback compares it with the latest. If load 1 answers
    // after load 2 has started, 1 no longer equals 2 and the late sprite is dropped.
    const uint32_t request = ++_spriteRequest;
    const platform::Handle<TaskButton> self(this);
    AddressablesHelper::LoadSprite(sprite, [self, request](const platform::Ref<platform::Sprite>& loaded) {
        // The handle is resolved again here because the marker may be destroyed before the sprite
        // arrives.
        TaskButton* marker = self.Get();
        if (!marker || request != marker->_spriteRequest || !marker->imageElement) return;
        if (loaded) marker->imageElement->sprite = loaded;
        // Enabled even when the load gave no sprite; the image then shows the one it already had.
        marker->imageElement->set_enabled(true);
    });
    UpdateProgress();
}

void TaskButton::UpdateProgress() {
    if (entriesElements.empty()) return;
    int32_t current = 0, max = 0;
    QuestHelper::GetQuestProgress(taskName, current, max);
    for (size_t i = 0; i < entriesElements.size(); ++i) {
        const int32_t index = static_cast<int32_t>(i);
        const bool shown = index < max;
        // With 5 pips, max 3 and current 1, the first three pips show and only the first has its
        // completed mark. Steps beyond the number of pips are not drawn.
        SetShown(entriesElements[i], shown);
        if (i < entriesCompletedElements.size()) SetShown(entriesCompletedElements[i], shown && index < current);
    }
}

void TaskButton::OnClickAction() {
    if (QuestHelper::IsSuccessed(taskName)) return;
    IndicatorView::OnClickAction();
}

// Falls back to the anchor at each missing step: no conversation title, no such conversation, no
// field, or no points.
platform::Vector3 TaskButton::GetTapNavigationPoint() const {
    std::string title;
    if (!QuestHelper::TryGetQuestConversation(taskName, title)) return AnchorPosition;
    const dialogue::Conversation* conversation =
        dialogue::DialogueManager::Instance().masterDatabase().GetConversation(title);
    if (!conversation || !conversation->FieldExists("InitialVexaPosition")) return AnchorPosition;
    const std::deque<platform::Vector3> points =
        CharacterHelper::GetTarget(conversation->LookupValue("InitialVexaPosition"), AnchorPosition, true);
    return points.empty() ? AnchorPosition : points.back();
}

void TaskButton::OnShownWindowAction(IWindow* window) {
    AttachTaskView(window, QuestHelper::GetQuestType(taskName) == QuestType::Injury);
}

void TaskButton::AttachTaskView(IWindow* window, bool injury) {
    auto* taskWindow = dynamic_cast<TaskWindow*>(window);
    // Other kinds of window are ignored.
    if (!taskWindow) return;
    platform::Ref<ATaskView> view;
    if (injury)
        view = platform::MakeRef<InjureTaskView>(taskName);
    else
        view = platform::MakeRef<PlotTaskView>(taskName);
    // Loaded before SetView, so the window is handed a view that already has its resources.
    view->SetResourceFromDB();
    taskWindow->SetView(view);
}

void TaskButton::OnRemap(platform::ObjectRemap& remap) {
    IndicatorView::OnRemap(remap);
    remap.Remap(imageElement);
    for (auto& image : bodyImages) remap.Remap(image);
    for (auto& image : entriesElements) remap.Remap(image);
    for (auto& image : entriesCompletedElements) remap.Remap(image);
}

}  // namespace game
