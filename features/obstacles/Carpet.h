#pragma once
// Carpet: a floor covering that never takes damage and only grows. It spreads from carpeted
// slots into the rest of a match, a bomb swap and an explosion; a carpet roll lays it along its
// lines. The first carpet object of the scene holds the spreading rules for the whole field;
// neighbouring carpets draw one joined outline.

#include <vector>

#include "board/contents/SlotContents.h"
#include "board/engine/Side.h"
#include "board/slots/SlotView.h"
#include "match3/bombs/SpreadingCarpet.h"
#include "platform/loop/Routine.h"
#include "platform/math/VectorInt.h"
#include "platform/scene/Handle.h"

namespace platform {
class GameObject;
}  // namespace platform

namespace game {

class SlotPlatform;
class Slot;

class Carpet : public SpreadingCarpet {
public:
    // The main carpet (SpreadingCarpet::Main) as the carpet it is.
    static Carpet* MainInstance() { return static_cast<Carpet*>(Main()); }
    static void set_MainInstance(Carpet* carpet) { set_Main(carpet); }
    // The carpet among the slot's modifiers, or none.
    static Carpet* In(const game::Slot* slot);

    Carpet() = default;
    // A copy gets the template's pictures and outline pieces, not its listeners or platform.
    Carpet(const Carpet& o);

    bool CanSpread(game::Slot* slot) override;
    void TrySpread(const std::vector<game::Slot*>& slots) override;
    // Lays carpet over the slots; with checkExistence only when one of them already has it.
    virtual void ProcessSpreading(const std::vector<game::Slot*>& slotsToSpread, bool checkExistence);
    // The slots given a carpet by the last spreading.
    const std::vector<platform::Handle<game::Slot>>& GenerateCarpetList() const { return generateCarpetList; }

    // The laying effect of a spread carpet.
    void ShowEffect();
    platform::Routine AwakeAnimation();

    // The slots each walk of a cross blast carpets: from the first carpet met on it outward,
    // within the attacked slots.
    std::vector<game::Slot*> GetSpreadSlotsForCrossRoll(platform::Vector2Int startPos,
                                                        const std::vector<game::Slot*>& attackedSlots,
                                                        const std::vector<Side>& sides) const;

    // Outlines.
    void UpdateBorders();
    void UpdateBordersNear();
    Carpet* GetCarpetNear(Side side) const;
    SlotPlatform* Platform() const { return _movingPlatform; }
    const SlotBorders& Borders() const { return _borders; }

    bool CanReceiveDamage(game::HitReason reason) override {
        (void)reason;
        return false;
    }
    void Initialize() override;
    void Setup(game::Slot* slot, platform::Vector2Int rectSize) override;
    void OnKill() override;
    void OnDestroy() override;
    void OnRemap(platform::ObjectRemap& remap) override;

    // Designer values.
    float _bordersUpdateDelay = 0.25f;
    platform::Handle<platform::GameObject> effect;
    platform::Handle<platform::GameObject> main;
    platform::Handle<platform::GameObject> layers;
    SlotBorders _borders;

    // Board event handlers of the main carpet.
    void SwapSuccessHandler(game::Slot* from, game::Slot* to);
    void CombinationDestroyHandler(const std::vector<ASlotContent*>& contents);
    void ExplosionHandler(ASlotContent* bomb, const std::vector<game::Slot*>& attackedSlots,
                          platform::Vector2Int epicentre);
    void BeforePlatformMoveHandler(SlotPlatform* platform);
    void AfterPlatformMoveHandler(SlotPlatform* platform);

private:
    void Subscribe();
    void Unsubscribe();
    void MarkPlatform(SlotPlatform* platform, SlotPlatform* mark);
    platform::Routine DelayedBordersUpdate();
    void TryUpdateBordersNear();

    std::vector<platform::Handle<game::Slot>> generateCarpetList;
    SlotPlatform* _movingPlatform = nullptr;
    bool _listens = false;
    // Set while the carpet leaves its slot, so its neighbours outline themselves without it.
    bool _leaving = false;
};

}  // namespace game
