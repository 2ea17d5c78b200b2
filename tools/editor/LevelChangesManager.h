#pragma once
// The level editor's undo history: whole copies of the design, one recorded shortly after each
// burst of edits, and the mark of what was last saved or loaded, which enables Save. A component
// of the editor object (not of the interface root, which test mode hides).

#include <cstdint>
#include <vector>

#include "platform/base/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace game {
class LevelDesign;
}

namespace game::editor {

class FieldController;

// A deep copy whose slots keep their contents in order. The slot record's own copy moves the
// chip and the block to the end of the list, and designs compare contents in list order, so a
// chip under a cover would make such a copy differ from its design.
platform::Ref<LevelDesign> CopyDesign(const LevelDesign& design);
class LevelEditor;

class LevelChangesManager : public platform::Behaviour {
public:
    // The oldest states go beyond this many.
    static constexpr int32_t MaxStates = 200;

    LevelChangesManager() = default;
    LevelChangesManager(const LevelChangesManager& o);
    ~LevelChangesManager() override;

    // The live history, from its build to its destruction.
    static platform::Handle<LevelChangesManager> Instance();

    bool HasChanges() const { return _hasChanges; }
    bool HasStateToRollBack() const { return _currentStateIndex > 0; }
    int32_t CurrentStateIndex() const { return _currentStateIndex; }
    int32_t StatesCount() const { return static_cast<int32_t>(_states.size()); }
    // An undo or redo is loading its state.
    bool IsLoading() const { return static_cast<bool>(_loadingState); }
    bool HasPendingChange() const { return _hasNewChanges; }
    // The recorded copy at `index`, none outside the history.
    platform::Ref<const LevelDesign> StateAt(int32_t index) const {
        if (index < 0 || index >= StatesCount()) return nullptr;
        return _states[static_cast<size_t>(index)];
    }

    void LevelChangedHandler(platform::Ref<LevelDesign> design);
    void ChangesHandler(platform::Ref<LevelDesign> design);
    void LevelSavedHandler();
    void SaveState();
    void TryRollBack();
    void TryMoveForward();
    void AddNewState();
    void LoadState();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool IsOtherChangePending() const;
    // Records a copy of `design` as the next state, dropping the redo tail and the oldest states
    // beyond MaxStates.
    void Record(const LevelDesign& design);
    void Subscribe();

    bool _hasChanges = false;
    platform::Handle<LevelEditor> _editor;
    platform::Handle<FieldController> _fieldController;
    float _secondsFromLastActivity = 0.0f;
    float _saveStateIntervalInSeconds = 0.1f;
    std::vector<platform::Ref<LevelDesign>> _states;
    int32_t _currentStateIndex = -1;
    bool _hasNewChanges = false;
    platform::Ref<LevelDesign> _loadingState;
    platform::Ref<LevelDesign> _savedState;
    bool _subscribed = false;
};

}  // namespace game::editor
