// The level editor's stored state ("m3_editor_state") from any text.
//
// Nothing escapes the reader. A state read from a text always has its booster set-up, and the
// state written again reads back to the same text.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "fuzz/GameFuzzSupport.h"
#include "platform/json/Json.h"
#include "tools/editor/LevelEditorState.h"

namespace {

void Run(const std::string& text) {
    game::editor::LevelEditorState state = game::editor::ReadEditorState(text);
    if (text.empty()) {
        fuzz::Check(!state.BoostersData, "a new state has no booster set-up");
        return;
    }
    fuzz::Check(static_cast<bool>(state.BoostersData), "a state read back has no booster set-up");
    const std::string written = platform::JsonUtility::ToJson(state);
    const std::string again = platform::JsonUtility::ToJson(game::editor::ReadEditorState(written));
    fuzz::Check(again == written, "the written state does not read back:\n" + written + "\n" + again);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return fuzz::RunInGame(data, size, Run); }
