#pragma once
// What the conversation view asks of the panel that shows its lines.

namespace platform::dialogue {
struct Subtitle;
}

namespace game {

class IDialoguePanel {
public:
    virtual ~IDialoguePanel() = default;
    virtual void Init() = 0;
    virtual void Open() = 0;
    virtual void Close() = 0;
    virtual void Show(const platform::dialogue::Subtitle& line) = 0;
    virtual void Hide(const platform::dialogue::Subtitle& line) = 0;
    // False while the current line is still being typed.
    virtual bool IsCanContinue() = 0;
    // Completes the typing of the current line.
    virtual void OnContinue() = 0;
};

}  // namespace game
