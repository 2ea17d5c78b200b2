/*
 * Turns a sequence text into a list of commands ready to start or queue. Parse cuts the text into
 * segments, and ParseOne reads from each a name, optional bracketed parameters and an optional "@"
 * part holding a time or a message. A malformed segment is logged and left out, and the others
 * still play. The work is done on views into the caller's text; strings are copied only into the
 * results and warnings.
 */
#include "platform/dialogue/SequencerParser.h"

#include "platform/log/Log.h"
#include "platform/text/Number.h"

namespace platform::dialogue {
namespace {

// A fixed set of characters, so the result does not depend on the locale.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
}

// Index of the bracket closing the one at `open`, or npos when the text ends first.
size_t MatchingClose(std::string_view s, size_t open) {
    // The character at open must be "(", which raises the depth to 1. In "(a, (1,2))" the inner
    // bracket raises it to 2, and the last character brings it back to 0.
    int depth = 0;
    for (size_t i = open; i < s.size(); ++i) {
        if (s[i] == '(') {
            ++depth;
        } else if (s[i] == ')') {
            if (--depth == 0) return i;
        }
    }
    return std::string_view::npos;
}

void Malformed(std::string_view segment, std::string_view why) {
    Debug::LogWarning("Dialogue System: Sequencer: skipping malformed command '" + std::string(segment) +
                      "' (" + std::string(why) + ").");
}

// One command; false (after a warning) when the text is not one.
bool ParseOne(std::string_view segment, QueuedSequencerCommand& out) {
    // For "Delay(2)@1.5" the name is "Delay", the brackets give the parameter "2", and the rest,
    // "@1.5", sets the start time. "None" without brackets is valid too.
    size_t nameEnd = 0;
    while (nameEnd < segment.size() && IsNameChar(segment[nameEnd])) ++nameEnd;
    std::string_view name = segment.substr(0, nameEnd);
    if (name.empty()) {
        Malformed(segment, "no command name");
        return false;
    }
    std::string_view rest = Trim(segment.substr(nameEnd));
    out.command = std::string(name);
    if (!rest.empty() && rest.front() == '(') {
        const size_t close = MatchingClose(rest, 0);
        if (close == std::string_view::npos) {
            Malformed(segment, "unbalanced brackets");
            return false;
        }
        out.parameters = SequenceParser::SplitParameters(rest.substr(1, close - 1));
        rest = Trim(rest.substr(close + 1));
    }
    if (rest.empty()) return true;
    if (rest.front() != '@') {
        Malformed(segment, "unexpected text after the command");
        return false;
    }
    rest = Trim(rest.substr(1));
    constexpr std::string_view kMessage = "Message";
    // Blanks may stand before the bracket. "@Message" without one is read as a number below and
    // reported as a bad start time.
    if (rest.substr(0, kMessage.size()) == kMessage && Trim(rest.substr(kMessage.size())).starts_with("(")) {
        std::string_view inner = Trim(rest.substr(kMessage.size()));
        const size_t close = MatchingClose(inner, 0);
        if (close == std::string_view::npos || !Trim(inner.substr(close + 1)).empty()) {
            Malformed(segment, "unbalanced brackets");
            return false;
        }
        std::string_view message = Trim(inner.substr(1, close - 1));
        if (message.empty()) {
            Malformed(segment, "empty message");
            return false;
        }
        out.messageToWaitFor = std::string(message);
        return true;
    }
    float seconds = 0.0f;
    // Written as a negated >= so that NaN, which fails every ordered comparison, is refused along
    // with negative times; the upper limit also refuses infinity.
    if (!TryParseSingle(rest, seconds, NumberStyles::Float) || !(seconds >= 0.0f) || seconds > 1e9f) {
        Malformed(segment, "bad start time");
        return false;
    }
    out.startTime = seconds;
    return true;
}

}  // namespace

std::vector<std::string> SequenceParser::SplitParameters(std::string_view text) {
    std::vector<std::string> out;
    // Without this, "None()" would have one empty parameter instead of none.
    if (Trim(text).empty()) return out;
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        // The end of the text acts as a last comma, which splits at whatever depth is left, so the
        // final parameter is not lost.
        const char c = i < text.size() ? text[i] : ',';
        if (c == '(') {
            ++depth;
        } else if (c == ')') {
            // Held at zero, since a negative depth would stop later commas from splitting: "a),b"
            // still gives "a)" and "b".
            if (depth > 0) --depth;
        } else if (c == ',' && (depth == 0 || i == text.size())) {
            // Empty pieces are kept so that later parameters hold their index: "Hall,,1" gives
            // three, the second empty.
            out.emplace_back(Trim(text.substr(start, i - start)));
            start = i + 1;
        }
    }
    return out;
}

std::vector<QueuedSequencerCommand> SequenceParser::Parse(std::string_view sequence) {
    std::vector<QueuedSequencerCommand> out;
    size_t start = 0;
    for (size_t i = 0; i <= sequence.size(); ++i) {
        // Brackets are not considered here, so a command must fit on one line and a parameter
        // cannot contain ";". "A(1;2)" becomes "A(1" and "2)", both refused.
        if (i < sequence.size() && sequence[i] != ';' && sequence[i] != '\n') continue;
        std::string_view segment = Trim(sequence.substr(start, i - start));
        start = i + 1;
        if (segment.empty()) continue;
        // A new object for each segment, so what ParseOne filled in before failing does not reach
        // the next command.
        QueuedSequencerCommand command;
        if (ParseOne(segment, command)) out.push_back(std::move(command));
    }
    return out;
}

}  // namespace platform::dialogue
