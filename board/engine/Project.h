#pragma once
// The board's one place of announcement: class-wide events that outlive every scene, raised
// for everything that happens on a board, and the board-wide settings of the scene's hub
// object. Listeners unsubscribe when the session stops; each new session checks the listener
// counts against those of the first session.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "board/Fwd.h"
#include "board/data/ItemColor.h"
#include "board/engine/BoardEnums.h"
#include "board/engine/ComponentSingleton.h"
#include "board/engine/Side.h"
#include "board/engine/PunchEffectByTween.h"
#include "board/engine/MergeEnums.h"
#include "platform/base/Event.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/VectorInt.h"

namespace platform {
class TextLabel;
struct AudioClip;
}  // namespace platform

namespace game {

// One event of the hub, for walks over all of them.
struct ProjectEventInfo {
    const char* name;
    int (*listenersCount)();
};

class Project : public ComponentSingleton<Project> {
public:
    static constexpr std::string_view FullTypeName = "Project";
    static constexpr std::string_view PlayScene = "match3";
    static constexpr std::string_view EditorScene = "LevelEditor";

    // How far outside a generator's edge, in slot units, a new chip starts.
    float SpawnEdgeOffset = 0.5f;
    // Distance a falling chip moves per step, before the acceleration factor.
    float FallSpeed = 0.12f;
    // The punch shock waves give to contents; set in the board scene.
    PunchEffectByTween ExplosionPunchSettings;
    // Spacing of slot centres in field units.
    float DistanceBetweenSlots = 1.0f;
    float MusicVolumeMax = 0.4f;
    // Speed factor of a falling chip along its path (index / 9); set in the board scene.
    platform::AnimationCurve AccelerationCurve;

    // Destroying the hub object clears every listener.
    void OnDestroy() override;

#define PROJECT_EVENT(Name, ...) static platform::Event<__VA_ARGS__>& Name();
#include "board/engine/ProjectEvents.def"
#undef PROJECT_EVENT

    // Off on mobile devices. The first check after start-up or after ClearDelegates takes the
    // baseline; later ones log an error for every event that gained two or more listeners since.
    static void ChecktSubscriptionsLeak();
    // Removes every listener of every event and drops the baseline.
    static void ClearDelegates();
    // All events in declaration order.
    static const std::vector<ProjectEventInfo>& GetEventsInfo();
    template <class... A>
    static int GetListenersCount(const platform::Event<A...>& e) {
        return e.Count();
    }
    // By event name; -1 for a name the hub does not have.
    static int GetListenersCount(std::string_view eventName);
};

}  // namespace game
