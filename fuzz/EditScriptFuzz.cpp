// Edit scripts of vexa-tools through their reader.
//
// Nothing escapes the reader. A script that reads has only coordinates on the 12 by 9 grid, one
// for press, info and a crypt count and at least one for drag, entry, line and export numbers
// from 1, and line numbers that rise; one that does not read names its line.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "fuzz/GameFuzzSupport.h"
#include "tools/editor/EditScript.h"

namespace {

using game::editor::EditCommand;

void Run(const std::string& text) {
    std::string error;
    const auto script = game::editor::ReadEditScript(text, error);
    if (!script) {
        fuzz::Check(error.rfind("line ", 0) == 0, "a refused script does not name its line: " + error);
        return;
    }
    int line = 0;
    for (const EditCommand& c : *script) {
        fuzz::Check(c.line > line, "the line numbers do not rise");
        line = c.line;
        for (const auto& p : c.coords)
            fuzz::Check(p.x >= 0 && p.x < 12 && p.y >= 0 && p.y < 9, "a coordinate off the grid was taken");
        if (c.kind == EditCommand::Kind::Press || c.kind == EditCommand::Kind::Info)
            fuzz::Check(c.coords.size() == 1, "press or info without one coordinate");
        if (c.kind == EditCommand::Kind::Drag) fuzz::Check(!c.coords.empty(), "a drag without coordinates");
        if (c.kind == EditCommand::Kind::Entry || c.kind == EditCommand::Kind::RemoveContent ||
            c.kind == EditCommand::Kind::ContentCount)
            fuzz::Check(c.number >= 1, "an entry or content line numbered below 1");
        for (int n : c.numbers) fuzz::Check(n >= 1, "an export number below 1");
        if (c.kind == EditCommand::Kind::CryptCount) fuzz::Check(c.coords.size() == 1, "a crypt count without one slot");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return fuzz::RunInGame(data, size, Run); }
