#pragma once
// The expand actions: bee ways, crypts, moving platforms and teleport exits, grown by drags that
// start on a slot already holding them.

#include "tools/editor/FieldActions.h"

namespace game::editor {

class ExpandBeeAction final : public AbstractExpandAction {
public:
    using AbstractExpandAction::AbstractExpandAction;
    bool IsCompatible() override;
    void ExpandAndConfigure(platform::Vector2Int coord) override;
    void TryRemove(platform::Vector2Int coord) override;
};

class ExpandCryptAction final : public AbstractExpandAction {
public:
    using AbstractExpandAction::AbstractExpandAction;
    void ExpandAndConfigure(platform::Vector2Int coord) override;
    void TryRemove(platform::Vector2Int coord) override;
};

class ExpandMovingPlatformAction final : public AbstractExpandAction {
public:
    using AbstractExpandAction::AbstractExpandAction;
    bool IsCompatible() override;
    void ExpandAndConfigure(platform::Vector2Int coord) override;
    void TryRemove(platform::Vector2Int coord) override;
};

class ExpandTeleportAction final : public AbstractExpandAction {
public:
    using AbstractExpandAction::AbstractExpandAction;
    bool IsCompatible() override;
    void ExpandAndConfigure(platform::Vector2Int coord) override;
    void TryRemove(platform::Vector2Int coord) override;
};

}  // namespace game::editor
