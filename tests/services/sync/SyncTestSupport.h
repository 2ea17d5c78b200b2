/*
 * Puts a client, the loopback server and the save files under one fixture, so a test can script
 * the server's answers, write local progress and then see which files, windows and messages
 * result. The handlers installed on the server give the answers that the login's sync meets, so
 * they belong before the login. From construction on, each update the runtime steps also executes
 * the save system, which makes stepping frames part of the behaviour under test. Windows are found
 * through the controller by type and count as present only while shown. Disk contents are written
 * and read back through the same paths, with the resource file as the one that is encrypted.
 */
#pragma once
// The login fixture with what the progress sync touches: the real save cipher, the player data,
// a recording resource analytics, a conflict window and a message box that records what it was
// asked to show, the sample scenes "Mansion" and "Merge", and the save system run every frame.

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/ui/SampleWindows.h"
#include "core/data/Paths.h"
#include "core/data/PlayerProgress.h"
#include "core/data/ResourceServices.h"
#include "core/extensions/FileExtensions.h"
#include "core/contexts/InputContext.h"
#include "core/generated/SharedContext.h"
#include "platform/content/Content.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/Lua.h"
#include "platform/files/FileFaults.h"
#include "platform/files/Files.h"
#include "platform/rx/Streams.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "protocol/common.pb.h"
#include "platform/tasks/Cancellation.h"
#include "services/config/PlayerLevelsConfigData.h"
#include "services/network/PlayerDataExtensions.h"
#include "services/saves/AESTool.h"
#include "services/saves/SaveDataSystem.h"
#include "testkit/IgnoredResourceAnalytics.h"
#include "tests/services/login/LoginTestSupport.h"
#include "ui/windows/SelectPlayerDataWindow.h"
#include "ui/windows/WindowsController.h"

namespace game::sync_test {

using namespace login_test;
using loopback::Fault;

// The same path serves to install a handler and to read back the last request, as kSave does in
// ServeUpload and LastUpload, so a changed string has to change in one place only.
inline constexpr const char* kMeta = "/PlayerData/GetPlayerDataMeta";
inline constexpr const char* kSave = "/PlayerData/Save";
inline constexpr const char* kLoad = "/PlayerData/Load";
inline constexpr const char* kReset = "/PlayerData/Reset";
inline constexpr const char* kResources = "/PlayerData/GetServerResources";
inline constexpr int kUnavailable = 14;
// Held in milliseconds. The trailing 123 makes a loss of precision to whole seconds visible.
inline constexpr int64_t kServerSavedAt = 1700000000123LL;

// Both currencies go into one list, which keeps their order relative to each other. An entry does
// not say which method was called; just the amount and the rendered info remain.
class RecordingAnalytics final : public testkit::IgnoredResourceAnalytics {
public:
    void SoftCurrency(int32_t delta, const ResourceInfoChange& info) override { seen.push_back({delta, info.ToString()}); }
    void HardCurrency(int32_t delta, const ResourceInfoChange& info) override { seen.push_back({delta, info.ToString()}); }
    std::vector<std::pair<int32_t, std::string>> seen;
};

// Records the last message and lets the test press its buttons.
class RecordingMessageBox final : public BaseWindow, public IMessageBoxWindow {
public:
    RecordingMessageBox() = default;
    // Copies the window base and nothing else, so a copy starts with an empty title and body and
    // no callbacks, whatever its source had recorded. Declaring it suppresses the implicit default
    // constructor, which is why that one is spelled out above.
    RecordingMessageBox(const RecordingMessageBox& o) : BaseWindow(o) {}
    void SetMessage(const std::string& t, const std::string& b, const std::string&, std::function<void()> onClose,
                    bool) override {
        title = t;
        body = b;
        twoButtons = false;
        confirm = std::move(onClose);
        // A box reused after a two-button message would otherwise keep that message's cancel
        // callback, and Press(false) would run it.
        cancel = nullptr;
    }
    void SetMessageTwoBtns(const std::string& t, const std::string& b, const std::string&, const std::string&,
                           std::function<void()> onClose, std::function<void()> onCloseCancel) override {
        title = t;
        body = b;
        twoButtons = true;
        confirm = std::move(onClose);
        cancel = std::move(onCloseCancel);
    }
    void SetCloseAllWindows(bool) override {}
    // The callback is copied and the box closed before the callback runs. An action that shows
    // another message overwrites confirm and cancel, and the copy keeps the running function
    // alive; closing first also means that a box shown by the action is not closed again here.
    // Without a callback, as for Press(false) after SetMessage, the press just closes the box.
    void Press(bool ok) {
        std::function<void()> action = ok ? confirm : cancel;
        Close();
        if (action) action();
    }
    std::string title, body;
    bool twoButtons = false;
    std::function<void()> confirm, cancel;
};

// Levels 1 to 5 need 100 experience each; other levels have no entry.
class FiveLevels final : public IPlayerLevelConfigs {
public:
    bool TryGetLevel(int32_t level, platform::Ref<PlayerLevelData>& data) override;
};

// Ownership is split: the fixture owns the save system and the frame subscription that calls it,
// while the analytics object is shared with the global resource services.
class SyncFixture : public Fixture {
public:
    SyncFixture() {
        // Comes first because the resource file is written and read encrypted, both by the helpers
        // below and by the systems started later in this constructor.
        AESTool::InstallSaveCipher();
        contexts->playerData()->Init();
        ResourceServices::Get().analytics = analytics;
        platform::SceneManager::RegisterScene("Mansion", [] {});
        platform::SceneManager::RegisterScene("Merge", [] {});
        samples::RegisterSampleWindows();
        // The type added here is what MessageBox() casts to. If another template answered for this
        // window, the cast would give null and the test would see no message box.
        platform::Content::RegisterTemplate("MessageBoxWindow", [] {
            auto root = platform::GameObject::Create("MessageBoxWindow", platform::TransformKind::Rect);
            root->AddComponent<RecordingMessageBox>()->ID = "MessageBoxWindow";
            return root;
        });
        // This flag is static and would carry over into the next test, so the destructor sets it
        // back.
        Contexts::set_IsAddressablesInitialized(true);
        contexts->shared()->SetLoading(nullptr);
        windows = WindowsController::Create(samples::SampleWindowsConfig());
        saves = std::make_unique<platform::ecs::Systems>();
        saves->Add(platform::MakeRef<SaveDataSystem>(*contexts));
        saves->Initialize();
        // The lambda holds a plain this pointer and uses saves, so the subscription has to end
        // before the fixture's members go. The destructor disposes it for that reason.
        saveFrames = platform::Observables::EveryUpdate().Subscribe([this](const int64_t&) { saves->Execute(); });
        // Last, because it needs the scene registered above and steps a frame, in which the
        // subscription already runs the save system.
        Enter("Mansion");
    }
    // The file faults a test set are lifted first, so that the rest of the clean-up and the next
    // test do not meet them. This body runs before the members and the base fixture are destroyed,
    // while everything it touches still exists.
    ~SyncFixture() override {
        platform::FileFaults::Clear();
        if (saveFrames) saveFrames->Dispose();
        Contexts::set_IsAddressablesInitialized(false);
    }

    void Enter(const char* scene) {
        platform::SceneManager::LoadScene(scene);
        t.Step();
    }

    // Logs in; the sync of the login then runs against what the server serves.
    void LogIn() {
        // The started task is let go, so success is seen by polling IsAuthorized up to the limit.
        // A failed ASSERT leaves this helper but not the test that called it.
        StartNetwork();
        Auth().StartLoadUser().Forget();
        ASSERT_TRUE(Within(3, [&] { return Auth().IsAuthorized(); }));
    }
    // A new synchroniser in the network context, as a fresh run has.
    PlayerRemoteDataClient& FreshSync() {
        // The returned reference relies on the network context to keep the object, as the local
        // Ref ends here. Do not hold it across a second call, which puts another synchroniser in
        // its place.
        auto sync = platform::MakeRef<PlayerRemoteDataClient>();
        contexts->network()->ReplacePlayerRemoteDataClient(sync);
        return *sync;
    }

    // The server holds a progress saved by `device` under `id`.
    void ServeProfile(std::string id, std::string device) {
        // The strings are captured by value because the handler runs long after the arguments are
        // gone. The 700 coins agree with ServerProgress, and 40 experience at level 3 fits the 100
        // that FiveLevels asks for.
        server.Handle<PlayerDataMetaRequest, PlayerDataMeta>(kMeta, [id, device](const PlayerDataMetaRequest&, PlayerDataMeta& meta) {
            meta.set_result(PLAYER_DATA_SUCCESS);
            meta.set_file_identifier(id);
            meta.set_device_id(device);
            // Milliseconds become nanoseconds: 1700000000123 turns into 1700000000123000000, which
            // still fits a signed 64-bit integer.
            meta.set_file_update_timestamp(kServerSavedAt * 1000000);
            meta.mutable_player_data()->set_coins(700);
            meta.mutable_player_data()->set_gem(70);
            meta.mutable_player_data()->set_level(3);
            meta.mutable_player_data()->set_experience(40);
        });
    }
    void ServeDownload(const ::UserData& data) {
        server.Handle<LoadDataRequest, LoadDataResponse>(kLoad, [data](const LoadDataRequest&, LoadDataResponse& answer) {
            answer.set_result(PLAYER_DATA_SUCCESS);
            *answer.mutable_data() = data;
        });
    }
    void ServeUpload(int result, std::string id) {
        // The result comes in as an int so a test can send codes the enum does not name. The
        // answer's single coin differs from the 700 served and the 5 on disk, so a test can tell
        // where a value came from.
        server.Handle<SaveDataRequest, SaveDataResponse>(kSave, [result, id](const SaveDataRequest&, SaveDataResponse& answer) {
            answer.set_result(static_cast<PlayerDataResultCode>(result));
            answer.set_file_identifier(id);
            answer.mutable_player_data()->set_coins(1);
        });
    }
    SaveDataRequest LastUpload() const {
        SaveDataRequest request;
        // Parses the bytes the server received, so checks on the result cover what was really sent
        // and not what the client believes it sent.
        request.ParseFromString(server.LastRequest(kSave));
        return request;
    }

    // The server's progress: every part filled.
    static ::UserData ServerProgress() {
        ::UserData data;
        // Each text part starts with "server" where WriteLocalProgress writes "local", so a mix of
        // the two progresses shows up in LocalFiles. For the resources, 700 coins against 5 do the
        // same.
        data.set_resource_data(R"({"coins":700})");
        data.set_characters_data("server characters");
        data.set_events_data("server events");
        data.set_logic_data("server logic");
        data.set_merge_data("server merge");
        data.set_statistics_data("server statistics");
        LocationData& mansion = *data.add_locations_data();
        mansion.set_scene_name("World_Mansion");
        mansion.set_data("server mansion");
        return data;
    }
    // This device's progress on disk.
    static void WriteLocalProgress() {
        // The resources go through the cipher and the other files are plain text. LocalFiles reads
        // them back with the matching pair of functions, so the two must change together.
        FileExtensions::SaveEncryptedText(Paths::ResourceFilePath(), R"({"coins":5})");
        platform::File::WriteAllText(Paths::CharactersDataFilePath(), "local characters");
        platform::File::WriteAllText(Paths::EventsDataFilePath(), "local events");
        platform::File::WriteAllText(Paths::LogicDataFilePath(), "local logic");
        platform::File::WriteAllText(Paths::MergeFilePath(), "local merge");
        platform::File::WriteAllText(Paths::StatisticsPath(), "local statistics");
        platform::File::WriteAllText(Paths::GetPathForLocation("World_Mansion"), "local mansion");
    }
    // Every save file by name, "/data" decrypted; missing ones left out.
    static std::vector<std::pair<std::string, std::string>> LocalFiles() {
        // The order is fixed: resources, characters, events, logic, merge, statistics, then the
        // location. A test can therefore compare the result with a literal list. The five middle
        // entries are named by their full path, the first and last by a short label.
        std::vector<std::pair<std::string, std::string>> files;
        std::string text;
        if (PlayerDataExtensions::TrySafeReadSaveData(Paths::ResourceFilePath(), text)) files.push_back({"/data", text});
        // Takes the addresses of the strings Paths returns by reference; a path function that
        // returned by value would not compile in this list.
        for (const std::string* path : {&Paths::CharactersDataFilePath(), &Paths::EventsDataFilePath(), &Paths::LogicDataFilePath(),
                                        &Paths::MergeFilePath(), &Paths::StatisticsPath()}) {
            if (PlayerDataExtensions::TryReadSaveData(*path, text)) files.push_back({*path, text});
        }
        if (PlayerDataExtensions::TryReadSaveData(Paths::GetPathForLocation("World_Mansion"), text))
            files.push_back({"World_Mansion", text});
        return files;
    }
    // Files in the save folder whose names end with ".download".
    static int Temporaries() {
        int count = 0;
        // The suffix is 9 characters long, so the size check asks for at least one character in
        // front of it.
        for (const std::string& file : platform::Directory::GetFiles(platform::FileRoots::PersistentDataPath()))
            if (file.size() > 9 && file.ends_with(".download")) ++count;
        return count;
    }
    static void WriteRecord(const std::string& id) {
        // This time lies before kServerSavedAt, so the progress from ServeProfile counts as saved
        // after the record written here.
        PlayerRemoteDataClient::SaveMetaData(PlayerSyncMetaData(id, platform::DateTime::FromUnixTimeMilliseconds(1600000000000LL)));
    }
    // The presence check has to come first, since the flag is read from a component that may not
    // be there.
    bool ReloadRequested() { return contexts->shared()->hasReInitPlayerData() && contexts->shared()->reInitPlayerData()->WithReload; }
    bool SaveLocked() { return contexts->playerData()->hasSaveDataLock(); }
    // What the location's tear-down does to the player data on a reload (no location runs here).
    void ReloadTearDown() {
        // Init follows TearDown so the player data is empty but usable again. Removing the request
        // makes ReloadRequested false, and the step gives the systems one frame on the fresh data.
        contexts->playerData()->TearDown();
        contexts->playerData()->Init();
        if (contexts->shared()->hasReInitPlayerData()) contexts->shared()->RemoveReInitPlayerData();
        t.Step();
    }
    static bool RemoteDataVariable() {
        return platform::dialogue::DialogueManager::Instance().lua().GetVariable("RemoteData").asBool();
    }

    // The shown conflict window, or null.
    SelectPlayerDataWindow* ConflictWindow() {
        platform::Handle<BaseWindow> window;
        // Null covers three cases: no instance was made, the instance is of another class, or it
        // exists but is not shown. A closed window therefore reads the same as one that was never
        // opened.
        if (!windows->GetWindowInstance(WindowType::RemoteSaveWarning, window) || !window) return nullptr;
        auto* select = dynamic_cast<SelectPlayerDataWindow*>(window.Get());
        return select && select->IsShown() ? select : nullptr;
    }
    RecordingMessageBox* MessageBox() {
        platform::Handle<BaseWindow> window;
        if (!windows->GetWindowInstance(WindowType::MessageBoxWindow, window) || !window) return nullptr;
        auto* box = dynamic_cast<RecordingMessageBox*>(window.Get());
        return box && box->IsShown() ? box : nullptr;
    }

    platform::Ref<RecordingAnalytics> analytics = platform::MakeRef<RecordingAnalytics>();
    platform::Handle<WindowsController> windows;
    std::unique_ptr<platform::ecs::Systems> saves;
    platform::Ref<platform::IDisposable> saveFrames;
};

// Outside 1 to 5 the caller's data is left as it was: level 5 gives a new row with 100 experience,
// level 6 gives false and no row.
inline bool FiveLevels::TryGetLevel(int32_t level, platform::Ref<PlayerLevelData>& data) {
    if (level < 1 || level > 5) return false;
    data = platform::MakeRef<PlayerLevelData>();
    data->Level = level;
    data->Experience = 100;
    return true;
}

}  // namespace game::sync_test
