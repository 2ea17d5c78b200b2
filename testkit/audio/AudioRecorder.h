#pragma once
// The game's one audio manager for tests: installs a manager whose table gives every sound id a
// short clip, and keeps, in order, the ids it played and stopped and the music calls it got.
// Build it after the test's runtime and let it go first.

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/base/Ref.h"
#include "platform/loop/Runtime.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"
#include "world_ui_audio/ManagerAudio.h"
#include "world_ui_audio/ManagerAudioConfig.h"
#include "world_ui_audio/SettingsAudioInstance.h"
#include "world_ui_audio/TAudio.h"

namespace testkit {

class AudioRecorder {
public:
    static constexpr float ClipLength = 0.1f;

    // Installs at once when a runtime runs; a fixture that starts its runtime in SetUp calls
    // Install() after it.
    AudioRecorder() {
        if (platform::Runtime::TryCurrent()) Install();
    }

    ~AudioRecorder() {
        if (Installed()) manager->OnCall -= platform::Bind(this, &AudioRecorder::Record);
    }

    // Starts recording afresh; installs the manager unless this runtime already has it (a
    // fixture that restarts its runtime gets a new one).
    void Install() {
        Clear();
        if (Installed()) return;
        // The manager reads the player's sound switches from the preferences, which the game's
        // start always provides; a bare test runtime gets an empty folder of its own.
        if (!platform::PlayerPrefs::InUse()) {
            const auto folder = std::filesystem::temp_directory_path() /
                                ("audio_recorder_prefs_" + std::to_string(::getpid()));
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);  // nothing carries over from another test
            platform::PlayerPrefs::Use(folder.string());
        }
        auto config = platform::MakeRef<game::ManagerAudioConfig>();
        for (int32_t value = 0; value <= 165; ++value) {
            const std::string name = game::TAudioName(static_cast<game::TAudio>(value));
            game::TAudio id = game::TAudio::None;
            if (!game::TryParseTAudio(name, false, id) || id == game::TAudio::None) continue;
            auto sound = platform::MakeRef<game::SettingsAudioInstance>();
            sound->name = name;
            sound->audioClip = platform::AudioClip::Make(name, ClipLength);
            config->soundsAssets.push_back(sound);
        }
        platform::Handle<platform::GameObject> home = platform::GameObject::Create("ManagerAudio");
        home->SetActive(false);
        manager = home->AddComponent<game::ManagerAudio>();
        manager->managerAudioConfig = config;
        home->SetActive(true);
        manager->OnCall += platform::Bind(this, &AudioRecorder::Record);
    }

    AudioRecorder(const AudioRecorder&) = delete;
    AudioRecorder& operator=(const AudioRecorder&) = delete;

    // The ids that started playing, by name, oldest first.
    const std::vector<std::string>& Played() const { return _played; }
    bool WasPlayed(const std::string& name) const {
        for (const std::string& played : _played)
            if (played == name) return true;
        return false;
    }
    // The ids asked to stop, by name, oldest first.
    const std::vector<std::string>& Stopped() const { return _stopped; }
    // "StopAudioAll", "PlayMetaMusic" and "PlayCoreMusic" as they were asked for, oldest first.
    const std::vector<std::string>& MusicCalls() const { return _music; }
    void Clear() {
        _played.clear();
        _stopped.clear();
        _music.clear();
    }

    platform::Handle<game::ManagerAudio> manager;

private:
    bool Installed() const {
        return platform::Runtime::TryCurrent() && manager && manager == game::ManagerAudio::SharedInstance();
    }

    void Record(game::ManagerAudio::Call call, game::TAudio id) {
        using Call = game::ManagerAudio::Call;
        switch (call) {
            case Call::Play: _played.push_back(game::TAudioName(id)); break;
            case Call::Stop: _stopped.push_back(game::TAudioName(id)); break;
            case Call::StopAll: _music.emplace_back("StopAudioAll"); break;
            case Call::MetaMusic: _music.emplace_back("PlayMetaMusic"); break;
            case Call::CoreMusic: _music.emplace_back("PlayCoreMusic"); break;
        }
    }

    std::vector<std::string> _played;
    std::vector<std::string> _stopped;
    std::vector<std::string> _music;
};

}  // namespace testkit
