/*
 * Animates the scale of single tilemap cells. A tween runs on a shared value, and each update
 * copies that value into the cell's transform matrix. Every animation is wrapped in a sequence
 * with a leading delay, played, and filed in a static registry under its map and cell. Sequences
 * that complete take themselves out; DOKill stops and clears those of one cell. Callbacks hold the
 * map by handle and test it or look it up again, since the map can go before its tweens do.
 */
#include "core/helpers/TileTweenExtension.h"

#include <algorithm>
#include <memory>

#include "platform/base/StaticState.h"
#include "platform/math/Matrix4x4.h"
#include "platform/tilemap/Tilemap.h"
#include "platform/tween/Tween.h"

namespace game::TileTweenExtension {

namespace {

using Sequences = std::vector<platform::Ref<platform::Sequence>>;

struct Registry {
    std::vector<TilemapTweens> records;
};

// The records sit in a vector, so a pointer from Find holds only until Register adds another map.
std::vector<TilemapTweens>& Records() { return platform::StaticState<Registry>::Get().records; }

// Exact identity: a dead handle never stands for a live map.
bool SameMap(const platform::Handle<platform::Tilemap>& a, const platform::Handle<platform::Tilemap>& b) {
    return a.Index() == b.Index() && a.Generation() == b.Generation();
}

TilemapTweens* Find(const platform::Handle<platform::Tilemap>& map) {
    for (TilemapTweens& record : Records())
        if (SameMap(record.tilemap, map)) return &record;
    return nullptr;
}

// The first two diagonal entries equal the x and y scale as long as the cell's matrix carries no
// rotation.
platform::Vector2 CellScale(const platform::Tilemap& tilemap, platform::Vector3Int position) {
    const platform::Matrix4x4 m = tilemap.GetTransformMatrix(position);
    return {m(0, 0), m(1, 1)};
}

platform::Ref<platform::Sequence> StartAfter(platform::Tilemap& tilemap, platform::Vector3Int position, float delay,
                                             const platform::Ref<platform::Tween>& tween) {
    platform::Ref<platform::Sequence> sequence = platform::Tweens::NewSequence();
    // The call has no callback; it only fills the time before the tween, which the sequence runs
    // next.
    sequence->Append(platform::Tweens::DelayedCall(delay, nullptr));
    sequence->Append(tween);
    sequence->Play();
    Register(tilemap, position, sequence);
    return sequence;
}

}  // namespace

platform::Ref<platform::Sequence> DOScale(platform::Tilemap& tilemap, platform::Vector3Int position,
                                          platform::Vector2 scale, float time, float delay) {
    const platform::Handle<platform::Tilemap> map(&tilemap);
    // Shared ownership keeps the value alive for the callbacks, which run long after this function
    // returns. The starting scale is read now, not after the delay, so a scale set on the cell
    // while the delay runs is overwritten once the tween updates.
    auto current = std::make_shared<platform::Vector2>(CellScale(tilemap, position));
    auto tween = platform::Tweens::To<platform::Vector2>([current] { return *current; },
                                                         [current](platform::Vector2 v) { *current = v; }, scale, time);
    tween->OnUpdate([map, position, current] {
        // The map may be destroyed while the tween runs; updates then change only the shared
        // value.
        if (map) SetScale(*map, position, *current);
    });
    return StartAfter(tilemap, position, delay, tween);
}

platform::Ref<platform::Sequence> DOPunchScale(platform::Tilemap& tilemap, platform::Vector3Int position,
                                               platform::Vector2 scale, float time, float delay, int32_t vibrato,
                                               float elasticy) {
    const platform::Handle<platform::Tilemap> map(&tilemap);
    const platform::Vector2 start = CellScale(tilemap, position);
    // The punch works on three components; z stays out of it with a strength of 0 and is dropped
    // when the scale is written.
    auto current = std::make_shared<platform::Vector3>(start.x, start.y, 0.0f);
    // Here `scale` is the strength of the swing around the current scale, not a target as in
    // DOScale: from 1, a punch of 0.2 swings towards 1.2 and settles back at 1.
    auto tween = platform::Tweens::Punch([current] { return *current; }, [current](platform::Vector3 v) { *current = v; },
                                         {scale.x, scale.y, 0.0f}, time, vibrato, elasticy);
    tween->OnUpdate([map, position, current] {
        if (map) SetScale(*map, position, {current->x, current->y});
    });
    return StartAfter(tilemap, position, delay, tween);
}

void SetScale(platform::Tilemap& tilemap, platform::Vector3Int position, platform::Vector2 scale) {
    // The matrix is read first and only two entries are replaced, so the cell's offset and the
    // other entries survive.
    platform::Matrix4x4 m = tilemap.GetTransformMatrix(position);
    m(0, 0) = scale.x;
    m(1, 1) = scale.y;
    tilemap.SetTransformMatrix(position, m);
}

void DOKill(platform::Tilemap& tilemap, platform::Vector3Int position) {
    TilemapTweens* record = Find(platform::Handle<platform::Tilemap>(&tilemap));
    if (!record) return;
    Sequences* list = record->tweens.Find(position);
    if (!list) return;
    // Killing runs no completion callback, so the list is not touched while walked.
    const Sequences running = *list;
    // With false the sequence stops where it stands instead of jumping to its end, so the cell
    // keeps its present, possibly half-way, scale.
    for (const auto& sequence : running) sequence->Kill(false);
    // Emptied by hand, since the removal in Register happens only on completion. The record and
    // the cell's entry stay for later use.
    list->clear();
}

void Register(platform::Tilemap& tilemap, platform::Vector3Int position, const platform::Ref<platform::Sequence>& sequence) {
    const platform::Handle<platform::Tilemap> map(&tilemap);
    TilemapTweens* record = Find(map);
    // Adding a record can move the others, so the pointer is taken from the new element itself.
    if (!record) record = &Records().emplace_back(map);
    record->tweens[position].push_back(sequence);
    // Used only to compare identities. Capturing the reference instead would make the sequence own
    // itself through its own callback and never be freed.
    const platform::Sequence* raw = sequence.get();
    sequence->OnComplete([map, position, raw] {
        // Looked up again by handle rather than captured, because the record may have moved since
        // registration.
        TilemapTweens* owner = Find(map);
        if (!owner) return;
        if (Sequences* list = owner->tweens.Find(position))
            std::erase_if(*list, [raw](const platform::Ref<platform::Sequence>& s) { return s.get() == raw; });
    });
}

// A live view, not a copy: registering another map can invalidate iterators and references taken
// from it.
const std::vector<TilemapTweens>& tilemapTweens() { return Records(); }

// Returns a copy, so the caller can walk it while sequences complete or are killed; an unknown map
// or cell gives an empty list.
std::vector<platform::Ref<platform::Sequence>> CellTweens(platform::Tilemap& tilemap, platform::Vector3Int position) {
    const TilemapTweens* record = Find(platform::Handle<platform::Tilemap>(&tilemap));
    if (!record) return {};
    Sequences list;
    record->tweens.TryGetValue(position, list);
    return list;
}

}  // namespace game::TileTweenExtension
