/*
 * Shows a level's chip weights as editable lines and writes edits back to the level's probability
 * record. UpdateView binds a generator to the record and builds a line for each chip and colour
 * with a weight, plus a list of offers for combinations without a line. An edit, a removal or a
 * chosen offer goes through ChangeProbability, which changes the record, recalculates the
 * generator, rebuilds the lines and passes the change to the field and the editor. Lines are
 * therefore short-lived: the record holds the state, and a line is discarded by the very edit it
 * reports.
 */
#include "tools/editor/ProbabilitiesSection.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "board/contents/AChip.h"
#include "board/contents/ASlotContent.h"
#include "board/contents/Capabilities.h"
#include "board/data/LevelDesign.h"
#include "board/data/LevelProbabilityInfo.h"
#include "board/data/RealColors.h"
#include "board/generation/Probability.h"
#include "board/generation/ProbabilityRuntime.h"
#include "board/session/FieldAssistant.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "platform/text/Number.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "tools/editor/FieldController.h"
#include "tools/editor/FieldPanel.h"
#include "tools/editor/LevelEditor.h"
#include "tools/editor/UIController.h"

namespace game::editor {

namespace {

constexpr int32_t UnknownIndex = static_cast<int32_t>(ItemColor::Unknown);
constexpr int32_t UniversalIndex = static_cast<int32_t>(ItemColor::Universal);

// The icon of a chip in a line's or offer's colour; any colour has no icon of its own and shows
// the one of an unknown colour.
platform::Ref<platform::Sprite> IconFor(ASlotContent* element, int32_t value) {
    // Without a chip there is no icon, and the result is an empty reference.
    if (!element) return {};
    return element->GetIcon(value == UniversalIndex ? UnknownIndex : value);
}

// The record's entry of that chip; none when the record has none.
const ChipProbabilityInfo* RecordOf(const LevelProbabilityInfo& info, const std::string& name) {
    // Returns the first match and skips empty slots. The pointer is borrowed from the record, so
    // it should not be kept across a change to it.
    for (const auto& entry : info.Probabilities)
        if (entry && entry->ChipName == name) return entry.get();
    return nullptr;
}

template <class T>
T ValueAt(const std::vector<T>& values, int32_t index) {
    // An index outside the vector reads as zero, so a record with a shorter vector simply has no
    // weight or limit for that colour.
    return index >= 0 && static_cast<size_t>(index) < values.size() ? values[static_cast<size_t>(index)] : T{};
}

}  // namespace

// ---- ProbabilityEntry ----

float ProbabilityEntry::WeightRule(float value) {
    // Must come before the loop: infinity times 0.1 stays infinite, so the loop would not end.
    // Weights above 1 are scaled down by tens, not cut off: 25 becomes 2.5 and then 0.25, while 1
    // stays as it is.
    if (!std::isfinite(value) || value < 0.0f) return 0.0f;
    while (value > 1.0f) value *= 0.1f;
    return value;
}

int32_t ProbabilityEntry::LimitRule(int32_t value) { return std::clamp(value, 0, MaxOnFieldLimit); }

// Checks that the text is a finite number but not its range; the caller applies WeightRule, which
// turns a negative number into 0.
std::optional<float> ProbabilityEntry::ReadWeight(const std::string& text) {
    float value = 0.0f;
    if (text.empty() || !platform::TryParseSingle(text, value) || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Three decimals are for display, so 0.25 shows as 0.250; the stored weight is not rounded by
// this.
std::string ProbabilityEntry::WeightText(float value) { return platform::ToString(value, "0.000"); }

void ProbabilityEntry::Initialize(platform::Handle<ProbabilitiesSection> section, platform::Handle<ASlotContent> element,
                                  ItemColor colorIndex, float probability, int32_t min, int32_t max) {
    _section = std::move(section);
    _element = std::move(element);
    // The board finds a chip's record by its template's name.
    _name = _element ? _element->name() : std::string();
    _color = colorIndex;
    if (_icon) _icon->sprite = IconFor(_element.Get(), static_cast<int32_t>(colorIndex));
    // The rules are applied to loaded values too, so the line shows values in range whatever the
    // record holds. Nothing is written back and OnChange is not raised here.
    _probability = WeightRule(probability);
    _min = LimitRule(min);
    _max = LimitRule(max);
    ShowValues();
}

// Writes the stored values without notifying, so a refresh is not taken for an edit. Callers also
// use it to replace rejected text with the value still in force.
void ProbabilityEntry::ShowValues() {
    if (_probabilityLabel) _probabilityLabel->SetTextWithoutNotify(WeightText(_probability));
    if (_minLabel) _minLabel->SetTextWithoutNotify(std::to_string(_min));
    if (_maxLabel) _maxLabel->SetTextWithoutNotify(std::to_string(_max));
}

void ProbabilityEntry::ProbabilityInputHandler(const std::string& text) {
    std::optional<float> value = ReadWeight(text);
    if (!value) {
        ShowValues();
        return;
    }
    SetProbability(WeightRule(*value));
}

void ProbabilityEntry::SetProbability(float value) {
    // Compares the weight after WeightRule: typing 2.5 over a weight of 0.25 gives 0.25 again, so
    // the label is put back and no change is reported.
    if (value == _probability) {
        ShowValues();
        return;
    }
    _probability = value;
    ShowValues();
    // Has to stay the last step: the section answers by rebuilding its lines, which destroys this
    // entry's object.
    OnChange.Invoke(platform::Handle<ProbabilityEntry>(this));
}

void ProbabilityEntry::MinInputHandler(const std::string& text) { SetLimit(_min, text); }

void ProbabilityEntry::MaxInputHandler(const std::string& text) { SetLimit(_max, text); }

// The field is _min or _max, passed by reference so that both share one path. The comparison uses
// the clamped number, so typing -5 over 0 only restores the label. As with the weight, OnChange
// comes last because it discards this line.
void ProbabilityEntry::SetLimit(int32_t& field, const std::string& text) {
    int32_t value = 0;
    if (text.empty() || !platform::TryParseInt32(text, value) || LimitRule(value) == field) {
        ShowValues();
        return;
    }
    field = LimitRule(value);
    ShowValues();
    OnChange.Invoke(platform::Handle<ProbabilityEntry>(this));
}

// The line does not destroy itself; the section sets its weight to zero, and the rebuild then
// leaves it out.
void ProbabilityEntry::RemoveClickHandler() { Remove.Invoke(platform::Handle<ProbabilityEntry>(this)); }

void ProbabilityEntry::Awake() {
    if (_probabilityLabel) _probabilityLabel->onEndEdit.AddListener(Bind(this, &ProbabilityEntry::ProbabilityInputHandler));
    if (_minLabel) _minLabel->onEndEdit.AddListener(Bind(this, &ProbabilityEntry::MinInputHandler));
    if (_maxLabel) _maxLabel->onEndEdit.AddListener(Bind(this, &ProbabilityEntry::MaxInputHandler));
    if (_removeButton) _removeButton->onClick.AddListener(Bind(this, &ProbabilityEntry::RemoveClickHandler));
}

void ProbabilityEntry::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(_icon);
    remap.Remap(_minLabel);
    remap.Remap(_maxLabel);
    remap.Remap(_probabilityLabel);
    remap.Remap(_removeButton);
}

// ---- ProbabilitiesSection ----

ProbabilitiesSection::~ProbabilitiesSection() = default;

void ProbabilitiesSection::Awake() {
    if (AddEntryButton) AddEntryButton->onClick.AddListener(Bind(this, &ProbabilitiesSection::ShowChooseWindow));
}

void ProbabilitiesSection::UpdateView(platform::Ref<LevelDesign> design) {
    // The design is stored before the generator is bound to its record, and the generator is bound
    // before the lines are read from it.
    _design = std::move(design);
    BindRuntime();
    UpdateEntries();
}

void ProbabilitiesSection::BindRuntime() {
    // A generator over no record would edit a table the level never sees.
    _probabilityRuntime = _design && _design->LevelProbabilityInfo
                              ? platform::MakeRef<ProbabilityRuntime>(_design->LevelProbabilityInfo, _design.get())
                              : platform::Ref<ProbabilityRuntime>();
}

void ProbabilitiesSection::ClearEntries() {
    // This can run while one of these lines is still raising its own event, since an edit leads to
    // a rebuild. Each line is unsubscribed before it is destroyed, so it no longer reaches the
    // section afterwards.
    for (auto it = _entries.rbegin(); it != _entries.rend(); ++it) {
        if (!*it) continue;
        (*it)->Remove -= Bind(this, &ProbabilitiesSection::EntryRemoveHandler);
        (*it)->OnChange -= Bind(this, &ProbabilitiesSection::EntryChangeHandler);
        platform::Object::Destroy((*it)->gameObject());
    }
    _entries.clear();
}

void ProbabilitiesSection::UpdateEntries() {
    ClearEntries();
    if (!_probabilityRuntime) return;
    // The dereference relies on BindRuntime, which makes a generator only when the level has a
    // record.
    const LevelProbabilityInfo& record = *_probabilityRuntime->LevelProbabilityInfo();
    for (const auto& [key, chip] : LevelEditor::ChipInfo()) {
        if (!chip) continue;
        const std::string name = chip->name();
        platform::Handle<ASlotContent> element(chip.Get());
        if (_probabilityRuntime->HaveProbability(name))
            for (int32_t color = 0; color < RealColors::GetColorsCount(); ++color) {
                platform::Ref<game::Probability> p = _probabilityRuntime->GetProbability(name, static_cast<ItemColor>(color));
                // A weight of zero means no line, which is also how a removed line disappears.
                if (p->OriginalValue != 0.0f)
                    CreateNewEntry(element, static_cast<ItemColor>(color), p->OriginalValue, p->MinOnField, p->MaxOnField);
            }
        // The generator reads the real colours only, so an any-colour weight is shown from the
        // record itself; otherwise it could be set here but never seen or taken away.
        if (const ChipProbabilityInfo* entry = RecordOf(record, name)) {
            const float weight = ValueAt(entry->Probabilities, UniversalIndex);
            if (weight != 0.0f)
                CreateNewEntry(element, ItemColor::Universal, weight, ValueAt(entry->MinOnField, UniversalIndex),
                               ValueAt(entry->MaxOnField, UniversalIndex));
        }
    }
    // Comes after the lines are built, because offers that already have a line are filtered out
    // against _entries.
    UpdateDescriptions();
    // The add button stays below the lines.
    if (AddEntryButton) AddEntryButton->transform()->SetAsLastSibling();
}

void ProbabilitiesSection::CreateNewEntry(const platform::Handle<ASlotContent>& element, ItemColor color,
                                          float probability, int32_t min, int32_t max) {
    // Without a template no lines are made, though the record and the offers still work.
    if (!_entryPrefab) return;
    platform::Handle<ProbabilityEntry> entry = platform::Object::Instantiate(_entryPrefab, transform());
    // The template itself waits hidden in the scene.
    entry->gameObject()->SetActive(true);
    entry->Initialize(platform::Handle<ProbabilitiesSection>(this), element, color, probability, min, max);
    entry->Remove += Bind(this, &ProbabilitiesSection::EntryRemoveHandler);
    entry->OnChange += Bind(this, &ProbabilitiesSection::EntryChangeHandler);
    _entries.push_back(entry);
}

void ProbabilitiesSection::UpdateDescriptions() {
    // Builds the offers for the whole catalogue first and then removes those in use. The icon is
    // left empty here and filled in when the chooser opens.
    _descriptions.clear();
    const auto& catalogue = LevelEditor::ChipInfo();
    auto offer = [this](AChip*, const std::string& name, int32_t value) {
        platform::ListViewIconsItemDescription description;
        description.Name = name;
        description.Value = value;
        _descriptions.push_back(std::move(description));
    };
    for (const auto& [name, handle] : catalogue) {
        AChip* chip = handle.Get();
        if (!chip) continue;
        // Colour takes precedence over skins: a chip with its own colour gets one offer for each
        // real colour plus one for any colour, even if it is skinned as well.
        if (chip->HasOwnColor()) {
            for (int32_t color = 0; color < RealColors::GetColorsCount(); ++color) offer(chip, name, color);
            offer(chip, name, UniversalIndex);
        } else if (auto* skinned = dynamic_cast<ISkinned*>(chip)) {
            // The skin number travels in the same Value field as a colour, and ChooseHandler casts
            // it to ItemColor, so skin 2 is stored under colour index 2.
            for (int32_t skin = 0; skin < skinned->GetSkinsCount(); ++skin) offer(chip, name, skin);
        } else {
            offer(chip, name, 0);
        }
    }
    // A chip and colour that already have a line is not offered again.
    std::erase_if(_descriptions, [&](const platform::ListViewIconsItemDescription& description) {
        // Offers carry a name while lines carry a template, so the name is looked up to compare
        // the two. A line for a chip at colour 2 removes that chip's offer with value 2 and leaves
        // its other offers in place.
        auto found = catalogue.find(description.Name);
        ASlotContent* chip = found == catalogue.end() ? nullptr : found->second.Get();
        return std::any_of(_entries.begin(), _entries.end(), [&](const platform::Handle<ProbabilityEntry>& entry) {
            return entry && entry->Element().Get() == chip &&
                   static_cast<int32_t>(entry->Color()) == description.Value;
        });
    });
}

void ProbabilitiesSection::ShowChooseWindow() {
    platform::Handle<LevelEditor> editor = LevelEditor::Instance();
    if (!editor || !editor->CurrentLevel()) return;
    platform::Handle<UIController> host = UIController::Instance();
    if (!host) return;
    // The icons are looked up only when the chooser opens: a template without art reports it,
    // and every level shown would otherwise report it once per offer.
    std::vector<platform::ListViewIconsItemDescription> offers = _descriptions;
    const auto& catalogue = LevelEditor::ChipInfo();
    // The icons go into the copy, so _descriptions stays without them and they are looked up
    // afresh at the next opening.
    for (auto& offer : offers)
        if (auto found = catalogue.find(offer.Name); found != catalogue.end())
            offer.Icon = IconFor(found->second.Get(), offer.Value);
    // The chooser answers later, possibly after this section is gone, so the callback holds a
    // handle and tests it.
    host->ShowContentChooseWindow(offers, [self = platform::Handle<ProbabilitiesSection>(this)](
                                              const platform::ListViewIconsItemDescription& offer) {
        if (self) self->ChooseHandler(offer);
    });
}

void ProbabilitiesSection::ChooseHandler(const platform::ListViewIconsItemDescription& offer) {
    // The record takes no negative colour index; a chip without a colour of its own is stored
    // as an unknown colour.
    const ItemColor color = offer.Value < 0 ? ItemColor::Unknown : static_cast<ItemColor>(offer.Value);
    // A new line starts with the default weight and both limits at 0. It is not created here but
    // appears when ChangeProbability rebuilds the lines from the record.
    ChangeProbability(offer.Name, color, NewEntryProbability, 0, 0);
}

void ProbabilitiesSection::EntryChangeHandler(platform::Handle<ProbabilityEntry> entry) {
    if (entry) ChangeProbability(entry->Name(), entry->Color(), entry->Probability(), entry->Min(), entry->Max());
}

void ProbabilitiesSection::EntryRemoveHandler(platform::Handle<ProbabilityEntry> entry) {
    // Removal is an ordinary change to weight 0, so it takes the same path through the record, the
    // generator and the field.
    if (entry) ChangeProbability(entry->Name(), entry->Color(), 0.0f, 0, 0);
}

void ProbabilitiesSection::ChangeProbability(const std::string& name, ItemColor color, float probability, int32_t min,
                                             int32_t max) {
    if (!_probabilityRuntime) return;
    // Holding the reference keeps this record alive and lets the check further down notice that
    // the level has been given a different one.
    platform::Ref<LevelProbabilityInfo> record = _probabilityRuntime->LevelProbabilityInfo();
    record->ReplaceChipProbability(name, color, probability, min, max);
    // The order matters: the generator is recalculated from the changed record, and the generation
    // colours and the lines are then both read from the generator.
    _probabilityRuntime->Recalculate();
    UpdateGenerationColors();
    UpdateEntries();

    platform::Handle<LevelEditor> editor = LevelEditor::Instance();
    platform::Ref<LevelDesign> current = editor ? editor->CurrentLevel() : platform::Ref<LevelDesign>();
    // The field is reached through the editor's panel and its controller, and any link may be
    // absent. The record and the lines are up to date by then, so in that case just the field's
    // update is skipped.
    platform::Handle<FieldController> controller =
        editor && editor->_fieldPanel ? editor->_fieldPanel->Controller() : platform::Handle<FieldController>();
    platform::Handle<FieldAssistant> assistant = controller ? controller->Assistant() : platform::Handle<FieldAssistant>();
    if (current && assistant) {
        // The field may put a new record into the level during this call, so the comparison below
        // has to come after it.
        assistant->UpdateProbabilityRuntime(current);
        // An emptied record is replaced by the field with a default one; the section follows the
        // level's record, so that later edits reach what the level keeps.
        if (_design && _design->LevelProbabilityInfo != record) {
            // The same order as before, now over the new record: generator, colours, then lines.
            BindRuntime();
            UpdateGenerationColors();
            UpdateEntries();
            // The field's generator now sees the colours of the new record too.
            if (_design == current) assistant->UpdateProbabilityRuntime(current);
        }
    }
    // Reported once and last, after the record, the colours and the field have settled, whether or
    // not there was a field to update.
    if (editor) editor->OnDesignChanged();
}

// Derives the level's colour list from the simple chip's weights. Weights of 0.5, 0 and 0.25 at
// colour indices 0, 1 and 2, with zero for the rest, give the list 0 and 2. The any-colour weight
// is not looked at, and without a generator the list becomes empty.
void ProbabilitiesSection::UpdateGenerationColors() {
    if (!_design) return;
    std::vector<ItemColor> colors;
    if (_probabilityRuntime)
        for (int32_t color = 0; color < RealColors::GetColorsCount(); ++color)
            if (_probabilityRuntime->GetProbability(SimpleChipName, static_cast<ItemColor>(color))->OriginalValue != 0.0f)
                colors.push_back(static_cast<ItemColor>(color));
    _design->colorsToGenerate = std::move(colors);
}

// Covers the references set up in the scene. The lines, offers and generator are built by
// UpdateView and are not remapped.
void ProbabilitiesSection::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(_entryPrefab);
    remap.Remap(AddEntryButton);
}

}  // namespace game::editor
