#pragma once
// What the conversation view asks of each of its content panels for one line.

namespace platform::dialogue {
struct Subtitle;
}

namespace game {

class IDialogueContent {
public:
    virtual ~IDialogueContent() = default;
    // Null: there is no line. The line is copied where the panel keeps it.
    virtual bool SetContent(const platform::dialogue::Subtitle* line) = 0;
    virtual bool IsEffectPlaying() = 0;
    virtual void ReleaseEffect() = 0;
};

}  // namespace game
