/*
 * Compares and hashes merge records, and counts how often drops are restored for ads within a day.
 * The hashes cover only some fields, so unequal records may share one and Equals has to decide.
 * The restore check changes nothing and the restore step checks nothing, so a caller has to ask
 * first and then record the restore.
 */
#include "board/data/MergeRecords.h"

#include <functional>

#include "platform/math/Numerics.h"
#include "platform/time/DateTime.h"

namespace game {
namespace {

uint32_t NameHash(const std::string& name) {
    return name.empty() ? 0u : static_cast<uint32_t>(std::hash<std::string>{}(name));
}

template <class T>
bool OptionalListEquals(const std::optional<std::vector<T>>& a, const std::optional<std::vector<T>>& b) {
    // An absent list equals only another absent one, not an empty one; present lists must match
    // element by element in order.
    if (!a || !b) return !a && !b;
    if (a->size() != b->size()) return false;
    for (size_t i = 0; i < a->size(); ++i)
        if (!(*a)[i].Equals((*b)[i])) return false;
    return true;
}

}  // namespace

int32_t ItemData::GetHashCode() const {
    return static_cast<int32_t>(NameHash(Name) + static_cast<uint32_t>(Color) + static_cast<uint32_t>(Layer));
}

int32_t ElementProbabilityData::GetHashCode() const {
    // The probability adds only its whole part: 0.25 and 0.75 both add 0, so records that differ
    // just there share a hash.
    return static_cast<int32_t>(NameHash(Name) + static_cast<uint32_t>(Count) +
                                static_cast<uint32_t>(platform::TruncToInt32(static_cast<double>(Probability))));
}

bool SpawnData::Equals(const SpawnData& other) const {
    if (SpawnCost != other.SpawnCost || PriceForTime != other.PriceForTime || ChargesCount != other.ChargesCount ||
        AutoDrop != other.AutoDrop || RefreshSeconds != other.RefreshSeconds ||
        StartDropsCount != other.StartDropsCount || MaxDropsCount != other.MaxDropsCount ||
        RestoreDropsCount != other.RestoreDropsCount || RestoreDropsCountForAds != other.RestoreDropsCountForAds ||
        RestoreDropsCountForSpeedup != other.RestoreDropsCountForSpeedup || IsDowngradable != other.IsDowngradable ||
        AdsPerDayCount != other.AdsPerDayCount)
        return false;
    // A missing mutation can equal a present one: the present side decides, through Equals with a
    // null argument or through EqualsNone.
    if (Mutation) {
        if (!Mutation->Equals(other.Mutation ? &*other.Mutation : nullptr)) return false;
    } else if (other.Mutation && !other.Mutation->EqualsNone()) {
        return false;
    }
    return OptionalListEquals(Probability, other.Probability) && OptionalListEquals(Chargers, other.Chargers);
}

bool ContainerData::Equals(const ContainerData& other) const {
    return Id == other.Id && SecondsToOpen == other.SecondsToOpen && PriceForTime == other.PriceForTime &&
           OptionalListEquals(DropsProbabilities, other.DropsProbabilities);
}

bool DropsRestoreData::CanRestoreForAds(const SpawnData& data) const {
    return CanRestoreForAds(data, platform::DateTime::Now().Ticks());
}

void DropsRestoreData::ProcessRestore() { ProcessRestore(platform::DateTime::Now().Ticks()); }

bool DropsRestoreData::CanRestoreForAds(const SpawnData& data, int64_t nowTicks) const {
    if (data.RestoreDropsCountForAds < 1) return false;
    return nowTicks - RestoreDate > TicksPerDay || RestoresCounter < data.AdsPerDayCount;
}

void DropsRestoreData::ProcessRestore(int64_t nowTicks) {
    // The day runs from the first restore counted in it, since later ones leave RestoreDate alone.
    // With an AdsPerDayCount of 3 the counter goes 1, 2, 3, and the check then refuses until more
    // than TicksPerDay has passed; a gap of exactly TicksPerDay still belongs to the same day.
    if (nowTicks - RestoreDate > TicksPerDay) {
        RestoreDate = nowTicks;
        RestoresCounter = 1;
    } else {
        ++RestoresCounter;
    }
}

}  // namespace game
