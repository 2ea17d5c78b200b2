/*
 * Runs regular expressions over UTF-8 text with PCRE2 and presents the results by .NET's group
 * numbering and replacement rules. The constructor compiles the pattern once and builds a table
 * from .NET group numbers to PCRE2's; Find does the matching and fills a Match through that table.
 * The other searches go through Find, Replace and Split walk the list from Matches, and the static
 * forms build a temporary Regex. Positions count bytes, with UTF-16 positions kept beside them.
 */
#include "platform/regex/Regex.h"

// Must come before the include: it makes the plain pcre2_ names stand for the 8-bit functions,
// which take UTF-8.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>

#include "platform/base/Exception.h"
#include "platform/text/Utf16.h"

namespace platform {

namespace {

// One shared object lets Groups return a reference even for a group that does not exist.
const Group& FailedGroup() {
    static const Group none;
    return none;
}

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Where the character at byte `i` ends.
size_t NextChar(std::string_view s, size_t i) {
    // The first byte is passed without a test, so the result is greater than i even at the end of
    // the text. Matches relies on this to finish.
    ++i;
    while (i < s.size() && IsContinuation(static_cast<unsigned char>(s[i]))) ++i;
    return i;
}

// PCRE2 objects must go back through their own free functions. Holding them in unique_ptr with
// these deleters also covers the paths that throw.
struct CodeFree {
    void operator()(pcre2_code* c) const { pcre2_code_free(c); }
};
struct MatchDataFree {
    void operator()(pcre2_match_data* m) const { pcre2_match_data_free(m); }
};
struct ContextFree {
    void operator()(pcre2_compile_context* c) const { pcre2_compile_context_free(c); }
};

}  // namespace

// Filled by the constructor and only read afterwards, so copies of a Regex can share it.
struct Regex::Impl {
    std::unique_ptr<pcre2_code, CodeFree> code;
    // Index = .NET group number, value = PCRE2 group number; .NET numbers unnamed groups first.
    std::vector<uint32_t> pcreNumber;
    // Runs parallel to pcreNumber. An unnamed group is named by its number as text, which is how
    // "${1}" finds group 1.
    std::vector<std::string> names;
};

// An unknown number gives the failed group instead of an exception; so does any number on a Match
// that found nothing.
const Group& Match::Groups(size_t number) const { return number < groups_.size() ? groups_[number] : FailedGroup(); }

const Group& Match::Groups(std::string_view name) const {
    for (const Group& g : groups_)
        if (g.Name == name) return g;
    return FailedGroup();
}

Regex::Regex(std::string_view pattern, RegexOptions options) : pattern_(pattern) {
    const uint32_t o = static_cast<uint32_t>(options);
    constexpr uint32_t known = 1 | 2 | 16 | 32 | 512;
    // An option with no counterpart here is refused, not ignored: 4 throws.
    if (o & ~known) throw ArgumentOutOfRangeError("options");
    // Matches by whole characters, with Unicode classes for the likes of \w, and lets input with
    // broken UTF-8 be searched instead of rejected.
    uint32_t flags = PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF;
    if (o & 1) flags |= PCRE2_CASELESS;
    if (o & 2) flags |= PCRE2_MULTILINE;
    if (o & 16) flags |= PCRE2_DOTALL;
    if (o & 32) flags |= PCRE2_EXTENDED;

    std::unique_ptr<pcre2_compile_context, ContextFree> ctx(pcre2_compile_context_create(nullptr));
    pcre2_set_newline(ctx.get(), PCRE2_NEWLINE_LF);  // "." and "$" treat only "\n" as a line end
    int err = 0;
    PCRE2_SIZE errOffset = 0;
    auto impl = std::make_shared<Impl>();
    impl->code.reset(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern_.data()), pattern_.size(), flags, &err, &errOffset, ctx.get()));
    if (!impl->code) {
        PCRE2_UCHAR buf[256];
        pcre2_get_error_message(err, buf, sizeof buf);
        throw ArgumentError("pattern", "Invalid pattern '" + pattern_ + "' at offset " + std::to_string(errOffset) + ". " +
                                           reinterpret_cast<const char*>(buf));
    }

    uint32_t captures = 0, nameCount = 0, entrySize = 0;
    PCRE2_SPTR table = nullptr;
    pcre2_pattern_info(impl->code.get(), PCRE2_INFO_CAPTURECOUNT, &captures);
    pcre2_pattern_info(impl->code.get(), PCRE2_INFO_NAMECOUNT, &nameCount);
    pcre2_pattern_info(impl->code.get(), PCRE2_INFO_NAMEENTRYSIZE, &entrySize);
    pcre2_pattern_info(impl->code.get(), PCRE2_INFO_NAMETABLE, &table);
    // Indexed by PCRE2 group number; slot 0, the whole match, never has a name.
    std::vector<std::string> nameOf(captures + 1);
    for (uint32_t i = 0; i < nameCount; ++i) {
        // An entry is the group number in two bytes, high byte first, then the name ending in
        // zero: bytes 0 and 3 mean group 3.
        const PCRE2_SPTR entry = table + i * entrySize;
        nameOf[(uint32_t(entry[0]) << 8) | entry[1]] = reinterpret_cast<const char*>(entry + 2);
    }
    impl->pcreNumber.push_back(0);
    // Unnamed groups first, then named ones, each in pattern order. For (?<y>a)(b) the table
    // becomes 0, 2, 1: group 1 is b and group 2 is y.
    for (uint32_t n = 1; n <= captures; ++n)
        if (nameOf[n].empty()) impl->pcreNumber.push_back(n);
    for (uint32_t n = 1; n <= captures; ++n)
        if (!nameOf[n].empty()) impl->pcreNumber.push_back(n);
    for (size_t k = 0; k < impl->pcreNumber.size(); ++k) {
        const std::string& name = nameOf[impl->pcreNumber[k]];
        impl->names.push_back(name.empty() ? std::to_string(k) : name);
    }
    impl_ = std::move(impl);
}

Regex::Regex(const Regex&) = default;
Regex::Regex(Regex&&) noexcept = default;
Regex& Regex::operator=(const Regex&) = default;
Regex& Regex::operator=(Regex&&) noexcept = default;
Regex::~Regex() = default;

bool Regex::Find(std::string_view input, size_t startAt, platform::Match& out) const {
    // Reset before anything can fail, so no groups of an earlier match survive a miss or an
    // exception.
    out = platform::Match();
    // A start equal to the size is allowed, because an empty match can still be found at the very
    // end.
    if (startAt > input.size()) throw ArgumentOutOfRangeError("startat");
    // Made anew for each call, so searches on one Regex share no match state.
    std::unique_ptr<pcre2_match_data, MatchDataFree> md(pcre2_match_data_create_from_pattern(impl_->code.get(), nullptr));
    // The whole input goes in with an offset, not a cut piece, so anchors and lookbehind see the
    // text before it: ^b does not match "ab" from 1.
    const int rc = pcre2_match(impl_->code.get(), reinterpret_cast<PCRE2_SPTR>(input.data()), input.size(), startAt, 0, md.get(), nullptr);
    if (rc == PCRE2_ERROR_NOMATCH) return false;
    if (rc < 0) {
        PCRE2_UCHAR buf[256];
        pcre2_get_error_message(rc, buf, sizeof buf);
        throw InvalidOperationError(std::string("Matching '") + pattern_ + "' failed: " + reinterpret_cast<const char*>(buf));
    }
    const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(md.get());
    const uint32_t pairs = pcre2_get_ovector_count(md.get());
    out.groups_.resize(impl_->pcreNumber.size());
    for (size_t k = 0; k < impl_->pcreNumber.size(); ++k) {
        Group& g = out.groups_[k];
        g.Name = impl_->names[k];
        const uint32_t n = impl_->pcreNumber[k];
        // A group that took no part keeps its name and stays unsuccessful, like the first one when
        // (a)|(b) matches "b". The bound is tested before the offsets are read.
        if (n >= pairs || ov[2 * n] == PCRE2_UNSET) continue;
        g.Success = true;
        g.Index = ov[2 * n];
        g.Length = ov[2 * n + 1] - ov[2 * n];
        g.Value.assign(input.substr(g.Index, g.Length));
        g.Utf16Index = static_cast<size_t>(utf16::UnitIndex(input, g.Index));
        g.Utf16Length = static_cast<size_t>(utf16::Length(input.substr(g.Index, g.Length)));
    }
    // A Match is itself a Group, so its own position and text are those of group 0.
    static_cast<Group&>(out) = out.groups_[0];
    return true;
}

bool Regex::IsMatch(std::string_view input) const {
    platform::Match m;
    return Find(input, 0, m);
}

platform::Match Regex::Match(std::string_view input, size_t startAt) const {
    platform::Match m;
    Find(input, startAt, m);
    return m;
}

std::vector<platform::Match> Regex::Matches(std::string_view input) const {
    std::vector<platform::Match> all;
    size_t at = 0;
    platform::Match m;
    while (at <= input.size() && Find(input, at, m)) {
        // After an empty match the search moves on by a whole character, or it would find the same
        // place again. a* on "ab" gives "a" at 0 and empty matches at 1 and 2. This must be
        // computed before m is moved away.
        at = m.Length == 0 ? NextChar(input, m.Index) : m.Index + m.Length;
        all.push_back(std::move(m));
    }
    return all;
}

namespace {

// Appends the replacement for one match, expanding its "$" forms.
void Expand(std::string& out, std::string_view rep, std::string_view input, const platform::Match& m) {
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    for (size_t i = 0; i < rep.size(); ++i) {
        // A "$" that ends the replacement has nothing to introduce and is copied.
        if (rep[i] != '$' || i + 1 >= rep.size()) {
            out += rep[i];
            continue;
        }
        const char c = rep[i + 1];
        if (c == '$') {
            out += '$';
            ++i;
        } else if (c == '&') {
            out += m.Value;
            ++i;
        } else if (c == '`') {
            out += input.substr(0, m.Index);
            ++i;
        } else if (c == '\'') {
            out += input.substr(m.Index + m.Length);
            ++i;
        } else if (c == '_') {
            out += input;
            ++i;
        } else if (c == '+') {
            // The last group by .NET number, so a named group wins over unnamed ones. Group 0 does
            // not count.
            if (m.GroupCount() > 1) out += m.Groups(m.GroupCount() - 1).Value;
            ++i;
        } else if (isDigit(c)) {
            // The longest run of digits that still numbers a group, as .NET reads it.
            size_t best = 0, bestEnd = 0, n = 0;
            // With groups 0 to 2, "$12" gives group 1 followed by "2". The limit on n keeps a long
            // run of digits from overflowing.
            for (size_t j = i + 1; j < rep.size() && isDigit(rep[j]) && n < 100000000; ++j) {
                n = n * 10 + static_cast<size_t>(rep[j] - '0');
                if (n < m.GroupCount()) best = n, bestEnd = j + 1;
            }
            // No group fits, so only "$" is written here and the digits follow as ordinary text.
            if (bestEnd == 0) {
                out += '$';
                continue;
            }
            out += m.Groups(best).Value;
            // Stops on the last digit used, since the loop itself steps once more.
            i = bestEnd - 1;
        } else if (c == '{') {
            const size_t close = rep.find('}', i + 2);
            if (close == std::string_view::npos) {
                out += '$';
                continue;
            }
            const std::string_view name = rep.substr(i + 2, close - i - 2);
            bool found = false;
            for (size_t k = 0; k < m.GroupCount() && !found; ++k)
                if (m.Groups(k).Name == name) {
                    out += m.Groups(k).Value;
                    // Set even if the group took no part in the match; it then adds nothing, and
                    // the form is still consumed.
                    found = true;
                }
            if (!found) {
                out += '$';
                continue;
            }
            i = close;
        } else {
            // The next character is handled in the following round, so "$x" stays "$x".
            out += '$';
        }
    }
}

}  // namespace

// A negative count means no limit, and 0 returns the input unchanged. All matches are collected
// first, so a small count does not shorten the search.
std::string Regex::Replace(std::string_view input, std::string_view replacement, int count) const {
    std::string out;
    size_t copied = 0;
    int done = 0;
    for (const platform::Match& m : Matches(input)) {
        if (count >= 0 && done >= count) break;
        out += input.substr(copied, m.Index - copied);
        Expand(out, replacement, input, m);
        copied = m.Index + m.Length;
        ++done;
    }
    // The rest after the last replaced match; with no match this is the whole input.
    out += input.substr(copied);
    return out;
}

std::vector<std::string> Regex::Split(std::string_view input) const {
    std::vector<std::string> pieces;
    size_t from = 0;
    for (const platform::Match& m : Matches(input)) {
        pieces.emplace_back(input.substr(from, m.Index - from));
        // Captured text goes between the pieces: splitting "a,b" on (,) gives "a", "," and "b".
        // Groups that took no part add no piece.
        for (size_t k = 1; k < m.GroupCount(); ++k)
            if (m.Groups(k).Success) pieces.push_back(m.Groups(k).Value);
        from = m.Index + m.Length;
    }
    pieces.emplace_back(input.substr(from));
    return pieces;
}

// The static forms compile the pattern on each call, so repeated use is cheaper with one kept
// Regex. A bad pattern throws here, as in the constructor.
bool Regex::IsMatch(std::string_view input, std::string_view pattern, RegexOptions options) {
    return Regex(pattern, options).IsMatch(input);
}

platform::Match Regex::Match(std::string_view input, std::string_view pattern, RegexOptions options) {
    return Regex(pattern, options).Match(input);
}

std::string Regex::Replace(std::string_view input, std::string_view pattern, std::string_view replacement, RegexOptions options) {
    return Regex(pattern, options).Replace(input, replacement);
}

std::vector<std::string> Regex::Split(std::string_view input, std::string_view pattern, RegexOptions options) {
    return Regex(pattern, options).Split(input);
}

}  // namespace platform
