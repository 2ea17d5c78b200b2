#pragma once
// The editor's own settings for test play: the game speed, whether the difficulty tweak
// applies, the button of the difficulty tweaker window, and one line per in-level booster kind
// with the amount (or, for a pre-level booster, the use) kept in the editor state.

#include <cstdint>
#include <string>
#include <vector>

#include "board/engine/BoardEnums.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Fwd.h"
#include "platform/ui/Fwd.h"

namespace platform {
class Sprite;
}

namespace game::editor {

struct BoosterEditorParams;

// One booster kind's line.
class BoosterSettingsEntry : public platform::Behaviour {
public:
    BoosterSettingsEntry() = default;
    BoosterSettingsEntry(const BoosterSettingsEntry& o);
    ~BoosterSettingsEntry() override;

    // Set in the template.
    platform::Handle<platform::Image> _icon;
    platform::Handle<platform::TextLabel> _name;
    platform::Handle<platform::InputField> _count;
    platform::Handle<platform::Toggle> _willBeUsed;

    platform::Event<> Changed;

    // `data` may be none.
    void Init(const BoosterEditorParams* data, M3BoosterType type, bool isPresession, platform::Ref<platform::Sprite> icon);
    M3BoosterType BoosterType() const { return _boosterType; }
    int32_t Amount() const { return _amount; }
    bool IsPresession() const { return _isPresession; }

    void OnDestroy() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    void WillBeUsedChangedHandler(bool on);
    void CountEditedHandler(const std::string& text);
    void SetAmount(int32_t amount);

    M3BoosterType _boosterType = M3BoosterType::Unknown;
    int32_t _amount = 0;
    bool _isPresession = false;
};

class GameplaySettingsSection : public platform::Behaviour {
public:
    GameplaySettingsSection() = default;
    GameplaySettingsSection(const GameplaySettingsSection& o);
    ~GameplaySettingsSection() override;

    // Set in the scene.
    platform::Handle<BoosterSettingsEntry> _entryPrefab;
    std::vector<platform::Ref<platform::Sprite>> _boosterIcons;
    platform::Handle<platform::Transform> _boostersLayout;
    platform::Handle<platform::Slider> _gameSpeedSlider;
    platform::Handle<platform::Button> _bonusesTweakButton;
    platform::Handle<platform::Toggle> _applyDifficultyTweakSettings;

    void UpdatePreboosterIcon(M3BoosterType type, platform::Ref<platform::Sprite> icon);
    void SaveSettings();
    const std::vector<platform::Handle<BoosterSettingsEntry>>& Entries() const { return _entries; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    void GameSpeedChangedHandler(float value);
    void BonusesTweakClickHandler();
    void ApplyDifficultyTweakChangedHandler(bool value);
    void ShowDifficultyTweakSwitch();
    void RebuildEntries();
    void ClearEntries();
    void AddEntry(M3BoosterType type, platform::Ref<platform::Sprite> icon);

    std::vector<platform::Handle<BoosterSettingsEntry>> _entries;
    // The editor may wake after the section: the state is read once it is there.
    bool _shownState = false;
    bool _built = false;
};

}  // namespace game::editor
