#pragma once
// Sequence texts: commands "Name(p1, p2, ...)" separated by ";" or line breaks, each with an
// optional start "@seconds" (on the dialogue clock, from the start of the sequence) or
// "@Message(m)" (when the message m arrives). Parameters split at top-level commas only, so a
// bracketed vector "(0.50, 1.00, 0.00)" stays one parameter.

#include <string>
#include <string_view>
#include <vector>

namespace platform::dialogue {

struct QueuedSequencerCommand {
    std::string command;
    std::vector<std::string> parameters;  // trimmed, as written
    float startTime = 0.0f;               // seconds after the sequence starts
    std::string messageToWaitFor;         // empty: start by time
};

namespace SequenceParser {
// Malformed commands (unbalanced brackets, no name, text after the parameters that is no start)
// are logged as warnings and left out; the rest of the sequence still plays.
std::vector<QueuedSequencerCommand> Parse(std::string_view sequence);
// "a, (1, 2), b" → "a", "(1, 2)", "b"; an empty or blank text gives no parameter.
std::vector<std::string> SplitParameters(std::string_view text);
}  // namespace SequenceParser

}  // namespace platform::dialogue
