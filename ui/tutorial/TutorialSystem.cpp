/*
 * Runs tutorial steps: a request entity names a step, a coroutine waits until the scene is ready,
 * then lifts the targets, wires the buttons that end the step and sets up the panel. Execute takes
 * the requests and leads through SetStep and StartCurrentTutorialStep to StepRoutine, which passes
 * found targets to SetTarget and absent ones to SearchTarget. A press on a wired button reaches
 * OnHide, which undoes the step through Release and may request its successor with a new entity.
 * The deferred step and the active flag are static, so one system can resume what another one put
 * off.
 */
#include "ui/tutorial/TutorialSystem.h"

#include <type_traits>

#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/DataTypes.h"
#include "core/flags/ContextsFlags.h"
#include "core/helpers/CoroutineHelper.h"
#include "core/helpers/SceneTools.h"
#include "core/shared/TutorialComponent.h"
#include "platform/base/StaticState.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/Lua.h"
#include "platform/log/Log.h"
#include "platform/loop/Time.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/text/Number.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Widgets.h"
#include "services/analytics/ProgressAnalyticData.h"
#include "ui/buttons/BaseButton.h"
#include "services/config/ConfigurableRoot.h"
#include "ui/animations/ShadowAnimation.h"
#include "ui/elements/BasePanel.h"
#include "ui/elements/GlobalUI.h"
#include "ui/tutorial/TutorialMetaConfig.h"
#include "ui/tutorial/TutorialPanel.h"
#include "ui/windows/WindowsController.h"

namespace game {

using platform::GameObject;
using platform::Handle;
using platform::Ref;

namespace {

struct State {
    // Filled by StepRoutine for a step with cacheOnSceneChange and emptied by the next Initialize
    // that finds it.
    Ref<TutorialStep> cachedStep;
    // Stays true between a step and its successor, and while a step waits for the next scene.
    bool isActive = false;
};

State& S() { return platform::StaticState<State>::Get(); }

std::vector<Handle<platform::Button>> ButtonsUnder(const GameObject& object) {
    return object.GetComponentsInChildren<platform::Button>(true);
}

bool Contains(const std::vector<Handle<platform::Button>>& list, const Handle<platform::Button>& button) {
    for (const Handle<platform::Button>& entry : list)
        if (entry == button) return true;
    return false;
}

}  // namespace

// An entity with either component is collected. One entity may carry both, so Execute tests for
// them separately.
TutorialSystem::TutorialSystem(Contexts& contexts)
    : ReactiveSystem(contexts.metaData()->CreateCollector(
          platform::ecs::Matcher::AnyOf({MetaDataMatcher::TutorialStep(), MetaDataMatcher::TutorialSkip()}))),
      _contexts(contexts) {}

TutorialSystem::~TutorialSystem() {
    // The routines and listeners point at this system; none may outlive it.
    if (CoroutineHelper* host = CoroutineHelper::Instance()) {
        if (_setStepCoroutine) host->StopCoroutine(_setStepCoroutine);
        for (const platform::Coroutine& search : _coroutines)
            if (search) host->StopCoroutine(search);
    }
    for (const Handle<platform::Button>& button : _buttonsClick)
        if (button) button->onClick.RemoveListener(platform::Bind(this, &TutorialSystem::OnHide));
    if (_contexts.shared()->hasTutorial()) {
        const auto& list = _contexts.shared()->tutorial()->TutorialsList;
        if (list) list->Remove(this);
    }
}

void TutorialSystem::Initialize() {
    SharedContext& shared = *_contexts.shared();
    // The first system to start creates the registry and later ones join it. The list itself is
    // tested too, since the component can be there with a null list.
    if (!shared.hasTutorial() || !shared.tutorial()->TutorialsList)
        shared.ReplaceTutorial(platform::MakeRef<platform::HashSet<ITutorial*>>());
    // A set, so registering again on a repeated Activate adds no second entry.
    shared.tutorial()->TutorialsList->Add(this);

    if (Ref<TutorialStep> cached = S().cachedStep) {
        // Cleared before the start; with the flag still set, StepRoutine would put the step off
        // once more instead of showing it.
        cached->cacheOnSceneChange = false;
        _tutorialStep = cached;
        S().cachedStep = nullptr;
        StartCurrentTutorialStep();
    }
}

// Initialize runs here as well, so a system that Deactivate took out of the registry is entered
// again and picks up a step cached in the meantime.
void TutorialSystem::Activate() {
    ReactiveSystem::Activate();
    Initialize();
}

void TutorialSystem::Deactivate() {
    ReactiveSystem::Deactivate();
    SharedContext& shared = *_contexts.shared();
    if (shared.hasTutorial() && shared.tutorial()->TutorialsList) shared.tutorial()->TutorialsList->Remove(this);
}

// Stops StepRoutine alone; target searches are stopped by Release or the destructor. The handle is
// reset so that the destructor does not stop the same routine again.
void TutorialSystem::TearDown() {
    if (_setStepCoroutine) {
        if (CoroutineHelper* host = CoroutineHelper::Instance()) host->StopCoroutine(_setStepCoroutine);
        _setStepCoroutine = {};
    }
}

// Answers from the shared flag, so every instance gives the same reply whichever of them runs the
// step.
bool TutorialSystem::IsActive() { return S().isActive; }
bool TutorialSystem::IsAnyStepActive() { return S().isActive; }
void TutorialSystem::set_IsAnyStepActive(bool value) { S().isActive = value; }
const Ref<TutorialStep>& TutorialSystem::CachedStep() { return S().cachedStep; }

// The collector's matcher has already chosen the entities, and Execute checks their components
// again.
bool TutorialSystem::Filter(MetaDataEntity*) { return true; }

// For an entity with both requests the step is handled before the skip.
void TutorialSystem::Execute(std::vector<MetaDataEntity*>& entities) {
    for (MetaDataEntity* entity : entities) {
        // An entity may have been destroyed after it was collected; its components must not be
        // read then.
        if (!entity->isEnabled()) continue;
        if (entity->hasTutorialStep()) {
            const std::string id = entity->tutorialStep()->id;
            // With tutorials disabled a requested step counts as finished at once: its finish
            // trigger is raised, but nothing is shown, saved or sent to analytics, and no
            // successor is requested.
            if (ContextsFlags::DisabledTutorials(_contexts)) RaiseFinishTrigger(id);
            else SetStep(id);
        }
        if (entity->hasTutorialSkip()) {
            const std::string id = entity->tutorialSkip()->id;
            // With wired buttons a skip presses the first one, so that button's other listeners
            // run as well. The exception is the back button on a step with InterruptByBackButton:
            // id "s" then ends the whole chain, while a different id still presses the button.
            // With nothing wired, OnHide is called directly.
            if (!_buttonsClick.empty()) {
                if (_tutorialStep && _tutorialStep->InterruptByBackButton && id == BackButtonSkip) {
                    Interrupt();
                } else {
                    // A copy: the press releases the step, which clears the list.
                    Handle<platform::Button> first = _buttonsClick.front();
                    if (first) first->onClick.Invoke();
                }
            } else {
                OnHide();
            }
        }
    }
    // Requests are used once. They are destroyed in a second pass, so that the first loop does not
    // destroy entities it has yet to visit.
    for (MetaDataEntity* entity : entities)
        if (entity->isEnabled()) entity->Destroy();
}

// Turns an id into the current step. A request made while an auto test is playing is dropped
// without a log, and the current step stays as it is.
void TutorialSystem::SetStep(const std::string& id) {
    MetaDataContext& meta = *_contexts.metaData();
    if (meta.hasAutoTest() && meta.autoTest()->status == AutoTestStatus::Playing) return;

    // Stays null if the root component, the root or its tutorial configuration is absent; the
    // warning below then says so.
    const TutorialMetaConfig* config = nullptr;
    if (_contexts.assets()->hasConfigurableRoot()) {
        if (ConfigurableRoot* root = _contexts.assets()->configurableRoot()->value.Get())
            config = root->TutorialMetaConfig.get();
    }
    Ref<TutorialStep> step;
    if (!config || !config->GetStep(id, step)) {
        platform::Debug::LogWarning("Meta tutorial: no step \"" + id + "\"" +
                                    (config ? std::string() : std::string(" (no tutorial configuration)")) +
                                    "; nothing is shown.");
        // The chain that asked for this step as its successor would otherwise keep the shadow
        // and the active flag for good, and every other tutorial would wait behind it.
        if (id == _pendingNextID) {
            // Example: step A ends with nextID B, so B is pending and the flag is still true. If B
            // is not configured, the chain is closed here. An unknown id requested by other code
            // differs from the pending one and leaves a running chain alone.
            _pendingNextID.clear();
            if (TutorialPanel* panel = Panel()) panel->HideFull();
            S().isActive = false;
        }
        return;
    }
    // Reset when any configured step starts, even one other than the pending successor, so a later
    // failed request is not mistaken for the end of this chain.
    _pendingNextID.clear();
    _tutorialStep = step;
    StartCurrentTutorialStep();
}

// Needs _tutorialStep to be set, which both callers do first. _stepEnded is lowered before the
// routine starts, so that OnHide treats the step as current even during the waits.
void TutorialSystem::StartCurrentTutorialStep() {
    _contexts.metaData()->ReplaceCurrentTutorialStep(_tutorialStep->id);
    _stepEnded = false;
    CoroutineHelper* host = CoroutineHelper::Instance();
    if (!host) return;
    _setStepCoroutine = host->StartCoroutine(StepRoutine());
}

// Goes through the waits in a fixed order: windows, deferral to the next scene, loading, other
// tutorials. Targets are looked up only after the last of them.
platform::Routine TutorialSystem::StepRoutine() {
    TutorialPanel* panel = Panel();
    // The panel may be destroyed during a wait, so after the first co_yield it is reached through
    // this handle and no longer through the raw pointer.
    Handle<TutorialPanel> panelHandle(panel);
    if (panel && panel->blockRaycastImage) panel->blockRaycastImage->SetActive(true);
    S().isActive = true;
    // HoldingTime is measured from here, so the time spent in the waits below counts towards it.
    _stepStartTime = platform::Time::realtimeSinceStartup();

    // The check comes after a pause of 0.5 seconds, so a window that opens within that time is
    // still waited for. Another 0.5 seconds pass once no window is left.
    if (_tutorialStep->waitWindowClose) {
        co_yield platform::WaitForSeconds{WindowWaitSeconds};
        auto windowShown = [this] { return HasAnyWindow(); };
        co_yield platform::WaitWhile(windowShown);
        co_yield platform::WaitForSeconds{WindowWaitSeconds};
    }

    // The step is not shown in this scene. The routine ends while the active flag stays true, so
    // IsAnyStepActive also covers a deferred step.
    if (_tutorialStep->cacheOnSceneChange) {
        // A copy of its own: the next scene's system changes it.
        S().cachedStep = platform::MakeRef<TutorialStep>(*_tutorialStep);
        _setStepCoroutine = {};
        co_return;
    }

    auto loading = [this] { return ContextsFlags::IsLoading(_contexts); };
    co_yield platform::WaitWhile(loading);

    auto anotherTutorial = [this] {
        SharedContext& shared = *_contexts.shared();
        return shared.hasTutorial() && shared.tutorial()->HasAnotherActiveSystem(this);
    };
    if (anotherTutorial()) {
        // The blocking image is off while the other tutorial runs and comes back afterwards. The
        // handle is tested again because the panel can disappear during the wait.
        if (panelHandle && panelHandle->blockRaycastImage) panelHandle->blockRaycastImage->SetActive(false);
        co_yield platform::WaitWhile(anotherTutorial);
        if (panelHandle && panelHandle->blockRaycastImage) panelHandle->blockRaycastImage->SetActive(true);
    }

    // Whatever step is current once the waits are over is the one shown.
    const Ref<TutorialStep> step = _tutorialStep;
    CoroutineHelper* host = CoroutineHelper::Instance();
    // Found targets are lifted at once, in the order of the list. A missing one gets a search
    // routine of its own and does not hold up the rest.
    for (const TutorialTarget& target : step->tutorialTargets) {
        Handle<GameObject> object = FindObject(target.targetName);
        if (!object) {
            if (host) _coroutines.push_back(host->StartCoroutine(SearchTarget(target)));
            continue;
        }
        // Must come before object is swapped for the tutorial canvas below: the sprite component
        // belongs on the target itself, and ReleaseTargets looks for it there by the target's
        // name.
        if (target.IsSpriteRenderer) object->AddComponent<TutorialSpriteObject>()->Init();
        if (target.isWorldObject) {
            // A world object is not lifted itself. The shared tutorial canvas is moved to its
            // position and takes its place, so _objects, the arrows and SetTarget all work on the
            // canvas. Without that canvas the target is used directly.
            if (GlobalUI* global = GlobalUIOf(); global && global->tutorialCanvas) {
                global->tutorialCanvas->transform()->set_position(object->transform()->position());
                object = Handle<GameObject>(global->tutorialCanvas->gameObject());
            }
        }
        // Pushed just before SetTarget adds the matching _canvasData entry. Both lists must grow
        // in step, since ReleaseTargets pairs them by index.
        _objects.push_back(object);
        if (target.isNeedArrow && panelHandle) panelHandle->SetArrows(*object->transform(), target);
        SetTarget(object, target.isWorldObject, target.IsOverrideSorting);
    }

    if (step->cameraFocus) CameraTo(step->focusPoint, CameraSeconds);

    if (panelHandle) {
        panelHandle->SetParameters(*step);
        if (step->closeByClick && panelHandle->closeButton) {
            _buttonsClick.clear();
            panelHandle->closeButton->gameObject()->SetActive(true);
            if (Handle<platform::Button> close = panelHandle->closeButton->button) {
                close->onClick.AddListener(platform::Bind(this, &TutorialSystem::OnHide));
                // Listed as a wired button, so a skip request presses it just as the player would.
                _buttonsClick.push_back(close);
            }
        }
    }
    // The routine clears its own handle at the end, so TearDown and the destructor do not stop a
    // finished one.
    _setStepCoroutine = {};
}

// Tries at once and then about every 0.1 seconds, with no limit, until the object exists or the
// search is stopped. An object that appears after 0.25 seconds is found by the try at about 0.3.
// The target is taken by value because the routine runs on after the loop that started it.
platform::Routine TutorialSystem::SearchTarget(TutorialTarget target) {
    Handle<GameObject> object;
    while (!(object = FindObject(target.targetName))) co_yield platform::WaitForSeconds{TargetSearchSeconds};
    _objects.push_back(object);
    if (target.isNeedArrow) {
        // Looked up now and not passed in, since the panel may have changed during the search.
        if (TutorialPanel* panel = Panel()) panel->SetArrows(*object->transform(), target);
    }
    SetTarget(object, false, target.IsOverrideSorting);
}

// Gives the object a canvas of its own if it has none, records how to undo that, then decides
// which buttons end the step. The caller must already have pushed the object to _objects.
void TutorialSystem::SetTarget(const Handle<GameObject>& object, bool worldObject, bool overrideSorting) {
    Handle<platform::Canvas> canvas = object->GetComponent<platform::Canvas>();
    if (!canvas) {
        canvas = object->AddComponent<platform::Canvas>();
        object->AddComponent<platform::GraphicRaycaster>();
        // The first false tells ReleaseTargets to destroy the canvas and raycaster added here; the
        // other two values are not read in that case.
        _canvasData.emplace_back(false, false, 0);
    } else {
        // Read before TutorialObject is added and SetOverride runs, so that the values are those
        // the object had before this lift.
        _canvasData.emplace_back(true, canvas->overrideSorting, canvas->sortingOrder);
    }
    object->AddComponent<TutorialObject>()->SetOverride(overrideSorting);

    // The canvas takes the input context's camera and the common canvas's scale.
    if (worldObject) {
        if (_contexts.input()->hasCamera()) canvas->worldCamera = _contexts.input()->camera()->value;
        GameUIContext& ui = *_contexts.gameUI();
        if (ui.hasCommonCanvas() && ui.commonCanvas()->value)
            canvas->transform()->set_localScale(ui.commonCanvas()->value->transform()->localScale());
    }
    // Labels lay themselves out on every change here; there is no mesh to refresh.

    for (const std::string& name : _tutorialStep->buttons) {
        Handle<GameObject> named = FindObject(name);
        // Tested before any button is turned off, so a name that is not in the scene locks
        // nothing.
        if (!named) continue;
        // Example: the object holds buttons A, B and C and the step names only B. All three are
        // turned off and recorded, then B is turned on again and wired, which leaves B as the one
        // that answers.
        for (const Handle<platform::Button>& button : ButtonsUnder(*object)) {
            // Buttons that were off already are not recorded, so _disabledButtons holds just those
            // the step turned off.
            if (!button->interactable()) continue;
            button->set_interactable(false);
            _disabledButtons.push_back(button);
        }
        Handle<platform::Button> wired = named->GetComponent<platform::Button>();
        if (!wired) {
            platform::Debug::LogWarning("Meta tutorial: \"" + name + "\" of step \"" + _tutorialStep->id + "\" is no button.");
            continue;
        }
        wired->set_interactable(true);
        // Wired once, though several targets name it: one press ends the step once.
        if (Contains(_buttonsClick, wired)) continue;
        wired->onClick.AddListener(platform::Bind(this, &TutorialSystem::OnHide));
        _buttonsClick.push_back(wired);
    }

    // Fallback for a step that neither closes by click nor has a wired button yet: each button
    // under the object ends it. If the first target wires X and Y this way, the list is no longer
    // empty and a second target adds none.
    if (!_tutorialStep->closeByClick && _buttonsClick.empty()) {
        for (const Handle<platform::Button>& button : ButtonsUnder(*object)) {
            button->onClick.AddListener(platform::Bind(this, &TutorialSystem::OnHide));
            _buttonsClick.push_back(button);
        }
    }
}

// The point gets two decimals, zoom and duration three: point (1, 2.5, 0), zoom 5 and 1 second
// give "CameraTo((1.00, 2.50, 0.00),5.000, 1.000)".
std::string TutorialSystem::CameraToCommand(platform::Vector3 point, float orthographicSize, float seconds) {
    using platform::ToString;
    const std::string vector = "(" + ToString(point.x, "F2") + ", " + ToString(point.y, "F2") + ", " + ToString(point.z, "F2") + ")";
    return "CameraTo(" + vector + "," + ToString(orthographicSize, "0.000") + ", " + ToString(seconds, "0.000") + ")";
}

void TutorialSystem::CameraTo(platform::Vector3 point, float seconds) {
    if (!_contexts.input()->hasCamera()) return;
    Handle<platform::Camera> camera = _contexts.input()->camera()->value;
    if (!camera) return;
    // Kept for LastCameraCommand; the move itself is the tween below. The text holds the point's
    // own z, while the tween keeps the camera's: with the camera at z -10, the point (3, 4, 0)
    // leads to (3, 4, -10).
    _lastCameraCommand = CameraToCommand(point, camera->orthographicSize, seconds);
    // The camera keeps its distance and zoom; only its place in the plane moves.
    platform::Transform& transform = *camera->transform();
    platform::DOMove(transform, {point.x, point.y, transform.position().z}, seconds);
}

void TutorialSystem::OnHide() {
    // A press that comes too early is ignored and leaves everything wired. With HoldingTime 2 and
    // a start at 10.0, a press at 11.5 does nothing and one at 12.0 ends the step. Zero means no
    // holding time.
    if (_tutorialStep && !_stepEnded && _tutorialStep->HoldingTime > 0.0f &&
        platform::Time::realtimeSinceStartup() - _stepStartTime < _tutorialStep->HoldingTime)
        return;
    Release();
    // A step that already ended is no current step: a stray skip must not raise its finish
    // trigger or request its successor a second time.
    const Ref<TutorialStep> step = _stepEnded ? nullptr : _tutorialStep;
    _stepEnded = true;
    TutorialPanel* panel = Panel();
    if (!step || step->nextID.empty()) {
        // End of the chain, or a call with no current step: the panel is hidden fully and the
        // shared flag drops.
        if (panel) panel->HideFull();
        S().isActive = false;
    } else {
        // Noted so that SetStep can close the chain if this successor is not configured. The
        // active flag is left true, and the panel is hidden only temporarily because another step
        // is due.
        _pendingNextID = step->nextID;
        _contexts.metaData()->CreateEntity()->AddTutorialStep(step->nextID);
        if (panel) panel->HideTemporary();
    }
    if (step) {
        // Set before the finish trigger is raised, so the script variable already names this step
        // when something reacts to the trigger.
        RememberLastStep(step->id);
        RaiseFinishTrigger(step->id);
        _contexts.playerData()->Save(DataTypes::Logic);
        TutorialAnalyticData(step->id).Send(false);
    }
}

// Does not check HoldingTime and sends no analytics, but still records the step's id and saves.
// _tutorialStep stays set; _stepEnded is what marks it as over, so a later OnHide will not finish
// it.
void TutorialSystem::Interrupt() {
    Release();
    _stepEnded = true;
    if (TutorialPanel* panel = Panel()) panel->HideFull();
    S().isActive = false;
    if (_tutorialStep) RememberLastStep(_tutorialStep->id);
    _contexts.playerData()->Save(DataTypes::Logic);
}

void TutorialSystem::Release() {
    // Searches are stopped first, so that none lifts another target after the restore.
    if (CoroutineHelper* host = CoroutineHelper::Instance()) {
        for (const platform::Coroutine& search : _coroutines)
            if (search) host->StopCoroutine(search);
    }
    _coroutines.clear();

    if (_tutorialStep) {
        if (!_tutorialStep->buttons.empty()) {
            // Uses _buttonsClick, so it must run before that list is cleared below.
            for (const Handle<platform::Button>& wired : _buttonsClick) {
                if (!wired) continue;
                for (const Handle<platform::Button>& button : ButtonsUnder(*wired->gameObject())) button->set_interactable(true);
            }
        }
        // The close button belongs to the panel and not to a lifted object, so it is unwired and
        // hidden here.
        if (_tutorialStep->closeByClick) {
            if (TutorialPanel* panel = Panel(); panel && panel->closeButton) {
                if (Handle<platform::Button> close = panel->closeButton->button)
                    close->onClick.RemoveListener(platform::Bind(this, &TutorialSystem::OnHide));
                panel->closeButton->gameObject()->SetActive(false);
            }
        }
    }
    // Every button the step turned off answers again, also those under no wired button.
    for (const Handle<platform::Button>& button : _disabledButtons)
        if (button) button->set_interactable(true);
    _disabledButtons.clear();
    // A wired button outside every lifted object would otherwise keep ending steps.
    for (const Handle<platform::Button>& wired : _buttonsClick)
        if (wired) wired->onClick.RemoveListener(platform::Bind(this, &TutorialSystem::OnHide));
    _buttonsClick.clear();
    // The lists are empty after this, so a second Release finds no buttons or targets left to
    // restore.
    ReleaseTargets();
}

void TutorialSystem::ReleaseTargets() {
    // Entry i of _canvasData describes object i. Objects that are gone are skipped without being
    // erased, which keeps the indices matched.
    for (size_t i = 0; i < _objects.size(); ++i) {
        const Handle<GameObject>& object = _objects[i];
        if (!object) continue;
        Handle<platform::Canvas> canvas = object->GetComponent<platform::Canvas>();
        if (!canvas) continue;
        const CanvasSaveData& saved = _canvasData[i];
        // An object that came with a canvas keeps it and gets back its two sorting values;
        // otherwise the components SetTarget added are removed, the raycaster before the canvas.
        if (saved.hasCanvas) {
            canvas->overrideSorting = saved.overrideSorting;
            canvas->sortingOrder = saved.sortingOrder;
        } else {
            if (Handle<platform::GraphicRaycaster> caster = object->GetComponent<platform::GraphicRaycaster>())
                platform::Object::Destroy(Handle<platform::Object>(caster));
            platform::Object::Destroy(Handle<platform::Object>(canvas));
        }
        if (Handle<TutorialObject> lifted = object->GetComponent<TutorialObject>())
            platform::Object::Destroy(Handle<platform::Object>(lifted));
        // SetTarget wires every button under an object only for steps that do not close by click,
        // so only those need this removal.
        if (_tutorialStep && !_tutorialStep->closeByClick) {
            for (const Handle<platform::Button>& button : ButtonsUnder(*object))
                button->onClick.RemoveListener(platform::Bind(this, &TutorialSystem::OnHide));
        }
        if (_tutorialStep) {
            // Found by name because _objects may hold the tutorial canvas in place of the target
            // that carries the sprite component.
            for (const TutorialTarget& target : _tutorialStep->tutorialTargets) {
                if (!target.IsSpriteRenderer) continue;
                if (Handle<GameObject> sprite = FindObject(target.targetName))
                    if (Handle<TutorialSpriteObject> layer = sprite->GetComponent<TutorialSpriteObject>())
                        platform::Object::Destroy(Handle<platform::Object>(layer));
            }
        }
    }
    _objects.clear();
    _canvasData.clear();
}

// Without a dialogue manager the id is not recorded, and the step still ends as usual.
void TutorialSystem::RememberLastStep(const std::string& id) {
    // The story's scripts read which step the player met last.
    if (platform::dialogue::DialogueManager::HasInstance())
        platform::dialogue::DialogueManager::Instance().lua().SetVariable(LastStepVariable, id);
}

// Shared by OnHide and by Execute when tutorials are disabled, so whoever waits for the trigger
// goes on in both cases.
void TutorialSystem::RaiseFinishTrigger(const std::string& id) {
    _contexts.metaData()->CreateEntity()->AddTutorialStepFinishTrigger(id);
}

GlobalUI* TutorialSystem::GlobalUIOf() const {
    GameUIContext& ui = *_contexts.gameUI();
    if (!ui.hasGlobalUI()) return nullptr;
    return dynamic_cast<GlobalUI*>(ui.globalUI()->value.Get());
}

// Null when the global UI or the panel is absent or of another type, so callers test the result
// each time.
TutorialPanel* TutorialSystem::Panel() const {
    GlobalUI* global = GlobalUIOf();
    if (!global || !global->tutorialPanel) return nullptr;
    return dynamic_cast<TutorialPanel*>(global->tutorialPanel.Get());
}

// No windows controller counts as no window, which lets the wait in StepRoutine end.
bool TutorialSystem::HasAnyWindow() const {
    GameUIContext& ui = *_contexts.gameUI();
    if (!ui.hasWindowsController()) return false;
    auto* windows = dynamic_cast<WindowsController*>(ui.windowsController()->value.Get());
    return windows && windows->HasAnyWindow();
}

// The step id stays in the text after the step has ended, because _tutorialStep is not reset; "-"
// means none was ever set. The active value is the shared flag and may come from another system's
// step.
std::string TutorialSystem::StateText() const {
    // Serves both lists: a GameObject gives its own name, a button that of its object. One live
    // entry Map and one destroyed entry give "[Map, (gone)]".
    const auto names = [](const auto& handles) {
        std::string text;
        for (const auto& handle : handles) {
            if (!text.empty()) text += ", ";
            if (!handle) text += "(gone)";
            else if constexpr (std::is_same_v<std::decay_t<decltype(*handle)>, GameObject>) text += handle->name();
            else text += handle->gameObject()->name();
        }
        return "[" + text + "]";
    };
    std::string text = "step=" + (_tutorialStep ? _tutorialStep->id : std::string("-"));
    text += std::string(" active=") + (S().isActive ? "True" : "False");
    text += " lifted=" + names(_objects) + " wired=" + names(_buttonsClick);
    TutorialPanel* panel = Panel();
    if (panel && panel->panel) text += " panel=" + platform::EnumInfo<ElementStatus>::ToString(panel->panel->Status());
    if (panel && panel->shadow) text += std::string(" shadow=") + (panel->shadow->gameObject()->activeSelf() ? "on" : "off");
    return text;
}

Handle<GameObject> TutorialSystem::FindObject(const std::string& name) const { return GameObject::Find(name); }

}  // namespace game
