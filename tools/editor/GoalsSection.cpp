/*
 * Turns the goal records of a level into editable lines and the lines back into the level's goal
 * list. UpdateView copies each record, builds the lines through AddNewEntry and counts the targets
 * on the field; from then on a line changes its own record, and UpdateDesign refills the list and
 * tells the editor. Colour goals take a second path: their record sits in ColoredInfo while
 * several lines refer to it, so it is written once and only while some colour still has an amount.
 * RemoveEntry does not write the list, so the line handlers call UpdateDesign after it. New goals
 * come from the offers in _descriptions, which leave out what the lines already show.
 */
#include "tools/editor/GoalsSection.h"

#include <algorithm>
#include <string>
#include <utility>

#include "board/contents/ASlotContent.h"
#include "board/contents/Capabilities.h"
#include "board/data/ItemColor.h"
#include "board/data/LevelDesign.h"
#include "board/data/LevelExtensionInfo.h"
#include "board/data/LevelGoalInfo.h"
#include "board/data/LevelParameter.h"
#include "board/data/RealColors.h"
#include "board/data/SlotSettings.h"
#include "board/session/FieldAssistant.h"
#include "features/obstacles/Basket.h"
#include "features/obstacles/CarpetGoal.h"
#include "features/topology/PassThrough.h"
#include "match3/ALevelGoal.h"
#include "match3/goals/ColorCollectionGoal.h"
#include "platform/log/Log.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "platform/text/Format.h"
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
// This index lies beyond the colour slots, so the loops over colours never reach it and each place
// that handles colours treats it apart.
constexpr int32_t UniversalIndex = static_cast<int32_t>(ItemColor::Universal);
// The bee ways' record: the editor's name, and the board's, which its sample levels keep.
constexpr const char* BeeExtensionRecord = "BeeExtension";
constexpr const char* MovingWaysRecord = "MovingWays";

// The catalogue's goal template of that name; none for a template the scene lacks or the palette
// disables. The catalogue is asked rather than the pool, which reports every miss.
ALevelGoal* GoalTemplate(const std::string& name) {
    const auto& catalogue = LevelEditor::GoalInfo();
    auto found = catalogue.find(name);
    // A handle in the catalogue can be empty too, so callers test the result and not just the
    // name.
    return found == catalogue.end() ? nullptr : found->second.Get();
}

// A null goal gives null, which lets callers pass a line's template without testing it first.
ColorCollectionGoal* AsColorGoal(ALevelGoal* goal) { return dynamic_cast<ColorCollectionGoal*>(goal); }

// This name is the key into ColoredInfo. Reading and writing that dictionary must both go through
// it, or a colour goal would lose sight of its shared record.
std::string TargetName(const ColorCollectionGoal& goal) { return goal.target ? goal.target->name() : std::string(); }

// A record's integer parameter without adding it: 0 when missing.
int32_t ReadInt(const LevelGoalInfo& record, std::string_view key) {
    platform::Ref<LevelParameter> param = Parameters::Find(record._parameters, key);
    // A parameter that exists but cannot be read as a number also gives 0, so callers cannot tell
    // it from a stored zero.
    return param && param->IsReadable() ? param->Int() : 0;
}

// Index 3 gives the amount prefix followed by 3. The universal index has a parameter name of its
// own and never becomes a number suffix.
std::string ColorKey(int32_t index) {
    if (index == UniversalIndex) return std::string(LevelGoalInfo::UniversalColorCountParametr);
    return std::string(LevelGoalInfo::ColorAmountParameter) + std::to_string(index);
}

// A colour record's "count" as a bound over colour indices; a value outside 0..7 is logged when
// `report`, which only the reading of the record into lines asks for, not every recount.
int32_t ColorSlots(const LevelGoalInfo& record, bool report = false) {
    const int32_t count = ReadInt(record, LevelGoalInfo::ColorsCountParametr);
    if (count >= 0 && count <= ALevelGoal::MaxColorIndices) return count;
    // A count of -2 gives 0 and a count of 9 gives the maximum, so the loops over colours stay
    // within the valid indices even for a damaged record. The record itself is not corrected.
    const int32_t bound = count < 0 ? 0 : ALevelGoal::MaxColorIndices;
    if (!report) return bound;
    platform::Debug::LogError(platform::Format("Goal {0}: colour count {1} is outside 0..{2}; {3} is used",
                                               record.PrefabName, count, ALevelGoal::MaxColorIndices, bound));
    return bound;
}

// Decides whether a colour record is still worth writing. With a count of 3 and amounts 0, 4, 0
// the answer is true at index 1; an amount stored at index 5 of the same record is not looked at,
// because the count bounds the search. The universal amount does not depend on the count.
bool HasColoredValues(const LevelGoalInfo& record) {
    if (ReadInt(record, LevelGoalInfo::UniversalColorCountParametr) >= 1) return true;
    const int32_t count = ColorSlots(record);
    for (int32_t index = 0; index < count; ++index)
        if (ReadInt(record, ColorKey(index)) >= 1) return true;
    return false;
}

platform::Ref<platform::Sprite> OfferIcon(ALevelGoal& goal, int32_t index) {
    // The universal choice has no icon index of its own here, so the goal is asked for the icon of
    // the unknown colour instead.
    return goal.GetIcon(index == UniversalIndex ? UnknownIndex : index);
}

}  // namespace

// ---- GoalEntry ----

ALevelGoal* GoalEntry::Prefab() const { return _prefab.Get(); }

void GoalEntry::Awake() {
    if (_toCollect) _toCollect->onEndEdit.AddListener(Bind(this, &GoalEntry::ToCollectEditedHandler));
    if (_removeButton) _removeButton->onClick.AddListener(Bind(this, &GoalEntry::RemoveClickHandler));
}

void GoalEntry::OnRemap(platform::ObjectRemap& remap) {
    // These are the same five handles that the copy constructor takes over, so a new template
    // handle has to be added in both places. The section, the goal template and the record are
    // left out because Initialize sets them on each line.
    remap.Remap(_icon);
    remap.Remap(_onField);
    remap.Remap(_toCollectHeader);
    remap.Remap(_toCollect);
    remap.Remap(_removeButton);
}

void GoalEntry::Initialize(GoalsSection* section, platform::Ref<LevelGoalInfo> record, int32_t index) {
    _goalsSection = platform::Handle<GoalsSection>(section);
    if (!record) return;
    ALevelGoal* goal = GoalTemplate(record->PrefabName);
    // Without a template the line keeps no record either. The other methods test for both and then
    // do nothing, and UpdateDesign skips the line.
    if (!goal) return;
    _prefab = platform::Handle<ALevelGoal>(goal);
    Info = std::move(record);
    Index = index;
    // AddLine passes -1 for a skinned goal, and the skin is taken from the record here. This makes
    // the index equal to the value of the matching offer, which UpdateDescriptions needs to remove
    // it.
    if (dynamic_cast<ISkinned*>(goal)) Index = ReadInt(*Info, SlotContent::SkinKey);
    _needDestroyAllTargetsOnTheField = goal->toDestroyAllTargets;
    // The field is counted first because UpdateToCollectLabel works from that number, both for
    // carpets and for goals that destroy every target.
    UpdateOnFieldCounter();
    UpdateIcon();
    UpdateToCollectLabel();
}

int32_t GoalEntry::Count() const {
    if (!Info || !_prefab) return 0;
    // The key depends on the goal and the line's index, so lines that share one record can each
    // edit a number of their own.
    const std::string key = ALevelGoal::CountKey(*_prefab, Index);
    // The plain count is the goal's one number: reading it settles it in the record.
    if (key == LevelGoalInfo::ColorsCountParametr) return Info->Item(key)->Int();
    return ReadInt(*Info, key);
}

void GoalEntry::SetCount(int32_t count) {
    if (!Info || !_prefab) return;
    // Item adds the parameter when the record lacks it, so a count can be set on a record that was
    // just created.
    Info->Item(ALevelGoal::CountKey(*_prefab, Index))->set_Int(count);
}

void GoalEntry::UpdateIcon() {
    if (_icon && _prefab) _icon->sprite = OfferIcon(*_prefab, Index);
}

void GoalEntry::UpdateToCollectLabel() {
    if (!_prefab) return;
    if (dynamic_cast<CarpetGoal*>(_prefab.Get())) {
        if (_toCollectHeader) _toCollectHeader->SetText(FillCaption);
        platform::Handle<LevelEditor> editor = LevelEditor::Instance();
        const platform::Ref<LevelDesign> design = editor ? editor->CurrentLevel() : nullptr;
        // What the carpets have yet to cover.
        const int32_t value = (design ? static_cast<int32_t>(design->slots.size()) : 0) - _currentTargetsOnTheField;
        if (_toCollect) {
            _toCollect->gameObject()->SetActive(true);
            // The number follows from the field, so it is shown but cannot be typed over.
            _toCollect->readOnly = true;
            _toCollect->SetTextWithoutNotify(std::to_string(value));
        }
        SetCount(value);
        return;
    }
    if (_toCollectHeader)
        _toCollectHeader->SetText(_needDestroyAllTargetsOnTheField ? CollectAllCaption : CollectCaption);
    if (_toCollect) {
        _toCollect->readOnly = false;
        // A goal that wants every target has nothing to type, so its input is hidden and the
        // record takes the number found on the field.
        _toCollect->gameObject()->SetActive(!_needDestroyAllTargetsOnTheField);
    }
    if (_needDestroyAllTargetsOnTheField)
        SetCount(_currentTargetsOnTheField);
    else if (_toCollect)
        _toCollect->SetTextWithoutNotify(std::to_string(Count()));
}

void GoalEntry::UpdateOnFieldCounter() {
    ALevelGoal* goal = _prefab.Get();
    // Each return before the count is stored leaves the last number and the shown text as they
    // were, so a missing level, extension record or assistant is not turned into a zero.
    if (!goal || !goal->CanBePlacedOnTheField()) return;
    platform::Handle<LevelEditor> editor = LevelEditor::Instance();
    const platform::Ref<LevelDesign> design = editor ? editor->CurrentLevel() : nullptr;
    if (!design) return;
    int32_t count = 0;
    if (dynamic_cast<MovingWayGoal*>(goal)) {
        if (!design->extensions) return;
        platform::Ref<LevelExtensionInfo> record;
        for (const auto& extension : *design->extensions)
            if (extension && (extension->PrefabName == BeeExtensionRecord || extension->PrefabName == MovingWaysRecord)) {
                // The first record under either name decides; later ones are not added to it.
                record = extension;
                break;
            }
        if (!record) return;
        std::optional<MovingWayCollections> ways = record->GetWayCollections();
        if (!ways) return;
        // A way counts once it has at least two positions: ways of 1, 3 and 5 positions give 2.
        count = static_cast<int32_t>(std::count_if(ways->Ways.begin(), ways->Ways.end(),
                                                   [](const MovingWay& way) { return way.Positions.size() > 1; }));
    } else if (dynamic_cast<BasketGoal*>(goal)) {
        // Baskets add up what they hold instead of counting as one each: two baskets whose
        // templates report 3 and 5 give 8. The number comes from the catalogue template found by
        // the content's name, and a name the catalogue lacks adds nothing.
        const auto& catalogue = LevelEditor::ContentInfo();
        for (const auto& slot : design->slots) {
            if (!slot) continue;
            for (const auto& content : slot->Content) {
                if (!content) continue;
                auto found = catalogue.find(content->name);
                if (found == catalogue.end()) continue;
                if (auto* basket = dynamic_cast<Basket*>(found->second.Get())) count += basket->GetCount();
            }
        }
        // For baskets the sum is also the number to collect, so it goes straight into the record.
        SetCount(count);
    } else {
        // The editor needs no test of its own from here on, since a level could only be found
        // through it.
        FieldAssistant* assistant = nullptr;
        if (editor->_fieldPanel && editor->_fieldPanel->Controller())
            assistant = editor->_fieldPanel->Controller()->Assistant().Get();
        if (!assistant) return;
        for (const auto& slot : design->slots) {
            if (!slot) continue;
            for (const auto& content : slot->Content) {
                if (!content) continue;
                ASlotContent* instance = assistant->GetContentInstance(*content, slot->Position);
                // The index takes part in the match, so lines of the same goal with different
                // colours or skins can arrive at different numbers.
                if (instance && goal->CanCollectIt(*content, instance, Index)) ++count;
            }
        }
    }
    // Must be stored before the carpet label is refreshed, because that label subtracts it from
    // the number of slots.
    _currentTargetsOnTheField = count;
    if (dynamic_cast<CarpetGoal*>(goal)) UpdateToCollectLabel();
    if (_onField) _onField->SetTextWithoutNotify(std::to_string(count));
}

void GoalEntry::ToCollectEditedHandler(const std::string& text) {
    if (!_prefab || !Info) return;
    // Empty or unreadable text is not an edit: the field goes back to the stored count and the
    // design is not touched.
    if (text.empty()) {
        if (_toCollect) _toCollect->SetTextWithoutNotify(std::to_string(Count()));
        return;
    }
    int32_t value = 0;
    if (!platform::TryParseInt32(text, value)) {
        if (_toCollect) _toCollect->SetTextWithoutNotify(std::to_string(Count()));
        return;
    }
    // Nothing is collected fewer than zero times.
    value = std::max(0, value);
    // The text is still rewritten, so that "007" becomes "7" and "-5" becomes "0" when those are
    // the stored counts. The line stays and the editor is not told of a change.
    if (value == Count()) {
        if (_toCollect) _toCollect->SetTextWithoutNotify(std::to_string(value));
        return;
    }
    SetCount(value);
    // The handle is copied because RemoveEntry destroys this line's object, and the section is
    // still needed afterwards to rewrite the design.
    platform::Handle<GoalsSection> section = _goalsSection;
    if (!section) return;
    if (value == 0)
        section->RemoveEntry(platform::Handle<GoalEntry>(this));
    else if (_toCollect)
        _toCollect->SetTextWithoutNotify(std::to_string(value));
    section->UpdateDesign();
}

void GoalEntry::RemoveClickHandler() {
    platform::Handle<GoalsSection> section = _goalsSection;
    if (!section) return;
    // A colour line gives its colour back; the other colours of the record stay.
    if (Info && Index >= 0 && AsColorGoal(_prefab.Get())) Info->Item(ColorKey(Index))->set_Int(0);
    // Removing the line comes before UpdateDesign, which would otherwise put its record back into
    // the level's list.
    section->RemoveEntry(platform::Handle<GoalEntry>(this));
    section->UpdateDesign();
}

// ---- GoalsSection ----

void GoalsSection::Awake() {
    if (AddEntryButton) AddEntryButton->onClick.AddListener(Bind(this, &GoalsSection::AddEntryClickHandler));
}

void GoalsSection::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(_entryPrefab);
    remap.Remap(AddEntryButton);
}

std::vector<platform::Handle<GoalEntry>> GoalsSection::Entries() const {
    std::vector<platform::Handle<GoalEntry>> out;
    // Records kept without a line are skipped, so positions in the result can differ from
    // positions in _items.
    for (const Item& item : _items)
        if (item.line) out.push_back(item.line);
    return out;
}

void GoalsSection::UpdateView(platform::Ref<LevelDesign> design) {
    // The new level is stored before the old lines go. This does it no harm, because ClearGoals
    // removes lines without writing the goal list.
    _design = std::move(design);
    ClearGoals();
    if (!_design || !_design->goals) return;
    // The lines work on copies, which replace the level's own records once UpdateOnFieldCounters
    // ends in UpdateDesign. That call clears the very list this loop walks, so it must not happen
    // before the loop is done.
    for (const platform::Ref<LevelGoalInfo>& record : *_design->goals)
        if (record) AddNewEntry(platform::MakeRef<LevelGoalInfo>(record->Clone()));
    UpdateDescriptions();
    UpdateOnFieldCounters();
}

void GoalsSection::ClearGoals() {
    // Running from the back keeps the remaining indices valid while RemoveEntry erases items. Kept
    // records have no line and stay until the clear below.
    for (size_t i = _items.size(); i-- > 0;)
        if (_items[i].line) RemoveEntry(_items[i].line);
    _items.clear();
    ColoredInfo.Clear();
}

void GoalsSection::AddNewEntry(platform::Ref<LevelGoalInfo> record) {
    if (!record) return;
    ALevelGoal* goal = GoalTemplate(record->PrefabName);
    if (!goal) {
        // The designer's record stays in the level until a scene that knows it is loaded.
        platform::Debug::LogWarning(platform::Format(
            "Goal {0}: the loaded board scene has no such goal template; the goal is kept as it is",
            record->PrefabName));
        // The record takes a place among the items, so UpdateDesign writes it back in the same
        // order relative to the plain and skinned goals.
        _items.push_back({{}, std::move(record)});
    } else if (ColorCollectionGoal* colored = AsColorGoal(goal)) {
        // The record is registered before its lines are made, since UpdateDesign takes colour
        // records from the dictionary and not from the lines.
        ColoredInfo.Set(TargetName(*colored), record);
        ProccessColoredGoal(record);
    } else {
        AddLine(std::move(record), -1);
    }
    // A new line is added under the section, so the button is moved behind its siblings again to
    // stay at the end.
    if (AddEntryButton) AddEntryButton->transform()->SetAsLastSibling();
}

void GoalsSection::ProccessColoredGoal(const platform::Ref<LevelGoalInfo>& record) {
    // With a count of 3 and amounts 5, 0, 2 this makes lines for colours 0 and 2. Colours that
    // already have a line are passed over, which lets ChooseHandler send a shared record through
    // here again after adding one colour.
    const int32_t count = ColorSlots(*record, true);
    for (int32_t index = 0; index < count; ++index)
        if (ReadInt(*record, ColorKey(index)) > 0 && !HasLine(record.get(), index)) AddLine(record, index);
    if (!HasLine(record.get(), UniversalIndex) && ReadInt(*record, ColorKey(UniversalIndex)) >= 1)
        AddLine(record, UniversalIndex);
}

void GoalsSection::AddLine(platform::Ref<LevelGoalInfo> record, int32_t index) {
    if (!_entryPrefab) return;
    platform::Handle<GoalEntry> line = platform::Object::Instantiate(_entryPrefab, transform());
    // The template itself waits hidden in the scene.
    line->gameObject()->SetActive(true);
    _items.push_back({line, {}});
    line->Initialize(this, std::move(record), index);
}

bool GoalsSection::HasLine(const LevelGoalInfo* record, int32_t index) const {
    return std::any_of(_items.begin(), _items.end(), [&](const Item& item) {
        // Records are compared by identity, not by content, because the lines of one colour goal
        // hold the same object.
        return item.line && item.line->Info.get() == record && item.line->Index == index;
    });
}

// The handle is taken by value because ClearGoals passes one that lives inside _items, and the
// erase would destroy it while it is still in use. A line that is no longer listed is ignored. The
// offers are rebuilt at the end, since the removed goal can be chosen again.
void GoalsSection::RemoveEntry(platform::Handle<GoalEntry> line) {
    auto found = std::find_if(_items.begin(), _items.end(), [&](const Item& item) { return item.line == line; });
    if (found == _items.end()) return;
    _items.erase(found);
    if (line) platform::Object::Destroy(line->gameObject());
    UpdateDescriptions();
}

void GoalsSection::UpdateOnFieldCounters() {
    for (const Item& item : _items)
        if (item.line) item.line->UpdateOnFieldCounter();
    // Counting can change records, as it does for carpets and baskets, so the design is written
    // once after the last line.
    UpdateDesign();
}

void GoalsSection::UpdateDesign() {
    if (!_design || !_design->goals) return;
    std::vector<platform::Ref<LevelGoalInfo>>& goals = *_design->goals;
    goals.clear();
    // Colour records go in ahead of the rest: a plain goal, a colour goal with two lines and a
    // kept record come out as colour, plain, kept. A colour record with no amount left is not
    // written but stays in the dictionary, where ChooseHandler finds it again.
    for (const auto& pair : ColoredInfo)
        if (pair.Value && GoalTemplate(pair.Value->PrefabName) && HasColoredValues(*pair.Value))
            goals.push_back(pair.Value);
    for (const Item& item : _items) {
        if (item.kept) {
            goals.push_back(item.kept);
            continue;
        }
        if (!item.line || !item.line->Info) continue;
        // A colour goal's record went in above, once for all its lines.
        if (ColorCollectionGoal* colored = AsColorGoal(item.line->Prefab());
            colored && ColoredInfo.ContainsKey(TargetName(*colored)))
            continue;
        goals.push_back(item.line->Info);
    }
    if (platform::Handle<LevelEditor> editor = LevelEditor::Instance()) editor->OnDesignChanged();
}

void GoalsSection::UpdateDescriptions() {
    _descriptions.clear();
    // The value uses the same numbering as a line's index: a colour, the universal index, a skin,
    // or -1 for a plain goal. The filter at the end relies on this.
    auto offer = [this](ALevelGoal& goal, const std::string& name, int32_t value) {
        platform::ListViewIconsItemDescription description;
        description.Icon = OfferIcon(goal, value);
        description.Name = name;
        description.Value = value;
        _descriptions.push_back(std::move(description));
    };
    for (const auto& [name, handle] : LevelEditor::GoalInfo()) {
        ALevelGoal* goal = handle.Get();
        if (!goal) continue;
        if (AsColorGoal(goal)) {
            for (int32_t color = 0; color < RealColors::GetColorsCount(); ++color) offer(*goal, name, color);
            offer(*goal, name, UniversalIndex);
        } else if (auto* skinned = dynamic_cast<ISkinned*>(goal)) {
            for (int32_t skin = 0; skin < skinned->GetSkinsCount(); ++skin) offer(*goal, name, skin);
        } else {
            offer(*goal, name, -1);
        }
    }
    // An offer goes only when both name and index match a line, so a colour goal with a line for
    // colour 2 is still offered in its other colours.
    std::erase_if(_descriptions, [this](const platform::ListViewIconsItemDescription& description) {
        return std::any_of(_items.begin(), _items.end(), [&](const Item& item) {
            return item.line && item.line->Info && item.line->Info->PrefabName == description.Name &&
                   item.line->Index == description.Value;
        });
    });
}

void GoalsSection::AddEntryClickHandler() {
    platform::Handle<UIController> host = UIController::Instance();
    if (!host) return;
    // The callback holds a handle instead of a plain pointer, so a choice made after the section
    // is gone does nothing.
    host->ShowContentChooseWindow(_descriptions, [self = platform::Handle<GoalsSection>(this)](
                                                     const platform::ListViewIconsItemDescription& offer) {
        if (self) self->ChooseHandler(offer);
    });
}

void GoalsSection::ChooseHandler(const platform::ListViewIconsItemDescription& offer) {
    ALevelGoal* goal = GoalTemplate(offer.Name);
    if (!goal) return;
    const int32_t index = offer.Value;
    // The offers were passed on when the window opened, so the choice is checked again against the
    // lines there are now.
    if (AlreadyHasSameGoal(*goal, index)) return;
    platform::Ref<LevelGoalInfo> record = platform::MakeRef<LevelGoalInfo>(offer.Name);
    if (index >= 0) {
        if (ColorCollectionGoal* colored = AsColorGoal(goal)) {
            const std::string key = TargetName(*colored);
            // A colour goal that already has a record must reuse it. A second record would replace
            // the first in the dictionary, and the amounts of the colours already shown would no
            // longer be written.
            if (const platform::Ref<LevelGoalInfo>* existing = ColoredInfo.Find(key); existing && *existing)
                record = *existing;
            else
                ColoredInfo.Set(key, record);
            // The amount starts at 1 because a colour at 0 gets no line and does not keep the
            // record in the level. Choosing colour 4 when the count is 3 then raises the count to
            // 5, so that the loop in ProccessColoredGoal reaches index 4; a count that is already
            // high enough stays.
            record->Item(ColorKey(index))->set_Int(1);
            // The colour slots in use reach the chosen colour.
            if (index != UniversalIndex && index >= ReadInt(*record, LevelGoalInfo::ColorsCountParametr))
                record->Item(LevelGoalInfo::ColorsCountParametr)->set_Int(index + 1);
        } else if (dynamic_cast<ISkinned*>(goal)) {
            // The skin has to be in the record before AddNewEntry, because the line reads its
            // index from there.
            record->Item(SlotContent::SkinKey)->set_Int(index);
        }
    }
    AddNewEntry(record);
    UpdateDescriptions();
    UpdateDesign();
}

bool GoalsSection::AlreadyHasSameGoal(ALevelGoal& goal, int32_t index) const {
    auto first = std::find_if(_items.begin(), _items.end(), [&](const Item& item) {
        return item.line && item.line->Info && item.line->Info->PrefabName == goal.name();
    });
    if (first == _items.end()) return false;
    if (ColorCollectionGoal* colored = AsColorGoal(&goal)) {
        // For a colour the shared record answers, not the line found above: that line may belong
        // to another colour of the same goal.
        const platform::Ref<LevelGoalInfo>* record = ColoredInfo.Find(TargetName(*colored));
        return record && *record && ReadInt(**record, ColorKey(index)) > 0;
    }
    if (dynamic_cast<ISkinned*>(&goal)) return index == ReadInt(*first->line->Info, SlotContent::SkinKey);
    return false;
}

}  // namespace game::editor
