/*
 * Draws the editor's overlay of tags, numbers and direction icons, using one lazily created view
 * per slot coordinate. A full refresh runs when the palette's active mechanic changes: it clears
 * the views, redraws slot by slot from the settings map, and finally draws the moving field. Each
 * slot pass clears its own view, draws its tags, then the numbers for the active mechanic, then
 * the marks for the selected extension. Board state is read through the field assistant, which is
 * replaced with each scene, while prefab, icons and view root come from the controller.
 */
#include "tools/editor/FieldInfo.h"

#include <exception>

#include "board/contents/ASlotContent.h"
#include "board/contents/SlotContents.h"
#include "board/data/SlotSettings.h"
#include "board/session/FieldAssistant.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "features/obstacles/BoxBlock.h"
#include "features/obstacles/ExplosionAccumulator.h"
#include "features/obstacles/JarOfJam.h"
#include "features/topology/AntiGravitation.h"
#include "features/topology/MovingField.h"
#include "features/topology/Teleport.h"
#include "match3/goals/EscapeChip.h"
#include "platform/base/Exception.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/math/Color.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "tools/editor/FieldController.h"
#include "tools/editor/FieldDesign.h"
#include "tools/editor/LevelEditor.h"
#include "tools/editor/MechanicsPanel.h"
#include "tools/editor/MovingPlatformSettingsEntry.h"
#include "tools/editor/SlotInfoView.h"

namespace game::editor {

namespace {

// Extensions returned to the pool can still be in the list, so they are skipped; null means that
// no extension of this type is in use.
template <class T>
T* LiveExtension(FieldAssistant* assistant) {
    if (!assistant) return nullptr;
    for (const auto& extension : assistant->Extensions)
        if (auto* typed = dynamic_cast<T*>(extension.Get()); typed && !typed->FreeInPool) return typed;
    return nullptr;
}

std::vector<Slot*> ActiveSlots(FieldAssistant* assistant) {
    auto manager = assistant ? assistant->SlotManager() : nullptr;
    return manager ? manager->GetAllActive() : std::vector<Slot*>{};
}

// Neighbouring Side values lie 45 degrees apart, so the value 2 gives 90. The icons depend on the
// numeric order of the enum.
float SideAngle(Side side) { return static_cast<float>(static_cast<int32_t>(side)) * 45.0f; }

}  // namespace

FieldInfo::FieldInfo(platform::Handle<FieldController> controller, platform::Handle<FieldAssistant> assistant)
    : _taggedContents{SlotGeneratorName, EscapeChipName, CoverBoxName}, _controller(controller), _assistant(assistant) {
    // The destructor has to remove the same object and method pair that is bound here.
    MechanicsPanel::ActiveMechanicChanged() += platform::Bind(this, &FieldInfo::ActiveMechanicChangedHandler);
}

// The palette's event is class-wide and outlives the editor scene: an overlay that ends with its
// field design must not be called by the next scene's palette.
FieldInfo::~FieldInfo() {
    MechanicsPanel::ActiveMechanicChanged() -= platform::Bind(this, &FieldInfo::ActiveMechanicChangedHandler);
}

// Only swaps the handle; nothing is redrawn until the next update call.
void FieldInfo::UpdateSceneData(platform::Handle<FieldAssistant> assistant) { _assistant = assistant; }

void FieldInfo::ActiveMechanicChangedHandler(platform::Handle<MechanicEntry>) { UpdateSlotsInfo(); }

void FieldInfo::UpdateSlotsInfo() {
    Clear();
    if (!_assistant) return;
    // A refresh may renumber or add to the map: the coordinates are taken first.
    for (const platform::Vector2Int& coord : _assistant->SlotSettingsMap.Keys()) UpdateInfoFor(coord);
    // Has to follow the loop: each slot pass clears its own view and would wipe platform numbers
    // and path icons drawn earlier.
    DrawMovingField();
}

// The views are blanked but kept in the map, so the next refresh reuses them instead of
// instantiating new ones.
void FieldInfo::Clear() {
    for (auto& entry : _slotViews)
        if (entry.Value) entry.Value->Clear();
}

// Redraws one slot. The numbering steps below mark slots all over the board, so during a full
// refresh a number wiped by a later slot's clear is set again in that same later pass.
void FieldInfo::UpdateInfoFor(platform::Vector2Int coord) {
    platform::Ref<SlotSettings> settings =
        _assistant ? _assistant->SlotSettingsMap.GetValueOrDefault(coord) : platform::Ref<SlotSettings>{};
    if (!settings) {
        // ViewAt is used because it never creates a view: a coordinate without settings needs its
        // old marks removed, not a new empty view.
        if (platform::Handle<SlotInfoView> view = ViewAt(coord)) view->Clear();
        return;
    }
    if (SlotInfoView* view = ViewFor(coord)) view->Clear();
    DrawTags(coord, *settings);
    if (!DrawActiveMechanicNumbers()) return;
    DrawSelectedExtension(coord);
}

// Marks the contents listed in the constructor with their icon. Anything that cannot be resolved
// skips that one tag and leaves the others to be drawn.
void FieldInfo::DrawTags(platform::Vector2Int coord, const SlotSettings& settings) {
    for (const std::string& name : _taggedContents) {
        platform::Ref<SlotContent> entry = settings.GetContentByName(name);
        if (!entry) continue;
        if (name == EscapeChipName) {
            // The chip buried in the escape chip is what the board does not show.
            if (!entry->HasParameter(EscapeChip::BuriedChipKey)) continue;
            const std::string text = entry->Item(EscapeChip::BuriedChipKey)->Text;
            if (text.empty()) continue;
            try {
                std::optional<SlotContent> buried = platform::JsonUtility::FromJson<SlotContent>(text);
                if (!buried) continue;
                // From here on the buried chip stands in for the escape chip, so colour and
                // template lookup below use the buried chip's values.
                entry = platform::MakeRef<SlotContent>(std::move(*buried));
            } catch (const std::exception& e) {
                platform::Debug::LogError(platform::Format("The escape chip at {0}x{1} buries a chip that does not read: {2}",
                                                           coord.x, coord.y, e.what()));
                continue;
            }
        }
        // HasParameter is asked first so that drawing does not add a colour to the design's entry;
        // -1 stands for no colour.
        const int32_t colorIndex =
            entry->HasParameter("color") ? static_cast<int32_t>(entry->Item("color")->Color()) : -1;
        const auto& templates = LevelEditor::ContentInfo();
        auto found = templates.find(entry->name);
        if (found == templates.end() || !found->second) continue;
        SetTag(coord, found->second->GetIcon(colorIndex));
    }
}

// Returns false only for the teleport, whose numbers then stand alone; in the other cases the
// selected extension is drawn as well.
bool FieldInfo::DrawActiveMechanicNumbers() {
    platform::Handle<MechanicEntry> active = MechanicsPanel::ActiveMechanic();
    ALiveContent* content = active ? active->Content().Get() : nullptr;
    if (!content) return true;
    if (dynamic_cast<Teleport*>(content)) {
        int32_t number = 1;
        for (Slot* slot : ActiveSlots(_assistant.Get())) {
            // The target slot links back to the teleport too; the entrance holds it.
            if (!slot->IsPortalEntry()) continue;
            // Entrance and exit share a number: if the first entrance at (1,1) leads to (5,2),
            // both show 1, and the next pair shows 2. The counter advances even when a target does
            // not read, so one bad entry does not change the numbers of later pairs.
            SetNumber(slot->Coord(), number);
            platform::Ref<SlotSettings> settings = _assistant->SlotSettingsMap.GetValueOrDefault(slot->Coord());
            platform::Ref<SlotContent> entry = settings ? settings->GetContentByName("Teleport") : nullptr;
            if (entry && entry->HasParameter(Teleport::ExitKey)) {
                try {
                    SetNumber(entry->Item(Teleport::ExitKey)->Coord(), number);
                } catch (const std::exception&) {
                    // A target that does not read is reported by the teleport itself.
                }
            }
            ++number;
        }
        return false;
    }
    if (dynamic_cast<ExplosionAccumulator*>(content)) {
        int32_t number = 1;
        for (Slot* slot : ActiveSlots(_assistant.Get()))
            if (dynamic_cast<ExplosionAccumulator*>(slot->Block())) SetNumber(slot->Coord(), number++);
    }
    return true;
}

// The selected extension comes from the palette, so its type only chooses what to draw; the data
// comes from the live extension on the board.
void FieldInfo::DrawSelectedExtension(platform::Vector2Int coord) {
    platform::Handle<ALevelExtension> selected = MechanicsPanel::SelectedExtension();
    if (!selected) return;
    FieldAssistant* assistant = _assistant.Get();
    if (dynamic_cast<BoxBlockExtension*>(selected.Get())) {
        auto* boxes = LiveExtension<BoxBlockExtension>(assistant);
        if (!boxes) {
            // The extension is added only when a box block is really on the board, so merely
            // selecting it on a board without boxes writes no record into the design.
            bool hasBox = false;
            for (Slot* slot : ActiveSlots(assistant)) hasBox = hasBox || dynamic_cast<BoxBlock*>(slot->Block());
            if (hasBox && FieldDesign::Instance())
                boxes = dynamic_cast<BoxBlockExtension*>(FieldDesign::Instance()->AddExtension(selected).Get());
        }
        if (!boxes) return;
        // The counter moves only for boxes that have a position, which keeps the visible numbers
        // consecutive.
        int32_t number = 1;
        for (const auto& box : boxes->Boxes)
            if (box && box->LastSlotPosition()) SetNumber(*box->LastSlotPosition(), number++);
    } else if (dynamic_cast<AntiGravitation*>(selected.Get())) {
        if (!LiveExtension<AntiGravitation>(assistant) || !_controller) return;
        // Unlike the numbered cases, this marks only the given slot; the full refresh covers the
        // board by visiting each coordinate.
        SetIcon(coord, _controller->DirectionIcon(), SideAngle(AntiGravitation::GetDirection(coord)));
    } else if (dynamic_cast<JarOfJamExtension*>(selected.Get())) {
        auto* jars = LiveExtension<JarOfJamExtension>(assistant);
        if (!jars) return;
        // Refreshes the extension's contents before the jars are read for numbering.
        jars->UpdateContents();
        // One counter runs across all colours: with two jars of the first colour, the first jar of
        // the second colour gets 3.
        int32_t number = 1;
        for (const auto& colour : JarOfJamExtension::Jars())
            for (const auto& jar : colour.second)
                if (jar && jar->LastSlotPosition()) SetNumber(*jar->LastSlotPosition(), number++);
    }
}

// Numbers the platform heads, then draws the path being edited, if there is one. It does nothing
// unless the moving field is the selected extension and a live one has data.
void FieldInfo::DrawMovingField() {
    if (!dynamic_cast<MovingFieldExtension*>(MechanicsPanel::SelectedExtension().Get())) return;
    auto* field = LiveExtension<MovingFieldExtension>(_assistant.Get());
    if (!field || !field->MovingFieldData) return;
    int32_t number = 1;
    for (const auto& platform : field->MovingFieldData->PlatformData)
        if (platform) SetNumber(platform->Head, number++);
    const platform::Ref<MovingPlatformData>& drawn = MovingPlatformSettingsEntry::DrawPathData();
    if (!drawn || drawn->Path.empty() || !_controller) return;
    const std::vector<platform::Vector2Int>& path = drawn->Path;
    // Each position points to its successor. For (0,0), (1,0), (1,1) the first two get arrows; the
    // last has no successor and is handled below, by an arrow back to the start on a closed path
    // or a plain path icon on an open one.
    for (size_t i = 0; i + 1 < path.size(); ++i)
        SetIcon(path[i], _controller->DirectionIcon(), SideAngle(SideExtension::ToSide(path[i + 1] - path[i])));
    if (drawn->IsClosedPath)
        SetIcon(path.back(), _controller->DirectionIcon(), SideAngle(SideExtension::ToSide(path.front() - path.back())));
    else
        SetIcon(path.back(), _controller->PathIcon(), 0.0f);
}

// Creates the view on first use and replaces one whose handle is no longer live. The result is
// null when there is no controller or prefab, so callers must test it.
SlotInfoView* FieldInfo::ViewFor(platform::Vector2Int coord) {
    if (platform::Handle<SlotInfoView>* view = _slotViews.Find(coord); view && *view) return view->Get();
    return AddSlotView(coord).Get();
}

platform::Handle<SlotInfoView> FieldInfo::AddSlotView(platform::Vector2Int pos) {
    platform::Handle<SlotInfoView> prefab = _controller ? _controller->SlotViewPrefab() : platform::Handle<SlotInfoView>{};
    if (!prefab) return {};
    platform::Handle<platform::Transform> root = _controller->ViewRoot();
    platform::Handle<SlotInfoView> view = platform::Object::Instantiate(prefab, root.Get(), false);
    if (!view) return {};
    auto manager = _assistant ? _assistant->SlotManager() : nullptr;
    // The view takes the slot's position once, at creation. Without a slot at the coordinate it
    // stays where instantiation put it.
    if (Slot* slot = manager ? manager->GetSlot(pos) : nullptr) view->transform()->set_position(slot->transform()->position());
    view->gameObject()->SetActive(true);
    _slotViews[pos] = view;
    return view;
}

platform::Handle<SlotInfoView> FieldInfo::ViewAt(platform::Vector2Int coord) const {
    return _slotViews.GetValueOrDefault(coord);
}

void FieldInfo::SetTag(platform::Vector2Int coord, platform::Ref<platform::Sprite> icon) {
    if (SlotInfoView* view = ViewFor(coord)) view->SetTag(std::move(icon));
}

// Negative numbers are dropped before ViewFor, so they do not create a view either.
void FieldInfo::SetNumber(platform::Vector2Int coord, int number) {
    if (number < 0) return;
    if (SlotInfoView* view = ViewFor(coord)) view->SetNumber(number);
}

void FieldInfo::SetText(platform::Vector2Int coord, const std::string& text, const platform::Color& color) {
    if (SlotInfoView* view = ViewFor(coord)) view->SetText(text, color);
}

void FieldInfo::SetIcon(platform::Vector2Int coord, platform::Ref<platform::Sprite> icon, float angle) {
    if (SlotInfoView* view = ViewFor(coord)) view->SetIcon(std::move(icon), angle);
}

void FieldInfo::HighLightSlot(platform::Vector2Int coord) {
    if (_controller) SetIcon(coord, _controller->PathIcon(), 0.0f);
}

}  // namespace game::editor
