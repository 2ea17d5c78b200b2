#pragma once
// The sounds the UI asks for by name: each goes on to the shared audio manager, and the names are
// kept in order for callers and tests to read.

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
    // Keeps every name; the manager plays one of them.
    static void PlayAudioClip(const std::vector<std::string>& names);
    // Every clip asked for since the start (or the last Clear), oldest first.
    static const std::vector<std::string>& Played();
    static void ClearPlayed();
    // Whether `name` was asked for since the start (or the last Clear).
    static bool WasPlayed(const std::string& name);
    // Stops the sound of that id; the stops asked for are kept, oldest first.
    static void StopAudio(const std::string& name);
    static const std::vector<std::string>& Stopped();

    // Fades every playing sound to silence over `fadeDuration` seconds, after `delay` seconds.
    static void StopAudioAll(float fadeDuration, float delay);
    // Starts the location music, fading in over `fadeDuration` after `delay` extra seconds.
    static void PlayMetaMusic(float fadeDuration, float delay);
    // The fades and music starts asked for, oldest first: "StopAudioAll" or "PlayMetaMusic".
    static const std::vector<std::string>& MusicCalls();
};

}  // namespace game
