#pragma once
// The slot information overlay: one small view per slot with what the board itself does not
// show (tags of hidden contents, numbers pairing teleports or counting jars, boxes and
// accumulators, gravity and path arrows, highlights), redrawn from the design and the palette.

#include <map>
#include <string>
#include <vector>

#include "platform/base/Ref.h"
#include "platform/math/VectorInt.h"
#include "platform/scene/Handle.h"

namespace platform {
class Sprite;
struct Color;
}  // namespace platform

namespace game {
class FieldAssistant;
}

namespace game::editor {

class FieldController;
class MechanicEntry;
class SlotInfoView;

class FieldInfo {
public:
    FieldInfo(platform::Handle<FieldController> controller, platform::Handle<FieldAssistant> assistant);
    ~FieldInfo();
    FieldInfo(const FieldInfo&) = delete;
    FieldInfo& operator=(const FieldInfo&) = delete;

    void UpdateSceneData(platform::Handle<FieldAssistant> assistant);
    void UpdateSlotsInfo();
    void Clear();
    void UpdateInfoFor(platform::Vector2Int coord);
    void SetTag(platform::Vector2Int coord, platform::Ref<platform::Sprite> icon);
    // Negative numbers are ignored.
    void SetNumber(platform::Vector2Int coord, int number);
    void SetText(platform::Vector2Int coord, const std::string& text, const platform::Color& color);
    void SetIcon(platform::Vector2Int coord, platform::Ref<platform::Sprite> icon, float angle);
    void HighLightSlot(platform::Vector2Int coord);
    platform::Handle<SlotInfoView> ViewAt(platform::Vector2Int coord) const;

private:
    platform::Handle<FieldController> _controller;
    platform::Handle<FieldAssistant> _assistant;
};

}  // namespace game::editor
