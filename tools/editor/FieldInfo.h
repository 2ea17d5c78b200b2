#pragma once
// The slot information overlay: one small view per slot with what the board itself does not
// show (tags of hidden contents, numbers pairing teleports or counting jars, boxes and
// accumulators, gravity and path arrows, highlights), redrawn from the design and the palette.

#include <map>
#include <string>
#include <vector>

#include "platform/base/Dictionary.h"
#include "platform/base/Ref.h"
#include "platform/math/VectorInt.h"
#include "platform/scene/Handle.h"

namespace platform {
class Sprite;
struct Color;
}  // namespace platform

namespace game {
class FieldAssistant;
class SlotSettings;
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

    // Template names whose presence in a slot shows as a tag, in tag order.
    static constexpr const char* SlotGeneratorName = "SlotGenerator";
    static constexpr const char* EscapeChipName = "EscapeChip";
    static constexpr const char* CoverBoxName = "CoverBox";

    void UpdateSceneData(platform::Handle<FieldAssistant> assistant);
    void ActiveMechanicChangedHandler(platform::Handle<MechanicEntry> activeMechanic);
    void UpdateSlotsInfo();
    void Clear();
    void UpdateInfoFor(platform::Vector2Int coord);
    void SetTag(platform::Vector2Int coord, platform::Ref<platform::Sprite> icon);
    // Negative numbers are ignored.
    void SetNumber(platform::Vector2Int coord, int number);
    void SetText(platform::Vector2Int coord, const std::string& text, const platform::Color& color);
    void SetIcon(platform::Vector2Int coord, platform::Ref<platform::Sprite> icon, float angle);
    void HighLightSlot(platform::Vector2Int coord);
    // A new view from the controller's template under its view root, at the board slot's place.
    platform::Handle<SlotInfoView> AddSlotView(platform::Vector2Int pos);
    // None before the coordinate was first drawn.
    platform::Handle<SlotInfoView> ViewAt(platform::Vector2Int coord) const;

private:
    // The coordinate's view, made when missing (or gone with an unloaded scene).
    SlotInfoView* ViewFor(platform::Vector2Int coord);
    void DrawTags(platform::Vector2Int coord, const SlotSettings& settings);
    // False when the active mechanic draws the whole coordinate itself.
    bool DrawActiveMechanicNumbers();
    void DrawSelectedExtension(platform::Vector2Int coord);
    void DrawMovingField();

    std::vector<std::string> _taggedContents;
    platform::Handle<FieldController> _controller;
    platform::Dictionary<platform::Vector2Int, platform::Handle<SlotInfoView>> _slotViews;
    platform::Handle<FieldAssistant> _assistant;
};

}  // namespace game::editor
