#pragma once
// A slot modifier from which new chips enter a match-3 board: when its cell is free the
// falling controller asks it for the next chip. It decides what to create (forced by the spawn
// limiters, drawn from its spawn table, drawn again while a limiter forbids the draw), creates
// it through the field builder and starts its fall, from just outside the field's edge or from
// the cell itself.

#include <string>
#include <string_view>
#include <vector>

#include "board/contents/Capabilities.h"
#include "board/contents/SlotContents.h"
#include "board/data/MergeRecords.h"
#include "board/engine/Side.h"
#include "platform/base/Ref.h"

namespace game {

class AChip;
class LevelDesign;
class ProbabilityRuntime;
class SlotContent;
class SlotSettings;

class BaseGenerator : public ASlotModifier, public IConfigurable, public IDefaultSlotContent {
public:
    // Draws made after the first one while the limiters refuse the item; the last is not checked.
    static constexpr int PreventionChecks = 11;

    BaseGenerator() = default;
    // A copy draws from its own table only once its settings are applied.
    BaseGenerator(const BaseGenerator& o) : ASlotModifier(o), _edgeSide(o._edgeSide) {}

    // The generator's own spawn table, else the field's main one; none without either.
    ProbabilityRuntime* Probability();
    const platform::Ref<ProbabilityRuntime>& OwnProbabilityRuntime() const { return _ownProbabilityRuntime; }
    // The side of the cell new chips enter from; Null when they appear in the cell itself.
    Side EdgeSide() const { return _edgeSide; }

    // Reads the "Probability" parameter; called by the field builder when it places the generator.
    void ApplyContentSettings(game::Slot* cell, SlotContent* settings) override;
    using ASlotContent::Setup;
    virtual void Setup(game::Slot* slot) { (void)slot; }
    void Initialize() override;
    bool CanReceiveDamage(game::HitReason reason) override {
        (void)reason;
        return false;
    }
    virtual bool CanGenerate();
    // giveChanceNext: another generator later in the controller's list sits on this cell; unused.
    virtual void Generate(bool giveChanceNext);
    virtual AChip* GenerateInst();
    // The draw steers away from the named chips.
    void GenerateWithExceptions(const std::vector<std::string>& exceptions);
    // The editor's placement test: only the design's top row.
    bool CanBeSetInNewSlot(const LevelDesign& design, const SlotSettings& slotSettings) override;

    // Only with an own spawn table; false without one.
    bool TryAddRestriction(std::string_view typeName);
    bool TryRemoveRestriction(std::string_view typeName);
    bool TrySetMaxColorsToSpawn();

    // The next item to create; `exceptions` none for a plain draw.
    ItemData NextData(const std::vector<std::string>* exceptions = nullptr);

    void OnKill() override;

protected:
    // Creates the next chip in the cell and starts its fall; none when nothing was created.
    AChip* GenerationLogic(const std::vector<std::string>* exceptions);

private:
    ItemData Draw(game::ProbabilityRuntime& probability, const std::vector<std::string>* exceptions);
    bool IsPrevented(const ItemData& item);

    platform::Ref<ProbabilityRuntime> _ownProbabilityRuntime;
    Side _edgeSide = Side::Null;
};

}  // namespace game
