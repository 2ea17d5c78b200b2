/*
 * Builds a level's field from its design, hands it over to play and tears it down. Prepare makes a
 * full grid of slots and PrepareContent fills it over several frames; the contents wait in
 * _preparedContent until RunContents registers them with the runtime manager or ResetField kills
 * them. That optional list also marks a preparation as open, so AddPrepared and ClearSlotContents
 * do nothing without it. CreateNewContent, also used by Add, registers its contents directly
 * instead. Further methods count contents, find slots and convert between cells and world
 * positions through the shared scene folder.
 */
#include "board/session/FieldAssistant.h"

#include <algorithm>
#include <limits>

#include "board/contents/AChip.h"
#include "board/contents/ASlotContent.h"
#include "board/contents/Capabilities.h"
#include "board/contents/DestroysExecutionOrder.h"
#include "board/contents/RuntimeContentManager.h"
#include "board/contents/SlotContents.h"
#include "board/data/LevelDesign.h"
#include "board/data/RealColors.h"
#include "board/data/SlotSettings.h"
#include "board/engine/ConsequentRandom.h"
#include "board/engine/Project.h"
#include "board/engine/SceneNodes.h"
#include "board/session/BoardPanels.h"
#include "board/session/Info.h"
#include "board/generation/GenerationLimiter.h"
#include "board/generation/ProbabilityRuntime.h"
#include "board/session/SessionAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/FallPath.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "platform/base/HashSet.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/scene/Transform.h"
#include "platform/text/Format.h"

namespace game {

namespace {

// Falls back to 1 when there is no Project, so the grid arithmetic still works.
float Spacing() {
    auto hub = Project::Main();
    return hub ? hub->DistanceBetweenSlots : 1.0f;
}

}  // namespace

FieldAssistant::FieldAssistant() = default;
FieldAssistant::~FieldAssistant() = default;

// Makes the folder on first use and again after RemoveField has destroyed it, so callers need no
// null check. The slots lie below it, so moving or hiding the folder moves or hides the whole
// grid.
platform::Transform* FieldAssistant::SceneFolder() {
    if (!_sceneFolder) {
        _sceneFolder = platform::GameObject::Create("SceneFolder");
        platform::Transform* node = _sceneFolder->transform();
        if (_fieldRoot) node->SetParent(_fieldRoot->transform(), true);
        Utils::Reset(node);
    }
    return _sceneFolder->transform();
}

Slot* FieldAssistant::SlotAt(platform::Vector2Int coordinate) {
    auto manager = SlotManager();
    return manager ? manager->GetSlot(coordinate) : nullptr;
}

// Gives up one frame per refusal. PrepareContent and the slot routines ask the same _access, so
// they share what it grants.
platform::Routine FieldAssistant::WaitForAccess() {
    while (!_access.GetAccess()) co_yield nullptr;
}

// Works in a fixed order: slots, neighbours, active flags, borders, contents. IsReady becomes true
// at the very end, and the early returns do not set it.
platform::Routine FieldAssistant::Prepare(platform::Ref<LevelDesign> design) {
    IsMatch3 = design->RulePrefabName == "Match3SwapRule";
    SlotSettingsMap.Clear();
    // Of two cells at one place the first counts; PrepareContent reports the others.
    for (const auto& settings : design->slots)
        if (settings) SlotSettingsMap.TryAdd(settings->Position, settings);
    // The list exists from PrepareContent until RunContents or ResetField drops it; a second
    // preparation in between is refused.
    if (_preparedContent) {
        platform::Debug::LogError("Design already prepared!");
        co_return;
    }
    auto manager = SlotManager();
    manager->ClearAllSlots();
    auto pool = Content();
    if (!pool) {
        platform::Debug::LogError("The board has no content pool: level \"" + design->Name + "\" gets no field.");
        co_return;
    }
    auto slotPrefabs = pool->GetPrefabList<Slot>();
    Slot* slotPrefab = slotPrefabs.empty() ? nullptr : slotPrefabs.front();
    if (slotPrefab) {
        // The whole grid gets slots, also where the design has no cell; those slots stay inactive.
        for (int32_t x = 0; x < MaxWidth; ++x)
            for (int32_t y = 0; y < MaxHeight; ++y) CreateNewSlot({x, y}, slotPrefab);
    } else {
        platform::Debug::LogError("The content pool has no slot template: level \"" + design->Name +
                                  "\" gets a field without slots.");
    }
    // Neighbours can be linked only now that the whole grid exists.
    manager->UpdateNeighbours();
    for (const auto& settings : design->slots)
        if (Slot* slot = settings ? manager->GetSlot(settings->Position) : nullptr) slot->IsActiveSlot = true;
    // Flags, activation and borders go in separate passes over the grid. A slot's state also
    // affects its neighbours' borders, so the states must be final before the first border is
    // drawn.
    for (Slot* slot : manager->GetAll()) slot->ChangeActive(slot->IsActiveSlot, false);
    for (Slot* slot : manager->GetAll()) slot->UpdateBorders();
    co_yield PrepareContent(design);
    IsReady = true;
}

void FieldAssistant::CreateNewSlot(platform::Vector2Int position, Slot* prefab) {
    Slot* slot = Content()->Emit<Slot>(prefab, false, true);
    if (!slot) {
        platform::Debug::LogError(platform::Format("No slot could be made at {0}x{1}.", position.x, position.y));
        return;
    }
    slot->gameObject()->set_name(platform::Format("Slot_{0}x{1}", position.x, position.y));
    const float d = Spacing();
    platform::Transform* node = slot->transform();
    // Parented before it is placed, because the local position below is meant relative to the
    // folder.
    node->SetParent(SceneFolder(), false);
    // The added half puts the slot in the middle of its cell: with spacing 1, cell (3, 4) lies at
    // (3.5, 4.5). PosToCoord and CoordToPos use the same formula and must change with it.
    node->set_localPosition({(position.x + 0.5f) * d, (position.y + 0.5f) * d, 0.0f});
    slot->set_Coord(position);
    // Prepare switches on the slots whose cells the design lists.
    slot->IsActiveSlot = false;
    slot->Initialize();
    SlotManager()->AddSlot(position, slot);
}

// Starts one routine per distinct cell, sets up the extensions while those run, and finishes when
// both are done.
platform::Routine FieldAssistant::PrepareContent(platform::Ref<LevelDesign> design) {
    // Has to come before the cells: it rebuilds Limiters, with which CreateSlotContent registers
    // uncoloured contents.
    if (IsMatch3) UpdateProbabilityRuntime(design);
    _prefabs.Clear();
    // CreateSlotContent finds its templates here by the names used in the design.
    for (ASlotContent* prefab : Content()->GetPrefabList<ASlotContent>()) _prefabs.Add(prefab->name(), prefab);
    // Creates an empty list, which is not the same as none: from here on AddPrepared records
    // contents.
    _preparedContent.emplace();

    platform::HashSet<platform::Vector2Int> seen;
    for (const auto& settings : design->slots) {
        if (!settings) continue;
        if (!seen.Add(settings->Position)) {
            platform::Debug::LogError(platform::Format("Level \"{0}\" has a second cell at {1}x{2}; it is left out.",
                                                       design->Name, settings->Position.x, settings->Position.y));
            continue;
        }
        // Not waited for here, so the cells are filled side by side; _slotsInProgress tells how
        // many are unfinished.
        StartCoroutine(PrepareSlot(settings));
    }

    if (IsMatch3 && design->extensions) {
        auto& list = *design->extensions;
        const auto anti = std::find_if(list.begin(), list.end(),
                                       [](const auto& e) { return e && e->PrefabName == "AntiGravitation"; });
        // Moves that extension to the front and keeps the order of the others: A, B,
        // AntiGravitation, C becomes AntiGravitation, A, B, C. The design's own list is reordered,
        // and the loop below sets the extensions up in that order.
        if (anti != list.end()) std::rotate(list.begin(), anti, anti + 1);
    }

    co_yield WaitForAccess();
    if (design->extensions) {
        // A copy, because the routine is suspended inside the loop and the design's list may
        // change meanwhile.
        const auto infos = *design->extensions;
        for (const auto& info : infos) {
            if (info && TryCreateAndSetupExtension(info)) co_yield WaitForAccess();
        }
    }
    // The slot routines run on: wait for them so that a finished preparation has every content.
    while (_slotsInProgress > 0) co_yield nullptr;
    // Portals and exit arrows turn to the gravity the extensions have set.
    if (platform::Ref<game::SlotManager> slots = SlotManager()) {
        for (Slot* slot : slots->GetAll()) {
            if (!slot) continue;
            // A copy, so that a modifier that changes the slot's list while turning does not break
            // the loop.
            const std::vector<platform::Handle<ASlotModifier>> modifiers = slot->Modifiers;
            for (const auto& modifier : modifiers)
                if (modifier) modifier->TurnToGravity();
        }
    }
}

platform::Routine FieldAssistant::PrepareSlot(platform::Ref<SlotSettings> settings) {
    // Counted rather than a shared flag: the first slot to finish must not clear it for all.
    ++_slotsInProgress;
    Slot* slot = SlotAt(settings->Position);
    const auto contents = settings->Content;
    for (const auto& data : contents) {
        // A missing slot skips its contents but still reaches the decrement at the end. Returning
        // early here would leave PrepareContent waiting for ever.
        if (!data || !slot) continue;
        ASlotContent* content = CreateSlotContent(slot, *data, false);
        if (content) {
            AddPrepared(content);
            // The first compatible extension is told and the search ends. While a level is being
            // prepared, extensions set up after this content are not in the list yet.
            for (const auto& extension : Extensions)
                if (extension && extension->IsCompatibleWith(content)) {
                    extension->UpdateContents();
                    break;
                }
            // Waits one frame at most, unlike WaitForAccess, so a refusal slows the cell down but
            // cannot hold it up.
            if (!_access.GetAccess()) co_yield nullptr;
        }
    }
    --_slotsInProgress;
}

platform::Routine FieldAssistant::UpdateSlotContents(platform::Ref<SlotSettings> settings) {
    if (Slot* slot = SlotAt(settings->Position)) ClearSlotContents(slot);
    co_yield PrepareSlot(settings);
}

// Empties the cell in either case, but touches activity and borders only when the active state
// really changes. A coordinate without a slot is ignored.
void FieldAssistant::UpdateFieldIn(platform::Vector2Int coordinate, bool isActiveSlot) {
    Slot* slot = SlotAt(coordinate);
    if (!slot) return;
    ClearSlotContents(slot);
    if (slot->IsActiveSlot != isActiveSlot) {
        slot->ChangeActive(isActiveSlot, true);
        UpdateSlotBorders(slot);
    }
}

// Keeps the content listed until it is run or killed. The handler works through handles and checks
// the list, so a kill after the assistant is gone or the list is dropped does nothing.
void FieldAssistant::AddPrepared(ASlotContent* content) {
    if (!_preparedContent) return;
    _preparedContent->emplace_back(content);
    content->Killed += [self = platform::Handle<FieldAssistant>(this),
                        killed = platform::Handle<ASlotContent>(content)] {
        if (self && self->_preparedContent) std::erase(*self->_preparedContent, killed);
    };
}

// Takes the slot's contents, along with entries already destroyed, off the list first and kills
// them afterwards. A kill raises Killed, whose handler from AddPrepared erases from the same list,
// and that must not happen inside erase_if.
void FieldAssistant::ClearSlotContents(Slot* slot) {
    if (!_preparedContent) return;
    std::vector<platform::Handle<ASlotContent>> removed;
    std::erase_if(*_preparedContent, [&](const platform::Handle<ASlotContent>& c) {
        if (c && c->Slot() != slot) return false;
        if (c) removed.push_back(c);
        return true;
    });
    for (const auto& content : removed) {
        // Killing one content may have destroyed a later one in this list.
        if (!content) continue;
        slot->DetachContent(content.Get());
        content->Kill();
    }
}

// A change in one slot alters the outline of those around it, so the neighbours are refreshed too.
// Places without a neighbour hold null and are skipped.
void FieldAssistant::UpdateSlotBorders(Slot* slot) {
    slot->UpdateBorders();
    if (!slot->FallPath) return;
    for (const auto& pair : slot->FallPath->NearSlot)
        if (Slot* neighbour = pair.Value.Get()) neighbour->UpdateBorders();
}

// Call it after Prepare has finished: Center needs the active slots and the extensions, and
// contents made later would miss the handover.
void FieldAssistant::RunContents() {
    Center();
    auto live = RuntimeContentManager();
    if (_preparedContent && live) {
        const auto prepared = *_preparedContent;  // registering may kill others
        for (const auto& content : prepared)
            if (content && !content->FreeInPool) live->Add(content.Get());
    }
    // With the list gone, the next Prepare is accepted and the Killed handlers have nothing left
    // to edit.
    _preparedContent.reset();
}

// Brings down the extensions, then the running contents, then those still waiting to be run. The
// slots and their folder stay; Prepare clears the slots and RemoveField destroys the folder.
void FieldAssistant::ResetField() {
    Utils::Reset(SceneFolder());
    DestroysExecutionOrder::Clear();
    // Killed from a copy, so that a kill that edits Extensions cannot upset the loop.
    const auto extensions = Extensions;
    for (const auto& extension : extensions)
        if (extension) extension->Kill();
    Extensions.clear();
    // Stopping a match-3 rule's falling is the rule's own step, run when it is killed below.
    if (auto live = RuntimeContentManager()) live->KillEverything();
    if (_preparedContent) {
        const auto prepared = *_preparedContent;
        // Dropped before the kills, so the Killed handlers find no list; the copy above keeps the
        // handles for the loop.
        _preparedContent.reset();
        for (const auto& content : prepared)
            if (content) content->Kill();
    }
}

// Contents are killed while their slots still exist; then the folder with the slots goes, and the
// pool's cache is cleared after that.
void FieldAssistant::RemoveField() {
    ResetField();
    if (_sceneFolder) platform::Object::Destroy(_sceneFolder);
    // Emptied at once, so the next SceneFolder call makes a new folder even if the old one is
    // destroyed later in the frame.
    _sceneFolder = nullptr;
    if (auto pool = Content()) pool->ClearCache();
    if (platform::Handle<game::Info> info = Info(); info && info->CumulitiveUI) info->CumulitiveUI->Clear();
}

void FieldAssistant::ClearMoves() {
    SessionInfo* session = Current();
    if (session && session->Rule) session->Rule->StartClearingMoves(*this);
}

void FieldAssistant::ToggleField(bool visible) { SceneFolder()->gameObject()->SetActive(visible); }

// Makes one content from a design entry. An unknown name is logged and gives null, so a bad entry
// costs that content and not the level. Setup ties the content to its slot before the entry's own
// settings are applied.
ASlotContent* FieldAssistant::CreateSlotContent(Slot* slot, const SlotContent& data, bool initRuntime) {
    ASlotContent* prefab = nullptr;
    if (!_prefabs.TryGetValue(data.name, prefab) || !prefab) {
        const platform::Vector2Int at = slot ? slot->Coord() : platform::Vector2Int{};
        platform::Debug::LogError(platform::Format("Unknown content \"{0}\" at {1}x{2}: the slot stays without it.",
                                                   data.name, at.x, at.y));
        return nullptr;
    }
    ASlotContent* content = Content()->Emit<ASlotContent>(prefab, false, initRuntime);
    if (!content) return nullptr;
    content->HasFieldUnderOnAwake = true;
    // ApplyContentSettings gets a pointer it may write through, so it works on a copy and the
    // design's entry stays as it was.
    SlotContent copy = data;
    content->Setup(slot, copy.RectangularSize());
    if (auto* configurable = dynamic_cast<IConfigurable*>(content)) configurable->ApplyContentSettings(slot, &copy);
    if (!content->Colored()) RegisterForLimiters(content);
    return content;
}

// Null means that no template was found or no copy was made, and PrepareContent then goes on
// without waiting. The extension is listed after its Setup, so code that walks Extensions meets it
// configured.
ALevelExtension* FieldAssistant::TryCreateAndSetupExtension(const platform::Ref<LevelExtensionInfo>& info) {
    auto pool = Content();
    auto* prefab = pool->GetPrefab<ALevelExtension>(info->PrefabName);
    if (!prefab) return nullptr;
    ALevelExtension* extension = pool->Emit<ALevelExtension>(prefab, false, true);
    if (!extension) return nullptr;
    extension->Setup(info);
    Extensions.emplace_back(extension);
    return extension;
}

// Makes a content for a field in play. It takes its colour from the caller and not from a design
// entry, and its size from the content itself.
ASlotContent* FieldAssistant::CreateNewContent(ASlotContent* prefab, Slot* slot, platform::Vector3 offset,
                                               ItemColor color) {
    if (!slot) return nullptr;
    if (!prefab) {
        platform::Debug::LogError("Reference is null!");
        return nullptr;
    }
    ASlotContent* content = Content()->Emit<ASlotContent>(prefab, false, false);
    if (!content) return nullptr;
    content->gameObject()->set_name(prefab->name());
    content->HasFieldUnderOnAwake = offset == platform::Vector3{};
    if (auto* skinned = dynamic_cast<ISkinned*>(content)) skinned->SetSkin(static_cast<int32_t>(color));
    // Registered right away, since the prepared list is for contents made from the design.
    if (auto live = RuntimeContentManager()) live->Add(content);
    if (IColored* colored = content->Colored()) {
        colored->set_WasPainted(false);
        ASlotContent::Repaint(content, color);
    } else {
        RegisterForLimiters(content);
    }
    content->Setup(slot, content->RectangularSize());
    // A layered content made this way starts with one layer, whatever its template holds.
    if (ILayered* layered = content->Layered()) {
        layered->set_Layer(1);
        layered->OnChangeLayer(1);
    }
    AChip* chipThere = slot->Chip();
    content->transform()->set_position(chipThere && chipThere != content ? chipThere->transform()->position()
                                                                          : slot->transform()->position());
    content->transform()->set_localPosition(offset);
    return content;
}

// Adds a content to the given slot or, without one, to a random fitting slot. A chip, block or
// cover replaces its like there when killContent is set; modifiers and other kinds replace
// nothing. Null comes back when no slot fits.
ASlotContent* FieldAssistant::Add(ASlotContent* prefab, Slot* slot, ItemColor color, bool killContent) {
    const bool isChip = dynamic_cast<AChip*>(prefab) != nullptr;
    const bool isBlock = dynamic_cast<ABlock*>(prefab) != nullptr;
    const bool isCover = dynamic_cast<ACover*>(prefab) != nullptr;
    if (!slot) {
        std::vector<Slot*> slots = SlotManager()->GetAllActive();
        if (isChip || isBlock) {
            // A new chip or block may land where a default chip lies with no block in the slot, so
            // special contents are not overwritten by chance.
            std::erase_if(slots, [](Slot* s) {
                return s->Block() || !s->Chip() || !dynamic_cast<IDefaultSlotContent*>(s->Chip());
            });
        } else if (prefab && dynamic_cast<ASlotModifier*>(prefab)) {
            std::erase_if(slots, [&](Slot* s) {
                // Compares exact types, so a slot that already has this kind of modifier is passed
                // over and does not get a second one.
                return s->CheckModifier([&](ASlotModifier* m) { return typeid(*m) == typeid(*prefab); });
            });
        }
        if (!slots.empty()) slot = ConsequentRandom::RandomElement(slots);
    }
    if (!slot) return nullptr;
    ASlotContent* existing = nullptr;
    if (isChip)
        existing = slot->Chip();
    else if (isBlock)
        existing = slot->Block();
    else if (isCover)
        existing = slot->Cover.Get();
    if (existing) {
        // Unknown asks to keep the colour: the newcomer takes that of the content it meets, even
        // when killContent is false. It is read before that content is destroyed.
        if (color == ItemColor::Unknown)
            if (IColored* colored = existing->Colored()) color = colored->Color();
        if (killContent && !existing->IsDestroying()) {
            // A new chip also clears a block in the same slot, and does so before the old chip
            // goes.
            if (isChip)
                if (ABlock* block = slot->Block()) block->DestroyImmediately(HitReason::NewContentArrival);
            existing->DestroyImmediately(HitReason::NewContentArrival);
        }
    }
    return CreateNewContent(prefab, slot, {}, color);
}

// The search stops at the first limiter that accepts, so a content is registered with one limiter
// at most.
void FieldAssistant::RegisterForLimiters(ASlotContent* content) {
    for (auto& limiter : Limiters)
        if (limiter->TryRegisterUncoloredContent(content)) return;
}

// Finds the content on the field that a design entry stands for. Chip, block and cover have one
// place each in a slot, so the type is enough; modifiers can be several and are told apart by
// name. Inactive slots give null.
ASlotContent* FieldAssistant::GetContentInstance(const SlotContent& settings, platform::Vector2Int coordinate) {
    auto manager = SlotManager();
    Slot* slot = manager ? manager->GetActiveSlot(coordinate) : nullptr;
    if (!slot) return nullptr;
    switch (settings.type) {
        case SlotContent::Type::Chip: return slot->Chip();
        case SlotContent::Type::Block: return slot->Block();
        case SlotContent::Type::Cover: return slot->Cover.Get();
        case SlotContent::Type::Modifier:
            for (const auto& modifier : slot->Modifiers)
                if (modifier && modifier->name() == settings.name) return modifier.Get();
            return nullptr;
        default: return nullptr;
    }
}

// Outside a session, a design without probabilities gets default ones, and they are stored in the
// design itself. During a session the design is used as it stands. The limiters are built from the
// info the runtime holds, so the runtime comes first.
void FieldAssistant::UpdateProbabilityRuntime(const platform::Ref<LevelDesign>& design) {
    if (IsOutOfSession() && (!design->LevelProbabilityInfo || design->LevelProbabilityInfo->Probabilities.empty()))
        design->LevelProbabilityInfo = GetDefaultProbabilityInfoForWholeColors();
    MainProbabilityRuntime = platform::MakeRef<ProbabilityRuntime>(design->LevelProbabilityInfo, design.get());
    UpdateSpawnLimiters(*design, *MainProbabilityRuntime->LevelProbabilityInfo());
}

platform::Ref<LevelProbabilityInfo> FieldAssistant::GetDefaultProbabilityInfoForWholeColors() {
    auto info = platform::MakeRef<LevelProbabilityInfo>();
    auto entry = platform::MakeRef<ChipProbabilityInfo>();
    entry->ChipName = "SimpleChip";
    const int32_t colors = RealColors::GetColorsCount();
    // Equal weights, with the colour's value as the index. With 5 colours and the one of value 2
    // blocked, the list ends as 0.1, 0.1, 0, 0.1, 0.1.
    entry->Probabilities.assign(static_cast<size_t>(colors), 0.1f);
    if (auto pool = Content())
        for (ItemColor blocked : pool->BlockedColors) {
            const auto index = static_cast<size_t>(blocked);
            if (index < entry->Probabilities.size()) entry->Probabilities[index] = 0.0f;
        }
    info->Probabilities.push_back(entry);
    return info;
}

void FieldAssistant::UpdateSpawnLimiters(const LevelDesign& design, const LevelProbabilityInfo& info) {
    // Cleared before the early return, so that a design without colours does not inherit the
    // previous level's limiters.
    Limiters.clear();
    if (!design.colorsToGenerate) return;
    auto pool = Content();
    for (const auto& entry : info.Probabilities) {
        if (!entry) continue;
        for (ItemColor color : *design.colorsToGenerate) {
            const auto index = static_cast<size_t>(color);
            // Lists shorter than the colour's index count as 0. With minimums 0, 2 and a single
            // maximum 0, colour 0 gets no limiter and colour 1 gets one with minimum 2 and maximum
            // 0.
            const int32_t minimum = index < entry->MinOnField.size() ? entry->MinOnField[index] : 0;
            const int32_t maximum = index < entry->MaxOnField.size() ? entry->MaxOnField[index] : 0;
            if (minimum < 1 && maximum < 1) continue;
            AChip* chip = pool ? pool->GetPrefab<AChip>(entry->ChipName) : nullptr;
            Limiters.push_back(platform::MakeRef<GenerationLimiter>(chip, color, minimum, maximum));
        }
    }
}

// An empty condition counts nothing here, whereas in FindNearestSlot it accepts each active slot.
int32_t FieldAssistant::Count(const std::function<bool(Slot*)>& condition) {
    if (!condition) return 0;
    int32_t n = 0;
    for (Slot* slot : SlotManager()->GetAllActive())
        if (condition(slot)) ++n;
    return n;
}

int32_t FieldAssistant::CountChips(bool activeOnly, const std::function<bool(const ASlotContent*)>& isKind,
                                   std::optional<ItemColor> color) {
    auto manager = SlotManager();
    int32_t n = 0;
    for (Slot* slot : activeOnly ? manager->GetAllActive() : manager->GetAll()) {
        AChip* chip = slot->Chip();
        if (!chip || !isKind(chip)) continue;
        // The colour is asked of the slot, not of the chip; without a given colour, chips of the
        // kind count whatever their colour.
        if (color && slot->Color() != *color) continue;
        ++n;
    }
    return n;
}

// Null when there is no session, design or colour list. The pointer leads into the session's
// design, so do not keep it longer than that design.
const std::vector<ItemColor>* FieldAssistant::DesignColors() {
    SessionInfo* session = Current();
    if (!session || !session->Design || !session->Design->colorsToGenerate) return nullptr;
    return &*session->Design->colorsToGenerate;
}

// Measures to the slots' world positions and returns null when no active slot passes the
// condition.
Slot* FieldAssistant::FindNearestSlot(platform::Vector2 position, const std::function<bool(Slot*)>& condition) {
    Slot* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (Slot* slot : SlotManager()->GetAllActive()) {
        if (condition && !condition(slot)) continue;
        const platform::Vector3 p = slot->transform()->position();
        const float dx = p.x - position.x;
        const float dy = p.y - position.y;
        // The square orders distances just as the root would: an offset of (3, 4) gives 25. The
        // strict comparison below keeps the first slot found on a tie.
        const float distance = dx * dx + dy * dy;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = slot;
        }
    }
    return best;
}

// Reverses CoordToPos: with spacing 2, cell 3 has its centre at 7, and 7 / 2 - 0.5 gives 3 again.
// Points between centres go to the nearest cell. The result is not limited to the grid, so it may
// name a cell that has no slot.
platform::Vector2Int FieldAssistant::PosToCoord(platform::Vector3 position) {
    const platform::Vector3 local = SceneFolder()->InverseTransformPoint(position);
    const float d = Spacing();
    return {platform::Mathf::RoundToInt(local.x / d - 0.5f), platform::Mathf::RoundToInt(local.y / d - 0.5f)};
}

// Goes through the folder's transform, so the result includes the shift that Center gives the
// field.
platform::Vector2 FieldAssistant::CoordToPos(platform::Vector2Int coordinate) {
    const float d = Spacing();
    const platform::Vector3 world =
        SceneFolder()->TransformPoint({(coordinate.x + 0.5f) * d, (coordinate.y + 0.5f) * d, 0.0f});
    return {world.x, world.y};
}

// Depends on the spacing alone, not on which slots are active or where Center has put the folder.
platform::Vector3 FieldAssistant::GetFieldCenter() const {
    const float d = Spacing();
    return {6.5f * d, 5.0f * d, 0.0f};
}

// Shifts the folder so that the used part of the grid sits in the middle. It reads the active
// slots and the extensions, so both must be set up before.
void FieldAssistant::Center() {
    auto manager = SlotManager();
    int32_t maxX = manager->GetMaxActiveX();
    int32_t minX = manager->GetMinActiveX();
    int32_t maxY = manager->GetMaxActiveY();
    int32_t minY = manager->GetMinActiveY();
    // A moving field's platforms reach beyond the active slots; the field is centred on all of it.
    for (const auto& extension : Extensions)
        if (extension && !extension->FreeInPool) extension->WidenActiveBounds(minX, maxX, minY, maxY);
    // With columns 0 to 8 in use, x is (11 - 8 - 0) * 0.5 - 0.5 = 1; with columns 2 to 8 it is 0.
    // Rows 0 to 8 give y = 0, and rows 0 to 6 give 1. Raising either bound by one moves the field
    // back by half a unit.
    SceneFolder()->set_localPosition({(11 - maxX - minX) * 0.5f - 0.5f, (8 - maxY - minY) * 0.5f, 0.0f});
}

}  // namespace game
