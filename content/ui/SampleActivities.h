#pragma once
// The timed activities of the sample location: the game-loop window ("GameLoopWindow", type 27:
// three explanations of where decoration progress, souls and event cups come from, and the earn
// button), the HUD's chores button ("DailyTasksButton" on the right panel: the time left, the
// notebook) and found-box button ("FindBoxButton" on the left panel: the count of boxes), the
// location's opener of the timed event's window, and the texts of all of them and of the avatar
// icon's hint.

#include <string>
#include <string_view>

#include "platform/base/Ref.h"
#include "platform/scene/Handle.h"

namespace game {
class ActivitiesUI;
class Contexts;
class DailyTaskHUDButton;
class FindBoxHUDButton;
class HUD;
class InMemoryTermTable;
struct WindowsConfig;
}  // namespace game

namespace game::samples {

struct SampleHud;

inline constexpr const char* GameLoopWindowName = "GameLoopWindow";
inline constexpr const char* DailyTasksButtonName = "DailyTasksButton";
inline constexpr const char* FindBoxButtonName = "FindBoxButton";
inline constexpr const char* ActivitiesUIName = "ActivitiesUI";
// The marker over a found box being opened (ring, watch, collect and info buttons; the task
// window), registered with the other markers.
inline constexpr std::string_view FindBoxIndicatorName = "FindBoxIndicator";
// The sample found box's kind (BuildSampleBoxVariant) and its place on the location.
inline constexpr const char* SampleBoxVariantID = "SampleBox";
inline constexpr const char* SampleBoxPointID = "GreenhouseBox";

inline constexpr const char* GameLoopDecorationToken = "gui/GameLoopDecoration";
inline constexpr const char* GameLoopSoulsChoresToken = "gui/GameLoopSoulsChores";
inline constexpr const char* GameLoopSoulsRewardToken = "gui/GameLoopSoulsReward";
inline constexpr const char* GameLoopCupToken = "gui/GameLoopCup";

// Registers the game-loop window's template (again after a runtime reset).
void RegisterSampleActivities();
void AddSampleActivityWindows(WindowsConfig& config);
void AddSampleActivityTerms(InMemoryTermTable& terms);

struct SampleActivityHudButtons {
    platform::Handle<DailyTaskHUDButton> dailyTasks;
    platform::Handle<FindBoxHUDButton> findBox;
};

// The two buttons on the HUD's side panels, each also made non-interactable with its panel. Call
// it once the saved activities state is loaded: each button decides when it wakes whether it
// shows, and the chores button later follows the daily-task event.
SampleActivityHudButtons AddSampleActivityHudButtons(HUD& hud);
SampleActivityHudButtons AddSampleActivityHudButtons(SampleHud& hud);

// The opener of the timed event's window, in the active scene: it goes with the scene, and a
// reload makes a fresh one.
platform::Handle<ActivitiesUI> AddSampleActivitiesUI();

// For the HUD's own tests, without the find-box system: a found box of the sample kind saved at
// its place and counted on the location, with its activity entity. Returns false (logged)
// without a saved activities state.
bool AddSampleFoundBox(Contexts& contexts);

}  // namespace game::samples
