/*
 * Keeps at most one icon per object ID in step with the MiniGameLoop and MiniGameCooldown flags.
 * Initialize covers objects already flagged and later changes arrive through Execute; both end in
 * UpdateMiniGame, which creates, refreshes or destroys the icon. The buttons and timerHooks_
 * dictionaries share the object ID as key, and an icon's listeners are detached before its entries
 * go. A tap runs CallAction, whose steps are chained through callbacks: the loading view shows,
 * the window opens, the zone receives its ID, and the view hides.
 */
#include "world/objects/MiniGamesSystem.h"

#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/data/Cooldown.h"
#include "core/data/CooldownComponent.h"
#include "core/flags/ContextsFlags.h"
#include "core/generated/PlayerDataEntity.h"
#include "core/generated/SharedEntity.h"
#include "core/generated/WorldMatcher.h"
#include "platform/base/Exception.h"
#include "platform/log/Log.h"
#include "platform/rx/Observable.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "ui/loading/Loading.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/loading/LoadingView.h"
#include "ui/windows/WindowsController.h"
#include "world/objects/InteractiveObjectIcon.h"
#include "world/objects/MetaParameters.h"
#include "world/objects/MiniGameConfig.h"
#include "world/objects/MiniGameConfigs.h"
#include "world/objects/ZoomZone.h"

namespace game {

namespace {

platform::Ref<platform::ecs::Collector<WorldEntity>> MiniGameCollector(
    const platform::Ref<Contexts>& contexts) {
    if (!contexts) throw platform::ArgumentNullError("contexts");
    // Both directions matter for both flags: gaining or losing MiniGameLoop makes or removes the
    // icon, and a change of MiniGameCooldown switches its timer display.
    return contexts->world()->CreateCollector(
        {WorldMatcher::MiniGameLoop().AddedOrRemoved(), WorldMatcher::MiniGameCooldown().AddedOrRemoved()});
}

// The concrete controller also counts windows that are still in process; any other implementation
// is asked only for its top window.
bool AnyWindowShown(IWindowsController& windows) {
    if (auto* controller = dynamic_cast<WindowsController*>(&windows))
        return controller->HasActiveOrInProcessWindow();
    return windows.GetTopWindow() != nullptr;
}

// Managers that cannot tell are trusted to know the name.
bool WindowKnown(IWindowsController& windows, const std::string& name) {
    auto* controller = dynamic_cast<WindowsController*>(&windows);
    WindowInstance* window = nullptr;
    return !controller || controller->factory().GetWindow(name, window);
}

}  // namespace

MiniGamesSystem::MiniGamesSystem(platform::Ref<Contexts> contexts_)
    : ReactiveSystem(MiniGameCollector(contexts_)), contexts(std::move(contexts_)) {}

MiniGamesSystem::~MiniGamesSystem() {
    // Icons outlive a system that was not cleared; their buttons must not call back into it.
    for (auto& entry : buttons)
        if (entry.Value && entry.Value->button) entry.Value->button->onClick.RemoveAllListeners();
    // The hooks are subscriptions on Cooldown objects that the player data shares, so they are
    // taken off with the same delegate that was added.
    for (auto& entry : timerHooks_)
        if (entry.Value.cooldown) entry.Value.cooldown->OnTimerUpdate -= entry.Value.update;
}

void MiniGamesSystem::Initialize() {
    // Read before the loop below, because CreateIcon takes the pictures from it. While it is null,
    // icons are still made, but without a picture.
    metaConfigs = MetaParameters::Current();
    miniGames = contexts->world()->GetGroup(WorldMatcher::MiniGameLoop());
    for (WorldEntity* entity : miniGames->GetEntities()) UpdateMiniGame(entity);
}

bool MiniGamesSystem::Filter(WorldEntity* entity) {
    (void)entity;
    return true;
}

void MiniGamesSystem::Execute(std::vector<WorldEntity*>& entities) {
    for (WorldEntity* entity : entities) UpdateMiniGame(entity);
}

// Handles every kind of change the same way, by looking at the entity's present flags and not at
// what triggered the call, so repeated calls for one entity do no harm.
void MiniGamesSystem::UpdateMiniGame(WorldEntity* entity) {
    if (!entity->hasID()) return;
    const std::string id = entity->iD()->value;
    if (!entity->isMiniGameLoop()) {
        // Does nothing when the ID has no icon, for example when only the cooldown flag changed on
        // an object that is not flagged MiniGameLoop.
        DestroyIcon(id);
        return;
    }
    CreateIcon(entity);
    platform::Handle<InteractiveObjectIcon> icon;
    // Runs for new and existing icons alike, so the entity's flag has the last word over the state
    // SetTimer chose during creation.
    if (buttons.TryGetValue(id, icon) && icon) icon->ActivateTimer(entity->isMiniGameCooldown());
}

// Returns at once if the ID already has an icon. When the scene object or the icon component is
// missing, nothing is added to buttons, so the next flag change on the entity tries again.
void MiniGamesSystem::CreateIcon(WorldEntity* entity) {
    const std::string id = entity->iD()->value;
    if (buttons.ContainsKey(id)) return;
    if (!entity->hasView() || !entity->view()->value) {
        platform::Debug::LogError("MiniGamesSystem: the mini-game object " + id +
                                  " has no scene object for its icon");
        return;
    }
    platform::Handle<platform::GameObject> indicator = contexts->gameUI()->CreateIndicator(
        IndicatorType::Interactive, entity->view()->value->transform()->position());
    platform::Handle<InteractiveObjectIcon> icon = indicator
                                                       ? indicator->GetComponent<InteractiveObjectIcon>()
                                                       : platform::Handle<InteractiveObjectIcon>();
    if (!icon) {
        platform::Debug::LogError("MiniGamesSystem: no mini-game icon could be made for " + id);
        // The indicator was created but lacks the icon component; without this it would stay in
        // the scene with no entry that could remove it.
        if (indicator) platform::Object::Destroy(indicator);
        return;
    }
    // Must come before SetTimer, which finds the icon through this dictionary.
    buttons.Add(id, icon);

    platform::Ref<MiniGameConfig> config;
    if (!metaConfigs || !metaConfigs->MiniGameConfigs ||
        !metaConfigs->MiniGameConfigs->GetConfig(id, config) || !config)
        platform::Debug::LogError("MiniGamesSystem: no mini-game configuration with the ID " + id +
                                  "; its icon has no picture");
    // A missing configuration costs only the picture; the icon still gets its timer and its tap
    // handler.
    icon->Init(config ? config->Icon : nullptr);

    PlayerDataEntity* timer = contexts->playerData()->GetTimer(id);
    const platform::Ref<Cooldown> cooldown =
        timer && timer->hasCooldown() ? timer->cooldown()->value : nullptr;
    SetTimer(id, cooldown);

    if (!icon->button) {
        platform::Debug::LogError("MiniGamesSystem: the icon of " + id + " has no button");
        return;
    }
    platform::Ref<Contexts> ctx = contexts;
    // The listener keeps the ID and not the entity, and looks up both timer and object at the time
    // of the tap, since either may have changed since the icon was made.
    icon->button->onClick.AddListener([this, id, ctx] {
        PlayerDataEntity* t = ctx->playerData()->GetTimer(id);
        // Asks the timer itself, so a tap during the cooldown is ignored whatever the entity's
        // flag says at that moment.
        if (t && t->hasCooldown() && t->cooldown()->IsActual()) return;
        for (WorldEntity* candidate : *ctx->world()->GetGroup(WorldMatcher::MiniGameLoop())) {
            if (candidate->hasID() && candidate->iD()->value == id) {
                CallAction(candidate);
                return;
            }
        }
    });
}

// Shows the cooldown's current state at once, then follows its updates. Without a registered icon
// or a cooldown it leaves everything as it is.
void MiniGamesSystem::SetTimer(const std::string& id, const platform::Ref<Cooldown>& cooldown) {
    platform::Handle<InteractiveObjectIcon> icon;
    if (!buttons.TryGetValue(id, icon) || !icon || !cooldown) return;
    icon->ActivateTimer(!cooldown->IsComplete());
    TimerHook hook;
    hook.cooldown = cooldown;
    // Captures only the icon handle and tests it on each update, so the callback does not depend
    // on the system or on the icon still being there.
    hook.update = [icon](Cooldown& c) {
        if (icon) icon->UpdateTimer(c);
    };
    cooldown->OnTimerUpdate += hook.update;
    // The delegate is kept with its cooldown because unsubscribing later needs both.
    timerHooks_.Set(id, std::move(hook));
}

// Detaches the tap listener and the timer hook first, then destroys the scene object, and drops
// the dictionary entry last. An ID without an entry is ignored.
void MiniGamesSystem::DestroyIcon(const std::string& id) {
    platform::Handle<InteractiveObjectIcon> icon;
    if (!buttons.TryGetValue(id, icon)) return;
    if (icon && icon->button) icon->button->onClick.RemoveAllListeners();
    TimerHook hook;
    if (timerHooks_.TryGetValue(id, hook)) {
        if (hook.cooldown) hook.cooldown->OnTimerUpdate -= hook.update;
        timerHooks_.Remove(id);
    }
    if (icon) platform::Object::Destroy(icon->gameObject());
    buttons.Remove(id);
}

void MiniGamesSystem::CallAction(WorldEntity* entity) {
    if (!entity || !entity->hasID() || !entity->hasView() || !entity->view()->value) return;
    const std::string id = entity->iD()->value;
    // Copied now, since the window may open only after the loading view's animation, when the
    // entity could have changed.
    const std::string windowName = entity->view()->value->name();
    platform::Ref<Contexts> ctx = contexts;
    // Shared by every way out of the opening sequence. It captures the contexts and not the
    // system, so the callbacks work without it.
    auto hideView = [ctx] {
        if (platform::Handle<LoadingView> last = Loading::LastUsedView(*ctx))
            last->HideWithAnimation(nullptr).Subscribe();
    };
    auto open = [ctx, id, windowName, hideView] {
        if (!ctx->gameUI()->hasWindowsController()) {
            platform::Debug::LogError("MiniGamesSystem: no window manager to show \"" + windowName + "\"");
            hideView();
            return;
        }
        IWindowsController& windows = *ContextsFlags::Windows(*ctx);
        // A name the manager does not know is never shown, so nothing would take the view down.
        if (!WindowKnown(windows, windowName)) {
            platform::Debug::LogError("MiniGamesSystem: no window named \"" + windowName +
                                      "\"; the mini-game does not open");
            hideView();
            return;
        }
        // Windows already showing are hidden before the request for the new one is made.
        if (AnyWindowShown(windows)) windows.HideAllWindows();
        windows.Show(
            windowName,
            [id, windowName, hideView](IWindow* shown) {
                if (auto* zone = dynamic_cast<ZoomZone*>(shown)) {
                    // The zone learns which object it belongs to while the loading view is still
                    // up, as hideView comes after this.
                    zone->SetParameters(id, {});
                } else {
                    platform::Debug::LogError("MiniGamesSystem: the window \"" + windowName +
                                              "\" is not a zoom zone; the mini-game does not open");
                }
                hideView();
            },
            // A request dropped from the wait list never shows, so the view comes down here.
            WindowSource::Default, [hideView](WindowDrop) { hideView(); });
    };
    // With a loading view, open waits for the show animation's callback; without one it runs
    // immediately.
    if (platform::Handle<LoadingView> view = Loading::DefaultView(*contexts))
        view->ShowWithAnimation(platform::Delegate<void()>(open)).Subscribe();
    else
        open();
}

void MiniGamesSystem::Clear() {
    // Going through DestroyIcon also takes the timer hooks off, which emptying the dictionary
    // alone would not do.
    for (const std::string& id : buttons.Keys()) DestroyIcon(id);
    buttons.Clear();
    ReactiveSystem::Clear();
}

}  // namespace game
