#pragma once
// What the game's audio manager is asked to play while a log lives: the main job prints it. A
// run without a manager (the windows demo has no location) gets the sample one.

#include <string>
#include <vector>

#include "content/world/SampleAudio.h"
#include "platform/base/Event.h"
#include "platform/scene/Object.h"
#include "world_ui_audio/ManagerAudio.h"
#include "world_ui_audio/TAudio.h"

namespace vexa {

class SoundLog {
public:
    SoundLog() {
        if (!game::ManagerAudio::SharedInstance())
            if (const platform::Handle<game::ManagerAudio> audioTemplate = game::samples::SampleAudioManagerTemplate())
                platform::Object::Instantiate(audioTemplate);
        manager_ = game::ManagerAudio::SharedInstance();
        if (manager_) manager_->OnCall += platform::Bind(this, &SoundLog::Record);
    }
    ~SoundLog() {
        if (manager_) manager_->OnCall -= platform::Bind(this, &SoundLog::Record);
    }
    SoundLog(const SoundLog&) = delete;
    SoundLog& operator=(const SoundLog&) = delete;

    // "a, b" in the order asked for; "none" when nothing played. The typing sounds of typed text
    // are counted instead of listed.
    std::string Played() const {
        std::string text;
        int typing = 0;
        for (const std::string& sound : played_) {
            if (sound.rfind("typing_", 0) == 0) {
                ++typing;
                continue;
            }
            text += (text.empty() ? "" : ", ") + sound;
        }
        if (typing > 0) text += (text.empty() ? "" : ", and ") + std::to_string(typing) + " typing sounds";
        return text.empty() ? "none" : text;
    }
    int musicCalls() const noexcept { return music_; }

private:
    void Record(game::ManagerAudio::Call call, game::TAudio id) {
        if (call == game::ManagerAudio::Call::Play) played_.push_back(game::TAudioName(id));
        if (call == game::ManagerAudio::Call::MetaMusic || call == game::ManagerAudio::Call::CoreMusic) ++music_;
    }

    platform::Handle<game::ManagerAudio> manager_;
    std::vector<std::string> played_;
    int music_ = 0;
};

}  // namespace vexa
