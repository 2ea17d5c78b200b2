/*
 * Runs the choice of a decoration variant as a state machine fed by signal and state components.
 * Changed entities are queued, and the per-frame Execute passes them to Handle until one is dealt
 * with. Start notes the saved state in _lastState and opens the window, a DecorationState moves
 * the preview in _currentState, Cancel returns to _lastState, Set writes _currentState to the
 * record and Finish closes. _isActive holds back a second Start while a choice is open, and a
 * queued entity stays retained until it leaves the queue.
 */
#include "world/buildings/DecorationsControlSystem.h"

#include <algorithm>
#include <utility>

#include "core/Contexts.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/contexts/WorldContext.h"
#include "core/data/DataTypes.h"
#include "core/data/StatisticAction.h"
#include "core/flags/ContextsFlags.h"
#include "core/generated/PlayerDataEntity.h"
#include "core/generated/WorldMatcher.h"
#include "core/ui/UIServices.h"
#include "platform/ecs/Group.h"
#include "platform/scene/GameObject.h"
#include "services/analytics/InteriorActionAnalyticData.h"
#include "services/config/RemoteConfigs.h"
#include "ui/elements/BasePanel.h"
#include "ui/hud/HUD.h"
#include "ui/windows/BaseWindow.h"
#include "ui/windows/WindowsController.h"
#include "world/buildings/ABuilding.h"
#include "world/buildings/Customizable.h"
#include "world/buildings/DecorationSaver.h"
#include "world/buildings/IDecorationsWindow.h"
#include "world/objects/WorldHelper.h"
#include "world/quests/QuestHelper.h"

namespace game {

namespace {

constexpr const char* StateWindowReason = "DecorationStateWindow";

// A free function, because the base constructor needs the collector before the members of this
// class exist.
platform::Ref<platform::ecs::Collector<WorldEntity>> SignalCollector(const platform::Ref<Contexts>& contexts) {
    return contexts->world()->CreateCollector(
        {WorldMatcher::DecorationSignal().Added(), WorldMatcher::DecorationState().Added()});
}

// Null for a missing entity, a missing component or a target of another type; Handle still clears
// the signal then.
Customizable* TargetOf(WorldEntity* entity) {
    if (!entity || !entity->hasCustomizable()) return nullptr;
    return dynamic_cast<Customizable*>(entity->customizable()->target.Get());
}

void RecordOpened(int32_t count) {
    Contexts::sharedInstance()
        ->playerData()
        ->CreateAction(ActionType::DecorationOpened, ActionParams(count))
        ->set_isStatistic(true);
}

// The interface tells a decorations window from others and BasePanel supplies OnHiddenAction, so a
// top window lacking either gives null.
BasePanel* TopDecorationsWindow() {
    IWindowsController* windows = ContextsFlags::Windows(*Contexts::sharedInstance());
    IWindow* top = windows ? windows->GetTopWindow() : nullptr;
    return dynamic_cast<IDecorationsWindow*>(top) ? dynamic_cast<BasePanel*>(top) : nullptr;
}

}  // namespace

// The base is initialised before the members, so SignalCollector reads contexts before it is moved
// from.
DecorationsControlSystem::DecorationsControlSystem(platform::Ref<Contexts> contexts)
    : ReactiveSystem(SignalCollector(contexts)), _contexts(std::move(contexts)) {
    // Kept in a field so that ClosePopup adds and Window_OnHiddenAction removes the same delegate.
    _hiddenHandler = [this] { Window_OnHiddenAction(); };
}

DecorationsControlSystem::~DecorationsControlSystem() {
    // Each entry still queued holds one retain under the key &_queue, which is given back here.
    for (WorldEntity* entity : _queue) entity->Release(&_queue);
}

bool DecorationsControlSystem::Filter(WorldEntity*) { return true; }

void DecorationsControlSystem::Initialize() {
    platform::Ref<DecorationPriceConfig::DecorationPricesConfigData> config;
    // If no table is found, _config stays as it was; while it is null the window gets no price
    // element.
    if (RemoteConfigs::TryGetConfigByType(_contexts.get(), ConfigType::DecorPrice, config)) _config = config;
    CheckDecorationsStatistic();
}

// Records a count only when the quest is done and the statistic still reads zero. Open slots are
// summed over the customizables: {true, false, false, false} and {true, true, false, false} give
// 3.
void DecorationsControlSystem::CheckDecorationsStatistic() {
    PlayerDataContext* playerData = _contexts->playerData();
    if (!QuestHelper::IsSuccessed("ch1/q6")) return;
    if (playerData->GetStatistic(ActionType::DecorationOpened, "", "") != 0) return;
    int32_t count = 0;
    for (WorldEntity* entity : _contexts->world()->GetGroup(WorldMatcher::Customizable())->GetEntities()) {
        if (entity->hasBuilding()) {
            IBuilding* building = entity->building()->target.Get();
            // Destroyed buildings are left out, even though a default record already has slot 0
            // open.
            if (building && building->BuildingState() == game::BuildingState::Destroyed) continue;
        }
        if (Customizable* target = TargetOf(entity))
            for (bool slot : target->GetCustomizableStates()) count += slot ? 1 : 0;
    }
    RecordOpened(count);
}

void DecorationsControlSystem::Execute(std::vector<WorldEntity*>& entities) {
    for (WorldEntity* entity : entities) {
        // One entry and one retain for each entity, so a signal and a state on the same entity
        // share their place in the queue.
        if (std::find(_queue.begin(), _queue.end(), entity) != _queue.end()) continue;
        entity->Retain(&_queue);
        _queue.push_back(entity);
    }
}

void DecorationsControlSystem::Execute() {
    // Fills the queue from the collector first, so a change collected now can be handled in this
    // same call.
    ReactiveSystem::Execute();
    for (auto it = _queue.begin(); it != _queue.end();) {
        WorldEntity* entity = *it;
        // An entity may be destroyed or lose its components while it waits; the retain is what
        // keeps it readable for this check.
        if (!entity->isEnabled() || (!entity->hasDecorationSignal() && !entity->hasDecorationState())) {
            // Erased before the release, so the queue never holds an entity it no longer retains.
            it = _queue.erase(it);
            entity->Release(&_queue);
            continue;
        }
        if (!Handle(entity)) {
            ++it;  // a Start waiting for the open choice to close
            continue;
        }
        // Handle removes the signal and leaves a state on the same entity for later, so such an
        // entity stays queued. The same goes for one that received a new signal while it was
        // handled.
        if (!entity->hasDecorationSignal() && !entity->hasDecorationState()) {
            _queue.erase(it);
            entity->Release(&_queue);
        }
        return;  // one a frame
    }
}

// An entity that is not queued is ignored, so no retain is given back twice.
void DecorationsControlSystem::Release(WorldEntity* entity) {
    auto it = std::find(_queue.begin(), _queue.end(), entity);
    if (it == _queue.end()) return;
    _queue.erase(it);
    entity->Release(&_queue);
}

bool DecorationsControlSystem::Handle(WorldEntity* entity) {
    // The entity carrying the signal need not be the decoration itself: the two are joined by ID,
    // and target can be null while entity is valid.
    const std::string id = entity->hasID() ? entity->iD()->value : std::string();
    WorldEntity* decoration = nullptr;
    WorldHelper::TryToGetWorldEntity(id, WorldMatcher::AllOf({WorldMatcher::Customizable(), WorldMatcher::ID()}),
                                     decoration);
    Customizable* target = TargetOf(decoration);

    if (entity->hasDecorationSignal()) {
        const DecorationSignal signal = entity->decorationSignal()->value;
        const DecorationSource source = entity->decorationSignal()->source;
        switch (signal) {
            case DecorationSignal::Start: {
                // The signal is kept and the entity stays queued. Entities behind it still get
                // their turn, so a Cancel or Finish can close the open choice and let this Start
                // through.
                if (target && _isActive) return false;
                if (target) {
                    auto* building = dynamic_cast<ABuilding*>(target);
                    platform::Handle<DecorationSaver> saver =
                        building ? building->gameObject()->GetComponent<DecorationSaver>() : nullptr;
                    // A target without a saver counts as Destroyed, that is, as a first choice.
                    _lastState = saver ? saver->decorateSaveData.State : game::BuildingState::Destroyed;
                    // A negative state has no variant to show, so the preview begins at State1
                    // while _lastState keeps the saved value. With a saved value of 2 both are 2.
                    _currentState = static_cast<int32_t>(_lastState) < 0 ? game::BuildingState::State1 : _lastState;
                    target->SetView(static_cast<int32_t>(_currentState));
                    platform::Delegate<void()> onComplete;
                    if (entity->hasDecorationCompleteCallback()) onComplete = entity->decorationCompleteCallback()->value;
                    ShowPopup(id, source, onComplete);
                    WorldHelper::CameraTo(decoration, 1.0, platform::Delegate<void()>());
                    _source = source;
                }
                // Reached without a target too, so a Start for something that cannot be customized
                // is dropped and does not stay in the queue.
                entity->RemoveDecorationSignal();
                return true;
            }
            case DecorationSignal::Cancel:
                // Cancelling a first choice does not go back to the destroyed look: the view takes
                // State1 and one opening is recorded.
                if (_lastState == game::BuildingState::Destroyed) {
                    _lastState = game::BuildingState::State1;
                    RecordOpened(1);
                }
                if (target) target->SetView(static_cast<int32_t>(_lastState));
                ClosePopup();
                entity->RemoveDecorationSignal();
                return true;
            case DecorationSignal::Set: {
                InteriorActionAnalyticData::Send("change", static_cast<int32_t>(_currentState));
                auto* building = dynamic_cast<ABuilding*>(target);
                platform::Handle<DecorationSaver> saver =
                    building ? building->gameObject()->GetComponent<DecorationSaver>() : nullptr;
                // The building reads this same record, so it is written before the view changes
                // and before the forced save.
                if (saver) saver->decorateSaveData.State = _currentState;
                // A first choice is animated: only the window's UI is hidden here, and the popup
                // counts as open until a Finish signal reaches ClosePopup. A later change switches
                // the view at once and closes in this same step.
                if (_lastState == game::BuildingState::Destroyed) {
                    // Removed first: without a set clip the Finish signal comes back at once.
                    entity->RemoveDecorationSignal();
                    if (target) target->SetViewWithAnimation(static_cast<int32_t>(_currentState));
                    HideUI();
                    RecordOpened(1);
                } else {
                    if (target) target->SetView(static_cast<int32_t>(_currentState));
                    // Removed before Finish is called, so that a signal added in answer to it is
                    // not the one taken away.
                    entity->RemoveDecorationSignal();
                    if (target) target->Finish();
                    ClosePopup();
                }
                // During an important action no save is forced here, though the record has already
                // changed.
                if (!_contexts->metaData()->IsImportantAction())
                    _contexts->playerData()->SaveForce(DataTypes::World | DataTypes::Resources,
                                                       platform::Delegate<void()>());
                return true;
            }
            case DecorationSignal::Finish:
                _contexts->playerData()->CreateAction(ActionType::ChangeDecoration, ActionParams(1));
                ClosePopup();
                entity->RemoveDecorationSignal();
                return true;
        }
        // Reached only for a signal value that has no case; removing it keeps the entity from
        // being handled again each frame.
        entity->RemoveDecorationSignal();
        return true;
    }

    if (entity->hasDecorationState()) {
        const int32_t value = entity->decorationState()->value;
        // With _currentState at 1, a value of 1 is just removed, while 2 becomes the new preview.
        // The saved record is not touched until Set.
        if (value != static_cast<int32_t>(_currentState)) {
            _currentState = static_cast<game::BuildingState>(value);
            if (target) target->SetPreview(value);
        }
        entity->RemoveDecorationState();
    }
    return true;
}

void DecorationsControlSystem::ShowPopup(const std::string& id, DecorationSource source,
                                         platform::Delegate<void()> onComplete) {
    _isActive = true;
    IWindowsController* windows = ContextsFlags::Windows(*_contexts);
    if (!windows) return;
    const bool first = _lastState == game::BuildingState::Destroyed;
    const int32_t state = static_cast<int32_t>(_currentState);
    // The window may be shown after this call has returned, so the callback holds its own copies
    // and a Ref to the price table, and does not capture the system.
    platform::Ref<DecorationPriceConfig::DecorationPricesConfigData> config = _config;
    windows->Show(
        WindowType::DecorationWindow,
        [id, source, onComplete, first, state, config](IWindow* shown) {
            auto* window = dynamic_cast<IDecorationsWindow*>(shown);
            if (!window) return;
            window->SetData(id, state, config ? config->GetDecor(id) : nullptr, source);
            if (onComplete)
                if (auto* panel = dynamic_cast<BasePanel*>(shown)) panel->OnHiddenAction += onComplete;
            if (first) window->SetInitialState();
        },
        WindowSource::Default);
}

void DecorationsControlSystem::ClosePopup() {
    _isActive = false;
    IWindowsController* windows = ContextsFlags::Windows(*_contexts);
    if (_source == DecorationSource::Indicator) {
        if (BasePanel* top = TopDecorationsWindow()) {
            // Added before Hide below, so the end of the hiding is not missed. Only a choice begun
            // from a marker takes this way back to the mode window.
            top->OnHiddenAction += _hiddenHandler;
            if (platform::Handle<HUD> hud = HUD::Instance()) hud->Hide(StateWindowReason, true, true, true, true);
        }
    }
    if (windows) windows->Hide(WindowType::DecorationWindow);
}

// Reopens the mode window after a choice begun from a marker; DecorationIndicator accepts taps
// only while that window is on top.
void DecorationsControlSystem::Window_OnHiddenAction() {
    if (BasePanel* top = TopDecorationsWindow()) top->OnHiddenAction -= _hiddenHandler;
    if (IWindowsController* windows = ContextsFlags::Windows(*_contexts))
        windows->Show(WindowType::DecorationStateWindow, nullptr, WindowSource::Default);
}

// Asks for the decoration window's own instance and not for the top window, so another window
// above it does not matter. If there is no instance, nothing happens.
void DecorationsControlSystem::HideUI() {
    auto* windows = dynamic_cast<WindowsController*>(ContextsFlags::Windows(*_contexts));
    platform::Handle<BaseWindow> instance;
    if (windows && windows->GetWindowInstance(WindowType::DecorationWindow, instance))
        if (auto* window = dynamic_cast<IDecorationsWindow*>(instance.Get())) window->HideUI();
}

}  // namespace game
