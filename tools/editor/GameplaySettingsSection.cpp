#include "tools/editor/GameplaySettingsSection.h"

#include "platform/render/Texture.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "tools/editor/LevelEditorState.h"

namespace game::editor {

BoosterSettingsEntry::BoosterSettingsEntry(const BoosterSettingsEntry& o)
    : Behaviour(o), _icon(o._icon), _name(o._name), _count(o._count), _willBeUsed(o._willBeUsed) {}
BoosterSettingsEntry::~BoosterSettingsEntry() = default;

void BoosterSettingsEntry::Init(const BoosterParams* data, M3BoosterType type, bool isPresession,
                                platform::Ref<platform::Sprite> icon) {
    (void)isPresession;
    (void)icon;
    _boosterType = type;
    _amount = data ? data->Amount : 0;
}

void BoosterSettingsEntry::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(_icon);
    remap.Remap(_name);
    remap.Remap(_count);
    remap.Remap(_willBeUsed);
}

GameplaySettingsSection::GameplaySettingsSection(const GameplaySettingsSection& o)
    : Behaviour(o), _entryPrefab(o._entryPrefab), _boosterIcons(o._boosterIcons), _boostersLayout(o._boostersLayout),
      _gameSpeedSlider(o._gameSpeedSlider), _bonusesTweakButton(o._bonusesTweakButton),
      _applyDifficultyTweakSettings(o._applyDifficultyTweakSettings) {}
GameplaySettingsSection::~GameplaySettingsSection() = default;

void GameplaySettingsSection::UpdatePreboosterIcon(M3BoosterType type, platform::Ref<platform::Sprite> icon) {
    (void)type;
    (void)icon;
}
void GameplaySettingsSection::SaveSettings() {}
void GameplaySettingsSection::Awake() {}
void GameplaySettingsSection::OnEnable() {}
void GameplaySettingsSection::OnDisable() {}
void GameplaySettingsSection::OnDestroy() {}

void GameplaySettingsSection::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(_entryPrefab);
    remap.Remap(_boostersLayout);
    remap.Remap(_gameSpeedSlider);
    remap.Remap(_bonusesTweakButton);
    remap.Remap(_applyDifficultyTweakSettings);
}

}  // namespace game::editor
