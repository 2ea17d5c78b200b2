#pragma once
// The game-wide questions the root answers: stored switches (development content, server choice,
// tutorials off, no costs, no activities), the derived loading and tutorial state, the window
// manager, and the start of the board game over the location.
//
// The stored switches are engine preferences, read each time and saved at once when written;
// DisabledTutorials is read once per root and then served from the root's cache.

#include <cstdint>

#include "platform/base/EnumInfo.h"

namespace game {

class Contexts;
class IWindowsController;

enum class NetworkServer : int32_t { Development = 0, LocalHost = 1, LocalNetwork = 2, Production = 3 };
PLATFORM_ENUM(NetworkServer, Development, LocalHost, LocalNetwork, Production)

// The configuration root gives the server kind its network configuration names by default.
class INetworkServerDefault {
public:
    virtual ~INetworkServerDefault() = default;
    virtual NetworkServer DefaultServer() const = 0;
};

namespace ContextsFlags {

inline constexpr const char* DevContentKey = "dev_content";
inline constexpr const char* NoCostKey = "no_cost";
inline constexpr const char* NoActivitiesKey = "no_activities";

bool IsDevContent();
void set_IsDevContent(bool value);
// The stored server; else the configuration root's default when the shared root's assets context
// holds one; else Production.
NetworkServer CurrentServer();
void set_CurrentServer(NetworkServer value);
bool NoCost();
void set_NoCost(bool value);
bool NoActivities();
void set_NoActivities(bool value);

// Some registered tutorial engine is active.
bool IsTutorial(Contexts& contexts);
bool DisabledTutorials(Contexts& contexts);
// Writing the cached value touches no preference.
void set_DisabledTutorials(Contexts& contexts, bool value);
// True until the scene loader exists; then whether its entity carries Active.
bool IsLoading(Contexts& contexts);
// The window manager; the component must exist.
IWindowsController* Windows(Contexts& contexts);
// Asks the loader for "Merge" or "Match3" by the game mode, then hides all windows and the
// global UI's panels, whether or not the loader took the request.
void StartCoreGame(Contexts& contexts);

}  // namespace ContextsFlags

}  // namespace game
