#pragma once
// The levels list: the tree of the working folder's level files in designer folders. Opening,
// creating, renaming, deleting and moving levels go through it; every change to a level entry is
// written to its level file at once.

#include "platform/base/Ref.h"
#include "platform/scene/Component.h"

namespace game {
class LevelObject;
}

namespace game::editor {

// The members the editor core calls are fixed here; the list builds on the widget kit's tree
// view behind them.
class TreeViewLevelObject : public platform::Behaviour {
public:
    // The entry whose design is open in the editor; none when no level is open.
    const platform::Ref<LevelObject>& CurrentLevel() const { return _currentLevel; }

    // The kit's initialisation, then Reload.
    virtual void Init();
    // Reads the folder's levels of the chosen rule anew.
    void Reload();
    // Empties the list.
    void Clear();
    // Selects the entry of `level` (by name and path) and makes it current.
    void SelectLevel(const LevelObject& level);

protected:
    platform::Ref<LevelObject> _currentLevel;
};

}  // namespace game::editor
