/*
 * Checks composite format strings, URL escaping and Guid text against exact strings. Format picks
 * an argument by index, turns it into text by its type and format specifier, then pads it to the
 * requested width. The small types in fmt_test exercise enums and objects with their own ToString.
 * Fwd.h is included first, so it has to compile with nothing before it.
 */
#include "platform/text/Fwd.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/base/EnumInfo.h"
#include "platform/base/Exception.h"
#include "platform/base/StaticState.h"
#include "platform/text/Format.h"
#include "platform/text/Guid.h"
#include "platform/text/Url.h"

namespace fmt_test {
// Pear is 4 although it comes second, so a mix-up of value and position would show. Plain is left
// out of PLATFORM_ENUM and therefore prints as its number.
enum class Fruit { Apple = 1, Pear = 4 };
PLATFORM_ENUM(Fruit, Apple, Pear)
enum class Plain { A = 3 };

struct Point {
    int x, y;
    std::string ToString() const { return platform::Format("({0}, {1})", x, y); }
};
// Receives the text after the colon unchanged, or an empty view when the item has none.
struct Stamp {
    std::string ToString(std::string_view format) const {
        return format.empty() ? "plain" : std::string(format);
    }
};
}  // namespace fmt_test

using namespace platform;
using fmt_test::Fruit;

namespace {

TEST(CompositeFormat, ItemsAlignmentsAndEscapes) {
    EXPECT_EQ(Format("{0}/{1}", 3, "a"), "3/a");
    // D2 counts digits without the sign, so -5 becomes -05.
    EXPECT_EQ(Format("{0:D2}{1} {2:D2}{3}", -5, "m", -30, "s"), "-05m -30s");
    EXPECT_EQ(Format("{0}{1} {2}{3}", 1, "d", 0, "h"), "1d 0h");
    // A positive width aligns right, a negative one left.
    EXPECT_EQ(Format("{0,5}|{1,-4}|", 42, "ab"), "   42|ab  |");
    EXPECT_EQ(Format("{0, 3 :F1}", 2.25), "2.3");
    EXPECT_EQ(Format("{{{0}}}", 7), "{7}");
    EXPECT_EQ(Format("{0:F2} {1}", 1.005, "x"), "1.01 x");
    EXPECT_EQ(Format("{0:0.} fps {1:0.0} ms", 59.5, 16.66f), "60 fps 16.7 ms");
    EXPECT_EQ(Format("{1}{0}{1}", "a", "b"), "bab");
    EXPECT_EQ(Format("{0}", true), "True");
    EXPECT_EQ(Format("[{0}]", static_cast<const char*>(nullptr)), "[]");
    EXPECT_EQ(Format("[{0}]", std::optional<std::string>()), "[]");
    EXPECT_EQ(Format("{0}", 'x'), "x");
    EXPECT_EQ(Format("{0}", 0.1f), "0.1");
    EXPECT_EQ(Format("no items"), "no items");
}

TEST(CompositeFormat, WidthCountsUtf16Units) {
    // Two bytes of UTF-8 but one UTF-16 unit, so two spaces are added. The next character takes
    // four bytes and two units, which leaves one space.
    EXPECT_EQ(Format("{0,3}", "\xC3\xA9"), "  \xC3\xA9");
    EXPECT_EQ(Format("{0,3}", "\xF0\x9F\x98\x80"), " \xF0\x9F\x98\x80");
}

TEST(CompositeFormat, EnumsObjectsAndReferences) {
    EXPECT_EQ(Format("{0}", Fruit::Pear), "Pear");
    EXPECT_EQ(Format("{0:D}", Fruit::Pear), "4");
    EXPECT_EQ(Format("{0}", fmt_test::Plain::A), "3");
    EXPECT_EQ(Format("{0}", fmt_test::Point{1, -2}), "(1, -2)");
    EXPECT_EQ(Format("{0}|{0:hh}", fmt_test::Stamp{}), "plain|hh");
    const auto p = std::make_shared<fmt_test::Point>(fmt_test::Point{3, 4});
    const std::shared_ptr<fmt_test::Point> none;
    EXPECT_EQ(Format("{0};{1}", p, none), "(3, 4);");
    EXPECT_EQ(ToText(1.5), "1.5");
    EXPECT_EQ(VectorText({1.5f, -2.0f, 0.0f}), "(1.50, -2.00, 0.00)");
}

TEST(CompositeFormat, MalformedItemsThrow) {
    // One argument is passed, so {1} fails for its index while most of the others fail for their
    // syntax.
    const char* bad[] = {"{1}",  "{",    "}",     "{a}", "{0",    "{0,}",
                         "{0:x", "{-1}", "{0,a}", "x}y", "{0 1}", "{1000000}"};
    for (const char* f : bad) EXPECT_THROW(Format(f, 1), FormatError) << f;
    try {
        Format("{2}", 1, 2);
        FAIL();
    } catch (const FormatError& e) {
        EXPECT_NE(e.Message().find("Index (zero based)"), std::string::npos);
    }
}

TEST(CompositeFormat, ArgumentListForm) {
    EXPECT_EQ(FormatList("{0}-{1}", {1, "b"}), "1-b");
    EXPECT_THROW(FormatList("{0}", {}), FormatError);
}

TEST(UrlEscape, KeepsUnreservedAndEscapesUtf8Bytes) {
    EXPECT_EQ(Url::Escape("Vexa Merge: - 1.2 - 05/03/2024"), "Vexa+Merge%3A+-+1.2+-+05%2F03%2F2024");
    EXPECT_EQ(Url::Escape("a_b-c.d~\xC3\xA9"), "a_b-c.d%7E%C3%A9");
    // Lowercase hex is accepted, and the invalid %zz stays as it is.
    EXPECT_EQ(Url::Unescape("a+b%26c%2f%C3%A9%zz"), "a b&c/\xC3\xA9%zz");
}

TEST(GuidText, ByteOrderFormsAndSource) {
    Guid g;
    for (int i = 0; i < 16; ++i) g.bytes[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    // The first three groups print their bytes in reverse, so bytes 0 to 3 read 03020100; the last
    // eight keep their order.
    EXPECT_EQ(g.ToString(), "03020100-0504-0706-0809-0a0b0c0d0e0f");
    EXPECT_EQ(g.ToString("N"), "030201000504070608090a0b0c0d0e0f");
    EXPECT_EQ(g.ToString("B"), "{03020100-0504-0706-0809-0a0b0c0d0e0f}");
    EXPECT_EQ(Guid::Parse("{03020100-0504-0706-0809-0A0B0C0D0E0F}"), g);
    EXPECT_EQ(Guid::Parse(g.ToString("N")), g);
    Guid out;
    EXPECT_FALSE(Guid::TryParse("03020100-0504-0706-0809-0a0b0c0d0e0", out));
    EXPECT_THROW(Guid::Parse("nope"), FormatError);
    EXPECT_THROW(g.ToString("Q"), FormatError);

    StaticRegistry::ResetAll();
    const std::string first = Guid::NewGuid().ToString();
    ASSERT_EQ(first.size(), 36u);
    // Offset 14 is the version digit and offset 19 holds the variant bits, which limit it to 8, 9,
    // a or b.
    EXPECT_EQ(first[14], '4');
    EXPECT_TRUE(first[19] == '8' || first[19] == '9' || first[19] == 'a' || first[19] == 'b');
    EXPECT_NE(Guid::NewGuid().ToString(), first);
    StaticRegistry::ResetAll();
    EXPECT_EQ(Guid::NewGuid().ToString(), first);  // the source resets with the runtime

    // Even with all bits set by the source, NewGuid forces the version to 4 and the variant digit
    // to b. The reset below keeps this source from later tests.
    Guid::SetSource([](std::array<uint8_t, 16>& b) { b.fill(0xFF); });
    EXPECT_EQ(Guid::NewGuid().ToString(), "ffffffff-ffff-4fff-bfff-ffffffffffff");
    StaticRegistry::ResetAll();
}

}  // namespace
