#pragma once
// The by-name player left for the sequencer's sound commands, the bark view and the app's demos
// until they call the one audio manager: each sound goes on to the shared manager, and the names
// are kept in order for those callers and their tests to read. Its id names below cannot share a
// translation unit with the TAudio ids of world_ui/audio/TAudio.h.

#include <string>
#include <vector>

namespace game {

// The sound ids the UI plays by name.
namespace TAudio {
// A reward icon lands on its counter; a reward icon sets off.
inline constexpr const char* count_coins = "count_coins";
inline constexpr const char* count_coins_back = "count_coins_back";
inline constexpr const char* click_big_button = "click_big_button";
inline constexpr const char* click = "click";
inline constexpr const char* UI_whoosh_panel_away = "UI_whoosh_panel_away";
inline constexpr const char* UI_whoosh_panel_appear = "UI_whoosh_panel_appear";
// The loading view comes down over the screen; it goes up again.
inline constexpr const char* loader_down = "loader_down";
inline constexpr const char* loader_up = "loader_up";
// A meta tutorial step shows.
inline constexpr const char* tutorial = "tutorial";
// The start-up loading has ended.
inline constexpr const char* AfterLoading = "AfterLoading";
// The merge screens: a sale for coins, a removal, a restore, a paid or rewarded success, the
// new-spawner window's loop, windows opening and closing.
inline constexpr const char* chain = "chain";
inline constexpr const char* portal_out = "portal_out";
inline constexpr const char* casset_spin = "casset_spin";
inline constexpr const char* goal_done = "goal_done";
inline constexpr const char* goal = "goal";
inline constexpr const char* devils_TV = "devils_TV";
inline constexpr const char* window_open = "window_open";
inline constexpr const char* window_close = "window_close";
}  // namespace TAudio

class ManagerAudioStandIn {
public:
    static void PlayAudioClip(const std::string& name);
    // Every clip asked for since the start (or the last Clear), oldest first, with the ids the
    // one audio manager was asked to play by its other callers. The first read or Clear makes sure
    // a shared manager lives (a silent one when there was none) and listens to it from then on.
    static const std::vector<std::string>& Played();
    static void ClearPlayed();

    // Fades every playing sound to silence over `fadeDuration` seconds, after `delay` seconds.
    static void StopAudioAll(float fadeDuration, float delay);
    // Starts the location music, fading in over `fadeDuration` after `delay` extra seconds.
    static void PlayMetaMusic(float fadeDuration, float delay);
    // The fades and music starts asked for, here or of the manager, oldest first: "StopAudioAll"
    // or "PlayMetaMusic".
    static const std::vector<std::string>& MusicCalls();
};

}  // namespace game
