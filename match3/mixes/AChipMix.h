#pragma once
// The base of the chip mixes: what two specials swapped together play instead of a plain swap.
// A mix is emitted for one swap (or one booster action), prepared with the two chips, activated
// once, and holds the slot it acts on against refilling until its effect has ended.

#include <string>
#include <vector>

#include "board/contents/ALiveContent.h"
#include "board/contents/Capabilities.h"
#include "platform/base/Ref.h"
#include "platform/loop/Routine.h"
#include "platform/math/VectorInt.h"
#include "platform/scene/Handle.h"

namespace game {

class AChip;
class AEffect;
class ContentSound;
class Slot;
class Solution;

class AChipMix : public ALiveContent, public ISounded {
public:
    // A match the same swap made beside the mix, completed after it; may be none.
    platform::Ref<Solution> AttendantMatch;
    platform::Handle<ContentSound> _sound;
    // Emitted where the mix starts; may be none.
    platform::Handle<AEffect> MixEffect;

    platform::Vector2Int Coord() const { return _coord; }
    void set_Coord(platform::Vector2Int value) { _coord = value; }

    void Initialize() override;
    std::vector<std::string> GetSoundNames() override { return {"OnMixSound"}; }
    // Placed on a slot without chips.
    void Prepare(platform::Vector2Int pos) { _coord = pos; }
    // The swap rule passes the target slot's chip first and the moved chip second.
    virtual void Prepare(AChip* firstChip, AChip* secondChip) = 0;
    // Plays the mix sound and starts the mix. Called once, right after Prepare.
    void Activate();
    // The mix that clears the whole field hands the turn on itself.
    virtual bool IsKillEverything() const { return false; }
    void OnKill() override;
    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    virtual void OnCreateDestroyingEffect() {}
    virtual platform::Routine Destroying() = 0;

private:
    platform::Routine Process();
    void ReleaseSlot();

    platform::Vector2Int _coord;
    platform::Handle<Slot> _lockedSlot;
};

}  // namespace game
