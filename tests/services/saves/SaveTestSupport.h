#pragma once
// A test runtime with the shared root, one save system in a systems list stepped with the frames,
// a recording progress synchroniser, a meta save of fixed texts and a cipher that can be made to
// fail.

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/Contexts.h"
#include "core/generated/NetworkContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/DataTypes.h"
#include "core/extensions/FileExtensions.h"
#include "core/meta/MetaDataTypes.h"
#include "core/network/NetworkTypes.h"
#include "platform/base/StaticState.h"
#include "platform/crypto/Crypto.h"
#include "platform/ecs/Systems.h"
#include "platform/files/Files.h"
#include "platform/harness/TestRuntime.h"
#include "platform/scene/Scene.h"
#include "services/saves/AESTool.h"
#include "services/saves/SaveDataSystem.h"

namespace game::save_test {

// Records each upload and what "/data" held when it was asked for.
class RecordingUpload final : public IPlayerRemoteDataClient {
public:
    void UploadData(DataTypes types, bool force) override {
        calls.push_back(types);
        forced.push_back(force);
        const std::string path = platform::FileRoots::PersistentDataPath() + "/data";
        dataAtUpload.push_back(platform::File::Exists(path) ? platform::File::ReadAllText(path) : std::string());
    }
    std::vector<DataTypes> calls;
    std::vector<bool> forced;
    std::vector<std::string> dataAtUpload;
};

class FakeMetaSave final : public IMetaSaveData {
public:
    std::string GetCharacters() override { return characters; }
    std::string GetLogic() override { return logic; }
    std::string GetWorld() override { return world; }
    std::string characters = "{\"actors\":[1,2]}";
    std::string logic = "{\"quests\":\"q\"}";
    std::string world = "{\"scene\":\"w\"}";
};

// AES-256-CBC with a fixed key. Notes the merge save on disk at each encryption, which shows the
// order of the pass's writes.
class TestCipher final : public ISaveCipher {
public:
    std::string Encrypt(std::string_view plainText) override {
        if (failEncrypt) throw std::runtime_error("no space left on device");
        const std::string merge = platform::FileRoots::PersistentDataPath() + "/MergeData";
        mergeSaveAtEncrypt.push_back(platform::File::Exists(merge) ? platform::File::ReadAllText(merge) : "<none>");
        const auto bytes = platform::Aes256Cbc::Encrypt(
            std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(plainText.data()), plainText.size()), key, iv);
        return platform::Base64::Encode(bytes);
    }
    bool TryDecrypt(std::string_view cipherText, std::string& plainText) override {
        const auto bytes = platform::Aes256Cbc::Decrypt(platform::Base64::Decode(cipherText), key, iv);
        plainText.assign(bytes.begin(), bytes.end());
        return true;
    }
    std::vector<uint8_t> key = std::vector<uint8_t>(32, 7);
    std::vector<uint8_t> iv = std::vector<uint8_t>(16, 3);
    bool failEncrypt = false;
    std::vector<std::string> mergeSaveAtEncrypt;
};

class Fixture {
public:
    // `inMemory` keeps the saves in a fresh folder of the memory file system where there is one,
    // for tests that write thousands of files; `realCipher` encrypts with the game's own, its key
    // in the runtime's key store.
    explicit Fixture(bool inMemory = false, bool realCipher = false) : useAesTool(realCipher) {
        if (inMemory && std::filesystem::is_directory("/dev/shm")) {
            memoryFolder = std::filesystem::path("/dev/shm") /
                           ("saves_" + std::to_string(::getpid()) + "_" + std::to_string(reinterpret_cast<uintptr_t>(this)));
            std::filesystem::remove_all(memoryFolder);
            std::filesystem::create_directories(memoryFolder);
        }
        Start();
    }
    virtual ~Fixture() {
        Stop();
        platform::StaticRegistry::ResetAll();
        if (!memoryFolder.empty()) std::filesystem::remove_all(memoryFolder);
    }

    // The shared root, its cache set up, the synchroniser and the save system in place.
    void Start() {
        if (!memoryFolder.empty()) platform::FileRoots::SetPersistentDataPath(memoryFolder.string());
        contexts = Contexts::sharedInstance();
        contexts->playerData()->Init();
        upload = platform::MakeRef<RecordingUpload>();
        contexts->network()->ReplacePlayerRemoteDataClient(upload);
        if (useAesTool)
            AESTool::InstallSaveCipher();
        else
            FileExtensions::SetSaveCipher(cipher);
        system = platform::MakeRef<SaveDataSystem>(*contexts);
        systems = std::make_unique<platform::ecs::Systems>();
        systems->Add(system);
        systems->Initialize();
    }
    void Stop() {
        if (!systems) return;
        if (!tornDown) systems->TearDown();
        systems.reset();
        system = nullptr;
        tornDown = false;
    }
    void TearDownSystems() {
        systems->TearDown();
        tornDown = true;
    }

    // One frame of the runtime, then the systems, as a scene loop's update runs them.
    void Frame() {
        t.Step();
        systems->Execute();
        systems->Cleanup();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds / 0.02))); }

    static void SetActiveScene(std::string_view name) {
        if (!platform::SceneManager::IsRegistered(name)) platform::SceneManager::RegisterScene(std::string(name), [] {});
        platform::SceneManager::LoadScene(name);
    }

    static std::string Dir() { return platform::FileRoots::PersistentDataPath(); }
    static std::string PathOf(std::string_view name) { return Dir() + std::string(name); }
    static bool Exists(std::string_view name) { return platform::File::Exists(PathOf(name)); }
    static std::string Read(std::string_view name) { return platform::File::ReadAllText(PathOf(name)); }

    platform::harness::TestRuntime t;
    platform::Ref<Contexts> contexts;
    platform::Ref<TestCipher> cipher = platform::MakeRef<TestCipher>();
    platform::Ref<RecordingUpload> upload;
    platform::Ref<SaveDataSystem> system;
    std::unique_ptr<platform::ecs::Systems> systems;
    bool tornDown = false;
    bool useAesTool = false;
    std::filesystem::path memoryFolder;
};

}  // namespace game::save_test
