/*
 * Runs a window whose elements are completed one by one, with their progress kept as flags in the
 * interactive object's saver. SetParameters finds the saver, loads the elements and subscribes to
 * them; each status change then reaches OnAction, which stores the flag and closes the window once
 * no element is left open. Between changes a delayed call can show the tutorial step again, and a
 * click, hiding or completion cancels it.
 */
#include "world/objects/ZoomZone.h"

#include <cstddef>

#include "core/Contexts.h"
#include "core/generated/MetaDataEntity.h"
#include "core/generated/WorldMatcher.h"
#include "core/localization/LocalizationHelper.h"
#include "services/analytics/GoodActionAnalyticData.h"
#include "platform/dialogue/ConversationController.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphics.h"
#include "world/objects/InteractiveObject.h"
#include "world/objects/InteractiveSaver.h"
#include "world/objects/WorldHelper.h"
#include "world/objects/ZoomObject.h"

namespace game {

platform::Ref<Contexts> ZoomZone::ContextsOrShared() const {
    return _contexts ? _contexts : Contexts::sharedInstance();
}

void ZoomZone::OnShowAction() {
    BaseWindow::OnShowAction();
    GoodActionAnalyticData::SendOpenZoomZone(name());
    if (descriptionElement)
        descriptionElement->set_text(LocalizationHelper::GetStringByToken(descriptionKey));
    // Hiding removed the subscriptions, so a prepared zone needs them back when shown again. An
    // unprepared one gets them from SetParameters.
    if (prepared_) HookElements(true);
    ShowTutorial();
}

void ZoomZone::HookElements(bool hook) {
    for (const platform::Handle<ZoomObject>& element : elements) {
        if (!element) continue;
        // Removed even when hooking, because both SetParameters and OnShowAction may hook; a
        // doubled subscription would handle each change twice.
        element->OnChangeStatus() -= platform::Bind(this, &ZoomZone::OnAction);
        element->OnClick() -= platform::Bind(this, &ZoomZone::OnClickZoomObject);
        if (!hook) continue;
        element->OnChangeStatus() += platform::Bind(this, &ZoomZone::OnAction);
        element->OnClick() += platform::Bind(this, &ZoomZone::OnClickZoomObject);
    }
}

void ZoomZone::ShowTutorial() {
    if (tutorialStep.empty()) return;
    if (platform::Ref<Contexts> contexts = ContextsOrShared())
        contexts->metaData()->CreateEntity()->AddTutorialStep(tutorialStep);
}

void ZoomZone::SetParameters(const std::string& item, const std::vector<std::string>& parameters) {
    // Loading a state raises a status change that must not write the flags it was read from.
    HookElements(false);
    // Stays false when no saver is found, so showing the zone then does not subscribe to its
    // elements.
    prepared_ = false;
    WorldEntity* entity = nullptr;
    if (WorldHelper::TryToGetWorldEntity(
            item, WorldMatcher::AllOf({WorldMatcher::ID(), WorldMatcher::View()}), entity) &&
        entity->view()->value) {
        interactive = entity->view()->value->GetComponent<InteractiveObject>();
        interactiveSaver = entity->view()->value->GetComponent<InteractiveSaver>();
    }
    if (!interactiveSaver) {
        platform::Debug::LogError("Please attach interactive saver script to interactive object with id: " +
                                  item);
        return;
    }
    // A reference into the saved data, so the padding changes the record itself. Flag i belongs to
    // elements[i]: reordering the elements would give existing saves a different meaning.
    std::vector<bool>& flags = interactiveSaver->SavedData().CurrentZoom().objects;
    while (flags.size() < elements.size()) flags.push_back(false);
    const std::string id = interactive ? interactive->ID() : item;
    for (size_t i = 0; i < elements.size(); ++i) {
        ZoomObject* element = elements[i].Get();
        if (!element) continue;
        element->SetParameters(parameters);
        element->LoadState(flags[i]);
        element->set_InteractiveID(id);
    }
    prepared_ = true;
    HookElements(true);
}

void ZoomZone::OnAction(ICondition* condition) {
    if (interactiveSaver) {
        std::vector<bool>& flags = interactiveSaver->SavedData().CurrentZoom().objects;
        for (size_t i = 0; i < elements.size(); ++i) {
            if (static_cast<ICondition*>(elements[i].Get()) != condition) continue;
            // An element's status can change before the flags were padded to the zone's size.
            while (flags.size() <= i) flags.push_back(false);
            flags[i] = condition->IsCompleted();
            break;
        }
    }
    // An unset element does not hold the zone open; the first unfinished one ends the check and
    // restarts the tutorial countdown.
    for (const platform::Handle<ZoomObject>& element : elements) {
        if (element && !element->IsCompleted()) {
            CheckTutorial();
            return;
        }
    }
    CancelDelayedCalls();
    if (completed) return;
    completed = true;
    Close();
    // The conversation is started after Close, so the zone has already been told to close when it
    // begins.
    if (conversation.empty()) return;
    if (platform::Handle<platform::dialogue::ConversationController> controller =
            platform::dialogue::ConversationController::Instance())
        controller->StartConversation(conversation);
    else
        platform::Debug::LogWarning("ZoomZone: no conversation controller to start \"" + conversation + "\"");
}

// Each call restarts the wait: the pending call is dropped, the current step is skipped and a new
// call is scheduled. The callback holds a handle because the zone may be destroyed before the
// delay ends.
void ZoomZone::CheckTutorial() {
    if (!_tutorialCycle) return;
    CancelDelayedCalls();
    SkipTutorial();
    platform::Handle<ZoomZone> self(this);
    delayedTutorial_ = platform::Tweens::DelayedCall(
        _tutorualDeltaTime,
        [self] {
            if (ZoomZone* zone = self.Get()) zone->ShowTutorial();
        },
        false);
}

void ZoomZone::CancelDelayedCalls() {
    if (delayedTutorial_ && delayedTutorial_->IsActive()) delayedTutorial_->Kill();
    delayedTutorial_ = nullptr;
}

// A click stops the countdown without starting another; that happens at the next status change
// that leaves an element unfinished.
void ZoomZone::OnClickZoomObject() {
    CancelDelayedCalls();
}

void ZoomZone::OnHideAction() {
    BaseWindow::OnHideAction();
    CancelDelayedCalls();
    // Changes made while the zone is hidden no longer reach OnAction, so they neither write flags
    // nor close it.
    HookElements(false);
    // Only covered, the zone keeps its opener in its state, so later changes save under it.
    if (!IsCovered()) OnHideActionLocal.Invoke();
    SkipTutorial();
}

// Delivers the notification that OnHideAction held back while the zone was only covered.
void ZoomZone::OnClosedWhileCovered() { OnHideActionLocal.Invoke(); }

void ZoomZone::SkipTutorial() {
    if (platform::Ref<Contexts> contexts = ContextsOrShared())
        contexts->metaData()->CreateEntity()->AddTutorialSkip(tutorialStep);
}

void ZoomZone::Skip() {
    // A copy: a skipped last element closes the zone, which may change what it holds.
    const std::vector<platform::Handle<ZoomObject>> list = elements;
    for (const platform::Handle<ZoomObject>& element : list)
        if (element) element->Skip();
}

void ZoomZone::Close() {
    completed = false;
    BaseWindow::Close();
}

void ZoomZone::OnRemap(platform::ObjectRemap& remap) {
    BaseWindow::OnRemap(remap);
    remap.Remap(descriptionElement);
    for (platform::Handle<ZoomObject>& element : elements) remap.Remap(element);
    remap.Remap(interactive);
    remap.Remap(interactiveSaver);
}

}  // namespace game
