/*
 * Samples the generators on request and counts plain chips per frame while tracking. A sampling
 * finds the generators through the registry, draws from them in rounds and logs the tally.
 * Tracking rebuilds its map from the field's current state and takes only the list of colours from
 * the probability info. The two paths fill separate maps and do not depend on each other.
 */
#include "board/generation/DropDebugger.h"

#include <vector>

#include "board/contents/RuntimeContentManager.h"
#include "board/data/LevelDesign.h"
#include "board/data/LevelProbabilityInfo.h"
#include "board/data/MergeRecords.h"
#include "board/engine/RunTime.h"
#include "board/generation/ProbabilityRuntime.h"
#include "board/session/FieldAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/BaseGenerator.h"
#include "board/contents/SimpleChip.h"
#include "platform/log/Log.h"
#include "platform/text/Format.h"

namespace game {
namespace {

constexpr std::string_view PlainChipName = "SimpleChip";

}  // namespace

void DropDebugger::CheckPureGeneration() {
    SessionInfo* session = Current();
    // Leaves before anything is cleared, so the results of the last sampling remain readable out
    // of session.
    if (!session) return;
    _generators.clear();
    if (platform::Ref<game::RuntimeContentManager> registry = RuntimeContentManager()) {
        std::vector<BaseGenerator*> found;
        registry->FindAllNoAlloc<BaseGenerator>(found);
        for (BaseGenerator* generator : found) _generators.emplace_back(generator);
    }

    _colorsCounter.Clear();
    if (session->Design && session->Design->colorsToGenerate)
        for (ItemColor color : *session->Design->colorsToGenerate) _colorsCounter[color] = 0;

    // One draw per generator and round, so generators take turns: 15 rounds over 2 live generators
    // make 30 draws.
    for (int32_t i = 0; i < _iterationsCount; ++i)
        for (const platform::Handle<BaseGenerator>& generator : _generators) {
            if (!generator) continue;
            const ItemData item = generator->NextData();
            // A colour the design does not generate gets an entry of its own, after the design's.
            int32_t count = 0;
            _colorsCounter.TryGetValue(item.Color, count);
            _colorsCounter[item.Color] = count + 1;
        }

    int32_t total = 0;
    for (const auto& pair : _colorsCounter) {
        platform::Debug::Log(platform::Format("{0}: {1}", pair.Key, pair.Value));
        total += pair.Value;
    }
    platform::Debug::Log(platform::Format("total generated:{0}", total));
    // Derived from the total by integer division, not read from the pools: 30 and 35 draws both
    // log 5.
    platform::Debug::Log(platform::Format("total pools:{0}", total / 6));
}

void DropDebugger::Update() {
    if (_isTracking) RebuildSimpleChipsMap();
}

void DropDebugger::RebuildSimpleChipsMap() {
    // Without the runtime link this frame only asks for it; the map keeps its old content until a
    // later call finds the link.
    if (!_runtimeData) {
        UpdateRuntimeLink();
        return;
    }
    // Cleared before the checks below, so a missing field or probability info leaves an empty map
    // and not stale counts.
    SimpleChipsMap.Clear();
    platform::Handle<game::FieldAssistant> field = FieldAssistant();
    if (!field || !field->MainProbabilityRuntime) return;
    const platform::Ref<LevelProbabilityInfo>& info = field->MainProbabilityRuntime->LevelProbabilityInfo();
    if (!info) return;
    for (const auto& entry : info->Probabilities) {
        if (!entry || entry->ChipName != PlainChipName) continue;
        for (size_t k = 0; k < entry->Probabilities.size(); ++k) {
            // The position in the list is the colour's numeric value. Only the list's length
            // matters here: an entry with 5 probabilities gives keys 0 to 4, whatever the weights.
            const auto color = static_cast<ItemColor>(k);
            SimpleChipsMap[color] = field->CountActive<SimpleChip>(color);
        }
        // Only the first entry with the plain chip's name is used.
        return;
    }
}

}  // namespace game
