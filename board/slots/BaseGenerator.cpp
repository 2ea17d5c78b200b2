/*
 * Fills an empty slot with chips drawn from a probability table. Initialize marks the slot and
 * finds the edge where chips enter; ApplyContentSettings may give the generator a table of its
 * own, without which the field's main one is used. The Generate methods all run GenerationLogic:
 * NextData picks an item under the field's limiters, the field builds the chip, and its mover sets
 * it falling. GenerationLogic does not ask CanGenerate, so testing the slot first is up to the
 * caller.
 */
#include "board/slots/BaseGenerator.h"

#include "board/contents/AChip.h"
#include "board/contents/BoardSession.h"
#include "board/contents/ContentPool.h"
#include "board/data/LevelDesign.h"
#include "board/data/SlotSettings.h"
#include "board/engine/Project.h"
#include "board/engine/RunTime.h"
#include "board/generation/GenerationLimiter.h"
#include "board/generation/ProbabilityInfoModification.h"
#include "board/generation/ProbabilityRuntime.h"
#include "board/session/FieldAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/FieldTopology.h"
#include "board/slots/Slot.h"
#include "platform/base/Exception.h"
#include "platform/log/Log.h"
#include "platform/math/VectorText.h"
#include "platform/scene/Transform.h"
#include "platform/text/Format.h"
#include "platform/text/Strings.h"

namespace game {

namespace {

// Without a hub object the hub's default of half a slot.
float SpawnEdgeOffset() {
    platform::Handle<Project> hub = Project::Main();
    return hub ? hub->SpawnEdgeOffset : 0.5f;
}

bool IsBlank(std::string_view text) {
    return platform::Strings::Trim(text).empty();
}

}  // namespace

// An own table replaces the main one entirely; the two are not mixed. The pointer is borrowed, and
// ApplyContentSettings and OnKill drop the own table, so it must not be kept across those calls.
ProbabilityRuntime* BaseGenerator::Probability() {
    if (_ownProbabilityRuntime) return _ownProbabilityRuntime.get();
    if (!RunTimeInstance()) return nullptr;
    platform::Handle<game::FieldAssistant> field = FieldAssistant();
    return field ? field->MainProbabilityRuntime.get() : nullptr;
}

void BaseGenerator::ApplyContentSettings(game::Slot* cell, SlotContent* settings) {
    // A generator back from the pool must not keep the table of its last level.
    _ownProbabilityRuntime = nullptr;
    if (!settings) return;
    platform::Ref<LevelParameter> parameter = Parameters::Find(settings->parameters, ProbabilityRuntime::Key);
    if (!parameter || parameter->Text.empty()) return;

    platform::Ref<LevelDesign> design;
    if (RunTimeInstance())
        if (SessionInfo* session = BoardSession::Current(*this)) design = session->Design;
    platform::Ref<LevelProbabilityInfo> info = design ? design->LevelProbabilityInfo : nullptr;
    // Any non-empty text earns the generator its own table, made before the text is parsed. From
    // then on TryAddRestriction and TryRemoveRestriction take effect.
    _ownProbabilityRuntime = platform::MakeRef<ProbabilityRuntime>(info, design.get());

    const std::string where = platform::ToString(cell ? cell->Coord() : platform::Vector2Int{});
    platform::Ref<ProbabilityInfoModification> modification =
        ProbabilityInfoModification::Read(parameter->Text, name() + " at " + where);
    if (!modification) {
        // Text made only of spaces passes the empty test above but trims to nothing. It is not
        // treated as an error and gets a default modification.
        if (!IsBlank(parameter->Text)) {
            // Read has logged why; the generator keeps its own table without the change.
            platform::Debug::LogError(platform::Format("Can't parse value: {0} to {1} for {2}",
                                                       parameter->Text, "ProbabilityInfoModification",
                                                       where));
            return;
        }
        modification = platform::MakeRef<ProbabilityInfoModification>();
    }
    _ownProbabilityRuntime->AddModification(modification);
}

void BaseGenerator::Initialize() {
    ASlotModifier::Initialize();
    game::Slot* cell = Slot();
    if (!cell) return;
    cell->IsGenerator = platform::Handle<BaseGenerator>(this);
    // Chips enter from the side opposite to their fall: where they fall downward, that is the
    // upper edge.
    _edgeSide = SideExtension::OppositeSide(FieldTopology::FallDirection(cell->Coord()));
    // A static field part at that edge leaves no side to enter from. Side::Null later makes
    // GenerationLogic call TryFall instead of FallIntoSpawnPoint.
    if (cell->IsStaticFieldPartNear(_edgeSide)) _edgeSide = Side::Null;
}

bool BaseGenerator::CanGenerate() {
    // The wall test uses the edge found by Initialize, so the answer is meaningful only after it
    // has run. A wall there stops generation even when the slot is active, has gravity and holds
    // no chip.
    game::Slot* cell = Slot();
    return cell && cell->IsActiveSlot && cell->Gravity() && !cell->Chip() &&
           !FieldTopology::IsWallBlocking(cell->Coord(), _edgeSide);
}

void BaseGenerator::Generate(bool giveChanceNext) {
    (void)giveChanceNext;
    GenerationLogic(nullptr);
}

AChip* BaseGenerator::GenerateInst() {
    return GenerationLogic(nullptr);
}

void BaseGenerator::GenerateWithExceptions(const std::vector<std::string>& exceptions) {
    GenerationLogic(&exceptions);
}

bool BaseGenerator::CanBeSetInNewSlot(const LevelDesign& design, const SlotSettings& slotSettings) {
    // Rows count from 0, so in a field of height 9 only y = 8 qualifies.
    return slotSettings.Position.y + 1 == design.Height();
}

bool BaseGenerator::TryAddRestriction(std::string_view typeName) {
    // The main table serves every generator without its own, so a restriction meant for one
    // generator is refused rather than written there.
    if (!_ownProbabilityRuntime) return false;
    _ownProbabilityRuntime->AddRestriction(typeName);
    return true;
}

bool BaseGenerator::TryRemoveRestriction(std::string_view typeName) {
    if (!_ownProbabilityRuntime) return false;
    _ownProbabilityRuntime->RemoveRestriction(typeName);
    return true;
}

bool BaseGenerator::TrySetMaxColorsToSpawn() {
    if (!_ownProbabilityRuntime) return false;
    platform::Handle<game::FieldAssistant> field = RunTimeInstance() ? FieldAssistant() : nullptr;
    if (!field) return false;
    _ownProbabilityRuntime->set_LevelProbabilityInfo(field->GetDefaultProbabilityInfoForWholeColors());
    return true;
}

ItemData BaseGenerator::Draw(game::ProbabilityRuntime& probability,
                             const std::vector<std::string>* exceptions) {
    ItemData item;
    if (exceptions)
        probability.GetRandomExcept(item, *exceptions);
    else
        probability.GetRandom(item);
    return item;
}

bool BaseGenerator::IsPrevented(const ItemData& item) {
    platform::Handle<game::FieldAssistant> field = RunTimeInstance() ? FieldAssistant() : nullptr;
    if (!field) return false;
    // Name and color must both match: a limiter on one color of a chip does not hold back the same
    // chip in another color.
    for (const auto& limiter : field->Limiters)
        if (limiter && limiter->NeedPreventSpawn && limiter->Chip && limiter->Chip->name() == item.Name &&
            limiter->Color == item.Color)
            return true;
    return false;
}

ItemData BaseGenerator::NextData(const std::vector<std::string>* exceptions) {
    game::ProbabilityRuntime* probability = Probability();
    game::Slot* cell = Slot();
    platform::Handle<game::FieldAssistant> field = RunTimeInstance() ? FieldAssistant() : nullptr;

    ItemData item;
    bool chosen = false;
    // The first limiter whose TryForce agrees decides the item and the rest are not asked, so the
    // order of Limiters is their priority.
    if (field && cell)
        for (const auto& limiter : field->Limiters) {
            // A limiter whose chip template is missing cannot name what to force.
            if (!limiter || !limiter->Chip || !limiter->NeedForceSpawn) continue;
            if (!limiter->TryForce(cell->Coord())) continue;
            item = ItemData(limiter->Chip->name(), limiter->Color);
            chosen = true;
            break;
        }
    if (!probability) return item;
    if (!chosen) item = Draw(*probability, exceptions);

    // A forced item is checked too, and gives way to a draw if another limiter prevents it. The
    // bound ends the search when every draw is prevented: if it were 3, the first item and two
    // redraws would be checked, and the third redraw would be returned unchecked after the error.
    for (int check = 0; check < PreventionChecks; ++check) {
        if (!IsPrevented(item)) return item;
        item = Draw(*probability, exceptions);
    }
    platform::Debug::LogError(
        platform::Format("Failed to disable spawn: {0} with color {1}", item.Name, item.Color));
    return item;
}

AChip* BaseGenerator::GenerationLogic(const std::vector<std::string>* exceptions) {
    game::ProbabilityRuntime* probability = Probability();
    // Tested before NextData, so without a valid table no limiter is asked to force a chip that
    // could not be made.
    if (!probability || !probability->IsValid()) return nullptr;
    const ItemData item = NextData(exceptions);
    const auto cannotCreate = [&] {
        platform::Debug::LogError(
            platform::Format("Can't create chip: {0} with color {1}", item.Name, item.Color));
    };
    try {
        game::Slot* cell = Slot();
        platform::Handle<ContentPool> pool = Content();
        platform::Handle<game::FieldAssistant> field = FieldAssistant();
        if (!cell || !pool || !field)
            throw platform::NullReferenceError("The generator has no cell, pool or field.");
        AChip* prefab = pool->GetPrefab<AChip>(item.Name);
        const float s = SpawnEdgeOffset();
        // The chip is created shifted from the slot toward its entry edge. With the default of 0.5
        // and an edge direction of (0, 1), the offset is (0, 0.5, 0).
        const platform::Vector3 offset{static_cast<float>(SideExtension::X(_edgeSide)) * s,
                                       static_cast<float>(SideExtension::Y(_edgeSide)) * s, 0.0f};
        auto* chip = dynamic_cast<AChip*>(field->CreateNewContent(prefab, cell, offset, item.Color));
        if (!chip) {
            // The field builder has logged the missing template; the cell waits for the next step.
            cannotCreate();
            return nullptr;
        }
        if (IsDebug) chip->IsDebug = true;
        if (chip->IsDebug)
            platform::Debug::LogError(
                platform::Format("content created:{0}, pos: {1}, lPos:{2}, IsDebug:{3}",
                                 platform::ToString(cell->Coord()), platform::ToString(chip->Position()),
                                 platform::ToString(chip->LocalPosition()), chip->IsDebug),
                chip->gameObject());
        if (_edgeSide == Side::Null)
            chip->Mover().TryFall();
        else
            chip->Mover().FallIntoSpawnPoint();
        return chip;
    } catch (const platform::Exception& e) {
        // The NullReferenceError thrown above ends here as well, so a failed spawn costs one chip
        // and the caller gets null. Exceptions not derived from platform::Exception pass on to the
        // caller.
        cannotCreate();
        platform::Debug::LogException(e);
        return nullptr;
    }
}

void BaseGenerator::OnKill() {
    // The mark is cleared only if it still points here, so a generator that has since taken over
    // the slot keeps its own.
    if (game::Slot* cell = Slot(); cell && cell->IsGenerator.Get() == this) cell->IsGenerator = nullptr;
    _ownProbabilityRuntime = nullptr;
    _edgeSide = Side::Null;
    ASlotModifier::OnKill();
}

}  // namespace game
