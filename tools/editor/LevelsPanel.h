#pragma once
// The levels panel: the levels list and the ordered levels stream, kept consistent with each
// other and with the editor's current design.

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace game::editor {

class TreeViewLevelObject;

class LevelsPanel : public platform::Behaviour {
public:
    platform::Handle<TreeViewLevelObject> LevelsList() const { return _levelsList; }

    platform::Handle<TreeViewLevelObject> _levelsList;

    void OnRemap(platform::ObjectRemap& remap) override;
};

}  // namespace game::editor
