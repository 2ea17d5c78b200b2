/*
 * Implements the three actions that states can run and the entity lookup by ID that one of them
 * uses. Each action receives a completion callback and decides when to call it: after a
 * conversation ends, after a zoom zone hides, or straight away. A path that returns without
 * calling it leaves the object in its current state, ready to be activated again. The two waiting
 * actions keep the callback and their event handler as members, and empty both before completing.
 */
#include "world/objects/InteractiveObjectActions.h"

#include <utility>

#include "core/Contexts.h"
#include "core/flags/ContextsFlags.h"
#include "core/generated/WorldMatcher.h"
#include "platform/dialogue/ConversationController.h"
#include "platform/dialogue/DialogueDatabase.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/log/Log.h"
#include "world/objects/ZoomZone.h"

namespace game {

WorldEntity* FindWorldEntityById(const std::string& id) {
    // The lookup goes through the shared contexts, so it finds nothing while these do not exist.
    // It scans the whole ID group at each call.
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    if (!contexts) return nullptr;
    for (WorldEntity* entity : *contexts->world()->GetGroup(WorldMatcher::ID()))
        if (entity->iD()->value == id) return entity;
    return nullptr;
}

void InteractiveActionConversation::DoAction(const std::string& source, std::function<void()> callback,
                                             const std::vector<std::string>& parameters) {
    (void)source;
    if (parameters.empty()) {
        platform::Debug::LogError("InteractiveActionConversation: parameters error");
        return;
    }
    const std::string& title = parameters[0];
    controller_ = platform::dialogue::ConversationController::Instance();
    // Both checks come before the callback is stored, so a failed start leaves nothing behind that
    // could complete later.
    if (!controller_ || !platform::dialogue::DialogueManager::Instance().masterDatabase().GetConversation(title)) {
        // Waiting here would let whatever conversation ends next advance the object.
        platform::Debug::LogWarning("InteractiveActionConversation: no conversation \"" + title +
                                    "\" to start; the object stays in its state.");
        controller_ = {};
        return;
    }
    localCallback = std::move(callback);
    // A refused start drops the callback uncalled, so the state number does not move.
    if (!controller_->StartConversation(title)) {
        localCallback = nullptr;
        controller_ = {};
        return;
    }
    // A conversation with nothing to show ends inside its own start; waiting for the next end
    // would hand the object to whatever conversation comes after.
    if (!controller_->isConversationActive()) {
        controller_ = {};
        // Moved to a local so that the action no longer holds the callback while it runs.
        std::function<void()> done = std::move(localCallback);
        localCallback = nullptr;
        if (done) done();
        return;
    }
    // Subscribing after the start: a conversation the start itself stopped does not count.
    std::shared_ptr<InteractiveActionConversation> self = shared_from_this();
    // The handler holds the action strongly, so it lives until the conversation ends even if the
    // object that started it is gone. The action also stores the handler, which makes a cycle;
    // OnConversationEnd breaks it by emptying endHandler_.
    endHandler_ = [self](platform::Handle<platform::GameObject>) { self->OnConversationEnd(); };
    controller_->conversationEnded() += endHandler_;
}

void InteractiveActionConversation::OnConversationEnd() {
    // Copies first: the handler below holds the last reference to this action.
    std::function<void()> callback = std::move(localCallback);
    localCallback = nullptr;
    platform::Delegate<void(platform::Handle<platform::GameObject>)> handler = std::move(endHandler_);
    endHandler_ = nullptr;
    if (controller_) controller_->conversationEnded() -= handler;
    controller_ = {};
    // Runs last, when the action is unsubscribed and its members are empty, so the end of a later
    // conversation cannot complete it twice.
    if (callback) callback();
}

void InteractiveActionOpenWindow::DoAction(const std::string& source, std::function<void()> callback,
                                           const std::vector<std::string>& parameters) {
    if (parameters.empty()) {
        platform::Debug::LogError("InteractiveActionOpenWindow: null.");
        return;
    }
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    if (!contexts || !contexts->gameUI()->hasWindowsController()) {
        platform::Debug::LogError("InteractiveActionOpenWindow: no window manager to show \"" + parameters[0] + "\".");
        return;
    }
    // Held strongly by the show callback, so the action still exists whenever the window arrives.
    // The source, name and parameters are captured by value for the same reason: the references
    // passed in need not outlive this call.
    std::shared_ptr<InteractiveActionOpenWindow> self = shared_from_this();
    const std::string windowName = parameters[0];
    ContextsFlags::Windows(*contexts)->Show(
        windowName,
        [self, source, parameters, windowName, callback = std::move(callback)](IWindow* shown) mutable {
            // A null window also fails this cast, so it takes the same path as a window of another
            // type.
            auto* zone = dynamic_cast<ZoomZone*>(shown);
            if (!zone) {
                platform::Debug::LogWarning("InteractiveActionOpenWindow: the window \"" + windowName +
                                            "\" is not a zoom zone; the object stays in its state.");
                return;
            }
            self->localCallback = std::move(callback);
            self->window = platform::Handle<ZoomZone>(zone);
            zone->SetParameters(source, parameters);
            // Weak: the object running the action holds it; a handler that held the action
            // would keep it, and itself, for ever when the zone goes without hiding.
            const std::weak_ptr<InteractiveActionOpenWindow> weak = self;
            self->hideHandler_ = [weak] {
                if (const std::shared_ptr<InteractiveActionOpenWindow> action = weak.lock()) action->OnHide();
            };
            // The same delegate is kept in hideHandler_, because OnHide needs it to remove this
            // subscription.
            zone->OnHideActionLocal += self->hideHandler_;
        },
        WindowSource::Default);
}

// Empties the members before running the callback, so a repeated call would find nothing to
// complete. The handler is moved to a local first, as it is still needed for unsubscribing from
// the window.
void InteractiveActionOpenWindow::OnHide() {
    std::function<void()> callback = std::move(localCallback);
    localCallback = nullptr;
    platform::Delegate<void()> handler = std::move(hideHandler_);
    hideHandler_ = nullptr;
    if (window) window->OnHideActionLocal -= handler;
    window = {};
    if (callback) callback();
}

void InteractiveMiniGameLoop::DoAction(const std::string& source, std::function<void()> callback,
                                       const std::vector<std::string>& parameters) {
    (void)parameters;
    // The flag is set only if it is not already raised, which avoids a needless change on the
    // entity. The callback below runs even when no entity has this ID, so the object's state can
    // still advance.
    if (WorldEntity* entity = FindWorldEntityById(source); entity && !entity->isMiniGameLoop())
        entity->set_isMiniGameLoop(true);
    if (callback) callback();
}

}  // namespace game
