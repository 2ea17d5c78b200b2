#pragma once
// A board pop-up text that records what it floats, for tests that check the board's messages.

#include <string>
#include <vector>

#include "board/contents/effects/AnimationEffect.h"

namespace merge_test {

// Every text the board floats, by key.
inline std::vector<std::string>& ShownTexts() {
    static std::vector<std::string> texts;
    return texts;
}
// The same texts as key|prefix.
inline std::vector<std::string>& ShownTextsWithPrefix() {
    static std::vector<std::string> texts;
    return texts;
}
inline void ClearShownTexts() {
    ShownTexts().clear();
    ShownTextsWithPrefix().clear();
}

class RecordingText : public game::PopUpTextEffect {
public:
    void SetText(const std::string& key, const std::string& prefix) override {
        game::PopUpTextEffect::SetText(key, prefix);
        ShownTexts().push_back(key);
        ShownTextsWithPrefix().push_back(key + "|" + prefix);
    }
};

}  // namespace merge_test
