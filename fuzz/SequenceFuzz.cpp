// Sequence texts as the dialogue database stores them ("CameraTo((0.5, 1, 0), 2, 1.2)@1; Delay(2)").
//
// Parsing ends for every text; each command it keeps has a name of name characters, trimmed
// parameters and a start that is a finite time or a message; parameters split again give
// themselves back.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "platform/dialogue/SequencerParser.h"
#include "platform/log/Log.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace platform::dialogue;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    platform::LogCapture quiet;
    for (const QueuedSequencerCommand& c : SequenceParser::Parse(text)) {
        fuzz::Check(!c.command.empty(), "a kept command has a name");
        for (char ch : c.command)
            fuzz::Check((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
                            ch == '_' || ch == '.',
                        "a command name holds name characters only");
        for (const std::string& p : c.parameters) {
            fuzz::Check(p.empty() || (!IsBlank(p.front()) && !IsBlank(p.back())), "parameters are trimmed");
            fuzz::Check(p.find(';') == std::string::npos && p.find('\n') == std::string::npos,
                        "parameters never span commands");
            const auto again = SequenceParser::SplitParameters(p);
            fuzz::Check(p.empty() ? again.empty()
                                  : (again.size() == 1 && again[0] == p) || p.find(',') != std::string::npos,
                        "a parameter without commas splits to itself");
        }
        fuzz::Check(std::isfinite(c.startTime) && c.startTime >= 0.0f,
                    "start times are finite and not negative");
        fuzz::Check(c.messageToWaitFor.empty() || c.startTime == 0.0f,
                    "a command starts by time or by message");
    }
    return 0;
}
