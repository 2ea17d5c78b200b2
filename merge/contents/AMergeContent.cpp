/*
 * Holds what merge items on the board share: the look of each grade, covers, the last-grade mark,
 * slot indications, downgrading and saving. ApplyContentSettings reads the grade and burst time
 * from saved content and ends in OnChangeLayer, which shows the grade; Parse writes the state back
 * and lets subclasses add theirs through SaveActualDataTo. The grade mark and the indication are
 * drawn by the slot's view, so they must be cleared on the old slot and drawn again on the new
 * one. OnKill and OnTakenFromPool reset what a reused item must not inherit.
 */
#include "merge/contents/AMergeContent.h"

#include <algorithm>
#include <charconv>
#include <functional>

#include "board/contents/BoardSession.h"
#include "board/contents/ContentPool.h"
#include "board/contents/Presentation.h"
#include "board/data/LevelParameter.h"
#include "board/data/SlotSettings.h"
#include "board/engine/Project.h"
#include "board/engine/Utils.h"
#include "board/session/FieldAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotView.h"
#include "merge/config/MergeItemRecords.h"
#include "merge/discovery/CollectionsManager.h"
#include "merge/contents/Covers.h"
#include "merge/contents/MergeContentConfiguration.h"
#include "merge/rule/MergeContentMover.h"
#include "merge/rule/MergeDragRule.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/time/DateTime.h"

namespace game {

// Only the template's parts and settings are copied. The mover is bound to its own item, so Awake
// makes a new one; indications, the burst time and a forced cover belong to one live item and are
// left out.
AMergeContent::AMergeContent(const AMergeContent& o)
    : ABlock(o),
      _layers(o._layers),
      _icons(o._icons),
      _configuration(o._configuration),
      _layer(o._layer),
      _isDiscolorized(o._isDiscolorized),
      _isMovementLocked(o._isMovementLocked) {}

// The copied handles still refer to the template's renderers and configuration until they are
// remapped to the copy's own.
void AMergeContent::OnRemap(platform::ObjectRemap& remap) {
    ABlock::OnRemap(remap);
    for (auto& layer : _layers) remap.Remap(layer);
    for (auto& icon : _icons) remap.Remap(icon);
    remap.Remap(_configuration);
}

void AMergeContent::Awake() {
    // Created before the base Awake, so the mover exists for anything that step calls.
    _mover = platform::MakeRef<MergeContentMover>(this);
    ABlock::Awake();
}

void AMergeContent::OnAdditionalValidate() {
    if (!_configuration) _configuration = GetComponent<MergeContentConfiguration>();
    ABlock::OnAdditionalValidate();
}

MergeContentConfiguration* AMergeContent::Configuration() const {
    return _configuration.Get();
}

int32_t AMergeContent::Price() const {
    if (!_configuration) return 0;
    return _configuration->GetPrice(_layer);
}

bool AMergeContent::IsUnderCover() const {
    game::Slot* slot = Slot();
    return slot && slot->Cover;
}

// A cover element above layer 1 or a cover box hides the item. An element at layer 1 leaves it
// visible but locked, which is what IsLocked reports, and any other cover gives neither state.
bool AMergeContent::IsHidden() const {
    game::Slot* slot = Slot();
    if (!slot || !slot->Cover) return false;
    if (auto* element = dynamic_cast<CoverElement*>(slot->Cover.Get())) return element->Layer() > 1;
    return dynamic_cast<CoverBox*>(slot->Cover.Get()) != nullptr;
}

bool AMergeContent::IsLocked() const {
    game::Slot* slot = Slot();
    if (!slot || !slot->Cover) return false;
    auto* element = dynamic_cast<CoverElement*>(slot->Cover.Get());
    return element && element->Layer() == 1;
}

void AMergeContent::SetBubbleBurstTime() {
    _bubbleBurstTime = platform::DateTime::Now().Ticks();
}

void AMergeContent::ApplyContentSettings(game::Slot* slot, SlotContent* info) {
    (void)slot;
    if (info && info->HasParameter(BurstTimeParamKey)) {
        const std::string& text = info->Item(BurstTimeParamKey)->Text;
        int64_t ticks = -1;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ticks);
        // The whole text has to be a number. "12x" parses as 12 but stops early, so it is refused,
        // and `ticks` goes back to -1, the value for no burst time. A number too large for 64 bits
        // is refused as well.
        if (error != std::errc() || end != text.data() + text.size()) {
            platform::Debug::LogError(
                Utils::FormatText("{0}: burst time \"{1}\" is not a whole number; it is dropped.", name(), text),
                gameObject());
            ticks = -1;
        }
        _bubbleBurstTime = ticks;
    }
    if (info && info->HasParameter(LayerKey)) {
        platform::Ref<LevelParameter> parameter = info->Item(LayerKey);
        try {
            set_Layer(parameter->Int());
        } catch (const platform::Exception& e) {
            platform::Debug::LogError(
                Utils::FormatText("{0}: its layer \"{1}\" is not a number ({2}); it gets grade 1.", name(),
                                  parameter->Text, e.Message()),
                gameObject());
            set_Layer(1);
        }
    }
    // Runs even when no layer was saved, so that the shown objects match the grade the item
    // already has.
    OnChangeLayer(Layer());
}

void AMergeContent::OnChangeLayer(int32_t layer) {
    for (size_t i = 0; i < _layers.size(); ++i)
        if (_layers[i]) _layers[i]->SetActive(static_cast<int32_t>(i) + 1 == layer);
    Project::ContentLayerChanged().Invoke(this);
    UpdateGradeIndicator();
    // The spawn animation is skipped while the item is being moved, so that it does not play over
    // the movement.
    if ((!_mover || !_mover->IsMoving()) && NativeAnimator) NativeAnimator->Play(std::string(AnimatorTriggerSpawn));
}

CollectionsManager* AMergeContent::Collections() {
    // The running session's rule comes first; the template from the pool serves when there is no
    // session or it has no merge rule. The result can be null.
    if (SessionInfo* session = BoardSession::Current(*this); session && session->MergeRule)
        return session->MergeRule->GetCollectionsManager();
    MergeDragRule* prefab = RulePrefab();
    return prefab ? prefab->GetCollectionsManager() : nullptr;
}

void AMergeContent::UpdateGradeIndicator() {
    game::Slot* slot = Slot();
    if (!slot || !slot->View) return;
    // A moving, covered or dimmed item shows no mark, even at the last grade. Without collections
    // `isLast` stays false and the mark is off too.
    if ((_mover && _mover->IsMoving()) || IsUnderCover() || _isDiscolorized) {
        slot->View->UpdateGradeIndicator(false);
        return;
    }
    bool isLast = false;
    if (CollectionsManager* collections = Collections())
        collections->GetNumberInCollection(name(), _layer, isLast);
    slot->View->UpdateGradeIndicator(isLast);
}

void AMergeContent::TintIcons(float r, float g, float b, float a) {
    for (const auto& icon : _icons)
        if (icon) icon->color = platform::Color(r, g, b, a);
}

void AMergeContent::UpdateVisual() {
    if (IsHidden()) {
        // Hidden items show nothing during play; the editor still shows them.
        const bool shown = IsOutOfSession();
        for (const auto& icon : _icons)
            if (icon) icon->set_enabled(shown);
    } else {
        for (const auto& icon : _icons)
            if (icon) icon->set_enabled(true);
        // White at full strength also undoes the darkening that ForceCovering applied.
        TintIcons(1, 1, 1, 1);
    }
    UpdateGradeIndicator();
}

void AMergeContent::Discolorize(bool isOn) {
    if (_isDiscolorized == isOn) return;
    _isDiscolorized = isOn;
    TintIcons(1, 1, 1, isOn ? 0.25f : 1.0f);
    UpdateGradeIndicator();
    // Dimming hides the indication but keeps the list, so brightening the item brings it back.
    ToggleIndication(!isOn);
}

// The same indication may be listed more than once, and RemoveIndication takes out one entry:
// added twice, it stays until the second removal. RemoveAllIndication clears every entry of that
// kind at once.
void AMergeContent::AddIndication(SlotIndication indication) {
    _slotIndications.push_back(indication);
    UpdateIndication();
}

void AMergeContent::RemoveIndication(SlotIndication indication) {
    auto it = std::find(_slotIndications.begin(), _slotIndications.end(), indication);
    if (it != _slotIndications.end()) _slotIndications.erase(it);
    UpdateIndication();
}

void AMergeContent::RemoveAllIndication(SlotIndication indication) {
    std::erase(_slotIndications, indication);
    UpdateIndication();
}

void AMergeContent::UpdateIndication() {
    game::Slot* slot = Slot();
    if (!slot || !slot->View) return;
    if (_slotIndications.empty()) {
        slot->View->SetIndication(SlotIndication::Default);
        return;
    }
    // The indication with the highest enum value wins, so the order of the enum is the priority.
    // ToggleIndication relies on this sorting when it takes the last entry.
    std::sort(_slotIndications.begin(), _slotIndications.end());
    slot->View->SetIndication(_slotIndications.back());
}

void AMergeContent::ToggleIndication(bool isOn) {
    // The last slot is used, not the current one, so that a mark can still be cleared after the
    // item has left its place.
    game::Slot* last = LastSlot();
    if (!last || !last->View) return;
    last->View->SetIndication(isOn && !_slotIndications.empty() ? _slotIndications.back() : SlotIndication::Default);
}

// Puts a cover on the item itself, not on a slot, for an item that is dropped covered. The cover
// has layer 1, the locking one, and the icons are shown at half brightness. ApplyForcedCover
// finishes the work later.
void AMergeContent::ForceCovering() {
    auto pool = Content();
    CoverElement* cover = pool ? pool->Emit<CoverElement>() : nullptr;
    if (!cover) {
        platform::Debug::LogError(Utils::FormatText("{0}: no cover element to drop it covered.", name()), gameObject());
        return;
    }
    ForcedCover = platform::Handle<CoverElement>(cover);
    cover->set_Layer(1);
    cover->ShowLayer(0);
    cover->transform()->SetParent(transform(), false);
    cover->transform()->set_localPosition({0, 0, 0});
    for (const auto& icon : _icons)
        if (icon) icon->set_enabled(true);
    TintIcons(0.5f, 0.5f, 0.5f, 1);
}

void AMergeContent::ApplyForcedCover() {
    if (!ForcedCover) return;
    CoverElement* cover = ForcedCover.Get();
    cover->SetSortingLayer("Chips");
    cover->transform()->SetParent(transform(), true);
    cover->OnChangeLayer(cover->Layer());
    // From here on the cover is no longer tied to this item: OnKill destroys it only while the
    // handle is set.
    ForcedCover = nullptr;
}

void AMergeContent::SetSortingLayer(const std::string& layerName) {
    for (const auto& icon : _icons)
        if (icon) icon->set_sortingLayerName(layerName);
}

platform::Ref<platform::Sprite> AMergeContent::GetIcon(int32_t layerIndex) {
    if (layerIndex < 0) layerIndex = 0;
    if (static_cast<size_t>(layerIndex) >= _icons.size() || !_icons[static_cast<size_t>(layerIndex)]) return nullptr;
    return _icons[static_cast<size_t>(layerIndex)]->sprite;
}

platform::Handle<platform::SpriteRenderer> AMergeContent::GetMainRenderer() {
    // A grade below 1 uses the first icon. When the grade has no entry in the list, the base class
    // chooses the renderer.
    const int32_t index = _layer < 1 ? 0 : _layer - 1;
    if (static_cast<size_t>(index) < _icons.size()) return _icons[static_cast<size_t>(index)];
    return ABlock::GetMainRenderer();
}

MergeDragRule* AMergeContent::RulePrefab() {
    // Looked up once and kept; while nothing has been found, each call tries again.
    if (!_rulePrefab)
        if (auto pool = Content())
            _rulePrefab = platform::Handle<MergeDragRule>(pool->GetPrefab<MergeDragRule>(std::function<bool(MergeDragRule*)>()));
    return _rulePrefab.Get();
}

// Finds the item that comes before this one's first grade in its collection, with its grade in
// `layer`. Positions count from 1, so the entry before sits at position - 2. With the ids Seed1,
// Seed2, Berry1, Berry stands at 3, index 1 gives Seed2, and the result is the template Seed with
// layer 2. A position below 2 has no predecessor, and a missing template resets `layer` to 0.
ASlotContent* AMergeContent::GetPreviousInChain(int32_t& layer) {
    layer = 0;
    SessionInfo* session = BoardSession::Current(*this);
    CollectionsManager* collections =
        session && session->MergeRule ? session->MergeRule->GetCollectionsManager() : nullptr;
    if (!collections) return nullptr;
    bool isLast = false;
    const int32_t position = collections->GetNumberInCollection(name(), 1, isLast);
    if (position < 2) return nullptr;
    MergeCollectionData* collection = collections->GetCollection(name());
    const std::string& previousId = collection->ContentIds[static_cast<size_t>(position - 2)];
    const std::string previousName = MergeElementData::ParseId(previousId, layer);
    auto pool = Content();
    ASlotContent* previous = pool ? pool->GetPrefab<ASlotContent>(previousName) : nullptr;
    if (!previous) layer = 0;
    return previous;
}

bool AMergeContent::TryDowngradeToAnotherElement() {
    int32_t layer = 0;
    ASlotContent* previous = GetPreviousInChain(layer);
    if (!previous) return false;
    // The slot is read before Kill, because afterwards the item may no longer know it. The
    // template is also found first, so a false result leaves the item untouched.
    game::Slot* slot = Slot();
    Kill();
    // Without a slot there is nowhere to put the replacement, but the item is gone, so the answer
    // is still true.
    if (!slot) return true;
    ASlotContent* created = FieldAssistant()->Add(previous, slot, ItemColor::Unknown, true);
    if (auto* merge = dynamic_cast<AMergeContent*>(created)) {
        merge->set_Layer(layer);
        merge->OnChangeLayer(layer);
    }
    return true;
}

platform::Ref<SlotContent> AMergeContent::Parse() {
    // An item on its way out is not saved; otherwise loading would bring it back.
    if (IsDestroying()) return nullptr;
    platform::Ref<SlotContent> data = ABlock::Parse();
    if (!data) return nullptr;
    // Only a real time is written. For -1 the key stays absent, and loading then sets no burst
    // time.
    if (_bubbleBurstTime > 0) data->Item(BurstTimeParamKey)->Text = std::to_string(_bubbleBurstTime);
    SaveActualDataTo(*data);
    return data;
}

void AMergeContent::Initialize() {
    if (!NativeAnimator)
        platform::Debug::LogError(name() + " Native animator is missing!", gameObject());
    ABlock::Initialize();
    UpdateVisual();
}

void AMergeContent::OnSlotChanged(game::Slot* slot) {
    game::Slot* old = Slot();
    // Done before the base call, after which Slot() would no longer give the old slot and its mark
    // would stay lit.
    if (old && old != slot && old->View) old->View->UpdateGradeIndicator(false);
    ABlock::OnSlotChanged(slot);
    // A dying item must not draw its marks on the slot again.
    if (IsDestroying()) return;
    UpdateGradeIndicator();
    UpdateIndication();
    UpdateVisual();
}

platform::Routine AMergeContent::Destroying() {
    co_yield WaitFixedFrame();
}

platform::Routine AMergeContent::PrepareDestroyEffect() {
    // Only selling and storing play the closing animation here; other reasons go straight to the
    // base effect.
    if (HitReason() == HitReason::Selling || HitReason() == HitReason::Storing) {
        if (game::Slot* slot = Slot(); slot && slot->View) slot->View->UpdateGradeIndicator(false);
        if (NativeAnimator) NativeAnimator->PlayImmediate("Destroying", 0.05f);
    }
    co_yield ABlock::PrepareDestroyEffect();
}

void AMergeContent::OnTakenFromPool() {
    // Kept through the kill: the bubble dropper reads the time of an item merged away. Cleared
    // here, or the copy would come back as just released from a bubble and save that time.
    _bubbleBurstTime = -1;
    ABlock::OnTakenFromPool();
}

void AMergeContent::OnKill() {
    if (ForcedCover) {
        ForcedCover->Kill();
        ForcedCover = nullptr;
    }
    // The list is emptied first, so later indication updates fall back to the default. The slot's
    // view is then reset through the last slot.
    _slotIndications.clear();
    ToggleIndication(false);
    if (_mover) _mover->OnKill();
    // A pooled item would otherwise come back dimmed in name only (its next dimming skipped)
    // or locked against dragging.
    _isDiscolorized = false;
    _isMovementLocked = false;
    ABlock::OnKill();
}

}  // namespace game
