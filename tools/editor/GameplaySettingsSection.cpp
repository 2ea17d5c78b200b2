/*
 * Edits the editor's test-play settings: an amount for each booster kind, the game speed and the
 * difficulty tweak switch. Enabling the section builds one line per kind from the BoostersData in
 * LevelEditorState; a changed line raises Changed, and SaveSettings then replaces that record with
 * one gathered from all lines. Disabling saves once more. The section can wake before the editor
 * exists, so Start repeats whatever Awake and OnEnable could not do without the state.
 */
#include "tools/editor/GameplaySettingsSection.h"

#include <algorithm>
#include <utility>

#include "board/session/BoosterAssistant.h"
#include "platform/base/EnumInfo.h"
#include "platform/loop/Time.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "platform/text/Number.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "tools/editor/LevelEditor.h"
#include "tools/editor/LevelEditorState.h"
#include "tools/editor/UIController.h"

namespace game::editor {

namespace {

// Both ends are included and every value between them gets a line. The value itself is also the
// index into _boosterIcons.
constexpr int32_t FirstKind = static_cast<int32_t>(M3BoosterType::Bedokur);
constexpr int32_t LastKind = static_cast<int32_t>(M3BoosterType::TwoAirplanes);

bool IsPresessionKind(M3BoosterType type) {
    const auto& kinds = BoosterAssistant::PresessionBoosters();
    return std::find(kinds.begin(), kinds.end(), type) != kinds.end();
}

// The whole text as a decimal integer, read as the editor's other number inputs read theirs.
bool ReadInteger(const std::string& text, int32_t& value) { return platform::TryParseInt32(text, value); }

// The pointer leads into the editor object, so callers fetch it anew for each use and must expect
// null.
LevelEditorState* EditorState() {
    platform::Handle<LevelEditor> editor = LevelEditor::Instance();
    return editor ? &editor->State() : nullptr;
}

}  // namespace

// ---- BoosterSettingsEntry ----

BoosterSettingsEntry::BoosterSettingsEntry(const BoosterSettingsEntry& o)
    : Behaviour(o), _icon(o._icon), _name(o._name), _count(o._count), _willBeUsed(o._willBeUsed) {}
BoosterSettingsEntry::~BoosterSettingsEntry() = default;

// A line copied from the prefab has only its widgets until this runs. Null data means nothing is
// stored for the kind and gives amount 0. Widgets are filled through the WithoutNotify setters, so
// Init never raises Changed.
void BoosterSettingsEntry::Init(const BoosterEditorParams* data, M3BoosterType type, bool isPresession,
                                platform::Ref<platform::Sprite> icon) {
    _boosterType = type;
    _amount = data ? data->Amount : 0;
    _isPresession = isPresession;
    // Kinds chosen before a session are on or off and show the toggle; the others show the count
    // field. A stored amount of 3 shows as on and stays 3 until the toggle is used, after which it
    // is 0 or 1.
    if (isPresession) {
        if (_count) _count->gameObject()->SetActive(false);
        if (_willBeUsed) {
            _willBeUsed->gameObject()->SetActive(true);
            // A toggle starts on: it is set whatever it shows now.
            _willBeUsed->SetIsOnWithoutNotify(_amount > 0);
            // Removed before it is added, so that a second Init does not leave the handler
            // subscribed twice.
            _willBeUsed->onValueChanged.RemoveListener(platform::Bind(this, &BoosterSettingsEntry::WillBeUsedChangedHandler));
            _willBeUsed->onValueChanged.AddListener(platform::Bind(this, &BoosterSettingsEntry::WillBeUsedChangedHandler));
        }
    } else {
        if (_willBeUsed) _willBeUsed->gameObject()->SetActive(false);
        if (_count) {
            _count->gameObject()->SetActive(true);
            _count->SetTextWithoutNotify(std::to_string(_amount));
            _count->onEndEdit.RemoveListener(platform::Bind(this, &BoosterSettingsEntry::CountEditedHandler));
            _count->onEndEdit.AddListener(platform::Bind(this, &BoosterSettingsEntry::CountEditedHandler));
        }
    }
    if (_name) _name->SetText(platform::ToString(type));
    if (_icon) _icon->sprite = std::move(icon);
}

void BoosterSettingsEntry::SetAmount(int32_t amount) {
    if (amount == _amount) return;
    // Stored before Changed is raised, because SaveSettings answers it by reading the amounts back
    // from the lines.
    _amount = amount;
    Changed.Invoke();
}

void BoosterSettingsEntry::WillBeUsedChangedHandler(bool on) { SetAmount(on ? 1 : 0); }

void BoosterSettingsEntry::CountEditedHandler(const std::string& text) {
    // An emptied field skips the parsing and so sets 0: "12" gives 12, "" gives 0, and "abc"
    // leaves the amount alone.
    int32_t amount = 0;
    // Text that is not a whole number keeps the amount.
    if (!text.empty() && !ReadInteger(text, amount)) return;
    SetAmount(amount);
}

void BoosterSettingsEntry::OnDestroy() {
    // Init subscribes only one of the two, but both are taken off, so the kind need not be checked
    // here.
    if (_willBeUsed) _willBeUsed->onValueChanged.RemoveListener(platform::Bind(this, &BoosterSettingsEntry::WillBeUsedChangedHandler));
    if (_count) _count->onEndEdit.RemoveListener(platform::Bind(this, &BoosterSettingsEntry::CountEditedHandler));
}

void BoosterSettingsEntry::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(_icon);
    remap.Remap(_name);
    remap.Remap(_count);
    remap.Remap(_willBeUsed);
}

// ---- GameplaySettingsSection ----

GameplaySettingsSection::GameplaySettingsSection(const GameplaySettingsSection& o)
    : Behaviour(o), _entryPrefab(o._entryPrefab), _boosterIcons(o._boosterIcons), _boostersLayout(o._boostersLayout),
      _gameSpeedSlider(o._gameSpeedSlider), _bonusesTweakButton(o._bonusesTweakButton),
      _applyDifficultyTweakSettings(o._applyDifficultyTweakSettings) {}
GameplaySettingsSection::~GameplaySettingsSection() = default;

void GameplaySettingsSection::UpdatePreboosterIcon(M3BoosterType type, platform::Ref<platform::Sprite> icon) {
    const int32_t index = static_cast<int32_t>(type);
    if (index < FirstKind || index > LastKind) return;
    // Grows the list just far enough: with 2 icons held, index 5 makes it 6 long and leaves 2 to 4
    // without an icon. Lines already on screen keep their old icon until the next rebuild.
    if (_boosterIcons.size() <= static_cast<size_t>(index)) _boosterIcons.resize(static_cast<size_t>(index) + 1);
    _boosterIcons[static_cast<size_t>(index)] = std::move(icon);
}

void GameplaySettingsSection::SaveSettings() {
    LevelEditorState* state = EditorState();
    if (!state) return;
    // A fresh record replaces the stored one whole, so a kind that has no line at this moment is
    // not carried over.
    auto data = platform::MakeRef<BoostersEditorData>();
    for (const auto& line : _entries)
        if (line) data->BoostersParams.Boosters.emplace_back(line->BoosterType(), true, line->Amount());
    state->BoostersData = std::move(data);
}

void GameplaySettingsSection::Awake() {
    if (_gameSpeedSlider) {
        // The slider takes over the running time scale before the handler is attached, so opening
        // the section does not alter the speed.
        _gameSpeedSlider->SetValueWithoutNotify(platform::Time::timeScale());
        _gameSpeedSlider->onValueChanged.AddListener(platform::Bind(this, &GameplaySettingsSection::GameSpeedChangedHandler));
    }
    if (_bonusesTweakButton)
        _bonusesTweakButton->onClick.AddListener(platform::Bind(this, &GameplaySettingsSection::BonusesTweakClickHandler));
    if (_applyDifficultyTweakSettings)
        _applyDifficultyTweakSettings->onValueChanged.AddListener(
            platform::Bind(this, &GameplaySettingsSection::ApplyDifficultyTweakChangedHandler));
    ShowDifficultyTweakSwitch();
}

void GameplaySettingsSection::Start() {
    // Woken before the editor: what the state holds is shown now.
    ShowDifficultyTweakSwitch();
    if (!_built && isActiveAndEnabled()) RebuildEntries();
}

void GameplaySettingsSection::ShowDifficultyTweakSwitch() {
    // Shown once only. The flag is set after the state was found, so a call that came too early in
    // Awake leaves the work to Start.
    if (_shownState) return;
    LevelEditorState* state = EditorState();
    if (!state) return;
    _shownState = true;
    if (_applyDifficultyTweakSettings) _applyDifficultyTweakSettings->SetIsOnWithoutNotify(state->IsDifficultyTweakEnabled);
}

void GameplaySettingsSection::GameSpeedChangedHandler(float value) { platform::Time::set_timeScale(value); }

void GameplaySettingsSection::BonusesTweakClickHandler() {
    if (platform::Handle<UIController> host = UIController::Instance()) host->ShowDifficultyTweakerWindow();
}

void GameplaySettingsSection::ApplyDifficultyTweakChangedHandler(bool value) {
    LevelEditorState* state = EditorState();
    if (state && state->IsDifficultyTweakEnabled != value) state->IsDifficultyTweakEnabled = value;
}

void GameplaySettingsSection::OnEnable() { RebuildEntries(); }

void GameplaySettingsSection::OnDisable() {
    // Lines never built hold nothing of the state: saving them would drop what it keeps.
    if (_built) SaveSettings();
}

void GameplaySettingsSection::OnDestroy() {
    // Discards the lines without saving them; keeping the amounts is the job of OnDisable and of
    // each edit.
    ClearEntries();
    if (_gameSpeedSlider)
        _gameSpeedSlider->onValueChanged.RemoveListener(platform::Bind(this, &GameplaySettingsSection::GameSpeedChangedHandler));
    if (_bonusesTweakButton)
        _bonusesTweakButton->onClick.RemoveListener(platform::Bind(this, &GameplaySettingsSection::BonusesTweakClickHandler));
    if (_applyDifficultyTweakSettings)
        _applyDifficultyTweakSettings->onValueChanged.RemoveListener(
            platform::Bind(this, &GameplaySettingsSection::ApplyDifficultyTweakChangedHandler));
}

void GameplaySettingsSection::RebuildEntries() {
    // The first enabling may come before the editor is there; Start rebuilds then.
    if (!EditorState()) return;
    // The old lines go first, since a rebuild on every enabling would otherwise add a second set
    // below them.
    ClearEntries();
    for (int32_t kind = FirstKind; kind <= LastKind; ++kind) {
        const auto index = static_cast<size_t>(kind);
        AddEntry(static_cast<M3BoosterType>(kind), index < _boosterIcons.size() ? _boosterIcons[index] : nullptr);
    }
    _built = true;
}

void GameplaySettingsSection::ClearEntries() {
    for (const auto& line : _entries) {
        if (!line) continue;
        // Unsubscribed before it is destroyed, so a line on its way out cannot trigger a save of a
        // list that is being emptied.
        line->Changed -= platform::Bind(this, &GameplaySettingsSection::SaveSettings);
        platform::Object::Destroy(line->gameObject());
    }
    _entries.clear();
}

void GameplaySettingsSection::AddEntry(M3BoosterType type, platform::Ref<platform::Sprite> icon) {
    if (!_entryPrefab) return;
    LevelEditorState* state = EditorState();
    // Holding a reference keeps the record, and the entry found in it, alive until Init has read
    // it. With nothing stored an empty record stands in, and the kind starts at 0.
    const platform::Ref<BoostersEditorData> data =
        state && state->BoostersData ? state->BoostersData : platform::MakeRef<BoostersEditorData>();
    const auto& stored = data->BoostersParams.Boosters;
    auto found = std::find_if(stored.begin(), stored.end(), [type](const BoosterEditorParams& p) { return p.Type == type; });

    platform::Transform* parent = _boostersLayout ? _boostersLayout.Get() : transform();
    platform::Handle<BoosterSettingsEntry> line = platform::Object::Instantiate(_entryPrefab, parent);
    if (!line) return;
    // Subscribing before Init relies on Init staying silent. If it raised Changed, SaveSettings
    // would store only the lines added so far, and the kinds still to come would find their
    // amounts gone.
    line->Changed += platform::Bind(this, &GameplaySettingsSection::SaveSettings);
    line->Init(found == stored.end() ? nullptr : &*found, type, IsPresessionKind(type), std::move(icon));
    line->gameObject()->SetActive(true);
    _entries.push_back(line);
}

void GameplaySettingsSection::OnRemap(platform::ObjectRemap& remap) {
    // The built lines are not listed: the copy constructor does not take them over, and a copy
    // builds its own.
    remap.Remap(_entryPrefab);
    remap.Remap(_boostersLayout);
    remap.Remap(_gameSpeedSlider);
    remap.Remap(_bonusesTweakButton);
    remap.Remap(_applyDifficultyTweakSettings);
}

}  // namespace game::editor
