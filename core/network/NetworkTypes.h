#pragma once
// What the network and plugins contexts' components hold: the server client as far as the
// server clock calls it, the ad-state enumeration, the Apple sign-in manager's interface, and
// the service objects of the start-up and shop code that the entity model only points to.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/base/EnumInfo.h"
#include "platform/tasks/Task.h"

class UserData;

namespace game {

struct Resource;
struct ResourceStatistics;

// The server client. The server code implements it and replaces NetworkClient with it.
class INetworkClient {
public:
    virtual ~INetworkClient() = default;
    // Asks the server for its time and stores it into the network context's ServerTime.
    virtual platform::Task<void> InitServerTime() = 0;
    // Sends the player's current amount of the resource with its added and spent totals; true
    // when the server took them, and the player data's totals of that resource then read as
    // unchanged unless they moved while the call was out. False before login and on failure.
    // This default sends nothing.
    virtual platform::Task<bool> RefreshResource(Resource resource, ResourceStatistics stat);
};

class Authorization;           // the login state with the server
class GrpcAuthorization;
class GrpcNetworkClient;
class PlayerRemoteDataClient;  // the progress synchroniser

enum class DataTypes : int32_t;

// The progress synchroniser as far as the save batching calls it: after every write pass it hands
// over the parts just written, and does not wait. The sync code implements it and puts it in the
// network context's PlayerRemoteDataClient.
class IPlayerRemoteDataClient {
public:
    virtual ~IPlayerRemoteDataClient() = default;
    virtual void UploadData(DataTypes types, bool force) = 0;
    // Writes downloaded progress over the local save, records its save as the current one and
    // reloads the player data. The server client's admin download hands its answer here; this
    // default keeps the local progress.
    virtual void SaveAndReinit(const ::UserData& /*data*/) {}
};

class AnalyticsManager;  // the analytics dispatcher, a scene object
class InAppManager;      // the store purchase manager
class IAdsController;    // the rewarded-ads controller
class FacebookManager;   // the social-login manager

class IAppleSignInManager {
public:
    virtual ~IAppleSignInManager() = default;
    virtual bool IsLogged() = 0;
    virtual std::string AuthCode() = 0;
    virtual void ConnectApple(std::function<void()> onSuccess) = 0;
    // The plugins context of the shared root has a manager and it is logged in.
    static bool IsInitializedAndLogged();
};

namespace Data::Services::ADS {
enum class Status : int32_t { NotReady = 0, InLoading = 1, Ready = 2 };
PLATFORM_ENUM(Status, NotReady, InLoading, Ready)
}  // namespace Data::Services::ADS

}  // namespace game
