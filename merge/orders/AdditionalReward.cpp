/*
 * Now and then adds one extra reward to an order, with a chance that grows from order to order and
 * persists in the player prefs. The reward is drawn by weight from a fixed table and from old
 * boxes, whose weight shrinks as the player owns more of the matching spawner, on the board or in
 * storage.
 */
#include "merge/orders/AdditionalReward.h"

#include <vector>

#include "board/contents/RuntimeContentManager.h"
#include "board/engine/ConsequentRandom.h"
#include "board/engine/RunTime.h"
#include "merge/config/MergeItemRecords.h"
#include "merge/contents/ASpawner.h"
#include "merge/contents/Storage.h"
#include "merge/orders/OrderData.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"

namespace game::orders {

void AdditionalReward::AddTo(OrderData& order) {
    const std::string key(ProbabilityKey);
    const int32_t percent = platform::PlayerPrefs::GetInt(key, 0);
    // The counter grows even for orders that leave early below, while this roll uses the value
    // read before. With an increment of 5 from a fresh start, successive rolls use 0, 0.05 and
    // 0.10.
    platform::PlayerPrefs::SetInt(key, percent + _data.RewardAppearPercentIncrement);
    platform::PlayerPrefs::Save();

    if (order.Rewards.size() > 1) return;
    const float draw = ConsequentRandom::Value();
    const float chance = static_cast<float>(percent) / 100.f;
    platform::Debug::LogFormat("Additional order reward adding chance {0} ({1})", chance, draw);
    if (draw > chance) return;

    const std::optional<std::string> id = ChooseReward();
    // Leaving here keeps the raised counter, so the next order has the better chance.
    if (!id || id->empty()) return;
    platform::Debug::Log("Additional order reward added: " + *id);
    int32_t grade = 0;
    std::string name = MergeElementData::ParseId(*id, grade);
    order.Rewards.emplace_back(std::move(name), grade, 1);

    // Overwrites the increment saved above, and does so just after a reward was really added.
    platform::PlayerPrefs::SetInt(key, 0);
    platform::PlayerPrefs::Save();
}

// Each candidate stores the running sum of weights, and the first sum reaching the draw wins. With
// table weights 2 and 3, and a box weight of 4 shared by two spawners, the sums are 2, 5 and 7; a
// draw of 4.5 picks the second.
std::optional<std::string> AdditionalReward::ChooseReward() {
    struct Candidate {
        const std::string* id;
        float sum;
    };
    std::vector<Candidate> candidates;
    float total = 0.f;
    for (const auto& entry : _data.RewardProbabilities) {
        total += entry.Value;
        candidates.push_back({&entry.Key, total});
    }
    for (const auto& entry : _data.OldBoxesMap) {
        // A box of a spawner the player has none of never competes (and is not divided by zero).
        const int32_t count = GetSpawnersCount(entry.Value);
        if (count <= 0) continue;
        total += _data.OldBoxesProbability / static_cast<float>(count);
        candidates.push_back({&entry.Key, total});
    }
    const float draw = ConsequentRandom::Range(0.f, total);
    for (const Candidate& candidate : candidates)
        if (candidate.sum >= draw) return *candidate.id;
    // A draw rounded past the last sum still belongs to the last candidate.
    if (!candidates.empty()) return *candidates.back().id;
    return std::nullopt;
}

int32_t AdditionalReward::GetSpawnersCount(const std::string& spawnerName) {
    int32_t count = 0;
    const platform::Handle<RunTime> runtime = RunTime::SharedInstance();
    if (RunTime* registry = runtime.Get(); registry && registry->RuntimeContentManager) {
        // Pooled spawners are not in play and are skipped. The name comes from the original when
        // there is one, else from the spawner itself.
        count += registry->RuntimeContentManager->Count<ASpawner>([&spawnerName](ASpawner* spawner) {
            const ALiveContent* from = spawner->Original.Get();
            return !spawner->FreeInPool && (from ? from->name() : spawner->name()) == spawnerName;
        });
    }
    if (Storage* storage = Storage::SharedInstance())
        for (const std::string& name : storage->GetAllSpawners())
            if (name == spawnerName) ++count;
    return count;
}

}  // namespace game::orders
