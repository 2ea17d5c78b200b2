#pragma once
// The octopus: a 2-by-2 block with eight fuzes round its outer edge that takes no damage itself.
// A fuze burns when a chip beside it is destroyed by a match or a riddle, or when a blast reaches
// its cell from its side. After the last fuze the octopus launches and, a while later, hits the
// whole field ring by ring in one step.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/contents/SlotContents.h"
#include "board/engine/Side.h"
#include "platform/loop/Routine.h"
#include "platform/math/VectorInt.h"
#include "platform/scene/Handle.h"

namespace platform {
class SpriteRenderer;
}  // namespace platform

namespace game {

class Slot;

class Octopus : public ABlock, public IDestroyable, public IConfigurable {
public:
    static constexpr std::string_view FuzeKey = "fuze";
    static constexpr std::string_view LaunchState = "launch";

    // The fuzes of one cell, by side, in the fixed layout's order.
    struct CellFuzes {
        platform::Handle<game::Slot> slot;
        std::vector<std::pair<Side, std::string>> fuzes;
    };

    // Designer values.
    platform::Handle<platform::SpriteRenderer> _icon;
    float _launchDelay = 0.5f;
    float _explosionDelay = 2.0f;
    float _afterExplosionDelay = 1.0f;
    std::vector<game::HitReason> _nearContentDestroyReasons{game::HitReason::Matching, game::HitReason::Riddle};

    Octopus() = default;
    // A copy gets the template's values, not its fuzes or its listeners.
    Octopus(const Octopus& o);

    platform::Vector2Int RectangularSize() const override { return {2, 2}; }
    bool CanItContainChip() const override { return false; }
    bool IsReusable() const override { return false; }
    // Nothing damages the octopus; only its fuzes burn.
    int32_t Hit(game::HitReason reason, bool ignoreLayers, bool ignoreSpawn) override;
    platform::Handle<platform::SpriteRenderer> GetMainRenderer() override { return _icon; }

    // Builds the fuzes: "fuze_N" false in the level data starts burnt, missing or true unburnt.
    void ApplyContentSettings(game::Slot* slot, SlotContent* info) override;
    // Whether the cell still has an unburnt fuze.
    virtual bool HasFuzeAt(game::Slot* slot);
    // Among the unburnt fuzes when fromActive, else among all; empty when there is none.
    std::string GetFuzeName(game::Slot* slot, Side side, bool fromActive) const;
    int32_t GetFuzesCount() const;
    // The first unburnt fuze whose cell lies one straight step from pos with no wall between;
    // empty when none.
    std::string GetNearestFuzeToHit(platform::Vector2Int pos, platform::Vector2Int& hitPos, Side& hitSide) const;
    void HitFuze(game::Slot* slot, Side hitSide);

    void ContentPrepareToDestroyHandler(ASlotContent* content);
    void AttackedSlotsHandler(const std::vector<platform::Vector2Int>& coords, ALiveContent* source,
                              platform::Vector2Int center);

    platform::Routine Destroying() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnKill() override;
    void OnRemap(platform::ObjectRemap& remap) override;

    // The fuze's name for fuze number n (1 to 8).
    static std::string FuzeName(int32_t n);
    // True once the field explosion of this octopus has hit the field.
    bool FieldExploded() const { return _fieldExploded; }

private:
    platform::Routine ExplodeAllField();
    // The animator layer of a fuze: the digit its name ends with.
    static int32_t FuzeLayer(const std::string& fuzeName);
    void PlayFuze(const std::string& fuzeName, float normalizedTime);
    // Reads "fuze_N"; anything but "$b:" text that reads true counts as burnt.
    bool ReadFuze(game::Slot* slot, SlotContent* info, const std::string& fuzeName);
    CellFuzes* FindCell(std::vector<CellFuzes>& cells, const game::Slot* slot) const;
    const CellFuzes* FindCell(const std::vector<CellFuzes>& cells, const game::Slot* slot) const;

    std::vector<CellFuzes> _fuzes;
    std::vector<CellFuzes> _fuzesMap;
    bool _listening = false;
    bool _fieldExploding = false;
    bool _fieldExploded = false;
};

}  // namespace game
