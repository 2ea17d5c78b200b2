// The level editor's stored state ("m3_editor_state") from any text.
//
// Nothing escapes the reader. A text that does not read gives the defaults of a new state (no
// booster set-up); one that reads has its booster set-up. The state written again reads back to
// the same text.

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
    const std::string written = platform::JsonUtility::ToJson(state);
    const std::string again = platform::JsonUtility::ToJson(game::editor::ReadEditorState(written));
    if (!state.BoostersData) {
        const std::string fresh = platform::JsonUtility::ToJson(game::editor::LevelEditorState{});
        fuzz::Check(written == fresh, "a state without booster set-up is not the new state:\n" + written);
    }
    fuzz::Check(again == written, "the written state does not read back:\n" + written + "\n" + again);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return fuzz::RunInGame(data, size, Run); }
