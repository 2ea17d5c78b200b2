#include "tools/editor/LevelChangesManager.h"

#include "board/data/LevelDesign.h"
#include "board/data/ParameterList.h"
#include "board/data/SlotSettings.h"
#include "board/session/FieldAssistant.h"
#include "platform/base/StaticState.h"
#include "platform/loop/Time.h"
#include "tools/editor/FieldController.h"
#include "tools/editor/FieldPanel.h"
#include "tools/editor/LevelEditor.h"

namespace game::editor {

namespace {
struct Shared {
    platform::Handle<LevelChangesManager> instance;
};
platform::Handle<LevelChangesManager>& TheInstance() { return platform::StaticState<Shared>::Get().instance; }
}  // namespace

platform::Ref<LevelDesign> CopyDesign(const LevelDesign& design) {
    LevelDesign shell = design;  // shares the records; only its slot list is replaced
    shell.slots.clear();
    auto copy = platform::MakeRef<LevelDesign>(shell.Clone());
    copy->slots.reserve(design.slots.size());
    for (const auto& slot : design.slots) {
        if (!slot) {
            copy->slots.push_back(nullptr);
            continue;
        }
        auto settings = platform::MakeRef<SlotSettings>(slot->Position);
        settings->Content = CloneRefList(slot->Content);
        copy->slots.push_back(std::move(settings));
    }
    return copy;
}

LevelChangesManager::LevelChangesManager(const LevelChangesManager& o)
    : Behaviour(o), _saveStateIntervalInSeconds(o._saveStateIntervalInSeconds) {}
LevelChangesManager::~LevelChangesManager() = default;

platform::Handle<LevelChangesManager> LevelChangesManager::Instance() { return TheInstance(); }

void LevelChangesManager::LevelChangedHandler(platform::Ref<LevelDesign> design) {
    if (design && design == _loadingState) {
        // An undo or redo has completed: the history stays as it is.
        _hasChanges = !_savedState || !design->Equals(*_savedState);
    } else {
        _states.clear();
        _currentStateIndex = -1;
        _savedState = nullptr;
        if (design) {
            _hasNewChanges = false;
            AddNewState();
        }
        _hasChanges = false;
    }
    _loadingState = nullptr;
}

void LevelChangesManager::ChangesHandler(platform::Ref<LevelDesign> design) {
    _secondsFromLastActivity = 0.0f;
    if (!design) return;
    if (_currentStateIndex < 0) {
        // A change before any design was recorded (the history came up after the level was
        // opened): that design is where undo stops and what Save compares against.
        Record(*design);
        _hasNewChanges = false;
        _hasChanges = false;
        return;
    }
    _hasNewChanges = !design->Equals(*_states[static_cast<size_t>(_currentStateIndex)]);
    _hasChanges = !_savedState || !design->Equals(*_savedState);
}

void LevelChangesManager::LevelSavedHandler() {
    if (_editor && _editor->CurrentLevel()) _savedState = CopyDesign(*_editor->CurrentLevel());
    _hasChanges = false;
}

void LevelChangesManager::SaveState() {
    _hasNewChanges = false;
    AddNewState();
}

// Undo and redo also wait out a change the history did not start: another level on its way has
// already made its entry current, and loading a state of this one would come after it.
bool LevelChangesManager::IsOtherChangePending() const {
    platform::Handle<LevelEditor> editor = _editor ? _editor : LevelEditor::Instance();
    return editor && editor->IsLevelChangePending();
}

void LevelChangesManager::TryRollBack() {
    if (_loadingState || IsOtherChangePending() || _currentStateIndex < 1) return;
    --_currentStateIndex;
    LoadState();
    _hasNewChanges = false;
}

void LevelChangesManager::TryMoveForward() {
    if (_loadingState || IsOtherChangePending()) return;
    if (_currentStateIndex + 1 >= StatesCount()) return;
    ++_currentStateIndex;
    LoadState();
}

void LevelChangesManager::AddNewState() {
    platform::Handle<LevelEditor> editor = _editor ? _editor : LevelEditor::Instance();
    if (!editor || !editor->CurrentLevel()) return;
    Record(*editor->CurrentLevel());
}

void LevelChangesManager::Record(const LevelDesign& design) {
    platform::Ref<LevelDesign> copy = CopyDesign(design);
    ++_currentStateIndex;
    // The saved mark is a copy of its own, so it outlives the state when the cap drops it.
    if (_currentStateIndex == 0) _savedState = CopyDesign(design);
    const size_t index = static_cast<size_t>(_currentStateIndex);
    if (index == _states.size())
        _states.push_back(std::move(copy));
    else
        _states[index] = std::move(copy);
    _states.resize(index + 1);
    if (_states.size() > static_cast<size_t>(MaxStates)) {
        const size_t dropped = _states.size() - static_cast<size_t>(MaxStates);
        _states.erase(_states.begin(), _states.begin() + static_cast<std::ptrdiff_t>(dropped));
        _currentStateIndex -= static_cast<int32_t>(dropped);
    }
}

void LevelChangesManager::LoadState() {
    if (_currentStateIndex < 0 || _currentStateIndex >= StatesCount()) return;
    platform::Handle<LevelEditor> editor = _editor ? _editor : LevelEditor::Instance();
    if (!editor) return;
    platform::Ref<LevelDesign> copy = CopyDesign(*_states[static_cast<size_t>(_currentStateIndex)]);
    // A state equal to the current design starts no change: the index stays moved.
    if (editor->TryChangeLevel(copy)) _loadingState = std::move(copy);
}

void LevelChangesManager::Awake() { TheInstance() = platform::Handle<LevelChangesManager>(this); }

void LevelChangesManager::Subscribe() {
    _editor = LevelEditor::Instance();
    if (!_editor) return;
    _editor->LevelChanged += platform::Bind(this, &LevelChangesManager::LevelChangedHandler);
    _editor->FieldChanged += platform::Bind(this, &LevelChangesManager::ChangesHandler);
    _editor->DesignChanged += platform::Bind(this, &LevelChangesManager::ChangesHandler);
    _editor->LevelSaved += platform::Bind(this, &LevelChangesManager::LevelSavedHandler);
    if (_editor->_fieldPanel) _fieldController = _editor->_fieldPanel->Controller();
    _subscribed = true;
}

void LevelChangesManager::Update() {
    if (!_subscribed) Subscribe();
    if (!_hasNewChanges) return;
    if (_fieldController && _fieldController->StartDragSlot()) return;
    if (_fieldController) {
        if (platform::Handle<FieldAssistant> field = _fieldController->Assistant(); field && field->UpdateInProgress())
            return;
    }
    // Unscaled: the test-play speed slider must not stretch or stall the quiet interval.
    _secondsFromLastActivity += platform::Time::unscaledDeltaTime();
    if (_secondsFromLastActivity > _saveStateIntervalInSeconds) {
        _hasNewChanges = false;
        AddNewState();
    }
}

void LevelChangesManager::OnDestroy() {
    if (_subscribed && _editor) {
        _editor->LevelChanged -= platform::Bind(this, &LevelChangesManager::LevelChangedHandler);
        _editor->FieldChanged -= platform::Bind(this, &LevelChangesManager::ChangesHandler);
        _editor->DesignChanged -= platform::Bind(this, &LevelChangesManager::ChangesHandler);
        _editor->LevelSaved -= platform::Bind(this, &LevelChangesManager::LevelSavedHandler);
    }
    _subscribed = false;
    _editor = {};
    if (TheInstance().Get() == this) TheInstance() = {};
}

}  // namespace game::editor
