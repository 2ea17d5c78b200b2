#pragma once
// The builder and keeper of the board's field. Only what the contents and slots read so far:
// the scene folder that holds the field's objects and the level extensions on the field.

#include <cstdint>
#include <vector>

#include "board/engine/AObject.h"
#include "platform/math/VectorInt.h"
#include "platform/scene/GameObject.h"

namespace game {

class ALevelExtension;

class FieldAssistant : public AObject {
public:
    // The level extensions on the field, in the order they were set up.
    std::vector<platform::Handle<ALevelExtension>> Extensions;

    // The folder of the field's objects; none until the field is prepared.
    platform::Transform* SceneFolder() const { return _sceneFolder ? _sceneFolder->transform() : nullptr; }
    void set_SceneFolder(platform::Handle<platform::GameObject> folder) { _sceneFolder = folder; }
    // Outside the 12 by 9 grid widened by `offset` cells on every side.
    static bool IsOutOfMaxBorders(platform::Vector2Int coordinate, int32_t offset) {
        return coordinate.x < -offset || coordinate.y < -offset || coordinate.x > 11 + offset ||
               coordinate.y > 8 + offset;
    }

protected:
    platform::Handle<platform::GameObject> _sceneFolder;
};

}  // namespace game
