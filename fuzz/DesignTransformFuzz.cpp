// The editor's flips and turn over any text read as a level design.
//
// Nothing escapes the maps and they end. A map that refuses leaves the design as it was. Where
// a map goes through, its result is the design in the maps' own form (gravity made explicit,
// contents larger than one slot dropped by the turn, stored texts written back), and from
// there two more flips of one kind, or four more turns, give it back equal.

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <utility>

#include "board/data/LevelDesign.h"
#include "board/data/LevelParameter.h"
#include "fuzz/FuzzSupport.h"
#include "platform/log/Log.h"
#include "tools/editor/DesignTransform.h"

namespace {

using game::LevelDesign;
using Op = bool (*)(LevelDesign&);

// Identity holds where the slots are distinct and the coordinates far from wrapping; a flip
// also needs every content to be one slot, since a wide one whose mirrored head has no slot
// stays where it is.
bool IdentityApplies(const LevelDesign& d, bool isFlip) {
    std::set<std::pair<int32_t, int32_t>> seen;
    constexpr int32_t Far = 1 << 20;
    for (const auto& slot : d.slots) {
        if (!slot) return false;
        const auto p = slot->Position;
        if (p.x < -Far || p.x > Far || p.y < -Far || p.y > Far) return false;
        if (!seen.insert({p.x, p.y}).second) return false;
        if (!isFlip) continue;
        for (const auto& c : slot->Content) {
            if (!c) continue;
            if (c->HasParameter("xsize") || c->HasParameter("ysize")) return false;
        }
    }
    return true;
}

void Exercise(const LevelDesign& loaded, Op op, int cycle, bool isFlip, const char* name) {
    // A copy is the baseline: copying itself may fill in what the text left out.
    const LevelDesign original = loaded.Clone();
    LevelDesign first = original.Clone();
    if (!op(first)) {
        // Compared as written: a NaN weight makes a design unequal to itself.
        fuzz::Check(first.ToJson() == original.ToJson(), std::string(name) +
                                                             " refused but changed the design:\n" +
                                                             original.ToJson() + "\n---\n" + first.ToJson());
        return;
    }
    if (!IdentityApplies(original, isFlip)) return;
    LevelDesign again = first.Clone();
    for (int i = 0; i < cycle; ++i)
        if (!op(again)) {
            fuzz::Check(false, std::string(name) + " refused the design it made:\n" + first.ToJson(true));
            return;
        }
    fuzz::Check(again.ToJson() == first.ToJson(), std::string(name) + " does not come back:\n" +
                                                      first.ToJson(true) + "\n---\n" + again.ToJson(true));
}

void Run(const std::string& text) {
    platform::LogCapture quiet;
    platform::Ref<LevelDesign> design = LevelDesign::Load(text);
    if (!design) return;
    Exercise(*design, game::editor::FlipDesignHorizontally, 2, true, "the horizontal flip");
    Exercise(*design, game::editor::FlipDesignVertically, 2, true, "the vertical flip");
    Exercise(*design, game::editor::TurnDesign, 4, false, "the turn");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Run(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
