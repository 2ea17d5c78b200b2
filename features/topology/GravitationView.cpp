#include "features/topology/GravitationView.h"

#include <algorithm>

#include "board/contents/AChip.h"
#include "board/contents/BoardSession.h"
#include "board/contents/ChipMover.h"
#include "board/contents/ContentPool.h"
#include "board/engine/Project.h"
#include "board/engine/RunTime.h"
#include "board/slots/FallPath.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "match3/Falling.h"
#include "match3/goals/EscapeChip.h"
#include "platform/loop/Time.h"
#include "platform/math/Quaternion.h"
#include "platform/random/EngineRandom.h"
#include "platform/scene/Transform.h"

namespace game {
namespace {

Side FallDirectionOf(const Slot& slot) {
    return slot.FallPath ? slot.FallPath->StrightFallDirection : Side::Bottom;
}

}  // namespace

void GravitationView::OnEnable() {
    AObject::OnEnable();
    if (_listening) return;
    _listening = true;
    Project::OnLevelPipelineStart() += platform::Bind(this, &GravitationView::OnLevelPipelineStart);
    Project::OnLevelPipelineComplete() += platform::Bind(this, &GravitationView::OnLevelPipelineComplete);
    Project::OnTutorialShow() += platform::Bind(this, &GravitationView::OnTutorialShow);
}

void GravitationView::OnDisable() {
    if (_listening) {
        _listening = false;
        Project::OnLevelPipelineStart() -= platform::Bind(this, &GravitationView::OnLevelPipelineStart);
        Project::OnLevelPipelineComplete() -= platform::Bind(this, &GravitationView::OnLevelPipelineComplete);
        Project::OnTutorialShow() -= platform::Bind(this, &GravitationView::OnTutorialShow);
    }
    // Its waves go with it: a view switched off shows no more arrows on a field it left.
    StopAllCoroutines();
    AObject::OnDisable();
}

void GravitationView::OnLevelPipelineStart(SessionInfo* session) {
    (void)session;
    FindEntrances();
    StartGravitationAnim();
}

void GravitationView::OnLevelPipelineComplete() {
    StopAllCoroutines();
}

void GravitationView::OnTutorialShow(bool shown) {
    if (shown) return;
    StopAllCoroutines();
    StartGravitationAnim();
}

void GravitationView::StartGravitationAnim() {
    StartCoroutine(PlayWaves());
}

void GravitationView::FindEntrances() {
    _entrances.clear();
    platform::Ref<game::SlotManager> slots = RunTimeInstance() ? SlotManager() : nullptr;
    if (!slots) return;
    for (Slot* slot : slots->GetAllActive()) {
        if (!slot->FallPath) continue;
        bool fedStraight = false;
        for (const auto& [side, near] : slot->FallPath->NearSlot) {
            const Slot* neighbour = near.Get();
            if (!neighbour || neighbour == slot) continue;
            if (neighbour->Coord() + SideExtension::ToVector2Int(FallDirectionOf(*neighbour)) == slot->Coord()) {
                fedStraight = true;
                break;
            }
        }
        if (!fedStraight) _entrances.emplace_back(slot);
    }
}

bool GravitationView::IsFieldActive() {
    game::Falling* falling = Falling::Of(*this);
    return falling && falling->IsFieldActive();
}

// Each wait lasts one fixed step at least: a run without a frame rate turns seconds into no
// steps, and a burst that never yields would start the next one within the same frame for ever.
platform::Routine GravitationView::WaitAtLeastAStep(float seconds) {
    const int32_t steps = std::max(1, platform::Time::SecondsAsFixedFrames(seconds));
    for (int32_t i = 0; i < steps; ++i) co_yield platform::WaitForFixedUpdate{};
}

platform::Routine GravitationView::PlayWaves() {
    for (;;) {
        while (IsFieldActive()) co_yield nullptr;
        for (int32_t wave = 0; wave < _wavesCount; ++wave) {
            for (const platform::Handle<Slot>& entrance : _entrances) StartCoroutine(Wave(entrance));
            co_yield WaitAtLeastAStep(_wavesInterval);
        }
        co_yield WaitAtLeastAStep(platform::EngineRandom::Range(_repeatInterval.x, _repeatInterval.y));
    }
}

platform::Routine GravitationView::Wave(platform::Handle<Slot> entrance) {
    Slot* current = entrance.Get();
    // A lane may run into a loop of fall directions; a wave passes each slot once, else it
    // would circle for ever and every burst would add more such waves.
    std::vector<const Slot*> passed;
    while (current) {
        passed.push_back(current);
        const Side direction = FallDirectionOf(*current);
        TryPunchChip(current);
        ShowEffect(*current, direction);
        Slot* next = (*current)[direction];
        if (!next || !next->IsActiveSlot) co_return;
        if (FallDirectionOf(*next) == SideExtension::OppositeSide(direction)) co_return;
        if (std::find(passed.begin(), passed.end(), next) != passed.end()) co_return;
        const platform::Handle<Slot> held(next);
        co_yield WaitAtLeastAStep(_effectInterval);
        if (IsFieldActive()) co_return;
        current = held.Get();
    }
}

void GravitationView::ShowEffect(Slot& slot, Side direction) {
    platform::Handle<ContentPool> pool = RunTimeInstance() ? Content() : nullptr;
    GravitationEffect* prefab = pool ? EffectTemplate(*pool) : nullptr;
    GravitationEffect* effect = prefab ? pool->Emit<GravitationEffect>(prefab, false, true) : nullptr;
    if (!effect) return;
    effect->transform()->set_position(slot.transform()->position());
    effect->transform()->set_rotation(platform::Quaternion::Euler(0.0f, 0.0f, SideExtension::ToAngle(direction)));
    effect->Play();
}

GravitationEffect* GravitationView::EffectTemplate(ContentPool& pool) {
    // Every step of every wave shows an arrow; finding its template means a cast per template of
    // the pool, so the answer is kept while the pool's templates stay the same.
    const uint64_t version = pool.ContentVersion();
    if (_effectPool.Get() != &pool || _effectPoolVersion != version) {
        _effectPool = platform::Handle<ContentPool>(&pool);
        _effectPoolVersion = version;
        _effectTemplate = platform::Handle<GravitationEffect>(pool.GetPrefab<GravitationEffect>(std::function<bool(GravitationEffect*)>()));
    }
    return _effectTemplate.Get();
}

void GravitationView::TryPunchChip(Slot* slot) {
    if (!slot || slot->IsBlockedByContent()) return;
    AChip* chip = slot->Chip();
    if (!chip || dynamic_cast<EscapeChip*>(chip)) return;
    const Side direction = FallDirectionOf(*slot);
    const platform::Vector2Int v = SideExtension::ToVector2Int(direction);
    _punch.Direction = {static_cast<float>(v.x), static_cast<float>(v.y), 0.0f};
    const bool negative = direction == Side::Right || direction == Side::Top;
    const float angle = static_cast<float>(negative ? -_punchAngle : _punchAngle);
    chip->Mover().Punch(_punch, {0.0f, 0.0f, angle});
}

}  // namespace game
