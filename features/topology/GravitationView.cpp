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
    game::Falling* falling = BoardSession::Falling(*this);
    return falling && falling->IsFieldActive();
}

// Each round ends by starting the next as a new routine, which is no recursive call.
#ifdef __clang__
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Winfinite-recursion"
#endif
platform::Routine GravitationView::PlayWaves() {
    while (IsFieldActive()) co_yield nullptr;
    for (int32_t wave = 0; wave < _wavesCount; ++wave) {
        for (const platform::Handle<Slot>& entrance : _entrances) StartCoroutine(Wave(entrance));
        co_yield WaitForSecondsAsFixedFrames(_wavesInterval);
    }
    co_yield WaitForSecondsAsFixedFrames(platform::EngineRandom::Range(_repeatInterval.x, _repeatInterval.y));
    StartCoroutine(PlayWaves());
}
#ifdef __clang__
#pragma clang diagnostic pop
#endif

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
        co_yield WaitForSecondsAsFixedFrames(_effectInterval);
        if (IsFieldActive()) co_return;
        current = held.Get();
    }
}

void GravitationView::ShowEffect(Slot& slot, Side direction) {
    platform::Handle<ContentPool> pool = RunTimeInstance() ? Content() : nullptr;
    GravitationEffect* effect = pool ? pool->Emit<GravitationEffect>(nullptr, false, true) : nullptr;
    if (!effect) return;
    effect->transform()->set_position(slot.transform()->position());
    effect->transform()->set_rotation(platform::Quaternion::Euler(0.0f, 0.0f, SideExtension::ToAngle(direction)));
    effect->Play();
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
