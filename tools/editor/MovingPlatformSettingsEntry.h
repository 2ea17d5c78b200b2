#pragma once
// The settings entry of one moving platform: its timing and step, and the switch that makes the
// field painter draw this platform's path. The switch is class-wide, since one platform's path
// is drawn at a time; the painter and the overlay read it.

#include <cstdint>
#include <string>

#include "features/topology/MovingFieldData.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/base/StaticState.h"
#include "tools/editor/ContainerExtensionEntry.h"

namespace game::editor {

class MovingPlatformSettingsEntry final : public EnumeratedEntry {
public:
    MovingPlatformSettingsEntry() = default;
    MovingPlatformSettingsEntry(const MovingPlatformSettingsEntry& o)
        : EnumeratedEntry(o), _movesBeforeStart(o._movesBeforeStart), _movesToIdle(o._movesToIdle),
          _moveDistance(o._moveDistance), _isDrawPathMode(o._isDrawPathMode) {}

    static platform::Ref<MovingPlatformData>& DrawPathData() { return platform::StaticState<Shared>::Get().drawPathData; }
    static void set_DrawPathData(platform::Ref<MovingPlatformData> data) { DrawPathData() = std::move(data); }

    platform::Handle<platform::InputField> _movesBeforeStart;
    platform::Handle<platform::InputField> _movesToIdle;
    platform::Handle<platform::InputField> _moveDistance;
    platform::Handle<platform::Toggle> _isDrawPathMode;
    // Raised with the platform's record after one of its values changed.
    platform::Event<platform::Ref<MovingPlatformData>> DataChanged;

    void Initialize(platform::Ref<MovingPlatformData> data);
    void MovesBeforeStartInputHandler(const std::string& text);
    void MovesToIdleInputHandler(const std::string& text);
    void MoveDistanceInputHandler(const std::string& text);
    void IsDrawPathModeChanged(bool isDrawing);

    void Awake() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    struct Shared {
        platform::Ref<MovingPlatformData> drawPathData;
    };
    // Writes the input's number into `field` and reports it, when it reads and differs.
    void SetValue(int32_t& field, const std::string& text);

    platform::Ref<MovingPlatformData> _data;
};

}  // namespace game::editor
