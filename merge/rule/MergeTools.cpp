/*
 * Lets a tool find the items it may act on, grey out the rest of the board and apply itself to one
 * slot. UpdateTargets puts IsSuitableTarget to the active slots and fills the target list. Use
 * does not consult that list: it hands the slot to TryApplyTo, where each tool checks suitability
 * again. The grade-limited tools read chains through the current session's merge rule and find no
 * target without it. OnKill takes the grey off again.
 */
#include "merge/rule/MergeTools.h"

#include <algorithm>

#include "board/contents/Capabilities.h"
#include "board/contents/ContentPool.h"
#include "board/contents/EffectManager.h"
#include "board/data/ItemColor.h"
#include "board/engine/Project.h"
#include "board/session/FieldAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "board/contents/effects/ParticleEffect.h"
#include "merge/contents/ASpawner.h"
#include "merge/contents/Bubbles.h"
#include "merge/contents/MergeElements.h"
#include "merge/contents/SpawnerConfiguration.h"
#include "merge/contents/SpawnerKinds.h"
#include "merge/contents/ToolsLogic.h"
#include "merge/discovery/CollectionsManager.h"
#include "merge/rule/MergeDragRule.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Transform.h"

namespace game {
namespace {

MergeDragRule* RuleOf(AObject& object) {
    SessionInfo* session = object.Current();
    return session ? session->MergeRule.Get() : nullptr;
}

CollectionsManager* CollectionsOf(AObject& object) {
    MergeDragRule* rule = RuleOf(object);
    return rule ? rule->GetCollectionsManager() : nullptr;
}

// The 1-based place of the item's id in its chain; 0 when it belongs to none.
int32_t NumberInCollection(AObject& object, AMergeContent* content) {
    CollectionsManager* collections = CollectionsOf(object);
    if (!collections) return 0;
    bool isLast = false;
    return collections->GetNumberInCollection(content->name(), content->Layer(), isLast);
}

bool IsListed(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// What the amplifier and the charger share: a simple spawner that restores drops, does not drop
// by itself and whose grade is not downgradable.
bool IsChargeableSpawner(AMergeTool& tool, AMergeContent* content) {
    // Callers cast the content to ASpawner and use its tools logic without checks, relying on the
    // tests made here.
    auto* spawner = dynamic_cast<SimpleSpawner*>(content);
    if (!spawner || spawner->IsUnderCover() || !spawner->ToolsLogic()) return false;
    const SpawnData* data = spawner->ActualGradeData();
    if (!data || IsListed(tool.excludedTargets(), spawner->name())) return false;
    if (data->RestoreDropsCount == 0 || data->AutoDrop) return false;
    SpawnerConfiguration* config = spawner->Configuration();
    // Layers count from 1 and the configuration's grades from 0, so a spawner on layer 3 asks
    // about grade 2. A spawner without a configuration passes.
    return !(config && config->IsDowngradable(spawner->Layer() - 1));
}

bool IsResourceOrBubbleOrSpawner(AMergeContent* content) {
    return dynamic_cast<ABubble*>(content) || dynamic_cast<AResource*>(content) || dynamic_cast<ASpawner*>(content);
}

// The empty slot nearest to the item; none on a full board, after telling the player so.
Slot* FreeSlotNear(AObject& object, AMergeContent* item) {
    const platform::Vector3 position = item->transform()->position();
    auto field = object.FieldAssistant();
    Slot* target = field ? field->FindNearestSlot({position.x, position.y}, &MergeDragRule::EmptySlotCondition) : nullptr;
    if (!target) {
        Project::SoundCall().Invoke(std::string("goal"));
        if (auto effects = object.EffectManager()) effects->ShowText("popup_boardfull", position, "");
    }
    return target;
}

}  // namespace

void AMergeTool::Initialize() {
    // The base is set up first; UpdateTargets then greys the board at once, so the tool is armed
    // from its initialization on.
    ALiveContent::Initialize();
    UpdateTargets();
}

std::vector<std::string> AMergeTool::excludedTargets() const { return {"PiggyBankSpawner"}; }

platform::Ref<platform::Sprite> AMergeTool::GetIcon(int32_t index) {
    if (_icons.empty()) return nullptr;
    // A negative index asks for the predefined grade's icon. With grade 5 that is index 4; if only
    // three icons are set, the clamp below gives the last one, index 2. The empty list has already
    // returned, so size() - 1 cannot wrap around.
    if (index < 0) index = _predefinedGrade() - 1;
    const size_t at = std::min(static_cast<size_t>(index), _icons.size() - 1);
    return _icons[at] ? _icons[at]->sprite : nullptr;
}

void AMergeTool::OnKill() {
    // Every active slot gets its colour back, targets included, before the base tears the tool
    // down; otherwise the items would stay grey after the tool is gone.
    if (auto slots = SlotManager())
        for (Slot* slot : slots->GetAllActive()) Discolorize(slot, false);
    _targets.clear();
    _forcedTarget = nullptr;
    ALiveContent::OnKill();
}

void AMergeTool::OnRemap(platform::ObjectRemap& remap) {
    ALiveContent::OnRemap(remap);
    for (auto& icon : _icons) remap.Remap(icon);
}

void AMergeTool::UpdateTargets() {
    _targets.clear();
    auto slots = SlotManager();
    if (!slots) return;
    const std::vector<Slot*> active = slots->GetAllActive();
    // A forced target is matched by identity alone, so neither its cover nor its suitability is
    // checked when the board is greyed. Suitability still counts later, in TryApplyTo.
    AMergeContent* forced = _forcedTarget.Get();
    auto suitable = [this](Slot* slot) {
        auto* content = dynamic_cast<AMergeContent*>(slot->Block());
        return !slot->Cover && content && IsSuitableTarget(content);
    };
    // With nothing suitable, the colours stay as they are and the list stays empty, so HasTargets
    // is false and the board is not greyed as a whole.
    if (!forced && std::none_of(active.begin(), active.end(), suitable)) return;
    for (Slot* slot : active) {
        auto* content = dynamic_cast<AMergeContent*>(slot->Block());
        const bool isTarget = forced ? (content && content == forced) : suitable(slot);
        Discolorize(slot, !isTarget);
        if (isTarget) _targets.emplace_back(content);
    }
}

// With a forced target, only the slot that holds it is accepted, even a covered one. Otherwise an
// uncovered slot is enough here and TryApplyTo decides the rest.
void AMergeTool::Use(Slot* slot) {
    AMergeContent* forced = _forcedTarget.Get();
    bool apply = false;
    if (forced)
        apply = slot && slot->Block() == forced;
    else
        apply = slot && !slot->Cover;
    // The && keeps a null slot away from TryApplyTo, whose implementations dereference it
    // unchecked.
    LastUsageSuccess = apply && TryApplyTo(slot);
    if (LastUsageSuccess) {
        // The effect is placed by the slot, since applying the tool may have replaced or removed
        // the item. Index -1 picks the predefined grade's icon.
        if (auto effects = EffectManager())
            if (auto* applied = effects->PlayEffect<ToolAppliedEffect>(slot->transform()->position(), ItemColor::Unknown))
                applied->SetSprite(GetIcon(-1));
    }
    // Raised after a failed use too, so listeners must read LastUsageSuccess, which is already set
    // by now.
    Project::MergeToolUsed().Invoke(this);
}

bool AMergeTool::CanBeCanceled() const { return !_forcedTarget; }

void AMergeTool::ForceSingleTarget(AMergeContent* content) { _forcedTarget = content; }

void AMergeTool::Discolorize(Slot* slot, bool isOn) {
    if (!slot) return;
    // A cover hides the block, so it alone takes the colour; a cover that cannot be greyed leaves
    // the block beneath untouched as well.
    if (ACover* cover = slot->Cover.Get()) {
        if (auto* greyable = dynamic_cast<IDiscolorable*>(cover)) greyable->Discolorize(isOn);
    } else if (auto* greyable = dynamic_cast<IDiscolorable*>(slot->Block())) {
        greyable->Discolorize(isOn);
    }
}

bool AmplifierTool::IsSuitableTarget(AMergeContent* content) {
    // The order matters: the cast is valid only once IsChargeableSpawner has found a simple
    // spawner. An amplified spawner is refused, so amplifications do not stack.
    return IsChargeableSpawner(*this, content) && !static_cast<ASpawner*>(content)->ToolsLogic()->IsAmplified();
}

bool AmplifierTool::TryApplyTo(Slot* slot) {
    auto* spawner = dynamic_cast<ASpawner*>(slot->Block());
    if (!spawner || !IsSuitableTarget(spawner)) return false;
    spawner->ToolsLogic()->Amplify(ElementsCount);
    return true;
}

bool BursterTool::IsSuitableTarget(AMergeContent* content) {
    auto* bubble = dynamic_cast<ABubble*>(content);
    CollectionsManager* collections = bubble ? CollectionsOf(*this) : nullptr;
    if (!collections) return false;
    bool isLast = false;
    // The number is that of the item inside the bubble, not of the bubble itself. With MaxGrade 6,
    // number 6 passes and 7 does not.
    const int32_t number = collections->GetNumberInCollection(bubble->ContentName(), bubble->ContentLayer(), isLast);
    return number < MaxGrade + 1;
}

bool BursterTool::TryApplyTo(Slot* slot) {
    auto* bubble = dynamic_cast<ABubble*>(slot->Block());
    if (!bubble || !IsSuitableTarget(bubble)) return false;
    bubble->Burst();
    return true;
}

bool ChargerTool::IsSuitableTarget(AMergeContent* content) {
    // A spawner that still has free drops is refused, so a second charge cannot be added on top of
    // the first.
    return IsChargeableSpawner(*this, content) && !static_cast<ASpawner*>(content)->ToolsLogic()->HasFreeDrops();
}

bool ChargerTool::TryApplyTo(Slot* slot) {
    auto* spawner = dynamic_cast<ASpawner*>(slot->Block());
    if (!spawner || !IsSuitableTarget(spawner)) return false;
    spawner->ToolsLogic()->AddFreeDrops(FreeDropsCount);
    return true;
}

bool DuplicatorTool::IsSuitableTarget(AMergeContent* content) {
    if (!content || content->IsUnderCover() || IsResourceOrBubbleOrSpawner(content)) return false;
    if (IsListed(excludedTargets(), content->name())) return false;
    CollectionsManager* collections = CollectionsOf(*this);
    // The null check has to precede the grade test: without collections NumberInCollection gives
    // 0, which would pass the limit. Items that can merge into a spawner are refused.
    if (!collections || collections->CanMergeIntoSpawner(content)) return false;
    return NumberInCollection(*this, content) < MaxGrade + 1;
}

bool DuplicatorTool::TryApplyTo(Slot* slot) {
    auto* item = dynamic_cast<AMergeContent*>(slot->Block());
    if (!item || !IsSuitableTarget(item)) return false;
    MergeDragRule* rule = RuleOf(*this);
    auto pool = Content();
    AMergeContent* prefab = pool ? pool->GetPrefab<AMergeContent>(item->name()) : nullptr;
    if (!rule || !prefab) return false;
    // The slot is sought last because a full board plays a sound and shows a text; the earlier
    // failures stay silent.
    Slot* target = FreeSlotNear(*this, item);
    if (!target) return false;
    return rule->DropItem(prefab, item->Layer(), item->transform()->position(), target) != nullptr;
}

bool SettlerTool::IsSuitableTarget(AMergeContent* content) {
    if (!content || content->IsUnderCover() || IsResourceOrBubbleOrSpawner(content)) return false;
    const int32_t number = NumberInCollection(*this, content);
    // Numbers 2 to 8 pass. Number 1 has nothing below it in the chain, and 0 means no chain.
    if (number < 2 || number > MaxGrade) return false;
    CollectionsManager* collections = CollectionsOf(*this);
    if (!collections) return false;
    // An item that can merge into a spawner may be split only if its chain has a permanent source.
    return !collections->CanMergeIntoSpawner(content) ||
           collections->HasPermanentSource(collections->GetCollection(content->name()));
}

bool SettlerTool::TryApplyTo(Slot* slot) {
    auto* item = dynamic_cast<AMergeContent*>(slot->Block());
    if (!item || !IsSuitableTarget(item)) return false;
    MergeDragRule* rule = RuleOf(*this);
    auto pool = Content();
    if (!rule || !pool) return false;
    // The lower entry is found before the hit, which may replace the item.
    AMergeContent* lower = nullptr;
    // Layer 3 becomes 2 and keeps the item's own template. Layer 1 becomes 0, so the previous
    // template in the chain is used, and `layer` must be at least 1 after that call or the tool
    // gives up.
    int32_t layer = item->Layer() - 1;
    if (layer >= 1)
        lower = pool->GetPrefab<AMergeContent>(item->name());
    else
        lower = dynamic_cast<AMergeContent*>(item->GetPreviousInChain(layer));
    if (!lower || layer < 1) return false;
    // Finding the slot before the hit means that a full board leaves the item whole.
    Slot* target = FreeSlotNear(*this, item);
    if (!target) return false;
    const platform::Vector3 position = item->transform()->position();
    item->Hit(HitReason::BoosterUse, false, true);
    rule->DropItem(lower, layer, position, target);
    return true;
}

}  // namespace game
