#pragma once
// The story's sounds and music:
//   PlaySound(id)                       the sound of that id, when there is one
//   SetMusic(chapter)                   the location music, fading in over 0.5 s
//   PlayMusic(id = "default", kind = "music", fadeIn = 0.5)
//                                       kind "random": the location music with the fade; any
//                                       other kind: the sound of that id
//   StopMusic(fadeOut = 0.5)            every sound fades out
// All end at once. CustomTypewriterEffect gives the dialogue text its typing sound.

#include <string>
#include <string_view>

#include "platform/dialogue/SequencerCommand.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class Typewriter;
}

namespace game {

class SequencerCommandPlaySound final : public platform::dialogue::SequencerCommand {
public:
    static constexpr const char* CommandName = "PlaySound";

protected:
    void Start() override;
};

class SequencerCommandSetMusic final : public platform::dialogue::SequencerCommand {
public:
    static constexpr const char* CommandName = "SetMusic";

protected:
    void Start() override;
};

class SequencerCommandPlayMusic final : public platform::dialogue::SequencerCommand {
public:
    static constexpr const char* CommandName = "PlayMusic";

protected:
    void Start() override;
};

class SequencerCommandStopMusic final : public platform::dialogue::SequencerCommand {
public:
    static constexpr const char* CommandName = "StopMusic";

protected:
    void Start() override;
};

// Beside the conversation text's typewriter: each typed character plays "typing_1" or
// "typing_2", drawn evenly, when that id exists.
class CustomTypewriterEffect final : public platform::Behaviour {
public:
    static constexpr const char* TypingSoundPrefix = "typing_";

    // The typewriter whose characters sound; this object's own when unset.
    platform::Handle<platform::Typewriter> typewriter;

    void OnEnable() override;
    void OnDisable() override;

private:
    // One sound per frame at most: a continue or a skip reveals the rest of the text at once,
    // which is no typing and must not burst into a sound per character.
    void OnCharacterShown(int32_t index);
    platform::Handle<platform::Typewriter> subscribed_;
    int32_t lastSoundFrame_ = -1;
};

}  // namespace game
