/*
 * Punches the unblocked chips within reach of a point, using the board's punch settings with the
 * direction and, on request, the duration replaced. It takes the chips from the running board's
 * registry and does nothing when there is none. SmallWave is the same push with fixed numbers.
 */
#include "board/contents/ShockWave.h"

#include "board/contents/AChip.h"
#include "board/contents/RuntimeContentManager.h"
#include "board/engine/Project.h"
#include "board/engine/RunTime.h"
#include "board/slots/Slot.h"
#include "board/engine/PunchEffectByTween.h"
#include "platform/math/Mathf.h"

namespace game::ShockWave {

void Launch(platform::Vector3 center, float radius, float force, float duration) {
    // A wave without extent pushes nothing (and would divide by zero).
    if (!(radius > 0.0f)) return;
    platform::Handle<RunTime> runtime = RunTime::SharedInstance();
    if (!runtime || !runtime->RuntimeContentManager) return;
    platform::Handle<Project> hub = Project::Main();
    const PunchEffectByTween explosion = hub ? hub->ExplosionPunchSettings : PunchEffectByTween{};
    for (const auto& handle : runtime->RuntimeContentManager->Chips) {
        AChip* chip = handle.Get();
        if (!chip) continue;
        const platform::Vector3 position = chip->Position();
        const float dx = position.x - center.x;
        const float dy = position.y - center.y;
        const float d = platform::Mathf::Sqrt(dx * dx + dy * dy);
        if (d > radius) continue;
        if (Slot* slot = chip->Slot();
            slot && (slot->IsBlockedByContent() || slot->IsGravityLockedBy(LockReason::Matching)))
            continue;
        // Falls from 1 at the centre to 0 at the rim. The offset grows meanwhile, so the push
        // peaks at a third of the radius. In a SmallWave, a chip 0.975 to the right has closeness
        // 0.5, k 0.25 and a Direction.x of about 1.22.
        const float closeness = (radius - d) / radius;
        const float k = closeness * closeness;
        PunchEffectByTween settings(explosion);
        settings.Direction.x = dx * force * k;
        settings.Direction.y = dy * force * k;
        if (duration > 0.0f) settings.Duration = duration;
        chip->Mover().Punch(settings);
    }
}

void SmallWave(platform::Vector3 center) {
    Launch(center, 1.95f, 5.0f, 0.2f);
}

}  // namespace game::ShockWave
