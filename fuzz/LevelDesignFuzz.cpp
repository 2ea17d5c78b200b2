// Level designs as level files and synced saves hold them, read with LevelDesign::Load.
//
// A design that loads must be safe to use: every parameter reads as its kind, every spawn
// weight is usable, the moving ways parse or are refused, and copying settles after one copy.
// Its JSON must be a fixed point: loading the written text and writing it again gives the same
// text.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "board/data/LevelDesign.h"
#include "fuzz/FuzzSupport.h"
#include "platform/base/Ref.h"

namespace {

void CheckReadable(const game::ParameterList& list) {
    for (const auto& p : list) {
        fuzz::Check(p != nullptr, "a loaded design holds a null parameter");
        fuzz::Check(p->IsReadable(), "a loaded design keeps the unreadable parameter text " + p->Text);
    }
}

void CheckUsable(const game::LevelDesign& d) {
    CheckReadable(d.parameters);
    for (const auto& slot : d.slots) {
        fuzz::Check(slot != nullptr, "a loaded design holds a null slot");
        for (const auto& content : slot->Content) {
            fuzz::Check(content != nullptr, "a loaded slot holds a null content");
            CheckReadable(content->parameters);
        }
        (void)slot->GetCurrentContent();
        (void)slot->GetColoredContent();
    }
    if (d.extensions) {
        for (const auto& ext : *d.extensions) {
            fuzz::Check(ext != nullptr, "a loaded design holds a null extension");
            CheckReadable(ext->levelParameters);
            for (const auto& slotExt : ext->_slotParameters) CheckReadable(slotExt->parameters);
        }
    }
    if (d.goals) {
        for (const auto& goal : *d.goals) CheckReadable(goal->_parameters);
    }
    if (d.LevelProbabilityInfo) {
        for (const auto& chip : d.LevelProbabilityInfo->Probabilities)
            for (float w : chip->Probabilities)
                fuzz::Check(game::ChipProbabilityInfo::IsUsableWeight(w),
                            "a loaded design keeps an unusable weight");
    }
    (void)d.CumulitiveAmount();
    (void)d.hasCumulitiveBooster();
    (void)d.CumulitiveBoosterTypeName();
    (void)d.IsHard();
    (void)d.HasContents();
    (void)d.HasNonEmptyExtensions();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const platform::Ref<game::LevelDesign> design =
        game::LevelDesign::Load(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!design) return 0;
    CheckUsable(*design);
    // A copy moves each slot's chip and block to the end (keeping one of each), so it equals
    // the original only for slots already in that form; a copy of the copy always does.
    const game::LevelDesign copy = design->Clone();
    fuzz::Check(copy.Clone().Equals(copy), "a copy of a copied design differs from it");

    const std::string first = design->ToJson();
    const platform::Ref<game::LevelDesign> back = game::LevelDesign::Load(first);
    fuzz::Check(back != nullptr, "a written design does not load:\n" + first);
    const std::string second = back->ToJson();
    // Non-finite numbers are written as null, which reads as the initial value.
    if (first.find("null") == std::string::npos)
        fuzz::Check(second == first,
                    "a design written, loaded and written again differs:\n" + first + "\n" + second);
    const platform::Ref<game::LevelDesign> again = game::LevelDesign::Load(second);
    fuzz::Check(again != nullptr && again->Equals(*back), "a reloaded design differs from the one written");

    // Lookups that build indexes and parse nested texts, after the comparisons above.
    if (design->extensions) {
        for (const auto& ext : *design->extensions) {
            (void)ext->GetWayCollections();
            // The first lookup drops duplicated coordinates from the list, so walk a copy.
            const auto slotExts = ext->_slotParameters;
            for (const auto& slotExt : slotExts) (void)ext->Item(slotExt->coord, false);
            (void)ext->GetAllSlots();
        }
    }
    return 0;
}
