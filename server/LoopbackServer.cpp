/*
 * Answers the game's gRPC calls through one generic service instead of generated stubs. A Reactor
 * is made for an incoming call and reads its request; Dispatch then looks up the row of the call's
 * path, counts the call, takes a queued fault, runs the row's handler and sends the answer at
 * once, after a delay or on release. The handlers registered by the constructor work on the state
 * in Impl, which calls and the public methods share under one recursive mutex. Logins and profiles
 * are written to a file after a change when KeepIn has named one, which should happen before
 * Start. Stop lets waiting calls go before it shuts gRPC down.
 */
#include "server/LoopbackServer.h"

#include "platform/base/Exception.h"
#include "platform/crypto/Crypto.h"
#include "platform/json/Json.h"
#include "platform/rpc/RpcClient.h"
#include "protocol/DeprecatedFields.h"
#include "protocol/auth.pb.h"
#include "protocol/player_data.pb.h"
#include "server/TlsIdentity.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <grpcpp/alarm.h>
#include <grpcpp/generic/async_generic_service.h>
#include <grpcpp/grpcpp.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace loopback {

namespace {

using google::protobuf::Message;

// gRPC may deliver one message in several slices, so they are joined in order. A buffer that
// cannot be dumped gives an empty string, which is also what a message without set fields
// serializes to.
std::string ToBytes(const grpc::ByteBuffer& buffer) {
    std::vector<grpc::Slice> slices;
    std::string bytes;
    if (!buffer.Dump(&slices).ok()) return bytes;
    for (const auto& slice : slices) bytes.append(reinterpret_cast<const char*>(slice.begin()), slice.size());
    return bytes;
}

// "/Auth/Login" names the method "Auth.Login" of the schema (the services have no package).
const google::protobuf::MethodDescriptor* FindMethod(const std::string& path) {
    // The shortest path that can name a service and a method is "/A/B", four characters.
    if (path.size() < 4 || path[0] != '/') return nullptr;
    std::string name = path.substr(1);
    const auto slash = name.find('/');
    if (slash == std::string::npos) return nullptr;
    // The first slash alone becomes a dot: "/Auth/Login/x" turns into "Auth.Login/x", which the
    // pool does not know, so the result is null and Compose answers UNIMPLEMENTED.
    name[slash] = '.';
    return google::protobuf::DescriptorPool::generated_pool()->FindMethodByName(name);
}

// The factory owns the prototype; New makes a separate message that belongs to the caller. The
// type has to come from the generated pool, as the types of FindMethod's result do, since this
// factory has no prototypes for others.
std::unique_ptr<Message> NewMessage(const google::protobuf::Descriptor* type) {
    return std::unique_ptr<Message>(google::protobuf::MessageFactory::generated_factory()->GetPrototype(type)->New());
}

// Answers name their result field differently: a login answer has "code", a save answer "result".
// The first of the two that exists as an enum is set by number. An answer with neither throws, and
// Compose turns that into an INTERNAL status.
void SetResultCode(Message& response, int code) {
    const auto* type = response.GetDescriptor();
    for (const char* name : {"code", "result"}) {
        const auto* field = type->FindFieldByName(name);
        if (field && field->cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_ENUM) {
            response.GetReflection()->SetEnumValue(&response, field, code);
            return;
        }
    }
    throw std::invalid_argument(type->full_name() + " has no result code field");
}

// The parts an upload carries replace the stored ones; a part sent empty keeps what is stored
// (an upload after a write pass carries only the parts written). Locations go by scene name.
void MergeParts(UserData& stored, const UserData& upload) {
    const auto* type = UserData::descriptor();
    const auto* reflection = UserData::GetReflection();
    // Walking the schema by reflection means a single bytes field added to UserData is merged
    // without a change here. Repeated fields and other types are passed over; the locations, a
    // repeated field, are merged by the loop below.
    for (int i = 0; i < type->field_count(); ++i) {
        const auto* field = type->field(i);
        if (field->is_repeated() || field->type() != google::protobuf::FieldDescriptor::TYPE_BYTES) continue;
        std::string value = reflection->GetString(upload, field);
        if (!value.empty()) reflection->SetString(&stored, field, std::move(value));
    }
    for (const LocationData& location : upload.locations_data()) {
        if (location.data().empty()) continue;
        LocationData* target = nullptr;
        for (LocationData& known : *stored.mutable_locations_data())
            if (known.scene_name() == location.scene_name()) target = &known;
        // A scene not stored yet is appended, and stored scenes the upload does not mention stay.
        // With A and B stored, an upload of B and C leaves A as it was, replaces B and adds C.
        if (!target) target = stored.add_locations_data();
        *target = location;
    }
}

// The main values of an upload: its own when it sends them, else those of the resource save when
// that is a JSON record, else the ones kept.
PlayerMainData MainValuesOf(const SaveDataRequest& request, const PlayerMainData& kept) {
    if (request.has_player_data()) return request.player_data();
    const std::string& text = request.data().resource_data();
    if (text.empty()) return kept;
    // From here on the kept values no longer count: a JSON record without "Gems" gives 0 gems, not
    // the number stored before. JSON that is not an object gives zeros throughout.
    PlayerMainData main;
    try {
        const platform::JsonDocument document = platform::JsonDocument::Parse(text);
        const platform::JsonValue root = document.Root();
        if (!root.IsObject()) return main;
        int64_t value = 0;
        // The number is read as 64 bits and cut to the field's 32, so 4294967301 would be stored
        // as 5.
        if (root.Find("Coins").TryGetInt64(value)) main.set_coins(static_cast<int32_t>(value));
        if (root.Find("Level").TryGetInt64(value)) main.set_level(static_cast<int32_t>(value));
        if (root.Find("Gems").TryGetInt64(value)) main.set_gem(static_cast<int32_t>(value));
        // Experience is unsigned. A negative number would turn into a huge one, so it is left out
        // and the field stays 0.
        if (root.Find("Experience").TryGetInt64(value) && value > 0) main.set_experience(static_cast<uint64_t>(value));
    } catch (const std::exception&) {
        return PlayerMainData();  // an encrypted or damaged save: no values to show
    }
    return main;
}

// Who still owes the call its answer. Reading: no request has been dispatched yet; Held: Release,
// a cancel or Stop will send it; Delayed: the alarm will; Finished: someone has taken on the
// sending. The state changes under the server's mutex, and moving to Finished there is what keeps
// two threads from both answering one call.
enum class CallState { Reading, Held, Delayed, Finished };

struct MethodRow;

// One call from its arrival to its end. CreateReactor allocates it, gRPC calls it back on its own
// threads, and it deletes itself in OnDone. Until then it stays in the server's live set, where
// Stop finds it.
class Reactor final : public grpc::ServerGenericBidiReactor {
public:
    Reactor(LoopbackServer::Impl* impl, grpc::GenericCallbackServerContext* context);
    void OnReadDone(bool ok) override;
    void OnWriteDone(bool) override {}
    void OnCancel() override;
    void OnDone() override;

    // Sends the composed answer; called once, without the server's lock.
    void Send() {
        // An OK status sends the one message and ends the call in a single operation; another
        // status ends it without a message. The status and the answer must be in place before this
        // runs, and the caller must not touch the reactor afterwards, since OnDone may already
        // have deleted it.
        if (status.ok()) StartWriteAndFinish(&response, grpc::WriteOptions(), grpc::Status::OK);
        else Finish(status);
    }

    LoopbackServer::Impl* impl;
    grpc::GenericCallbackServerContext* context;
    // The request and the answer are members because gRPC goes on using them after StartRead and
    // StartWriteAndFinish have returned; a local buffer would be gone by then.
    grpc::ByteBuffer request;
    // Copied from the context by Dispatch; Unhold needs it to find the row the call waits in.
    std::string method;
    grpc::Status status;
    grpc::ByteBuffer response;
    CallState state = CallState::Reading;
    // Used by a delayed call. Cancelling it makes its callback run early instead of not at all, so
    // the callback remains the one place that answers a delayed call.
    grpc::Alarm alarm;
};

// What the server knows about one method path: how to answer it, the faults to play first, and a
// record of the calls. Dispatch creates the row for an unknown path too, so calls to methods
// without a handler are counted as well.
struct MethodRow {
    LoopbackServer::Handler handler;
    std::deque<Fault> faults;
    int calls = 0;
    std::string lastRequest;
    // Calls waiting for Release, in order of arrival. The pointers are not owned; Unhold takes a
    // call out before it is answered, so a deleted reactor does not linger here.
    std::deque<Reactor*> held;
};

}  // namespace

// The state behind LoopbackServer and at the same time the service gRPC calls into. The gRPC
// server keeps a plain pointer to it, so the server has to be gone before this object is
// destroyed.
struct LoopbackServer::Impl final : grpc::CallbackGenericService {
    // Recursive because the lock is taken again by a thread that has it: WaitForCalls checks its
    // condition through CallCount, and a handler, which runs under the lock, may call the server's
    // public methods.
    mutable std::recursive_mutex mutex;
    // The _any kind is needed because std::condition_variable works with std::mutex alone. It is
    // notified when calls are counted, held, let go or done.
    mutable std::condition_variable_any changed;
    // A map keeps its elements in place, so the row Dispatch refers to stays valid even when a
    // handler adds another row meanwhile.
    std::map<std::string, MethodRow, std::less<>> rows;
    // The reactors between their constructor and OnDone, in whatever state; Stop goes through them
    // to find those still waiting.
    std::set<Reactor*> live;
    std::unique_ptr<grpc::Server> server;
    int port = 0;

    // Unix seconds. The value stands still between calls of SetServerTime; it does not tick on by
    // itself.
    int64_t serverTime = 0;
    // Keyed like loginUsers, by "device:<id>" or "social:<token>", so social logins have their
    // entries here too. tokenUsers is the way back, from the token to the user; RefuseToken has to
    // clear both.
    std::map<std::string, std::string, std::less<>> deviceTokens;
    std::map<std::string, uint64_t, std::less<>> tokenUsers;
    // The user of each login key ("device:<id>", "social:<token>"), kept across runs; the tokens
    // last for the server's run only, so a device logs in again after a restart.
    std::map<std::string, uint64_t, std::less<>> loginUsers;
    // Starts at 1 because 0 stands for "no user" in UserOf, in the login handler and in the kept
    // file.
    uint64_t nextUser = 1;
    std::set<uint64_t> admins;
    std::map<uint64_t, LoopbackServer::UserRecord> users;
    struct Table {
        std::string data;
        // Compared for equality with the hash a client sends to GetConfig. It is stored as given
        // to SetConfigTable, not computed from the data.
        std::string hash;
    };
    std::map<int, Table> configTables;

    // One user's stored progress: the uploaded parts, the main values shown without loading them,
    // and which upload they came from.
    struct Profile {
        UserData data;
        PlayerMainData main;
        std::string fileIdentifier;
        std::string deviceId;
        // The time the uploading device sent, not the server's clock.
        int64_t fileUpdateTimestamp = 0;
        std::set<std::string, std::less<>> inStep;  // devices whose copy is the stored one
    };
    std::map<uint64_t, Profile> profiles;
    uint64_t nextFile = 1;
    std::string keptFile;  // empty: the state lives in memory only
    // The failure of the latest write, empty again once a later write succeeds.
    std::string keepError;
    // Resources waiting for the user's next GetServerResources call. Like the users' records, the
    // events and the purchases, they are not part of the kept file.
    std::map<uint64_t, std::vector<LoopbackServer::Grant>> grants;
    std::vector<LoopbackServer::ActiveOffer> activeOffers;
    std::map<uint64_t, std::vector<LoopbackServer::Purchase>> purchases;

    // An event and its single group. The group is made of the players put in by AddGroupPlayer and
    // the users who registered through the network; Ranking brings the two together.
    struct EventState {
        LoopbackServer::EventRecord record;
        // 0 until AddEvent gives the event its group number.
        uint64_t groupId = 0;
        std::vector<LoopbackServer::GroupPlayer> others;
        std::map<uint64_t, LoopbackServer::Participation> users;  // by user id
    };
    std::map<uint64_t, EventState> events;  // by event id
    uint64_t nextGroup = 501;

    // Event times are in milliseconds while the server's clock is in seconds: a clock of 90 gives
    // 90000.
    int64_t NowMs() const { return serverTime * 1000; }
    // The first moment after the event, since callers treat now >= EndMs as over. A start of 1000
    // and a duration of 2 hours give 1000 + 7200000 = 7201000.
    static int64_t EndMs(const LoopbackServer::EventRecord& event) {
        return event.startMs + event.durationHours * 3600000;
    }
    // The pointer refers to the stored event, so callers can change it. It stays good until the
    // event is removed, which cannot happen while the lock is held.
    EventState* EventOfGroup(uint64_t groupId) {
        for (auto& [id, event] : events)
            if (event.groupId == groupId) return &event;
        return nullptr;
    }
    // The group ranked by score, highest first; ties by id.
    std::vector<LoopbackServer::GroupPlayer> Ranking(const EventState& event) const {
        // Works on a copy of the other players, so ranking does not change the event.
        std::vector<LoopbackServer::GroupPlayer> ranking = event.others;
        for (const auto& [user, part] : event.users) {
            LoopbackServer::GroupPlayer player;
            player.id = user;
            player.score = part.score;
            // A registered user who has no record yet is ranked with an empty nickname and a
            // default avatar; find is used because a lookup here must not create a record.
            const auto known = users.find(user);
            if (known != users.end()) {
                player.nickname = known->second.nickname;
                player.avatar = known->second.avatar;
            }
            ranking.push_back(std::move(player));
        }
        // Scores 50, 80, 50 for ids 3, 9, 2 give the order 9, 2, 3. The tie by id keeps places the
        // same from one call to the next.
        std::stable_sort(ranking.begin(), ranking.end(), [](const auto& a, const auto& b) {
            return a.score != b.score ? a.score > b.score : a.id < b.id;
        });
        return ranking;
    }

    // The logins and the profiles as the kept file holds them.
    std::string KeptText() const;
    // Replaces the logins and the profiles with the text's; the problem when it does not read,
    // the state left as it was.
    std::string ReadKept(std::string_view text);
    // Writes the kept file after a change; a failure is remembered for KeepError. Under the lock.
    void Keep();

    // The user of a token; 0 when the server does not know it.
    uint64_t UserOf(const std::string& token) const {
        // Takes no lock itself: the handlers run under Dispatch's lock, and RefuseToken takes it
        // before asking.
        const auto it = tokenUsers.find(token);
        return it == tokenUsers.end() ? 0 : it->second;
    }

    // gRPC asks for a reactor at each incoming call and does not free it, which is why the reactor
    // deletes itself.
    grpc::ServerGenericBidiReactor* CreateReactor(grpc::GenericCallbackServerContext* context) override {
        return new Reactor(this, context);
    }

    // Gives the fault for one call and uses up one of its times. Faults are played in the order
    // they were added, the next one starting when the front one has run out; an empty queue gives
    // a default Fault.
    static Fault TakeFault(MethodRow& row) {
        while (!row.faults.empty() && row.faults.front().times == 0) row.faults.pop_front();
        if (row.faults.empty()) return {};
        Fault fault = row.faults.front();
        // With times 2, the first call leaves 1 and the second removes the fault. A negative
        // number is not counted down, so that fault stays at the front until ClearFaults, and
        // faults behind it wait.
        if (row.faults.front().times > 0 && --row.faults.front().times == 0) row.faults.pop_front();
        return fault;
    }

    // Fills the call's status and answer from the row's handler and the fault.
    static void Compose(Reactor& call, const MethodRow& row, const Fault& fault, const std::string& bytes) {
        // A status fault is answered before the handler is reached, so such a call changes nothing
        // in the server's state.
        if (fault.statusCode) {
            call.status = grpc::Status(static_cast<grpc::StatusCode>(*fault.statusCode), fault.statusDetail);
            return;
        }
        const auto* method = FindMethod(call.method);
        // A fault with a result code can answer a method that has no handler: the answer is then
        // an empty message with that code set.
        if (!method || (!row.handler && !fault.resultCode)) {
            call.status = grpc::Status(grpc::StatusCode::UNIMPLEMENTED, "");
            return;
        }
        try {
            auto request = NewMessage(method->input_type());
            if (!request->ParseFromString(bytes)) {
                call.status = grpc::Status(grpc::StatusCode::INTERNAL, "the request does not parse");
                return;
            }
            auto response = NewMessage(method->output_type());
            if (row.handler) {
                // A handler refuses a call by throwing a grpc::Status. That type is not a
                // std::exception, so without a catch of its own it would pass the outer one and
                // escape into gRPC's thread.
                try {
                    row.handler(*request, *response);
                } catch (const grpc::Status& refusal) {
                    call.status = refusal;
                    return;
                }
            }
            // Set after the handler has run, so its effects and the other fields of its answer
            // remain. A save with such a fault is stored although the client reads a failure.
            if (fault.resultCode) SetResultCode(*response, *fault.resultCode);
            grpc::Slice slice(response->SerializeAsString());
            call.response = grpc::ByteBuffer(&slice, 1);
            call.status = grpc::Status::OK;
        } catch (const std::exception& e) {
            call.status = grpc::Status(grpc::StatusCode::INTERNAL, e.what());
        }
    }

    // Handles a request that has arrived whole. The answer is composed here even when it is to be
    // held or delayed, so it shows the state at arrival, and later changes do not alter it.
    void Dispatch(Reactor& call) {
        const std::string bytes = ToBytes(call.request);
        // The decision is kept in a local because a held or delayed call may be answered and
        // deleted by another thread as soon as the lock is free; after the block the reactor may
        // be touched only if it is this thread's to send.
        bool sendNow = false;
        {
            std::lock_guard<std::recursive_mutex> lock(mutex);
            call.method = call.context->method();
            MethodRow& row = rows[call.method];
            ++row.calls;
            row.lastRequest = bytes;
            const Fault fault = TakeFault(row);
            Compose(call, row, fault, bytes);
            // Holding comes before delaying: a fault that asks for both waits for Release and its
            // delay is not used.
            if (fault.hold) {
                call.state = CallState::Held;
                row.held.push_back(&call);
                // Paired with NoteCallReleased in Unhold, through which held calls leave their
                // row.
                platform::rpc::NoteCallHeld();
            } else if (fault.delay.count() > 0) {
                call.state = CallState::Delayed;
                // Set under the lock, so that Cancelled and Stop, which look for Delayed calls
                // under the same lock, find an alarm that is already running. The callback ignores
                // its argument because a cancelled alarm should send the answer as well, only
                // sooner.
                call.alarm.Set(std::chrono::system_clock::now() + fault.delay,
                               [this, &call](bool) { AnswerDelayed(call); });
            } else {
                call.state = CallState::Finished;
                sendNow = true;
            }
        }
        changed.notify_all();
        // Sent outside the lock, like the other answers: the call's end leads to Forget, which
        // takes the mutex, possibly on another thread.
        if (sendNow) call.Send();
    }

    // Runs when the alarm goes off or is cancelled. Its lock also makes a very short delay wait
    // until Dispatch has left its locked block.
    void AnswerDelayed(Reactor& call) {
        {
            std::lock_guard<std::recursive_mutex> lock(mutex);
            if (call.state != CallState::Delayed) return;
            call.state = CallState::Finished;
        }
        call.Send();
    }

    // Takes a held call off its row; the caller sends it. Under the lock.
    void Unhold(Reactor& call) {
        // Setting Finished along with the removal means that a cancel arriving between here and
        // the sending finds nothing left to do.
        auto& held = rows[call.method].held;
        std::erase(held, &call);
        call.state = CallState::Finished;
        platform::rpc::NoteCallReleased();
    }

    // The client has given up. A held call is taken off its row and finished as cancelled, because
    // gRPC reports OnDone only after a call has been finished. A delayed call has its alarm cut
    // short, and the alarm's callback finishes it. A call still being read ends in OnReadDone, and
    // a finished one is already being answered.
    void Cancelled(Reactor& call) {
        {
            std::lock_guard<std::recursive_mutex> lock(mutex);
            if (call.state == CallState::Delayed) call.alarm.Cancel();
            // A delayed call leaves here with its state unchanged: AnswerDelayed needs to find it
            // Delayed in order to answer.
            if (call.state != CallState::Held) return;
            Unhold(call);
            call.status = grpc::Status(grpc::StatusCode::CANCELLED, "cancelled by the client");
        }
        changed.notify_all();
        call.Send();
    }

    void Forget(Reactor& call) {
        {
            std::lock_guard<std::recursive_mutex> lock(mutex);
            // Taken out under the lock before OnDone deletes the reactor, so Stop, walking the
            // live set under the same lock, does not meet a deleted one.
            live.erase(&call);
        }
        changed.notify_all();
    }
};

namespace {

// The call enters the live set before its read is started, so that it is known to the server by
// the time a request can reach Dispatch.
Reactor::Reactor(LoopbackServer::Impl* owner, grpc::GenericCallbackServerContext* ctx) : impl(owner), context(ctx) {
    {
        std::lock_guard<std::recursive_mutex> lock(impl->mutex);
        impl->live.insert(this);
    }
    StartRead(&request);
}

// ok is false when the client closed or cancelled the call without sending a message. The call
// then ends without being counted in a row, since Dispatch is not reached.
void Reactor::OnReadDone(bool ok) {
    if (ok) {
        impl->Dispatch(*this);
        return;
    }
    {
        std::lock_guard<std::recursive_mutex> lock(impl->mutex);
        // Marked before Finish, so the state is right for anyone who looks at the live set while
        // the call is ending.
        state = CallState::Finished;
    }
    Finish(grpc::Status(grpc::StatusCode::CANCELLED, "no request arrived"));
}

void Reactor::OnCancel() { impl->Cancelled(*this); }

// The last callback gRPC makes for the reactor, so nothing else uses it when it is deleted.
void Reactor::OnDone() {
    impl->Forget(*this);
    delete this;
}

}  // namespace

// Registers the built-in answers, so they are in place before Start; SetHandler can replace one
// later. The handlers use impl_ without locking because Dispatch holds the mutex while it runs
// them.
LoopbackServer::LoopbackServer() : impl_(std::make_unique<Impl>()) {
    Handle<LoginRequest, LoginResponse>("/Auth/Login", [this](const LoginRequest& request, LoginResponse& response) {
        const auto& credential = request.credentionals();
        // A device id wins over a social token when both are sent. The prefixes keep a device id
        // apart from a social token with the same text.
        const std::string key = !credential.device_id().empty() ? "device:" + credential.device_id()
                                : !credential.facebook_token().empty() ? "social:" + credential.facebook_token()
                                                                       : std::string();
        if (key.empty()) {
            response.set_code(BAD_TOKEN);
            return;
        }
        // The lookup creates an empty entry for a key not seen in this run, and an empty token
        // means the login is still to be made. A key with a token gets the same one again.
        auto& token = impl_->deviceTokens[key];
        if (token.empty()) {
            // A first login on an empty server gets user 1 and "token-1". When the user is known
            // from the kept file, the number and so the token's text are the same as before, but
            // the token is accepted only after this login has put it into tokenUsers.
            uint64_t& user = impl_->loginUsers[key];
            const bool known = user != 0;
            if (!known) user = impl_->nextUser++;
            token = "token-" + std::to_string(user);
            impl_->tokenUsers[token] = user;
            // A known key changes nothing the file holds, so the write is made for new users
            // alone.
            if (!known) impl_->Keep();
        }
        response.set_code(SUCCESS);
        response.set_token(token);
    });
    Handle<morv::common::AuthData, AuthResponse>(
        "/Auth/Auth", [this](const morv::common::AuthData& request, AuthResponse& response) {
            const auto it = impl_->tokenUsers.find(request.token());
            if (it == impl_->tokenUsers.end()) {
                response.set_code(BAD_TOKEN);
                return;
            }
            response.set_code(SUCCESS);
            User& user = *response.mutable_user();
            user.set_id(it->second);
            // A user seen for the first time gets a default record here, to be filled by
            // SetUserInfo.
            const auto& record = impl_->users[it->second];
            user.set_nickname(record.nickname);
            user.set_avatar(record.avatar);
            user.set_is_tester(record.isTester);
            if (impl_->admins.count(it->second)) user.add_permissions()->set_permission(1);
        });
    // The calls whose answers carry no code refuse an unknown token with a status, as a server
    // that checks its callers would.
    auto requireUser = [this](const std::string& token) {
        const uint64_t user = impl_->UserOf(token);
        if (user == 0) throw grpc::Status(grpc::StatusCode::UNAUTHENTICATED, "unknown token");
        return user;
    };
    Handle<morv::common::AuthData, morv::common::EmptyResponse>(
        "/Auth/StartSession", [this, requireUser](const morv::common::AuthData& request, morv::common::EmptyResponse&) {
            ++impl_->users[requireUser(request.token())].sessions;
        });
    Handle<morv::common::UserInfoRequest, SetUserInfoResponse>(
        "/Auth/SetUserInfo", [this, requireUser](const morv::common::UserInfoRequest& request, SetUserInfoResponse&) {
            auto& record = impl_->users[requireUser(request.auth_data().token())];
            // Both values are replaced by what the request holds, so a request with an empty
            // nickname clears the stored one.
            record.nickname = request.nick_name();
            record.avatar = request.avatar();
        });
    Handle<morv::common::AuthData, morv::common::EmptyResponse>(
        "/Auth/MakeTester", [this, requireUser](const morv::common::AuthData& request, morv::common::EmptyResponse&) {
            const uint64_t user = requireUser(request.token());
            // The caller must be on the list SetAdmin keeps, and the mark goes to the caller's own
            // record.
            if (!impl_->admins.count(user)) throw grpc::Status(grpc::StatusCode::PERMISSION_DENIED, "not an admin");
            impl_->users[user].isTester = true;
        });
    Handle<morv::common::PlayerConfigRequest, morv::common::Configurations>(
        "/PlayerData/GetConfig", [this, requireUser](const morv::common::PlayerConfigRequest& request,
                                                    morv::common::Configurations& response) {
            requireUser(request.auth_data().token());
            for (const auto& [type, table] : impl_->configTables) {
                // A table is left out when the client names its type with the same hash. A client
                // holding type 3 with hash "a" gets nothing for it while the server's hash is "a",
                // and the whole table once it is "b"; a client that names no tables gets them all.
                bool current = false;
                for (const auto& known : request.configs_data())
                    if (known.type() == type && known.hash() == table.hash) current = true;
                if (current) continue;
                auto& config = *response.add_configs();
                config.set_type(static_cast<morv::common::ConfigType>(type));
                config.set_data(table.data);
                config.set_hash(table.hash);
            }
        });
    // Needs no token, and answers in seconds.
    Handle<ServerTimeRequest, ServerTimeResponse>(
        "/PlayerData/GetServerTime",
        [this](const ServerTimeRequest&, ServerTimeResponse& response) { response.set_server_time(impl_->serverTime); });
    AddProfileRows();
    AddEventRows();
}

namespace {
// Adds to what the list already holds; it does not clear it first.
void FillResources(const std::vector<LoopbackServer::Grant>& grants,
                   google::protobuf::RepeatedPtrField<morv::common::Resource>& out) {
    for (const LoopbackServer::Grant& grant : grants) {
        morv::common::Resource& resource = *out.Add();
        resource.set_type(grant.type);
        resource.set_value(grant.value);
        resource.set_id(grant.id);
    }
}
void FillCondition(const LoopbackServer::EventRecord& event, morv::common::EventCondition& condition) {
    condition.set_min_level(event.minLevel);
    for (const std::string& quest : event.completedQuests) condition.add_completed_quests(quest);
}
// The resource type whose refresh sets the event score; RefreshResource accepts other types
// without effect.
constexpr int kEventCup = 22;
}  // namespace

void LoopbackServer::AddEventRows() {
    auto requireUser = [this](const std::string& token) {
        const uint64_t user = impl_->UserOf(token);
        if (user == 0) throw grpc::Status(grpc::StatusCode::UNAUTHENTICATED, "unknown token");
        return user;
    };
    // The return type is written out so that the lambda gives a reference to the stored event;
    // without it the caller would get a copy, and partOf's changes would be lost.
    auto requireGroup = [this](uint64_t groupId) -> Impl::EventState& {
        Impl::EventState* event = impl_->EventOfGroup(groupId);
        if (!event) throw grpc::Status(grpc::StatusCode::NOT_FOUND, "no such group");
        return *event;
    };
    Handle<morv::common::AuthData, morv::common::StartedEvents>(
        "/PlayerData/GetStartedEvents",
        [this, requireUser](const morv::common::AuthData& request, morv::common::StartedEvents& response) {
            requireUser(request.token());
            const int64_t now = impl_->NowMs();
            for (const auto& [id, event] : impl_->events) {
                // An event is listed from its announcement, before it starts, until its end,
                // whether or not the user is registered. Announced at 1000, starting at 5000 and
                // lasting one hour, it is listed up to 3604999.
                if (now < event.record.announcementMs || now >= Impl::EndMs(event.record)) continue;
                morv::common::Event& wire = *response.add_events();
                wire.set_id(id);
                FillCondition(event.record, *wire.mutable_condition());
            }
        });
    Handle<morv::common::RegisterEventRequest, morv::common::EmptyResponse>(
        "/PlayerData/RegisterUser",
        [this, requireUser](const morv::common::RegisterEventRequest& request, morv::common::EmptyResponse&) {
            const uint64_t user = requireUser(request.auth_data().token());
            const auto it = impl_->events.find(request.event_id());
            if (it == impl_->events.end()) throw grpc::Status(grpc::StatusCode::NOT_FOUND, "no such event");
            // Registering again finds the existing entry, so the score and the finished mark stay.
            auto& part = it->second.users[user];
            part.groupId = it->second.groupId;
        });
    Handle<morv::common::AuthData, morv::common::ActiveEvents>(
        "/PlayerData/GetMyEvents",
        [this, requireUser](const morv::common::AuthData& request, morv::common::ActiveEvents& response) {
            const uint64_t user = requireUser(request.token());
            const int64_t now = impl_->NowMs();
            for (const auto& [id, event] : impl_->events) {
                const auto part = event.users.find(user);
                // Only the user's own events are answered. One that is over still appears, marked
                // finished, until RemoveEvent takes it away.
                if (part == event.users.end()) continue;
                const EventRecord& record = event.record;
                morv::common::ActiveEvent& wire = *response.add_events();
                wire.set_id(id);
                wire.set_announcement_date_timestamp(record.announcementMs);
                wire.set_start_date_timestamp(record.startMs);
                wire.set_duration(static_cast<uint64_t>(record.durationHours));
                wire.set_group_id(event.groupId);
                wire.set_is_finished(part->second.finished || now >= Impl::EndMs(record));
                for (const EventReward& reward : record.personalRewards) {
                    morv::common::EventPersonalReward& entry = *game::protocol::MutablePersonalReward(wire).Add();
                    entry.set_min_score(reward.minScore);
                    FillResources(reward.resources, *entry.mutable_resources());
                }
                // The score travels here as a float, which holds whole numbers exactly up to
                // 16777216.
                wire.set_score(static_cast<float>(part->second.score));
                wire.set_last_personal_reward_index(part->second.lastPersonalRewardIndex);
                const auto ranking = impl_->Ranking(event);
                // Places count from 1, so 0 can mean that the user is not in the ranking.
                uint32_t place = 0;
                for (size_t i = 0; i < ranking.size(); ++i)
                    if (ranking[i].id == user) place = static_cast<uint32_t>(i + 1);
                wire.set_place(place);
                if (place > 0 && !record.rewardsByPlace.empty()) {
                    // Places beyond the list get its last reward: with three rewards, place 5
                    // gives min(4, 2) = 2, the third one. The list is known not to be empty here,
                    // so the subtraction cannot wrap.
                    const size_t index = std::min<size_t>(place - 1, record.rewardsByPlace.size() - 1);
                    FillResources(record.rewardsByPlace[index], *wire.mutable_reward()->mutable_resources());
                }
                FillCondition(record, *wire.mutable_condition());
            }
        });
    Handle<morv::common::EventRequest, morv::common::LeaderBoard>(
        "/PlayerData/GetEventLeaderBoard", [this, requireUser, requireGroup](const morv::common::EventRequest& request,
                                                                         morv::common::LeaderBoard& response) {
            requireUser(request.auth_data().token());
            // The token has been checked, but the user need not belong to the group to see its
            // board.
            const auto ranking = impl_->Ranking(requireGroup(request.group_id()));
            for (size_t i = 0; i < ranking.size(); ++i) {
                morv::common::LeaderBoardPlayer& player = *response.add_players();
                player.set_identifier(ranking[i].id);
                // Place 1 is the top, in the same order GetMyEvents uses. GetPlayerIndex on this
                // board gives one less, 0 for the first player.
                player.set_place(static_cast<uint32_t>(i + 1));
                player.set_score(ranking[i].score);
                player.set_nickname(ranking[i].nickname);
                player.set_avatar_id(ranking[i].avatar);
            }
        });
    // The user's part in the request's group; refused when the user is not in it.
    auto partOf = [requireUser, requireGroup](const std::string& token, uint64_t groupId) -> Participation& {
        // The token is checked before the group, so an unknown token is answered UNAUTHENTICATED
        // even when the group does not exist either.
        const uint64_t user = requireUser(token);
        Impl::EventState& event = requireGroup(groupId);
        const auto it = event.users.find(user);
        if (it == event.users.end()) throw grpc::Status(grpc::StatusCode::NOT_FOUND, "not in the group");
        return it->second;
    };
    Handle<morv::common::PersonalRewardRequest, morv::common::EmptyResponse>(
        "/PlayerData/UpdatePersonalReward",
        [partOf](const morv::common::PersonalRewardRequest& request, morv::common::EmptyResponse&) {
            Participation& part = partOf(request.auth_data().token(), request.group_id());
            // The index can only grow: a repeated request, or a lower one that arrives late,
            // changes nothing. After 3, a request with 2 leaves 3.
            part.lastPersonalRewardIndex = std::max(part.lastPersonalRewardIndex, request.reward_index());
        });
    Handle<morv::common::EventRequest, morv::common::FinishEventResponse>(
        "/PlayerData/FinishEvent", [partOf](const morv::common::EventRequest& request, morv::common::FinishEventResponse&) {
            // From now on RefreshResource leaves this user's score in the event alone.
            partOf(request.auth_data().token(), request.group_id()).finished = true;
        });
    Handle<morv::common::EventRequest, morv::common::ScoreData>(
        "/PlayerData/GetScore", [partOf](const morv::common::EventRequest& request, morv::common::ScoreData& response) {
            response.set_score(partOf(request.auth_data().token(), request.group_id()).score);
        });
    Handle<DeltaResourceData, morv::common::EmptyResponse>(
        "/PlayerData/RefreshResource",
        [this, requireUser](const DeltaResourceData& request, morv::common::EmptyResponse&) {
            const uint64_t user = requireUser(request.auth_data().token());
            if (request.resource().type() != kEventCup) return;
            const int64_t now = impl_->NowMs();
            // Converting a negative double to an unsigned integer is undefined, so the amount is
            // raised to 0 first. A NaN becomes 0 too, because std::max keeps its first argument
            // when the comparison is false.
            const double amount = std::max(0.0, request.resource().value());
            for (auto& [id, event] : impl_->events) {
                const auto part = event.users.find(user);
                if (part == event.users.end() || part->second.finished) continue;
                if (now < event.record.startMs || now >= Impl::EndMs(event.record)) continue;
                // The amount becomes the score and is not added to it, with the fraction cut off:
                // 12.9 after a score of 10 gives 12. It goes to each running event the user has
                // joined and not finished.
                part->second.score = static_cast<uint64_t>(amount);
            }
        });
}

void LoopbackServer::AddProfileRows() {
    // The user the request's token belongs to; 0, with the answer refused, when it is unknown.
    auto knownUser = [this](const auto& request, auto& response) -> uint64_t {
        // A generic lambda, because the requests and answers it serves are of different types that
        // share an auth token and a result field. On 0 the answer is already filled in, and the
        // handler just returns.
        const uint64_t user = impl_->UserOf(request.auth_token());
        if (user == 0) response.set_result(PLAYER_DATA_AUTH_FAILED);
        return user;
    };
    auto requireUser = [this](const std::string& token) {
        const uint64_t user = impl_->UserOf(token);
        if (user == 0) throw grpc::Status(grpc::StatusCode::UNAUTHENTICATED, "unknown token");
        return user;
    };
    Handle<PlayerDataMetaRequest, PlayerDataMeta>(
        "/PlayerData/GetPlayerDataMeta", [this, knownUser](const PlayerDataMetaRequest& request, PlayerDataMeta& response) {
            const uint64_t user = knownUser(request, response);
            if (user == 0) return;
            const auto it = impl_->profiles.find(user);
            if (it == impl_->profiles.end()) {
                response.set_result(PLAYER_DATA_NOT_FOUND);
                return;
            }
            const Impl::Profile& profile = it->second;
            // The device is not added to inStep here: seeing the main values is not the same as
            // holding the stored copy, so a save from it may still be refused.
            response.set_result(PLAYER_DATA_SUCCESS);
            response.set_file_update_timestamp(profile.fileUpdateTimestamp);
            response.set_file_identifier(profile.fileIdentifier);
            response.set_device_id(profile.deviceId);
            *response.mutable_player_data() = profile.main;
        });
    Handle<SaveDataRequest, SaveDataResponse>(
        "/PlayerData/Save", [this, knownUser](const SaveDataRequest& request, SaveDataResponse& response) {
            const uint64_t user = knownUser(request, response);
            if (user == 0) return;
            const auto found = impl_->profiles.find(user);
            // A device may save over a stored profile if its copy is the stored one or if it
            // forces the upload. Device A saves; B loads and saves; now only B is in step, and A
            // is refused with the stored main values until it loads or forces. A first save has
            // nothing to conflict with.
            if (found != impl_->profiles.end() && !request.force() && !found->second.inStep.count(request.device_id())) {
                response.set_result(PLAYER_DATA_SAVED_FROM_ANOTHER_DEVICE);
                *response.mutable_player_data() = found->second.main;
                return;
            }
            Impl::Profile& profile = impl_->profiles[user];
            // A forced upload is the device's whole progress winning: nothing of the copy it
            // replaces may stay mixed into it.
            if (request.force()) profile.data.Clear();
            MergeParts(profile.data, request.data());
            profile.main = MainValuesOf(request, profile.main);
            // A new identifier for each accepted save, so a client can tell by it that the stored
            // copy has changed. The counter is in the kept file and goes on after a restart.
            profile.fileIdentifier = "file-" + std::to_string(impl_->nextFile++);
            profile.deviceId = request.device_id();
            profile.fileUpdateTimestamp = request.file_update_timestamp();
            // The other devices now hold an older copy, so the set is replaced by this one device.
            profile.inStep = {request.device_id()};
            response.set_result(PLAYER_DATA_SAVED);
            response.set_file_identifier(profile.fileIdentifier);
            *response.mutable_player_data() = profile.main;
            // The write happens while the call waits, under the lock. If it fails, the client is
            // still told that the save was made; the failure is left for KeepError.
            impl_->Keep();
        });
    Handle<LoadDataRequest, LoadDataResponse>(
        "/PlayerData/Load", [this, knownUser](const LoadDataRequest& request, LoadDataResponse& response) {
            const uint64_t user = knownUser(request, response);
            if (user == 0) return;
            const auto it = impl_->profiles.find(user);
            if (it == impl_->profiles.end()) {
                response.set_result(PLAYER_DATA_NOT_FOUND);
                return;
            }
            Impl::Profile& profile = it->second;
            response.set_result(PLAYER_DATA_SUCCESS);
            UserData& data = *response.mutable_data();
            // A copy, so narrowing the locations below does not touch the stored profile.
            data = profile.data;
            // The locations the request names, when it names any.
            if (request.location_names_size() > 0) {
                data.clear_locations_data();
                // The locations come in stored order, whatever the order of the names. A name that
                // is not stored adds nothing, and the result is still a success.
                for (const LocationData& location : profile.data.locations_data())
                    for (const std::string& name : request.location_names())
                        if (location.scene_name() == name) *data.add_locations_data() = location;
            }
            // The device now holds the stored copy: its next upload follows on from it.
            if (profile.inStep.insert(request.device_id()).second) impl_->Keep();
        });
    Handle<DeleteProgressRequest, DeleteProgressResponse>(
        "/PlayerData/DeleteProgress", [this](const DeleteProgressRequest& request, DeleteProgressResponse& response) {
            const uint64_t user = impl_->UserOf(request.auth_token());
            // Erase does the lookup and the deletion in one step; a count of 0 means there was no
            // profile. The login stays, so the device comes back as the same user with no
            // progress.
            if (user == 0) response.set_result(PLAYER_DATA_AUTH_FAILED);
            else if (impl_->profiles.erase(user) == 0) response.set_result(PLAYER_DATA_NOT_FOUND);
            else {
                response.set_result(PLAYER_DATA_SUCCESS);
                impl_->Keep();
            }
        });
    Handle<morv::common::AuthData, morv::common::EmptyResponse>(
        "/PlayerData/Reset", [this, requireUser](const morv::common::AuthData& request, morv::common::EmptyResponse&) {
            // Having nothing to delete is no failure here, unlike in DeleteProgress, because this
            // answer has no field to say so. The file is written only when something was removed.
            if (impl_->profiles.erase(requireUser(request.token())) > 0) impl_->Keep();
        });
    Handle<morv::common::AuthData, morv::common::ResourceList>(
        "/PlayerData/GetServerResources",
        [this, requireUser](const morv::common::AuthData& request, morv::common::ResourceList& response) {
            const auto it = impl_->grants.find(requireUser(request.token()));
            // No grants waiting is a normal answer with an empty list.
            if (it == impl_->grants.end()) return;
            for (const Grant& grant : it->second) {
                morv::common::Resource& resource = *response.add_resources();
                resource.set_type(grant.type);
                resource.set_value(grant.value);
                resource.set_id(grant.id);
            }
            impl_->grants.erase(it);  // granted once
        });
    Handle<CompletePurchaseRequest, CompletePurchaseResponse>(
        "/PlayerData/CompletePurchase",
        [this, requireUser](const CompletePurchaseRequest& request, CompletePurchaseResponse&) {
            const uint64_t user = requireUser(request.auth_data().token());
            // The "receipt" field is the store's transaction id: without one the purchase cannot
            // be told from another of the same product.
            if (request.in_app().empty() || request.receipt().empty())
                throw grpc::Status(grpc::StatusCode::INVALID_ARGUMENT, "a purchase needs its product and transaction id");
            // Recorded in order of arrival, a repeated transaction id included; PurchasesOf gives
            // the list back.
            impl_->purchases[user].push_back({request.in_app(), request.receipt()});
        });
    Handle<morv::common::EmptyRequest, morv::common::Offers>(
        "/PlayerData/GetActiveOffers", [this](const morv::common::EmptyRequest&, morv::common::Offers& response) {
            // The same offers for every caller; the request carries no token that could tell users
            // apart.
            for (const ActiveOffer& offer : impl_->activeOffers) {
                morv::common::Offer& wire = *response.add_offers();
                wire.set_id(offer.id);
                wire.set_type(static_cast<morv::common::OfferType>(offer.type));
            }
        });
}

// The server has to stop before impl_ is destroyed, because gRPC still holds a pointer to it and
// to its calls.
LoopbackServer::~LoopbackServer() { Stop(); }

void LoopbackServer::Start() { StartWith(nullptr); }
void LoopbackServer::StartTls(const TlsIdentity& identity) { StartWith(&identity); }

void LoopbackServer::StartWith(const TlsIdentity* identity) {
    // Unlike EmbeddedServer::Start, a second start is an error here; the embedded server asks
    // IsRunning first.
    if (impl_->server) throw std::logic_error("the loopback server is already running");
    std::shared_ptr<grpc::ServerCredentials> credentials;
    if (identity) {
        grpc::SslServerCredentialsOptions options;
        options.pem_key_cert_pairs.push_back({identity->privateKeyPem, identity->certificatePem});
        credentials = grpc::SslServerCredentials(options);
    } else {
        credentials = grpc::InsecureServerCredentials();
    }
    grpc::ServerBuilder builder;
    int port = 0;
    // Port 0 lets the system choose a free one. The number is written to the local by
    // BuildAndStart, so it means nothing before that call.
    builder.AddListeningPort("127.0.0.1:0", credentials, &port);
    builder.RegisterCallbackGenericService(impl_.get());
    impl_->server = builder.BuildAndStart();
    // A port still 0 means the address was not bound. The server object is dropped so that
    // IsRunning says false and a later Start can try again.
    if (!impl_->server || port == 0) {
        impl_->server.reset();
        throw std::runtime_error("the loopback server could not bind 127.0.0.1");
    }
    impl_->port = port;
}

// Ends the server without leaving a call unanswered: held calls are sent with the answers composed
// for them, delayed ones are sent early through their alarms, and then gRPC is shut down. The
// stored state stays, so the same object can be started again.
void LoopbackServer::Stop() {
    if (!impl_->server) return;
    std::vector<Reactor*> release;
    {
        std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
        for (Reactor* call : impl_->live) {
            // Held calls are gathered first and sent after the lock is free. Left waiting, they
            // would make Shutdown run to its deadline.
            if (call->state == CallState::Held) release.push_back(call);
            else if (call->state == CallState::Delayed) call->alarm.Cancel();
        }
        for (Reactor* call : release) impl_->Unhold(*call);
    }
    impl_->changed.notify_all();
    for (Reactor* call : release) call->Send();
    // Called without the mutex, since the calls that are ending need it in Forget. Calls under way
    // get two seconds, after which gRPC cancels them.
    impl_->server->Shutdown(std::chrono::system_clock::now() + std::chrono::seconds(2));
    impl_->server.reset();
    impl_->port = 0;
}

// Start and Stop change the server and the port outside the mutex, so these three belong on the
// thread that starts and stops the server.
bool LoopbackServer::IsRunning() const { return impl_->server != nullptr; }
int LoopbackServer::Port() const { return impl_->port; }
std::string LoopbackServer::Address() const { return "127.0.0.1:" + std::to_string(impl_->port); }

// The method is the full path, such as "/Auth/Login". A handler set here takes the place of the
// earlier one; an empty one makes the method answer UNIMPLEMENTED, unless a fault supplies an
// answer.
void LoopbackServer::SetHandler(const std::string& method, Handler handler) {
    std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
    impl_->rows[method].handler = std::move(handler);
}

// Goes behind the faults already queued for the method and is not used before they have run out.
void LoopbackServer::AddFault(const std::string& method, Fault fault) {
    std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
    impl_->rows[method].faults.push_back(std::move(fault));
}

// Affects calls still to come. Calls already held or delayed by a fault stay so, and held ones
// need Release.
void LoopbackServer::ClearFaults(const std::string& method) {
    std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
    impl_->rows[method].faults.clear();
}

// Includes calls answered by a fault or not implemented, and goes on counting over a stop and a
// new start. find is used so that asking does not create a row.
int LoopbackServer::CallCount(const std::string& method) const {
    std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
    const auto it = impl_->rows.find(method);
    return it == impl_->rows.end() ? 0 : it->second.calls;
}

// The number waiting now, not the number ever held; it falls when calls are released or cancelled.
int LoopbackServer::HeldCount(const std::string& method) const {
    std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
    const auto it = impl_->rows.find(method);
    return it == impl_->rows.end() ? 0 : static_cast<int>(it->second.held.size());
}

// The serialized message as it arrived, even if it did not parse. An empty string means either no
// call yet or a request without content.
std::string LoopbackServer::LastRequest(const std::string& method) const {
    std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
    const auto it = impl_->rows.find(method);
    return it == impl_->rows.end() ? std::string() : it->second.lastRequest;
}

// Waits for the total since the server was made, not for new calls: after two calls, waiting for
// one more takes a count of 3. It must not be called from a handler, because the thread would keep
// one level of the recursive mutex while asleep and no call could be counted.
bool LoopbackServer::WaitForCalls(const std::string& method, int count, std::chrono::milliseconds timeout) const {
    std::unique_lock<std::recursive_mutex> lock(impl_->mutex);
    return impl_->changed.wait_for(lock, timeout, [&] { return CallCount(method) >= count; });
}

// Once this is true, at least that many calls are waiting and Release will find them, unless their
// clients cancel first. The warning about handlers holds here too.
bool LoopbackServer::WaitForHeld(const std::string& method, int count, std::chrono::milliseconds timeout) const {
    std::unique_lock<std::recursive_mutex> lock(impl_->mutex);
    return impl_->changed.wait_for(lock, timeout, [&] { return HeldCount(method) >= count; });
}

int LoopbackServer::Release(const std::string& method) {
    std::vector<Reactor*> release;
    {
        std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
        auto& held = impl_->rows[method].held;
        // Copied first, because Unhold removes from the very list that would be walked.
        release.assign(held.begin(), held.end());
        for (Reactor* call : release) impl_->Unhold(*call);
    }
    impl_->changed.notify_all();
    for (Reactor* call : release) call->Send();
    return static_cast<int>(release.size());
}

void LoopbackServer::SetServerTime(int64_t unixSeconds) {
    std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
    impl_->serverTime = unixSeconds;
}

int64_t LoopbackServer::ServerTime() const {
    std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
    return impl_->serverTime;
}

// Finds logins made by device id; a social login has another prefix. The result is empty before
// the device has logged in during this run and after its token was refused.
std::string LoopbackServer::TokenForDevice(const std::string& deviceId) const {
    std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
    const auto it = impl_->deviceTokens.find("device:" + deviceId);
    return it == impl_->deviceTokens.end() ? std::string() : it->second;
}

uint64_t LoopbackServer::UserForToken(const std::string& token) const {
    std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
    const auto it = impl_->tokenUsers.find(token);
    return it == impl_->tokenUsers.end() ? 0 : it->second;
}

void LoopbackServer::RefuseToken(const std::string& token) {
    std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
    // Read before the token is erased, since tokenUsers is what connects the two. For an unknown
    // token this is 0, which no login holds, so nothing is removed and nothing written.
    const uint64_t user = impl_->UserOf(token);
    impl_->tokenUsers.erase(token);
    // Without this the login handler would find the old token under the key and hand it out again.
    // As a token's text comes from the user's number, the login's user must go as well: if token-3
    // is refused and nextUser is 8, the device next gets token-8. The old user's profile stays
    // stored.
    std::erase_if(impl_->deviceTokens, [&](const auto& entry) { return entry.second == token; });
    // Its logins get a new user, so the refused token never becomes good again.
    if (std::erase_if(impl_->loginUsers, [&](const auto& entry) { return entry.second == user; }) > 0) impl_->Keep();
}

void LoopbackServer::SetAdmin(uint64_t userId, bool admin) {
    std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
    if (admin) impl_->admins.insert(userId);
    else impl_->admins.erase(userId);
}

// An unknown user gives a default record, the same as a user who has set nothing.
LoopbackServer::UserRecord LoopbackServer::UserRecordOf(uint64_t userId) const {
    std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
    const auto it = impl_->users.find(userId);
    return it == impl_->users.end() ? UserRecord{} : it->second;
}

void LoopbackServer::SetConfigTable(int type, std::string data, std::string hash) {
    std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
    // Replaces the table of that type. Clients receive the new data only if the hash differs from
    // the one they hold.
    impl_->configTables[type] = {std::move(data), std::move(hash)};
}

// ---- the kept file ----

namespace {

// ReadKept refuses a file with another number, and KeepIn then moves that file aside.
constexpr int64_t KeptVersion = 1;

// Reads a member of a kept record, or names what is wrong with it.
struct KeptReader {
    // The first problem found stays. Later reads do not overwrite it, so a record can be read
    // member by member and checked once at the end.
    std::string problem;

    platform::JsonValue Member(const platform::JsonValue& record, std::string_view key, std::string_view where) {
        const platform::JsonValue value = record.Find(key);
        if (!value && problem.empty()) problem = std::string(where) + " has no \"" + std::string(key) + "\"";
        return value;
    }
    // Reads a value of T's kind and range; out changes only when the value fits. For an int32
    // member 3000000000 is refused as not of its kind, while a uint64 member takes it.
    template <class T>
    void Read(const platform::JsonValue& record, std::string_view key, std::string_view where, T& out) {
        const platform::JsonValue value = Member(record, key, where);
        if (!value) return;
        bool ok = false;
        if constexpr (std::is_same_v<T, std::string>) {
            ok = value.TryGetString(out);
        } else if constexpr (std::is_unsigned_v<T>) {
            uint64_t number = 0;
            ok = value.TryGetUInt64(number) && number <= std::numeric_limits<T>::max();
            if (ok) out = static_cast<T>(number);
        } else {
            int64_t number = 0;
            ok = value.TryGetInt64(number) && number >= std::numeric_limits<T>::min() &&
                 number <= std::numeric_limits<T>::max();
            if (ok) out = static_cast<T>(number);
        }
        if (!ok && problem.empty()) problem = std::string(where) + ": \"" + std::string(key) + "\" is not of its kind";
    }
};

}  // namespace

// The names written here must match those ReadKept asks for, which treats a missing one as an
// error. The maps are walked in key order, so the order of logins and profiles depends on their
// keys and not on when they were added.
std::string LoopbackServer::Impl::KeptText() const {
    platform::JsonWriter w(true);
    w.BeginObject();
    w.Key("version");
    w.Int(KeptVersion);
    w.Key("nextUser");
    // Kept so that the number of a user whose login was refused is not given out again after a
    // restart.
    w.UInt(nextUser);
    w.Key("nextFile");
    w.UInt(nextFile);
    w.Key("logins");
    w.BeginArray();
    for (const auto& [key, user] : loginUsers) {
        w.BeginObject();
        w.Key("key");
        w.String(key);
        w.Key("user");
        w.UInt(user);
        w.EndObject();
    }
    w.EndArray();
    w.Key("profiles");
    w.BeginArray();
    for (const auto& [user, profile] : profiles) {
        w.BeginObject();
        w.Key("user");
        w.UInt(user);
        w.Key("fileIdentifier");
        w.String(profile.fileIdentifier);
        w.Key("deviceId");
        w.String(profile.deviceId);
        w.Key("fileUpdateTimestamp");
        w.Int(profile.fileUpdateTimestamp);
        w.Key("inStep");
        w.BeginArray();
        for (const std::string& device : profile.inStep) w.String(device);
        w.EndArray();
        // The main values in the open, as GetPlayerDataMeta answers them; the parts as the wire holds them.
        w.Key("coins");
        w.Int(profile.main.coins());
        w.Key("level");
        w.Int(profile.main.level());
        w.Key("gems");
        w.Int(profile.main.gem());
        w.Key("experience");
        w.UInt(profile.main.experience());
        w.Key("lastQuestId");
        w.String(profile.main.last_quest_id());
        w.Key("data");
        // The serialized parts are arbitrary bytes, which a JSON string cannot hold as they are.
        w.String(platform::Base64::Encode(profile.data.SerializeAsString()));
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
    return w.TakeText();
}

// Everything is read into locals, and the members are replaced at the end, so a return or an
// exception on the way leaves the state untouched.
std::string LoopbackServer::Impl::ReadKept(std::string_view text) {
    KeptReader reader;
    std::map<std::string, uint64_t, std::less<>> readLogins;
    std::map<uint64_t, Profile> readProfiles;
    uint64_t readNextUser = 1;
    uint64_t readNextFile = 1;
    try {
        const platform::JsonDocument document = platform::JsonDocument::Parse(text);
        const platform::JsonValue root = document.Root();
        if (!root.IsObject()) return "the file is not a JSON object";
        int64_t version = 0;
        reader.Read(root, "version", "the file", version);
        // Checked before the other members, so a file in another format is reported by its version
        // rather than by a member it lacks.
        if (reader.problem.empty() && version != KeptVersion)
            return "the file is of version " + std::to_string(version) + ", not " + std::to_string(KeptVersion);
        reader.Read(root, "nextUser", "the file", readNextUser);
        reader.Read(root, "nextFile", "the file", readNextFile);
        const platform::JsonValue logins = reader.Member(root, "logins", "the file");
        const platform::JsonValue stored = reader.Member(root, "profiles", "the file");
        if (!reader.problem.empty()) return reader.problem;
        if (!logins.IsArray() || !stored.IsArray()) return "\"logins\" and \"profiles\" must be arrays";
        for (size_t i = 0; i < logins.Size() && reader.problem.empty(); ++i) {
            // Counted from 1 in messages: the first entry of the array is "login 1".
            const std::string where = "login " + std::to_string(i + 1);
            std::string key;
            uint64_t user = 0;
            reader.Read(logins.At(i), "key", where, key);
            reader.Read(logins.At(i), "user", where, user);
            if (!reader.problem.empty()) break;
            if (key.empty() || user == 0) return where + " has an empty key or no user";
            if (readLogins.count(key)) return where + " repeats a key";
            readLogins[key] = user;
            // Raises the counter past the logins' users, so a new login cannot share a number with
            // one of them: nextUser 3 with a login of user 7 gives 8.
            readNextUser = std::max(readNextUser, user + 1);
        }
        for (size_t i = 0; i < stored.Size() && reader.problem.empty(); ++i) {
            const std::string where = "profile " + std::to_string(i + 1);
            const platform::JsonValue record = stored.At(i);
            uint64_t user = 0;
            Profile profile;
            int32_t coins = 0;
            int32_t level = 0;
            int32_t gems = 0;
            uint64_t experience = 0;
            std::string lastQuest;
            std::string data;
            reader.Read(record, "user", where, user);
            reader.Read(record, "fileIdentifier", where, profile.fileIdentifier);
            reader.Read(record, "deviceId", where, profile.deviceId);
            reader.Read(record, "fileUpdateTimestamp", where, profile.fileUpdateTimestamp);
            reader.Read(record, "coins", where, coins);
            reader.Read(record, "level", where, level);
            reader.Read(record, "gems", where, gems);
            reader.Read(record, "experience", where, experience);
            reader.Read(record, "lastQuestId", where, lastQuest);
            reader.Read(record, "data", where, data);
            const platform::JsonValue inStep = reader.Member(record, "inStep", where);
            // The checks below need complete values, so the loop ends here if a member was missing
            // or wrong, and the problem is returned after it.
            if (!reader.problem.empty()) break;
            // Each user may have one profile; with a second one, it would be unclear which to
            // keep.
            if (user == 0 || readProfiles.count(user)) return where + " has no user or repeats one";
            if (!inStep.IsArray()) return where + ": \"inStep\" must be an array";
            for (size_t d = 0; d < inStep.Size(); ++d) {
                std::string device;
                if (!inStep.At(d).TryGetString(device)) return where + ": \"inStep\" holds a value that is not a text";
                profile.inStep.insert(std::move(device));
            }
            const std::vector<uint8_t> bytes = platform::Base64::Decode(data);
            if (!profile.data.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())))
                return where + ": \"data\" is not a player's stored parts";
            profile.main.set_coins(coins);
            profile.main.set_level(level);
            profile.main.set_gem(gems);
            profile.main.set_experience(experience);
            profile.main.set_last_quest_id(lastQuest);
            readProfiles[user] = std::move(profile);
        }
        if (!reader.problem.empty()) return reader.problem;
    } catch (const platform::Exception& e) {
        return e.Message();
    } catch (const std::exception& e) {
        return e.what();
    }
    // Reached only when the whole text has been read without a problem.
    loginUsers = std::move(readLogins);
    profiles = std::move(readProfiles);
    nextUser = readNextUser;
    nextFile = readNextFile;
    return {};
}

// Without a file name the state stays in memory, and calls to this cost nothing. Failures do not
// leave the function as exceptions, because it runs inside handlers whose answer should not depend
// on the disk.
void LoopbackServer::Impl::Keep() {
    if (keptFile.empty()) return;
    const std::filesystem::path target(keptFile);
    // The new text is written beside the target, in the same folder, and then renamed over it, so
    // the target is replaced as a whole and is not left half written.
    const std::filesystem::path temporary = target.string() + ".new";
    try {
        std::filesystem::create_directories(target.parent_path());
        {
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out << KeptText();
            // Closed by hand so that a failure while flushing the last bytes shows in the stream's
            // state; the destructor would not report it. It also has to be closed before the
            // rename.
            out.close();
            if (!out) throw std::runtime_error("cannot write " + temporary.string());
        }
        std::filesystem::rename(temporary, target);
        keepError.clear();
    } catch (const std::exception& e) {
        // The last whole copy stays; a part-written temporary file is not left beside it.
        std::error_code ignored;
        // The overload with an error code does not throw, so a failed clean-up cannot replace the
        // failure being reported.
        std::filesystem::remove(temporary, ignored);
        keepError = std::string("the server's state could not be kept in ") + keptFile + ": " + e.what();
    }
}

// Names the file and loads it if it exists. To be called before Start, since it replaces the
// logins and profiles but not the tokens already given out. The result is empty when all went
// well.
std::string LoopbackServer::KeepIn(const std::string& file) {
    std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
    impl_->keptFile = file;
    std::error_code missing;
    // A missing file is the normal first run: the name is remembered and the first change creates
    // the file.
    if (!std::filesystem::exists(file, missing)) return {};
    std::string problem;
    std::ifstream in(file, std::ios::binary);
    // Read whole and in binary, so the text reaches the parser byte for byte as it was written.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    problem = in.bad() ? "it cannot be read" : impl_->ReadKept(text);
    if (problem.empty()) return {};
    // What did not read stays for whoever can mend it; the server starts empty beside it.
    const std::string aside = file + ".damaged";
    std::error_code moved;
    std::filesystem::rename(file, aside, moved);
    if (moved) impl_->keptFile.clear();  // never written over: the server keeps to memory
    return "The server's kept state " + file + " does not read (" + problem + "); the server starts empty and " +
           (moved ? "the file could not be moved aside: " + moved.message() : "the file is kept at " + aside);
}

std::string LoopbackServer::KeepError() const {
    std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
    return impl_->keepError;
}

// Later GetConfig answers leave the table out; a client that already has it is not told that it is
// gone.
void LoopbackServer::RemoveConfigTable(int type) {
    std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
    impl_->configTables.erase(type);
}

// A copy taken under the lock, so it stays as it was while calls go on changing the profile. The
// stored parts are given as serialized bytes; no profile gives nullopt.
std::optional<LoopbackServer::ProfileRecord> LoopbackServer::ProfileOf(uint64_t userId) const {
    std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
    const auto it = impl_->profiles.find(userId);
    if (it == impl_->profiles.end()) return std::nullopt;
    const Impl::Profile& profile = it->second;
    ProfileRecord record;
    record.fileIdentifier = profile.fileIdentifier;
    record.deviceId = profile.deviceId;
    record.fileUpdateTimestamp = profile.fileUpdateTimestamp;
    record.userData = profile.data.SerializeAsString();
    record.coins = profile.main.coins();
    record.level = profile.main.level();
    record.gems = profile.main.gem();
    record.experience = profile.main.experience();
    return record;
}

void LoopbackServer::AddGrant(uint64_t userId, Grant grant) {
    std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
    // The user need not have logged in yet; the grants wait in order until GetServerResources
    // hands them over together.
    impl_->grants[userId].push_back(std::move(grant));
}

std::vector<LoopbackServer::Purchase> LoopbackServer::PurchasesOf(uint64_t userId) const {
    std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
    const auto it = impl_->purchases.find(userId);
    return it == impl_->purchases.end() ? std::vector<Purchase>{} : it->second;
}

void LoopbackServer::SetActiveOffers(std::vector<ActiveOffer> offers) {
    std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
    // The new list takes the place of the old one; an empty list means no offers.
    impl_->activeOffers = std::move(offers);
}

// Adding an event with a known id replaces its times and rewards but keeps its group, players and
// scores, so a running event can be changed.
void LoopbackServer::AddEvent(EventRecord event) {
    std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
    Impl::EventState& state = impl_->events[event.id];
    // Only an event without a group gets a new number, so a client that already holds the group id
    // can go on using it.
    if (state.groupId == 0) state.groupId = impl_->nextGroup++;
    state.record = std::move(event);
}

void LoopbackServer::RemoveEvent(uint64_t eventId) {
    std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
    // The group, its players and the users' scores go with the event. Adding the same id later
    // starts afresh with a new group number.
    impl_->events.erase(eventId);
}

void LoopbackServer::AddGroupPlayer(uint64_t eventId, GroupPlayer player) {
    std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
    // Works before AddEvent as well: the entry is created here, and AddEvent then fills in the
    // record and the group number and keeps the players.
    impl_->events[eventId].others.push_back(std::move(player));
}

// An unknown event and a user who has not registered both give nullopt; otherwise the result is a
// copy.
std::optional<LoopbackServer::Participation> LoopbackServer::ParticipationOf(uint64_t userId, uint64_t eventId) const {
    std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
    const auto event = impl_->events.find(eventId);
    if (event == impl_->events.end()) return std::nullopt;
    const auto part = event->second.users.find(userId);
    if (part == event->second.users.end()) return std::nullopt;
    return part->second;
}

// Can also take the finished mark back, after which the score changes again while the event runs.
// An unknown event or an unregistered user is passed over; no entry is made.
void LoopbackServer::SetEventFinished(uint64_t userId, uint64_t eventId, bool finished) {
    std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
    const auto event = impl_->events.find(eventId);
    if (event == impl_->events.end()) return;
    const auto part = event->second.users.find(userId);
    if (part != event->second.users.end()) part->second.finished = finished;
}

// Gives the number clients send as group_id in event requests; 0 for an unknown event.
uint64_t LoopbackServer::GroupOf(uint64_t eventId) const {
    std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
    const auto event = impl_->events.find(eventId);
    return event == impl_->events.end() ? 0 : event->second.groupId;
}

}  // namespace loopback
