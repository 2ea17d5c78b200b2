/*
 * Builds the window's rows from the stored record and turns edits back into a saved file. Show
 * makes a gift row for each stored gift, and that row makes a bonus row for each bonus. A finished
 * text edit goes through a handler to a setter, which raises OnChange if the value is new; the
 * event climbs from bonus row to gift row to window, and the window saves. Saving ignores which
 * row changed and collects the values again through each row's Data.
 */
#include "tools/editor/DifficultyTweakerWindow.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "board/contents/AChip.h"
#include "board/contents/Capabilities.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "platform/text/Number.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "tools/editor/DifficultyTweakDataManager.h"
#include "tools/editor/LevelEditor.h"

namespace game::editor {

namespace {

// The upper bound for edited counts, moves left and spawn counts alike. With 0 as the lower bound,
// 12 becomes 9 and -3 becomes 0.
constexpr int32_t MaxValue = 9;

int32_t Clamp(int32_t value) { return std::clamp(value, 0, MaxValue); }

// The integer of a typed text; none for an empty text or one that is not an integer.
bool ReadInt(const std::string& text, int32_t& value) { return !text.empty() && platform::TryParseInt32(text, value); }

// Infinity and NaN parse as numbers, but no scaling brings them into 0..1: they change nothing.
bool ReadProbability(const std::string& text, float& value) {
    return !text.empty() && platform::TryParseSingle(text, value) && std::isfinite(value);
}

// 25 becomes 0.25 and 150 becomes 0.15; below 0 is 0.
float ScaleProbability(float value) {
    while (value > 1.0f) value *= 0.1f;
    // Values within 0..1 skip the loop, so 1 stays 1 while 2 becomes 0.2. Callers must pass a
    // finite value: infinity times 0.1 is still infinity, and the loop would not end.
    return value < 0.0f ? 0.0f : value;
}

platform::Handle<AChip> CatalogueChip(const std::string& name) {
    const auto& catalogue = LevelEditor::ChipInfo();
    const auto found = catalogue.find(name);
    return found == catalogue.end() ? platform::Handle<AChip>{} : found->second;
}

}  // namespace

// ---- ElementProbabilityEntry ----

ElementProbabilityEntry::ElementProbabilityEntry(const ElementProbabilityEntry& o)
    : Behaviour(o), _icon(o._icon), _countInput(o._countInput), _probabilityLabel(o._probabilityLabel) {}
ElementProbabilityEntry::~ElementProbabilityEntry() = default;

void ElementProbabilityEntry::Awake() {
    if (_countInput) _countInput->onEndEdit.AddListener(Bind(this, &ElementProbabilityEntry::CountChangedHandler));
    if (_probabilityLabel)
        _probabilityLabel->onEndEdit.AddListener(Bind(this, &ElementProbabilityEntry::ProbabilityChangedHandler));
}

void ElementProbabilityEntry::Initialize(platform::Handle<AChip> element, int32_t count, float probability) {
    // Read before the handle is moved from. Inside the call's argument list, the order of the read
    // and the move would be unspecified.
    const std::string name = element ? element->name() : std::string();
    Initialize(name, std::move(element), count, probability);
}

void ElementProbabilityEntry::Initialize(const std::string& name, platform::Handle<AChip> element, int32_t count,
                                         float probability) {
    _element = std::move(element);
    // The game and the window find a bonus's chip by the catalogue's key, its template's name.
    _name = name;
    if (_icon) _icon->sprite = _element ? _element->GetIcon(-1) : platform::Ref<platform::Sprite>{};
    // A bonus the catalogue does not know is written back as it was read.
    if (_element) set_Count(count);
    else _count = count;
    // Set directly rather than through set_Probability, so a stored value outside 0..1 is neither
    // rescaled nor reported as a change.
    _probability = probability;
    ShowValues();
}

void ElementProbabilityEntry::ShowValues() {
    if (_countInput) _countInput->SetTextWithoutNotify(std::to_string(_count));
    if (_probabilityLabel) _probabilityLabel->SetTextWithoutNotify(platform::ToString(_probability, "0.000"));
}

void ElementProbabilityEntry::set_Count(int32_t value) {
    value = Clamp(value);
    // Compared after clamping: with 9 stored, a typed 12 also becomes 9 and raises no event, which
    // spares a write of the file.
    if (value == _count) return;
    _count = value;
    OnChange.Invoke(platform::Handle<ElementProbabilityEntry>(this));
}

void ElementProbabilityEntry::set_Probability(float value) {
    if (!std::isfinite(value)) return;
    value = ScaleProbability(value);
    if (value == _probability) return;
    _probability = value;
    OnChange.Invoke(platform::Handle<ElementProbabilityEntry>(this));
}

void ElementProbabilityEntry::CountChangedHandler(const std::string& text) {
    int32_t value = 0;
    if (ReadInt(text, value)) set_Count(value);
}

void ElementProbabilityEntry::ProbabilityChangedHandler(const std::string& text) {
    float value = 0.0f;
    if (ReadProbability(text, value)) set_Probability(value);
}

ElementProbabilityData ElementProbabilityEntry::Data() const {
    ElementProbabilityData data;
    // Taken from the stored name, not from the chip, so a bonus without a chip keeps its key.
    data.Name = _name;
    data.Count = _count;
    data.Probability = _probability;
    return data;
}

// Covers the same handles that the copy constructor takes from the template. A new template handle
// has to be added in both places.
void ElementProbabilityEntry::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(_icon);
    remap.Remap(_countInput);
    remap.Remap(_probabilityLabel);
}

// ---- BonusesGiftEntry ----

BonusesGiftEntry::BonusesGiftEntry(const BonusesGiftEntry& o)
    : Behaviour(o), _entryPrefab(o._entryPrefab), _bonusesSection(o._bonusesSection),
      _movesLeftInput(o._movesLeftInput), _maxSpawnCountInput(o._maxSpawnCountInput) {}
BonusesGiftEntry::~BonusesGiftEntry() = default;

void BonusesGiftEntry::Awake() {
    if (_movesLeftInput) _movesLeftInput->onEndEdit.AddListener(Bind(this, &BonusesGiftEntry::MovesLeftChangedHandler));
    if (_maxSpawnCountInput)
        _maxSpawnCountInput->onEndEdit.AddListener(Bind(this, &BonusesGiftEntry::MaxSpawnCountChangedHandler));
}

// Expects a fresh row: bonus rows are appended without clearing the earlier ones, so a second call
// would list the bonuses twice.
void BonusesGiftEntry::Initialize(const BonusGiftData& data) {
    _data = data;
    for (const ElementProbabilityData& bonus : data.Bonuses) {
        if (!_entryPrefab) break;
        platform::Handle<ElementProbabilityEntry> row = platform::Object::Instantiate(
            _entryPrefab, _bonusesSection ? _bonusesSection.Get() : transform());
        // The template itself waits hidden.
        row->gameObject()->SetActive(true);
        // Filled before the subscription below, because set_Count raises OnChange when the stored
        // count is not the initial 0. The window lists this gift only after its Initialize
        // returns, so a save set off here would write the file without it.
        row->Initialize(bonus.Name, CatalogueChip(bonus.Name), bonus.Count, bonus.Probability);
        row->OnChange += Bind(this, &BonusesGiftEntry::DataChangeHandler);
        BonusProbabilities.push_back(row);
    }
    // As stored: only an edit is clamped.
    _movesLeft = data.MovesLeft;
    _maxSpawnCount = data.MaxSpawnCount;
    if (_movesLeftInput) _movesLeftInput->SetTextWithoutNotify(std::to_string(_movesLeft));
    if (_maxSpawnCountInput) _maxSpawnCountInput->SetTextWithoutNotify(std::to_string(_maxSpawnCount));
}

void BonusesGiftEntry::set_MovesLeft(int32_t value) {
    value = Clamp(value);
    if (value == _movesLeft) return;
    _movesLeft = value;
    OnChange.Invoke(platform::Handle<BonusesGiftEntry>(this));
}

void BonusesGiftEntry::set_MaxSpawnCount(int32_t value) {
    value = Clamp(value);
    if (value == _maxSpawnCount) return;
    _maxSpawnCount = value;
    OnChange.Invoke(platform::Handle<BonusesGiftEntry>(this));
}

void BonusesGiftEntry::MovesLeftChangedHandler(const std::string& text) {
    int32_t value = 0;
    if (ReadInt(text, value)) set_MovesLeft(value);
}

void BonusesGiftEntry::MaxSpawnCountChangedHandler(const std::string& text) {
    int32_t value = 0;
    if (ReadInt(text, value)) set_MaxSpawnCount(value);
}

void BonusesGiftEntry::DataChangeHandler(platform::Handle<ElementProbabilityEntry> entry) {
    (void)entry;
    OnChange.Invoke(platform::Handle<BonusesGiftEntry>(this));
}

BonusGiftData BonusesGiftEntry::Data() const {
    BonusGiftData data = _data;
    data.MovesLeft = _movesLeft;
    data.MaxSpawnCount = _maxSpawnCount;
    // The loaded copy still holds the old bonuses; without this they would be saved again beside
    // the current ones.
    data.Bonuses.clear();
    for (const auto& row : BonusProbabilities)
        if (row) data.Bonuses.push_back(row->Data());
    return data;
}

void BonusesGiftEntry::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(_entryPrefab);
    remap.Remap(_bonusesSection);
    remap.Remap(_movesLeftInput);
    remap.Remap(_maxSpawnCountInput);
}

// ---- DifficultyTweakerWindow ----

DifficultyTweakerWindow::DifficultyTweakerWindow(const DifficultyTweakerWindow& o)
    : Behaviour(o), _entryPrefab(o._entryPrefab), _panel(o._panel), _closeButton(o._closeButton) {}
DifficultyTweakerWindow::~DifficultyTweakerWindow() = default;

void DifficultyTweakerWindow::Awake() {
    if (_closeButton) _closeButton->onClick.AddListener(Bind(this, &DifficultyTweakerWindow::Close));
}

void DifficultyTweakerWindow::Show() {
    // Opening again shows the file anew rather than a second set of rows.
    ClearEntries();
    gameObject()->SetActive(true);
    const DifficultyTweakData data = DifficultyTweakDataManager::Load(DifficultyTweakDataManager::DefaultFilename);
    // A new, blank or unreadable file has no gifts, yet the designer still gets one row to fill
    // in. That row reaches the file with the first edit or on Close.
    if (data.BonusGifts.empty()) {
        CreateBonusGiftEntry(GetEmptyBonusGiftData());
        return;
    }
    for (const BonusGiftData& gift : data.BonusGifts) CreateBonusGiftEntry(gift);
}

void DifficultyTweakerWindow::Close() {
    // Closed already: saving now would write an empty gift list over the file.
    if (!gameObject()->activeSelf()) return;
    // Saved while the rows still exist, since the values are read from them. Clearing first would
    // store no gifts.
    SaveEntriesData();
    ClearEntries();
    gameObject()->SetActive(false);
}

BonusGiftData DifficultyTweakerWindow::GetEmptyBonusGiftData() const {
    BonusGiftData data;
    for (const auto& [name, chip] : LevelEditor::ChipInfo()) {
        // Only chips that implement IBomb are offered. The bonus takes the catalogue key as its
        // name, by which CatalogueChip finds the chip again, and keeps the record's default count
        // and probability.
        if (!chip || !dynamic_cast<const IBomb*>(chip.Get())) continue;
        ElementProbabilityData bonus;
        bonus.Name = name;
        data.Bonuses.push_back(std::move(bonus));
    }
    return data;
}

void DifficultyTweakerWindow::CreateBonusGiftEntry(const BonusGiftData& data) {
    if (!_entryPrefab) return;
    platform::Handle<BonusesGiftEntry> row =
        platform::Object::Instantiate(_entryPrefab, _panel ? _panel.Get() : transform());
    row->gameObject()->SetActive(true);
    // This may come before Initialize because a gift row sets its fields directly and raises no
    // OnChange while it loads. A save at that point would miss the row, which joins the list last.
    row->OnChange += Bind(this, &DifficultyTweakerWindow::DataChangeHandler);
    row->Initialize(data);
    _entries.push_back(row);
}

void DifficultyTweakerWindow::DataChangeHandler(platform::Handle<BonusesGiftEntry> entry) {
    (void)entry;
    SaveEntriesData();
}

void DifficultyTweakerWindow::SaveEntriesData() {
    // The file's own settings are read back so that they are written as they are.
    DifficultyTweakData data = DifficultyTweakDataManager::Load(DifficultyTweakDataManager::DefaultFilename);
    // The gifts are rebuilt from the rows in their order, so the rows alone decide which gifts the
    // file holds.
    data.BonusGifts.clear();
    for (const auto& row : _entries)
        if (row) data.BonusGifts.push_back(row->Data());
    DifficultyTweakDataManager::Save(data, DifficultyTweakDataManager::DefaultFilename);
}

void DifficultyTweakerWindow::ClearEntries() {
    for (auto it = _entries.rbegin(); it != _entries.rend(); ++it) {
        if (!*it) continue;
        (*it)->OnChange -= Bind(this, &DifficultyTweakerWindow::DataChangeHandler);
        // The row is unsubscribed before it is destroyed, so it can no longer set off a save on
        // its way out.
        platform::Object::Destroy((*it)->gameObject());
    }
    _entries.clear();
}

// The list of rows is not remapped, because the copy constructor does not take it over: a copied
// window starts without rows.
void DifficultyTweakerWindow::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(_entryPrefab);
    remap.Remap(_panel);
    remap.Remap(_closeButton);
}

}  // namespace game::editor
