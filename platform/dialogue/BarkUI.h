#pragma once
// The bark-UI interface: a speech bubble over one character, outside conversations. The game's
// bark view implements it on (or under) the character's scene object; ConversationController
// finds it there.

namespace platform::dialogue {

struct Subtitle;

class IBarkUI {
public:
    virtual ~IBarkUI() = default;
    virtual void Bark(const Subtitle& subtitle) = 0;
    virtual void Hide() = 0;
    virtual bool isPlaying() const = 0;
};

}  // namespace platform::dialogue
