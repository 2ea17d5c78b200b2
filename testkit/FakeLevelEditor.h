#pragma once
// A level editor for tests of what the boards do while one runs: attached to the game's link for
// its lifetime, in design mode at first, keeping the one pending question until the test answers.

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "board/engine/LevelEditorLink.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/base/StaticState.h"

namespace testkit {

class FakeLevelEditor {
public:
    FakeLevelEditor() {
        game::LevelEditorLink::Attach({
            [this] { return _designMode; },
            &_modeChanged,
            [this] { return _design; },
            [this] {
                _designMode = !_designMode;
                _modeChanged.Invoke(_designMode);
            },
            [this](std::string text, std::function<void(bool)> answer) {
                _question = std::move(text);
                _answer = std::move(answer);
            },
        });
    }
    ~FakeLevelEditor() { game::LevelEditorLink::Detach(); }
    FakeLevelEditor(const FakeLevelEditor&) = delete;
    FakeLevelEditor& operator=(const FakeLevelEditor&) = delete;

    void SetDesign(platform::Ref<game::LevelDesign> design) { _design = std::move(design); }
    bool HasQuestion() const { return static_cast<bool>(_answer); }
    const std::string& Question() const { return _question; }
    // Answers the pending question once; false when none is pending.
    bool Answer(bool yes) {
        if (!_answer) return false;
        std::function<void(bool)> answer = std::move(_answer);
        _answer = nullptr;
        _question.clear();
        answer(yes);
        return true;
    }

private:
    bool _designMode = true;
    platform::Event<bool> _modeChanged;
    platform::Ref<game::LevelDesign> _design;
    std::string _question;
    std::function<void(bool)> _answer;
};

struct LevelEditorHolder {
    std::unique_ptr<FakeLevelEditor> editor;
};

// A fake editor present (true) or none (false) for the cases that only need one there; it goes
// with the runtime's reset as the game's own state does. Returns it while present.
inline FakeLevelEditor* SetLevelEditor(bool present) {
    (void)game::LevelEditorLink::Instance();  // the link's state is older, so a reset ends the fake first
    LevelEditorHolder& holder = platform::StaticState<LevelEditorHolder>::Get();
    holder.editor.reset();
    if (present) holder.editor = std::make_unique<FakeLevelEditor>();
    return holder.editor.get();
}

}  // namespace testkit
