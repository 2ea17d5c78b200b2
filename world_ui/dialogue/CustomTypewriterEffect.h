#pragma once
// The typewriter of the conversation texts: reveals its label through the layer's typewriter and
// plays a typing sound ("typing_1" or "typing_2", equal chance) per character typed. Completing
// the text at once types nothing, so it plays nothing.

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class Typewriter;
class TextLabel;
}  // namespace platform

namespace game {

class CustomTypewriterEffect final : public platform::Behaviour {
public:
    static constexpr const char* TypingSoundFormat = "{0}{1}";
    static constexpr const char* TypingSoundPrefix = "typing_";

    CustomTypewriterEffect() = default;
    CustomTypewriterEffect(const CustomTypewriterEffect& o) : Behaviour(o), typewriter(o.typewriter) {}
    ~CustomTypewriterEffect() override;

    // The own object's when unset; one is added there when it has none.
    platform::Handle<platform::Typewriter> typewriter;

    // Types the label's current text from its first character.
    void StartTyping();
    // Completes the text at once.
    void Stop();
    bool isPlaying() const;
    platform::TextLabel* label() const;

    void OnRemap(platform::ObjectRemap& remap) override;

private:
    platform::Typewriter* Typewriter();
    void OnCharacterShown(int32_t index);

    platform::Handle<platform::Typewriter> subscribed_;
    bool stopping_ = false;
};

}  // namespace game
