#pragma once
// A real gRPC server on 127.0.0.1 serving the game's services from its own state, in memory or
// kept in a file (KeepIn): what the tests talk to, and what the game starts in-process for the
// LocalHost server kind.
// Every method is a row of a table keyed by its full name ("/Auth/Login"): a handler that
// fills the answer, scripted faults, a call count and the last request received. A method
// without a handler answers Unimplemented. Handlers run on the server's threads under its lock.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace google::protobuf {
class Message;
}

namespace loopback {

struct TlsIdentity;

// What happens to the next calls of one method. Faults of a method apply in the order added,
// each to `times` calls (-1: to every call from then on).
struct Fault {
    std::optional<int> resultCode;  // written into the answer's "code" or "result" field
    std::optional<int> statusCode;  // a gRPC status code: the call fails with it
    std::string statusDetail;
    bool hold = false;                   // the answer waits until the test releases it
    std::chrono::milliseconds delay{0};  // the answer waits this long (real time)
    int times = 1;

    static Fault Status(int code, std::string detail = {}) {
        Fault f;
        f.statusCode = code;
        f.statusDetail = std::move(detail);
        return f;
    }
    static Fault Result(int code) {
        Fault f;
        f.resultCode = code;
        return f;
    }
    static Fault Hold() {
        Fault f;
        f.hold = true;
        return f;
    }
    static Fault Delay(std::chrono::milliseconds delay) {
        Fault f;
        f.delay = delay;
        return f;
    }
    Fault Times(int n) const {
        Fault f = *this;
        f.times = n;
        return f;
    }
    Fault Held() const {
        Fault f = *this;
        f.hold = true;
        return f;
    }
};

class LoopbackServer {
public:
    using Handler = std::function<void(const google::protobuf::Message& request, google::protobuf::Message& response)>;

    // The built-in rows: Auth.Login, Auth.Auth, Auth.StartSession, Auth.SetUserInfo,
    // Auth.MakeTester, PlayerData.GetServerTime and PlayerData.GetConfig, and the player's
    // progress: PlayerData.GetPlayerDataMeta, Save, Load, DeleteProgress, Reset,
    // GetServerResources, GetActiveOffers and CompletePurchase. The rows know the users the logins made; a call
    // with a token they do not know is refused (BAD_TOKEN or PLAYER_DATA_AUTH_FAILED, or the
    // status Unauthenticated where the answer has no code). A handler set for a method replaces
    // its built-in row.
    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // Binds 127.0.0.1 on a free port, plaintext or with the given identity.
    void Start();
    void StartTls(const TlsIdentity& identity);
    // Keeps the logins (which user each device or social account is) and the players' progress
    // in the file, so that a server started again on it knows them; tokens last for one run, so
    // a token from before is refused and its device logs in again: reads it now, and after every call that changes them writes it anew (a
    // temporary file beside it, then a rename, so a run cut short leaves the last whole copy).
    // A missing file is an empty server. A file that does not read leaves the server empty and
    // is moved aside to "<file>.damaged" before anything is written over it; the problem is
    // answered, empty when there is none. Without a file the server keeps them in memory only.
    std::string KeepIn(const std::string& file);
    // Why the last write of the kept file failed; empty when it did not.
    std::string KeepError() const;
    // Answers held calls, stops accepting and waits (bounded) for the calls in progress.
    void Stop();
    bool IsRunning() const;
    int Port() const;
    std::string Address() const;  // "127.0.0.1:<port>"

    void SetHandler(const std::string& method, Handler handler);
    template <class Request, class Response>
    void Handle(const std::string& method, std::function<void(const Request&, Response&)> handler) {
        SetHandler(method, [handler = std::move(handler)](const google::protobuf::Message& request,
                                                          google::protobuf::Message& response) {
            handler(static_cast<const Request&>(request), static_cast<Response&>(response));
        });
    }

    void AddFault(const std::string& method, Fault fault);
    void ClearFaults(const std::string& method);

    int CallCount(const std::string& method) const;
    int HeldCount(const std::string& method) const;
    // The wire bytes of the method's last request; empty when none came.
    std::string LastRequest(const std::string& method) const;
    // Wait in real time until the method has been called or holds `count` calls.
    bool WaitForCalls(const std::string& method, int count, std::chrono::milliseconds timeout) const;
    bool WaitForHeld(const std::string& method, int count, std::chrono::milliseconds timeout) const;
    // Sends the held answers of the method, oldest first; returns how many.
    int Release(const std::string& method);

    // State of the built-in rows.
    void SetServerTime(int64_t unixSeconds);
    int64_t ServerTime() const;
    // The token Login issued for a device id; empty when it has not logged in.
    std::string TokenForDevice(const std::string& deviceId) const;
    // The user id the token belongs to; 0 when unknown.
    uint64_t UserForToken(const std::string& token) const;
    // The server forgets the token: Auth refuses it, and the next login of its device or social
    // account gets a new one.
    void RefuseToken(const std::string& token);
    // A user with a permission (what makes an admin) or without any.
    void SetAdmin(uint64_t userId, bool admin);

    // What the server keeps of a user; all defaults for an unknown one.
    struct UserRecord {
        std::string nickname;
        int64_t avatar = 0;
        bool isTester = false;
        int sessions = 0;
    };
    UserRecord UserRecordOf(uint64_t userId) const;

    // The remote configuration tables. GetConfig answers every table whose hash differs from
    // the one the request sends for its type (or that the request does not name), in type order.
    void SetConfigTable(int type, std::string data, std::string hash);
    void RemoveConfigTable(int type);

    // The player's progress the server keeps, one profile per user. An upload replaces the
    // parts it carries (a part sent empty keeps the stored one; locations by scene name) and
    // answers a new file identifier. An upload without `force` from a device that is not in
    // step with the stored copy (another device uploaded since this one last uploaded or
    // downloaded) stores nothing and answers SAVED_FROM_ANOTHER_DEVICE with the stored main
    // values. The main values are the upload's own, else those of the resource save when it is
    // a JSON record ("Coins", "Level", "Gems", "Experience"), else zeros.
    struct ProfileRecord {
        std::string fileIdentifier;
        std::string deviceId;              // the device that wrote the stored copy
        int64_t fileUpdateTimestamp = 0;   // as the upload sent it
        std::string userData;              // the stored parts, a serialised UserData
        int32_t coins = 0;
        int32_t level = 0;
        int32_t gems = 0;
        uint64_t experience = 0;
    };
    // The user's profile; none when the user has not uploaded or the profile was reset.
    std::optional<ProfileRecord> ProfileOf(uint64_t userId) const;
    // Resources the server grants the user: GetServerResources answers them once, in order.
    struct Grant {
        int32_t type = 0;
        double value = 0;
        std::string id;
    };
    void AddGrant(uint64_t userId, Grant grant);
    // The offers GetActiveOffers answers; none unless set.
    struct ActiveOffer {
        uint64_t id = 0;
        int32_t type = 0;
    };
    void SetActiveOffers(std::vector<ActiveOffer> offers);
    // The store purchases the user reported (CompletePurchase), in order. A report without a
    // product id or a transaction id is refused with InvalidArgument and not kept.
    struct Purchase {
        std::string inApp;
        std::string transactionId;  // the request's "receipt" field
    };
    std::vector<Purchase> PurchasesOf(uint64_t userId) const;

    // Timed events. Times are Unix milliseconds, compared with the server clock (SetServerTime).
    // GetStartedEvents lists an event from its announcement until its end (start + duration
    // hours), so a registration can come before the start. RegisterUser puts the user in the
    // event's one leaderboard group (refused with NotFound for an event it does not list).
    // GetMyEvents answers the user's events that it still lists, finished once the user called
    // FinishEvent, the end has passed or the test says so; with the user's place in the group,
    // score and the reward for that place. RefreshResource of EventCup sets the user's score in
    // every running event. GetEventLeaderBoard ranks the group by score (ties by id);
    // UpdatePersonalReward raises the last personal reward index; GetScore answers the score.
    struct EventReward {
        uint32_t minScore = 0;
        std::vector<Grant> resources;
    };
    struct EventRecord {
        uint64_t id = 0;
        int64_t announcementMs = 0;
        int64_t startMs = 0;
        int64_t durationHours = 0;
        uint32_t minLevel = 0;
        std::vector<std::string> completedQuests;
        std::vector<EventReward> personalRewards;
        // The final reward by place: entry n for place n + 1, the last one for every later place.
        std::vector<std::vector<Grant>> rewardsByPlace;
    };
    // Adds or replaces the event; RemoveEvent stops listing it anywhere.
    void AddEvent(EventRecord event);
    void RemoveEvent(uint64_t eventId);
    // Other players of the event's group, on its leaderboard beside the registered users.
    struct GroupPlayer {
        uint64_t id = 0;
        std::string nickname;
        int64_t avatar = 0;
        uint64_t score = 0;
    };
    void AddGroupPlayer(uint64_t eventId, GroupPlayer player);
    // A user's part in an event; none when not registered.
    struct Participation {
        uint64_t groupId = 0;
        uint64_t score = 0;
        int32_t lastPersonalRewardIndex = -1;
        bool finished = false;
    };
    std::optional<Participation> ParticipationOf(uint64_t userId, uint64_t eventId) const;
    void SetEventFinished(uint64_t userId, uint64_t eventId, bool finished);
    // The group of an event (the same for every user of it); 0 for an unknown event.
    uint64_t GroupOf(uint64_t eventId) const;

    struct Impl;

private:
    void AddProfileRows();
    void AddEventRows();
    void StartWith(const TlsIdentity* identity);
    std::unique_ptr<Impl> impl_;
};

}  // namespace loopback
