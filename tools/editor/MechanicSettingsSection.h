#pragma once
// The mechanic settings section: the settings entries of the palette's active mechanic, or of the
// level extension that goes with it, one entry per box, accumulator, jar or platform of the
// level. Each entry's change is written back to where the level keeps that setting, and the
// slot is redrawn. The section is rebuilt from scratch on every change of mechanic, level,
// editor mode or field; only its lock survives a rebuild.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Fwd.h"

namespace game {
class BoxBlockExtension;
class BoxData;
class LevelDesign;
class MovingFieldExtension;
}  // namespace game

namespace game::editor {

class AntiGravitationSettingsEntry;
class ChipCollectorEntry;
class ContainerExtensionEntry;
class DialogueSettingsEntry;
class EscapeBlockSettingsEntry;
class LevelEditor;
class MechanicEntry;
class MovingPlatformSettingsEntry;
class MultiColorPickerExtensionEntry;

class MechanicSettingsSection : public platform::Behaviour {
public:
    static constexpr const char* ExportQuestion = "Применить настройки к выбранным коробкам?";

    MechanicSettingsSection();
    MechanicSettingsSection(const MechanicSettingsSection& o);
    ~MechanicSettingsSection() override;

    platform::Handle<platform::TextLabel> _mechanicName;
    platform::Handle<platform::GameObject> _settingsSection;
    platform::Handle<DialogueSettingsEntry> _dialogueEntry;
    platform::Handle<EscapeBlockSettingsEntry> _escapeBlockEntry;
    platform::Handle<MultiColorPickerExtensionEntry> _multiColorPickerExtensionEntry;
    platform::Handle<ContainerExtensionEntry> _containerExtensionEntryPrefab;
    platform::Handle<AntiGravitationSettingsEntry> _gravityExtensionEntryPrefab;
    platform::Handle<ChipCollectorEntry> _chipCollectorEntryPrefab;
    platform::Handle<MovingPlatformSettingsEntry> _movingFieldEntryPrefab;

    void UpdateExtensionSettings();
    void ClearSection();
    void LockCurrentSettings(bool isLocked) { _isLocked = isLocked; }
    bool IsLocked() const { return _isLocked; }
    // The entries on show, in creation order.
    const std::vector<platform::Handle<platform::GameObject>>& ExtensionData() const { return _extensionData; }
    // Writes `data` into the boxes at `numbersToExport` (zero-based positions in the extension's
    // list; others are ignored), then redraws each written slot once.
    void ExportBoxSettingsHandler(platform::Handle<BoxBlockExtension> containerExtension, const BoxData& data,
                                  const std::vector<int32_t>& numbersToExport);

    void MechanicChangedHandler(platform::Handle<MechanicEntry> currentMechanic);
    void LevelChangedHandler(platform::Ref<LevelDesign> design);
    void EditorModeChangedHandler(bool isDesignMode);

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    template <class T>
    platform::Handle<T> Make(const platform::Handle<T>& prefab);
    bool BuildForActiveMechanic();
    void BuildBoxes(platform::Handle<BoxBlockExtension> boxes);
    void BuildJars();
    void BuildPlatforms(MovingFieldExtension* field);
    void Subscribe();

    std::vector<platform::Handle<platform::GameObject>> _extensionData;
    bool _isLocked = false;
    bool _subscribed = false;
    bool _started = false;
    platform::Handle<LevelEditor> _editor;
};

}  // namespace game::editor
