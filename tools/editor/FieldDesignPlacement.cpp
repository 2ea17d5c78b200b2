// The rules by which one slot action changes the contents of an existing slot: placing the
// palette's mechanic, adding a layer, repainting, removing, and contents larger than a slot.
#include <algorithm>
#include <typeinfo>

#include "board/contents/AChip.h"
#include "board/contents/ASlotContent.h"
#include "board/contents/Capabilities.h"
#include "board/contents/SlotContents.h"
#include "board/data/LevelExtensionInfo.h"
#include "board/data/LevelParameter.h"
#include "board/engine/Side.h"
#include "board/session/FieldAssistant.h"
#include "board/session/Info.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "features/obstacles/Crypt.h"
#include "features/obstacles/Curtain.h"
#include "board/contents/SimpleChip.h"
#include "features/topology/MovingWays.h"
#include "tools/editor/FieldDesign.h"
#include "tools/editor/LevelEditor.h"
#include "tools/editor/MechanicsPanel.h"

namespace game::editor {

namespace {
constexpr std::string_view ColorKey = "color";

// Null when the palette has no active entry; the callers below test for that before they place or
// remove anything.
ALiveContent* ActiveTemplate() {
    platform::Handle<MechanicEntry> active = MechanicsPanel::ActiveMechanic();
    return active ? active->Content().Get() : nullptr;
}
ItemColor ActiveColor() {
    platform::Handle<MechanicEntry> active = MechanicsPanel::ActiveMechanic();
    return active ? active->ItemColor() : ItemColor::Unknown;
}
// An exact type comparison: content of a class derived from Slot does not count as the slot
// template. The null test comes first because typeid on a dereferenced null pointer throws.
bool IsSlotTemplate(const ALiveContent* content) { return content && typeid(*content) == typeid(Slot); }

ASlotContent* CatalogueTemplate(const std::string& name) {
    const auto& catalogue = LevelEditor::ContentInfo();
    auto found = catalogue.find(name);
    return found != catalogue.end() ? found->second.Get() : nullptr;
}

// Reads without adding the parameter: an entry that has none keeps having none.
ItemColor StoredColor(const SlotContent& content) {
    if (!content.HasParameter(ColorKey)) return ItemColor::Unknown;
    return const_cast<SlotContent&>(content).Item(ColorKey)->Color();
}
// The two parameters count only as a pair. An entry with xsize but no ysize, or with a stored 0 in
// either, reads as 1x1, so a footprint always starts from a usable size.
platform::Vector2Int StoredSize(const SlotContent& content) {
    if (!content.HasParameter("xsize") || !content.HasParameter("ysize")) return {1, 1};
    platform::Vector2Int size = const_cast<SlotContent&>(content).RectangularSize();
    if (size.x == 0 || size.y == 0) return {1, 1};
    return size;
}
}  // namespace

std::vector<platform::Vector2Int> FieldDesign::Footprint(platform::Vector2Int head, const SlotContent& content) {
    return Slot::GetRectangularPositions(head, StoredSize(content));
}

// False means that nothing larger than one slot lies here, or that the palette holds a modifier,
// which is placed slot by slot. True also covers strokes that change nothing, such as painting a
// colour onto content without one.
bool FieldDesign::TryApplyForRectangularContent(platform::Vector2Int coord, bool isRemoving) {
    auto slots = Slots();
    Slot* slot = slots ? slots->GetSlot(coord) : nullptr;
    if (!slot || !slot->HasContentOfNonUnitSize()) return false;
    ALiveContent* active = ActiveTemplate();
    if (Info::GetContentType(active) == SlotContent::Type::Modifier) return false;

    // A cover hides the block below it, so with both present the stroke acts on the cover. The
    // choice made here must match isCover below, which picks the entry to edit.
    ASlotContent* content = slot->Cover ? static_cast<ASlotContent*>(slot->Cover.Get())
                                        : static_cast<ASlotContent*>(slot->Block());
    if (!content) return true;
    // The design stores large content once, at its head. A stroke on another covered slot is
    // therefore redirected: if the content's position is (3,4) and the stroke lands on (4,4), the
    // settings of (3,4) are edited.
    const platform::Vector2Int head = content->LastSlotPosition().value_or(coord);
    platform::Ref<SlotSettings> settings = _assistant->SlotSettingsMap.GetValueOrDefault(head, nullptr);
    if (!settings) return true;
    const bool isCover = static_cast<bool>(slot->Cover);
    if (isRemoving) {
        if (isCover)
            settings->set_Cover(nullptr);
        else
            settings->set_Block(nullptr);
    } else {
        // Large content can be recoloured only with a simple chip as the brush; other brushes
        // leave it untouched.
        if (!content->HasOwnColor() || !dynamic_cast<SimpleChip*>(active)) return true;
        platform::Ref<SlotContent> entry = isCover ? settings->Cover() : settings->Block();
        if (!entry || !TryRepaintContent(entry, settings)) return true;
    }
    // The rebuild is requested here, and for the head, because the changed settings may belong to
    // a different slot than the stroke's coordinate.
    UpdateSlot(head);
    return true;
}

// Tries the options in a fixed order: replace the whole slot, repaint coloured content, extend an
// entry of the same name, and only then place a new entry. True means the stroke was applied.
bool FieldDesign::TryAddMechanic(platform::Vector2Int coord) {
    platform::Ref<SlotSettings> settings = _assistant ? _assistant->SlotSettingsMap.GetValueOrDefault(coord, nullptr)
                                                      : nullptr;
    ALiveContent* active = ActiveTemplate();
    if (!settings || !active) return false;
    // Painting the slot template over an existing slot resets it: the old contents go first, then
    // the slot is added anew.
    if (IsSlotTemplate(active)) {
        ClearSlot(settings);
        AddNewSlot(coord);
        return true;
    }
    auto* content = dynamic_cast<ASlotContent*>(active);
    if (!content) return false;
    // A simple chip works as a colour brush first. If the repaint is refused, for instance because
    // the colour is already the same, control falls through to the name lookup and then to a new
    // placement.
    if (dynamic_cast<SimpleChip*>(content))
        if (platform::Ref<SlotContent> colored = settings->GetColoredContent(); colored && TryRepaintContent(colored, settings))
            return true;
    if (platform::Ref<SlotContent> entry = settings->GetContentByName(content->name()))
        return ChangeContent(content, entry);
    return TryAddNewSlotContent(settings);
}

// Walks from the outer content inwards until something takes the colour. With a colourless
// chip-holding block over a red chip and blue active, the first pass finds no own colour on the
// block and moves to the chip, and the second pass stores blue. False means that nothing was
// changed.
bool FieldDesign::TryRepaintContent(platform::Ref<SlotContent> coloredContent,
                                    const platform::Ref<SlotSettings>& settings) {
    while (coloredContent) {
        const ItemColor color = ActiveColor();
        // A content the loaded board has no template for is left as it is.
        ASlotContent* content = CatalogueTemplate(coloredContent->name);
        if (!content) return false;
        if (content->HasOwnColor() && color != StoredColor(*coloredContent)) {
            // Crypt colours are unique on a field.
            if (dynamic_cast<CryptCover*>(content) && CryptExtension::HasColor(color)) return false;
            coloredContent->Item(ColorKey)->set_Color(color);
            return true;
        }
        auto* block = dynamic_cast<ABlock*>(content);
        if (!block || !block->CanItContainChip()) return false;
        platform::Ref<SlotContent> chip = settings->Chip();
        // An empty chip-holding block takes the brush itself as its new chip, subject to all the
        // placement checks.
        if (!chip) return TryAddNewSlotContent(settings);
        // A chip entry named after a chip-holding block would hand itself on for ever.
        if (chip == coloredContent) return false;
        coloredContent = chip;
    }
    return false;
}

// Painting a mechanic over its own entry adds one layer up to the template's limit and brings the
// stored size in line with the template. With a limit of 3, layer 2 becomes 3, while layer 3 stays
// and counts as no change unless the size differs.
bool FieldDesign::ChangeContent(ASlotContent* currentMechanic, const platform::Ref<SlotContent>& content) {
    if (!currentMechanic || !content) return false;
    bool changed = false;
    if (ILayered* layered = currentMechanic->Layered()) {
        const int32_t layer = content->Item(SlotContent::LayerKey)->Int();
        if (layer + 1 <= layered->GetLayerCount()) {
            content->Item(SlotContent::LayerKey)->set_Int(layer + 1);
            changed = true;
        }
    }
    const platform::Vector2Int size = currentMechanic->RectangularSize();
    if (StoredSize(*content) != size) {
        content->set_RectangularSize(size);
        return true;
    }
    return changed;
}

// Places the active mechanic as a new entry with this slot as its head. The entry is built before
// the remaining checks because its stored size decides which slots have to be tested.
bool FieldDesign::TryAddNewSlotContent(const platform::Ref<SlotSettings>& slot) {
    auto* adding = dynamic_cast<ASlotContent*>(ActiveTemplate());
    auto slots = Slots();
    if (!slot || !adding || !slots) return false;
    const SlotContent::Type type = Info::GetContentType(adding);
    // Every check runs before the slot's old entry of this kind goes: a refused placement
    // leaves the design as the board shows it.
    if (IsPlacementRestricted(slot->Position)) return false;
    platform::Ref<SlotContent> design = CreateSlotContent(adding, type);
    const std::vector<platform::Vector2Int> positions = Footprint(slot->Position, *design);
    // The whole footprint must lie on active slots, so a 2x2 content with even one cell over a gap
    // or past the board's edge is refused.
    for (platform::Vector2Int at : positions)
        if (!slots->HasActiveSlot(at)) return false;
    // Large content may not be overlapped, even in a single cell. Modifiers are exempt.
    const bool overMultiSlot = std::any_of(positions.begin(), positions.end(), [&](platform::Vector2Int at) {
        Slot* cell = slots->GetActiveSlot(at);
        return cell && cell->HasContentOfNonUnitSize();
    });
    if (overMultiSlot && type != SlotContent::Type::Modifier) return false;

    switch (type) {
        case SlotContent::Type::Chip: {
            // A chip may join a block only if the chip is interactable and the block's template
            // can hold chips. A block whose name is not in the catalogue counts as unable to hold
            // one.
            if (platform::Ref<SlotContent> block = slot->Block()) {
                auto* chip = dynamic_cast<AChip*>(adding);
                auto* holder = dynamic_cast<ABlock*>(CatalogueTemplate(block->name));
                if (!chip || !chip->IsInteractable() || !holder || !holder->CanItContainChip()) return false;
            }
            slot->set_Chip(design);
            return true;
        }
        case SlotContent::Type::Block: {
            auto* block = dynamic_cast<ABlock*>(adding);
            // Must run before set_Block: it empties the block entry of every covered slot, the
            // head included, and would otherwise erase the block just placed.
            TryClearSlotsForBlock(block && block->CanItContainChip(), positions);
            slot->set_Block(design);
            return true;
        }
        case SlotContent::Type::Cover:
            slot->set_Cover(design);
            return true;
        case SlotContent::Type::Unknown:
            std::erase_if(slot->Content, [](const auto& entry) { return entry && entry->type == SlotContent::Type::Unknown; });
            return true;
        case SlotContent::Type::Modifier:
            // A modifier is kept once per name; a second one leaves the list as it is and still
            // reports success.
            if (!slot->GetContentByName(adding->name())) slot->AddContent(design);
            return true;
    }
    return false;
}

// Optional parameters are written only where they carry information: no skin for a negative index,
// and no size for 1x1, which StoredSize assumes anyway. A null content gives a blank entry.
platform::Ref<SlotContent> FieldDesign::CreateSlotContent(ASlotContent* content, SlotContent::Type type) const {
    auto entry = platform::MakeRef<SlotContent>();
    if (!content) return entry;
    entry->name = content->name();
    entry->type = type;
    if (platform::Handle<MechanicEntry> active = MechanicsPanel::ActiveMechanic(); active && active->SkinIndex() >= 0)
        entry->Item(SlotContent::SkinKey)->set_Int(active->SkinIndex());
    if (content->RectangularSize() != platform::Vector2Int{1, 1}) entry->set_RectangularSize(content->RectangularSize());
    // Layers count from 1, the value at which TryRemoveMechanic takes the entry out instead of
    // lowering it.
    if (dynamic_cast<ILayered*>(content)) entry->Item(SlotContent::LayerKey)->set_Int(1);
    if (dynamic_cast<IColored*>(content)) entry->Item(ColorKey)->set_Color(ActiveColor());
    // The editor shows a curtain without a direction as facing right, and the board reads one
    // as leaving downwards: a curtain saved before any drag must carry the direction it showed.
    if (dynamic_cast<Curtain*>(content))
        entry->Item(Curtain::DirectionParam)->set_Int(static_cast<int32_t>(Side::Right));
    return entry;
}

// Only the two ends of a way are blocked; the slots between them accept content. Without a live
// bee extension or its data nothing is restricted.
bool FieldDesign::IsPlacementRestricted(platform::Vector2Int coord) const {
    BeeExtension* bees = Bees();
    if (!bees || !bees->Data()) return false;
    std::optional<MovingWayCollections> collections = bees->Data()->GetWayCollections();
    if (!collections) return false;
    return std::any_of(collections->Ways.begin(), collections->Ways.end(), [coord](const MovingWay& way) {
        // The emptiness test must stay first, since front and back are undefined on an empty
        // vector.
        return !way.Positions.empty() && (way.Positions.front() == coord || way.Positions.back() == coord);
    });
}

// Makes room for a block on every slot it will cover. Old blocks always go; a chip stays only if
// the new block can hold chips and the chip now on the board is interactable.
bool FieldDesign::TryClearSlotsForBlock(bool canItContainChip, const std::vector<platform::Vector2Int>& positions) {
    auto slots = Slots();
    for (platform::Vector2Int at : positions) {
        platform::Ref<SlotSettings> settings = _assistant->SlotSettingsMap.GetValueOrDefault(at, nullptr);
        if (settings) {
            settings->set_Block(nullptr);
            Slot* cell = slots ? slots->GetActiveSlot(at) : nullptr;
            AChip* chip = cell ? cell->Chip() : nullptr;
            if (!canItContainChip || (chip && !chip->IsInteractable())) settings->set_Chip(nullptr);
        }
        // Queued even without settings at this position, so the queue receives the complete
        // footprint and not just the head.
        Queue(at);
    }
    return true;
}

// Undoes one step of the active mechanic: the whole slot for the slot template, one layer for
// layered content, otherwise the entry. False means there was no active slot or no matching entry.
bool FieldDesign::TryRemoveMechanic(platform::Vector2Int coord) {
    auto slots = Slots();
    platform::Ref<SlotSettings> settings = _assistant ? _assistant->SlotSettingsMap.GetValueOrDefault(coord, nullptr)
                                                      : nullptr;
    if (!slots || !slots->HasActiveSlot(coord) || !settings) return false;
    ALiveContent* active = ActiveTemplate();
    if (IsSlotTemplate(active)) {
        ClearSlot(settings);
        RemoveSlot(coord);
        return true;
    }
    if (auto* content = dynamic_cast<ASlotContent*>(active)) {
        const SlotContent::Type type = Info::GetContentType(content);
        // Modifiers are looked up by name because a slot can hold several; for the other types the
        // type alone picks the entry, so the block brush removes a block of a different name too.
        platform::Ref<SlotContent> entry = type == SlotContent::Type::Modifier ? settings->GetContentByName(content->name())
                                                                                : settings->GetContentByType(type);
        if (!entry) return false;
        // Layer 3 becomes 2 and the entry stays; layer 1 falls through to full removal. Asking
        // HasParameter first keeps an unlayered entry from gaining a layer parameter.
        if (entry->HasParameter(SlotContent::LayerKey)) {
            const int32_t layer = entry->Item(SlotContent::LayerKey)->Int();
            if (layer != 1) {
                entry->Item(SlotContent::LayerKey)->set_Int(layer - 1);
                return true;
            }
        }
        return RemoveContent(settings, entry);
    }
    // With no slot content active, the stroke works as a plain eraser for the slot's current
    // content, and it reports success even on an empty slot.
    if (platform::Ref<SlotContent> current = settings->GetCurrentContent()) RemoveContent(settings, current);
    return true;
}

}  // namespace game::editor
