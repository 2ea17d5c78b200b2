/*
 * Checks the JSON serialiser by writing small records to text, comparing that text exactly, and
 * reading it back. A record's PLAT_RECORD list decides which keys are written and in what order.
 * FromJson starts from a default-built record and replaces the fields whose values fit, so the
 * member initialisers below are part of the expected results: changing one changes what the tests
 * must compare with. Malformed text throws JsonError, while values of a wrong kind are passed over
 * and can be listed with WrongKinds. The tests share types but no objects, so they do not depend
 * on running order.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Exception.h"
#include "platform/base/Ref.h"
#include "platform/json/Json.h"
#include "platform/json/SerializableDictionary.h"
#include "platform/math/VectorInt.h"
#include "platform/math/Vectors.h"

using platform::JsonError;
using platform::Ref;
namespace JsonUtility = platform::JsonUtility;

namespace {

// The values leave a gap and go below zero, so a written number cannot be mistaken for a position:
// Red is the second enumerator but must appear as 2.
enum class Colour : int32_t { None = 0, Red = 2, Minus = -1 };
// 200 does not fit a signed byte. If the unsigned underlying type were ignored, B would come out
// as -56.
enum class Small : uint8_t { A = 0, B = 200 };

// The shape of a stored board slot: nested records, lists, enums, a coordinate.
struct Parameter {
    std::string name;
    std::string Text;
    platform::Vector2Int Coordinate;
    Colour ItemColor = Colour::None;
    float Float = 0;
    PLAT_RECORD(Parameter, F(name), F(Text), F(Coordinate), F(ItemColor), F(Float))
};
struct ContentRecord {
    std::string name;
    int32_t type = 0;
    std::vector<Parameter> parameters;
    PLAT_RECORD(ContentRecord, F(name), F(type), F(parameters))
};
struct SlotRecord {
    std::vector<ContentRecord> Content;
    platform::Vector2Int Position;
    PLAT_RECORD(SlotRecord, F(Content), F(Position))
};

// Fields start at zero, so one that is still zero after a read shows that its value was refused.
struct Numbers {
    int8_t i8 = 0;
    uint8_t u8 = 0;
    int32_t i32 = 0;
    uint32_t u32 = 0;
    int64_t i64 = 0;
    uint64_t u64 = 0;
    float f = 0;
    double d = 0;
    bool b = false;
    Colour colour = Colour::None;
    Small small = Small::A;
    PLAT_RECORD(Numbers, F(i8), F(u8), F(i32), F(u32), F(i64), F(u64), F(f), F(d), F(b), F(colour), F(small))
};

struct Inner {
    // Starts at 7, not 0, so that a default-built Inner can be told from a zeroed one. The null,
    // overwrite and pretty-print tests all rely on this number.
    int32_t value = 7;
    std::vector<int32_t> list;
    PLAT_RECORD(Inner, F(value), F(list))
};

class Mixed {
public:
    std::string title = "initial";
    // Unset by default. Writing puts a default Inner in its place, and reading creates the object
    // when the key holds one.
    Ref<Inner> inner;
    std::optional<std::string> note;
    Ref<std::vector<int32_t>> maybeList;
    platform::Dictionary<std::string, int32_t> lookup;  // the serialiser skips dictionaries
    std::vector<Inner> inners;
    int32_t Secret() const { return secret_; }
    void SetSecret(int32_t v) { secret_ = v; }

private:
    int32_t secret_ = 0;
    // The second name given for title is an older key: it is read but not written, and "title"
    // wins when both are present. The list stands inside the class, which lets it reach the
    // private secret_.
    PLAT_RECORD(Mixed, F(title, "name"), F(inner), F(note), F(maybeList), F(lookup), F(inners), F(secret_))
};

struct Base {
    int32_t a = 1;
    PLAT_RECORD(Base, F(a))
};
struct Derived : Base {
    int32_t b = 2;
    int32_t cls = 3;
    // The member cannot be called class in C++, so FN gives it that key for writing. "klass" is a
    // further key accepted when reading.
    PLAT_RECORD_DERIVED(Derived, Base, F(b), FN(cls, "class", "klass"))
};

// Counts its hook calls. The two counters are left out of the record list, so reading cannot set
// them and their values come from the hooks alone.
struct Hooked {
    int32_t value = 0;
    int before = 0;
    int after = 0;
    void OnBeforeSerialize() { ++before; }
    void OnAfterDeserialize() { ++after; }
    PLAT_RECORD(Hooked, F(value))
};

struct Holder {
    std::vector<Hooked> items;
    PLAT_RECORD(Holder, F(items))
};
struct Texts {
    std::string a;
    PLAT_RECORD(Texts, F(a))
};
struct Points {
    // The components start at distinct, mostly non-zero values, so a partial read shows which ones
    // were left alone.
    platform::Vector2 v2{1.5f, -2.0f};
    platform::Vector3 v3{0.1f, 0.0f, 3.0f};
    platform::Vector3Int v3i{1, -2, 3};
    PLAT_RECORD(Points, F(v2), F(v3), F(v3i))
};

// Stands in for a type the serialiser cannot hold, like a date-time.
struct Stamp {
    int64_t ticks = 5;
};

// The fields of the skipped type sit between number and after, so the tests also show that leaving
// them out disturbs neither neighbour nor the commas between them.
struct Session {
    int32_t number = 1;
    Stamp last;
    std::vector<Stamp> watches;
    std::optional<Stamp> pause;
    int32_t after = 2;
    PLAT_RECORD(Session, F(number), F(last), F(watches), F(pause), F(after))
};

// Gives the raw bits of a floating-point value, because == treats 0.0 and -0.0 as equal and would
// hide a lost sign. The bytes are copied with memcpy, since reading a float through an integer
// pointer breaks the aliasing rules. A type that is not four bytes wide is taken to be eight, so
// use it with float and double only.
template <class F>
uint64_t Bits(F v) {
    if constexpr (sizeof(F) == 4) {
        uint32_t u;
        std::memcpy(&u, &v, 4);
        return u;
    } else {
        uint64_t u;
        std::memcpy(&u, &v, 8);
        return u;
    }
}

}  // namespace

// A specialisation has to stand in a namespace that encloses the template, hence its place outside
// the unnamed one. It must also come before the first use that would instantiate JsonSkip<Stamp>.
template <>
struct platform::JsonSkip<Stamp> : std::true_type {};

TEST(Json, WritesFieldsInDeclarationOrderCompactAndPretty) {
    SlotRecord slot;
    slot.Position = {3, 5};
    ContentRecord chip{"SimpleChip", 0, {}};
    chip.parameters.push_back({"xsize", "$f:1", {0, 0}, Colour::None, 1.0f});
    chip.parameters.push_back({"color", "$c:2", {0, 0}, Colour::Red, 0.0f});
    slot.Content.push_back(chip);

    // Enums are written as their numbers, and a whole float has no decimal point: 1.0f becomes 1.
    EXPECT_EQ(JsonUtility::ToJson(slot),
              R"({"Content":[{"name":"SimpleChip","type":0,"parameters":[)"
              R"({"name":"xsize","Text":"$f:1","Coordinate":{"x":0,"y":0},"ItemColor":0,"Float":1},)"
              R"({"name":"color","Text":"$c:2","Coordinate":{"x":0,"y":0},"ItemColor":2,"Float":0}]}],)"
              R"("Position":{"x":3,"y":5}})");

    Inner inner;
    inner.list = {1, 2};
    // Pretty text indents by four spaces a level and gives list elements their own lines, but an
    // empty list stays "[]" on the line of its key.
    EXPECT_EQ(JsonUtility::ToJson(inner, true), "{\n    \"value\": 7,\n    \"list\": [\n        1,\n        2\n    ]\n}");
    Inner empty;
    EXPECT_EQ(JsonUtility::ToJson(empty, true), "{\n    \"value\": 7,\n    \"list\": []\n}");

    const auto back = JsonUtility::FromJson<SlotRecord>(JsonUtility::ToJson(slot, true));
    ASSERT_TRUE(back);
    // The records have no comparison operator, so writing both again compares the whole tree, and
    // shows that indentation does not affect reading.
    EXPECT_EQ(JsonUtility::ToJson(*back), JsonUtility::ToJson(slot));
}

TEST(Json, IntegersAreExactAtEveryWidth) {
    Numbers n;
    n.i8 = INT8_MIN;
    n.u8 = UINT8_MAX;
    n.i32 = INT32_MIN;
    n.u32 = UINT32_MAX;
    // A double has 53 bits of precision, so the 64-bit extremes would change on the way through
    // one: UINT64_MAX would turn into 18446744073709551616.
    n.i64 = INT64_MAX;
    n.u64 = UINT64_MAX;
    n.colour = Colour::Minus;
    n.small = Small::B;
    const std::string text = JsonUtility::ToJson(n);
    EXPECT_EQ(text, R"({"i8":-128,"u8":255,"i32":-2147483648,"u32":4294967295,"i64":9223372036854775807,)"
                    R"("u64":18446744073709551615,"f":0,"d":0,"b":false,"colour":-1,"small":200})");
    const auto back = JsonUtility::FromJson<Numbers>(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->i8, INT8_MIN);
    EXPECT_EQ(back->u8, UINT8_MAX);
    EXPECT_EQ(back->i32, INT32_MIN);
    EXPECT_EQ(back->u32, UINT32_MAX);
    EXPECT_EQ(back->i64, INT64_MAX);
    EXPECT_EQ(back->u64, UINT64_MAX);
    EXPECT_EQ(back->colour, Colour::Minus);
    EXPECT_EQ(back->small, Small::B);

    // An id one above int64 max and int64 min itself do not pass through double.
    const auto big = JsonUtility::FromJson<Numbers>(R"({"u64":9223372036854775809,"i64":-9223372036854775808})");
    // This is 2^63 + 1, whose nearest double is 2^63, so a detour would lose the final 1.
    // INT64_MIN is the opposite trap: its digits without the sign do not fit int64_t.
    EXPECT_EQ(big->u64, 9223372036854775809ull);
    EXPECT_EQ(big->i64, INT64_MIN);
}

TEST(Json, FloatsRoundTripBitForBit) {
    struct Case {
        float f;
        const char* text;  // nullptr: only the round trip is checked
    };
    const Case floats[] = {
        {FLT_MIN, "1.1754944e-38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        {FLT_MAX, "3.4028235e+38"},
        {-FLT_MAX, "-3.4028235e+38"},
        {0.1f, "0.1"},
        {-0.0f, "-0.0"},
        {0.0f, "0"},
        {1.0f, "1"},
        {16777216.0f, "16777216"},
        {1e10f, "1e+10"},
        {std::nextafter(1.0f, 2.0f), "1.0000001"},
        // Rounding its text's double to float gives a neighbour; the reader corrects it.
        {7.038531e-26f, "7.038531e-26"},
        {-7.038531e-26f, "-7.038531e-26"},
        {std::numeric_limits<float>::denorm_min() * 3, nullptr},
        {FLT_MIN - std::numeric_limits<float>::denorm_min(), nullptr},
    };
    for (const Case& c : floats) {
        Numbers n;
        n.f = c.f;
        const std::string text = JsonUtility::ToJson(n);
        if (c.text) {
            // The key before and the comma after the number make the match exact. Without the
            // comma, 0.1 would also be found in 0.10000000149.
            EXPECT_NE(text.find(std::string("\"f\":") + c.text + ","), std::string::npos) << text;
        }
        const auto back = JsonUtility::FromJson<Numbers>(text);
        ASSERT_TRUE(back);
        // Compared by bits, so that -0.0 read back as 0.0 fails.
        EXPECT_EQ(Bits(back->f), Bits(c.f)) << text;
    }

    const double doubles[] = {DBL_MIN, std::numeric_limits<double>::denorm_min(), DBL_MAX, 0.1, -0.0, 1e300, 0.30000000000000004};
    for (double d : doubles) {
        Numbers n;
        n.d = d;
        const auto back = JsonUtility::FromJson<Numbers>(JsonUtility::ToJson(n));
        EXPECT_EQ(Bits(back->d), Bits(d)) << JsonUtility::ToJson(n);
    }

    Numbers odd;
    odd.f = std::numeric_limits<float>::quiet_NaN();
    odd.d = -std::numeric_limits<double>::infinity();
    // JSON has no form for NaN or infinity, so both are written as null and the text stays valid.
    EXPECT_NE(JsonUtility::ToJson(odd).find(R"("f":null,"d":null)"), std::string::npos);
}

TEST(Json, ReadingKeepsInitialValuesAndIgnoresWhatDoesNotFit) {
    struct Case {
        const char* json;
        int32_t i32;
        float f;
        std::string title;
    };
    // Numbers{} has i32 0; Mixed has title "initial".
    const Case cases[] = {
        {R"({})", 0, 0.0f, "initial"},
        {R"({"i32":"5","f":"1.5","title":5})", 0, 0.0f, "initial"},
        {R"({"i32":1.5,"f":true,"title":null})", 0, 0.0f, "initial"},
        {R"({"i32":2147483648,"f":[1],"title":{}})", 0, 0.0f, "initial"},
        {R"({"i32":5.0,"f":2,"title":"t","unknown":{"deep":[1,2]}})", 5, 2.0f, "t"},
        {R"({"i32":-7,"f":-1e3,"name":"old key"})", -7, -1000.0f, "old key"},
        // Past the float range: infinity would be written as null, so it is dropped as read.
        {R"({"f":3.5e38})", 0, 0.0f, "initial"},
        {R"({"f":-1e39})", 0, 0.0f, "initial"},
        {R"({"name":"old key","title":"new key"})", 0, 0.0f, "new key"},
    };
    // Each text is read as two record types, and the keys of one are unknown to the other, which
    // must not matter. Among the cases, 5.0 fits an integer field but 1.5 does not, 2147483648 is
    // one above the int32_t maximum, and numbers inside quotes are not converted.
    for (const Case& c : cases) {
        const auto n = JsonUtility::FromJson<Numbers>(c.json);
        const auto m = JsonUtility::FromJson<Mixed>(c.json);
        ASSERT_TRUE(n && m) << c.json;
        EXPECT_EQ(n->i32, c.i32) << c.json;
        EXPECT_EQ(n->f, c.f) << c.json;
        EXPECT_EQ(m->title, c.title) << c.json;
    }

    // Numbers outside a field's range are dropped, not cut down to its width: cutting would turn
    // 128 into -128 for i8 and -1 into 255 for u8. The number 1 is not accepted as a bool either.
    const auto narrow = JsonUtility::FromJson<Numbers>(R"({"i8":128,"u8":-1,"u32":4294967296,"small":256,"b":1})");
    EXPECT_EQ(narrow->i8, 0);
    EXPECT_EQ(narrow->u8, 0);
    EXPECT_EQ(narrow->u32, 0u);
    EXPECT_EQ(narrow->small, Small::A);
    EXPECT_FALSE(narrow->b);
}

// A report gives the path to the value, with list positions counted from 0, then the reason. Null
// values and unknown keys are not reported. A number of the right kind gets its own wording when
// the field cannot hold it, such as 1.5 for an integer or 1e39 for a float.
TEST(Json, WrongKindsNameEveryValueThatReadingPassesOver) {
    struct Case {
        const char* json;
        std::vector<std::string> wrong;
    };
    const Case cases[] = {
        {R"({"Content":[{"name":"a","type":1,"parameters":[]}],"Position":{"x":1,"y":2}})", {}},
        {R"({"Content":null,"unknown":5})", {}},
        {R"({"Content":5,"Position":[1,2]})",
         {"Content: expected an array, found a number", "Position: expected an object, found an array"}},
        {R"({"Content":[{"name":7},"text",{"type":1.5,"parameters":[{"ItemColor":"red","Float":1e39}]}]})",
         {"Content[0].name: expected a text, found a number", "Content[1]: expected an object, found a text",
          "Content[2].type: the number does not fit its field",
          "Content[2].parameters[0].ItemColor: expected a number, found a text",
          "Content[2].parameters[0].Float: the number does not fit its field"}},
    };
    for (const Case& c : cases) EXPECT_EQ(JsonUtility::WrongKinds<SlotRecord>(c.json), c.wrong) << c.json;
    EXPECT_EQ(JsonUtility::WrongKinds<Mixed>(R"({"name":5})"),
              std::vector<std::string>{"name: expected a text, found a number"})
        << "an older key is checked under its own name";
    // The second argument limits the number of reports: all four elements are wrong, but two are
    // returned.
    EXPECT_EQ(JsonUtility::WrongKinds<SlotRecord>(R"({"Content":[1,2,3,4]})", 2).size(), 2u);
    EXPECT_THROW(JsonUtility::WrongKinds<SlotRecord>("{"), platform::JsonError);
}

TEST(Json, EmptyTextGivesNoObjectAndMalformedTextThrows) {
    // Text that is empty or only white space is not an error but gives no object, so a caller has
    // to test the result before using it.
    EXPECT_FALSE(JsonUtility::FromJson<Numbers>(""));
    EXPECT_FALSE(JsonUtility::FromJson<Numbers>(" \r\n\t"));

    // The last entry holds the byte 0xff, which cannot occur in UTF-8. A reader that let it
    // through would fail here.
    const char* malformed[] = {"{", R"({"i32":})", R"({"i32":1,})", "{'i32':1}", "nonsense", R"({"a":1} trailing)", "{\"s\":\"\xff\"}"};
    for (const char* text : malformed) EXPECT_THROW(JsonUtility::FromJson<Numbers>(text), JsonError) << text;

    const char* notObjects[] = {"[1,2]", "5", "\"text\"", "null"};
    for (const char* text : notObjects) {
        // Written as try and catch because the message is checked too. ADD_FAILURE covers the case
        // where nothing is thrown.
        try {
            JsonUtility::FromJson<Numbers>(text);
            ADD_FAILURE() << text;
        } catch (const JsonError& e) {
            EXPECT_EQ(e.Message(), "JSON must represent an object type.");
        }
    }
}

TEST(Json, NullsAreWrittenAsDefaultsAndDictionariesAreSkipped) {
    Mixed m;
    m.lookup.Add("never", 1);
    m.SetSecret(42);
    const std::string text = JsonUtility::ToJson(m);
    // Unset members are written as the default of their type: a default Inner, an empty text and
    // an empty list. The lookup key is absent although the dictionary holds an entry.
    EXPECT_EQ(text, R"({"title":"initial","inner":{"value":7,"list":[]},"note":"","maybeList":[],"inners":[],"secret_":42})");

    const auto back = JsonUtility::FromJson<Mixed>(R"({"inner":{"list":[3]},"note":"n","maybeList":[1,2],"lookup":{"a":1},"secret_":9})");
    ASSERT_TRUE(back && back->inner && back->note && back->maybeList);
    // The text gives no value for this key, so the 7 comes from the initialiser of the newly
    // created Inner.
    EXPECT_EQ(back->inner->value, 7);
    EXPECT_EQ(back->inner->list, std::vector<int32_t>{3});
    EXPECT_EQ(*back->note, "n");
    EXPECT_EQ(*back->maybeList, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(back->lookup.Count(), 0);
    EXPECT_EQ(back->Secret(), 9);
}

TEST(Json, SkippedTypesAndListsOfThemAreNeitherWrittenNorRead) {
    Session s;
    // The list is filled so that its absence from the text comes from the element type and not
    // from being empty.
    s.watches.resize(2);
    EXPECT_EQ(JsonUtility::ToJson(s), R"({"number":1,"after":2})");
    Session read;
    read.watches.resize(1);
    // Each skipped key carries something that would show if it were read: ticks would become 9,
    // watches would lose its element and pause would be set.
    JsonUtility::FromJsonOverwrite(R"({"last":{"ticks":9},"watches":[],"pause":{},"after":3})", read);
    EXPECT_EQ(read.last.ticks, 5);
    EXPECT_EQ(read.watches.size(), 1u);
    EXPECT_FALSE(read.pause);
    EXPECT_EQ(read.after, 3);
}

TEST(Json, OverwriteKeepsFieldsWhoseKeysAreMissing) {
    Mixed m;
    m.title = "kept";
    m.inners = {Inner{}, Inner{}};
    // A list in the text replaces the old one as a whole, and its elements are not merged with
    // what was there. The 5 is not an object, yet it keeps its place in the list.
    JsonUtility::FromJsonOverwrite(R"({"inners":[{"value":1},5]})", m);
    EXPECT_EQ(m.title, "kept");
    ASSERT_EQ(m.inners.size(), 2u);
    EXPECT_EQ(m.inners[0].value, 1);
    EXPECT_EQ(m.inners[1].value, 7);  // a wrong-kind element becomes a default record

    // Empty text leaves the object as it was, while malformed text throws.
    JsonUtility::FromJsonOverwrite("", m);
    EXPECT_EQ(m.inners.size(), 2u);
    EXPECT_THROW(JsonUtility::FromJsonOverwrite("{", m), JsonError);
}

TEST(Json, DerivedRecordsWriteBaseFieldsFirstUnderTheirKeys) {
    Derived d;
    EXPECT_EQ(JsonUtility::ToJson(d), R"({"a":1,"b":2,"class":3})");
    // Keys are found by name, so the base field may come after the derived one. The value 9
    // arrives through the older key.
    const auto back = JsonUtility::FromJson<Derived>(R"({"klass":9,"a":4})");
    EXPECT_EQ(back->a, 4);
    EXPECT_EQ(back->cls, 9);
}

TEST(Json, HooksRunAroundWritingAndReading) {
    Hooked h;
    JsonUtility::ToJson(h);
    // The hook must run on the object passed in: on a copy, this count would stay 0.
    EXPECT_EQ(h.before, 1);
    const auto holder = JsonUtility::FromJson<Holder>(R"({"items":[{"value":1},{"value":2}]})");
    ASSERT_EQ(holder->items.size(), 2u);
    // Nested records get the hook too, once for each list element.
    EXPECT_EQ(holder->items[0].after, 1);
    EXPECT_EQ(holder->items[1].after, 1);
}

TEST(Json, TextsAreEscapedAndMayHoldNestedJson) {
    Texts t;
    t.a = "quote\" back\\ line\n tab\t bell\x07 \xc3\xa9 \xe2\x82\xac";
    const std::string text = JsonUtility::ToJson(t);
    EXPECT_EQ(text, "{\"a\":\"quote\\\" back\\\\ line\\n tab\\t bell\\u0007 \xc3\xa9 \xe2\x82\xac\"}");
    EXPECT_EQ(JsonUtility::FromJson<Texts>(text)->a, t.a);

    Inner inner;
    inner.list = {4};
    // Here a text field carries a whole JSON document. Writing t escapes its quotes and reading t
    // restores them, so the inner text can be parsed in a second step.
    t.a = JsonUtility::ToJson(inner);
    const auto outer = JsonUtility::FromJson<Texts>(JsonUtility::ToJson(t));
    EXPECT_EQ(JsonUtility::FromJson<Inner>(outer->a)->list, std::vector<int32_t>{4});

    // A stray byte must not make the file unreadable.
    t.a = "a\xff" "b";
    // The writer replaces the bad byte with the three bytes of U+FFFD, as the reader would reject
    // it. The literals are split because b is a hex digit and would otherwise join the escape
    // before it.
    EXPECT_EQ(JsonUtility::FromJson<Texts>(JsonUtility::ToJson(t))->a, "a\xef\xbf\xbd" "b");
}

namespace custom {
// A type of another module that brings its own JSON form.
struct Hex {
    uint32_t value = 0;
};
// Found because it lives in the same namespace as Hex. Moved elsewhere, it would no longer be
// picked up by argument-dependent lookup.
void PlatJsonWrite(platform::JsonWriter& w, const Hex& h) { w.String(std::to_string(h.value) + "h"); }
void PlatJsonRead(const platform::JsonValue& j, Hex& h) {
    std::string text;
    // The empty check has to come before back(), which is undefined on an empty string. stoul
    // stops at the h, so "9h" gives 9. When the value is not such a text, h keeps what it had.
    if (j.TryGetString(text) && !text.empty() && text.back() == 'h') h.value = static_cast<uint32_t>(std::stoul(text));
}
struct Holder {
    Hex one;
    std::vector<Hex> many;
    PLAT_RECORD(Holder, F(one), F(many))
};
}  // namespace custom

TEST(Json, TypesBringTheirOwnFormThroughArgumentDependentLookup) {
    custom::Holder h;
    h.one.value = 7;
    h.many = {{1}, {2}};
    EXPECT_EQ(JsonUtility::ToJson(h), R"({"one":"7h","many":["1h","2h"]})");
    // The 4 is not a text, so TryGetString fails and that element stays at its initial 0 but still
    // counts.
    const auto back = JsonUtility::FromJson<custom::Holder>(R"({"one":"9h","many":["3h",4]})");
    EXPECT_EQ(back->one.value, 9u);
    ASSERT_EQ(back->many.size(), 2u);
    EXPECT_EQ(back->many[0].value, 3u);
    EXPECT_EQ(back->many[1].value, 0u);
}

TEST(Json, VectorsAreXYZObjects) {
    Points p;
    const std::string text = JsonUtility::ToJson(p);
    EXPECT_EQ(text, R"({"v2":{"x":1.5,"y":-2},"v3":{"x":0.1,"y":0,"z":3},"v3i":{"x":1,"y":-2,"z":3}})");
    // Vectors are read component by component: x of v2 is missing and y of v3i is a text, so both
    // keep the values that Points starts with.
    const auto back = JsonUtility::FromJson<Points>(R"({"v2":{"y":4},"v3i":{"x":7,"y":"bad"}})");
    EXPECT_EQ(back->v2.x, 1.5f);
    EXPECT_EQ(back->v2.y, 4.0f);
    EXPECT_EQ(back->v3i.x, 7);
    EXPECT_EQ(back->v3i.y, -2);
}

namespace {
// Covers both key forms: game uses the default "keys" and "values", and dialogue takes "m_Keys"
// and "m_Values" from its third template argument.
struct Saves {
    platform::SerializableDictionary<int32_t, std::string> game;
    platform::SerializableDictionary<std::string, Colour, platform::DialogueDictionaryNames> dialogue;
    PLAT_RECORD(Saves, F(game), F(dialogue))
};
}  // namespace

TEST(Json, SerializableDictionariesKeepTheirOrderInBothForms) {
    Saves s;
    s.game.Add(5, "five");
    s.game.Add(1, "one");
    s.game.Add(3, "three");
    s.game.Remove(1);
    s.game.Add(9, "nine");  // takes the freed slot: enumerates between 5 and 3
    // Added as "b" before "a", so sorted output would fail the comparison.
    s.dialogue.Add("b", Colour::Red);
    s.dialogue.Add("a", Colour::None);
    const std::string text = JsonUtility::ToJson(s);
    EXPECT_EQ(text, R"({"game":{"keys":[5,9,3],"values":["five","nine","three"]},)"
                    R"("dialogue":{"m_Keys":["b","a"],"m_Values":[2,0]}})");

    const auto back = JsonUtility::FromJson<Saves>(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->game.Keys(), (std::vector<int32_t>{5, 9, 3}));
    EXPECT_EQ(back->game.At(9), "nine");
    EXPECT_EQ(back->dialogue.At("b"), Colour::Red);

    // The dictionary's own text, as the shop saves keep it.
    const auto alone = JsonUtility::FromJson<platform::SerializableDictionary<int32_t, int32_t>>(R"({"keys":[2,1],"values":[20,10,99]})");
    ASSERT_TRUE(alone);
    // Entries are made from the keys, so the surplus 99 belongs to none and the count is 2.
    EXPECT_EQ(alone->Count(), 2);
    EXPECT_EQ(alone->At(1), 10);
    EXPECT_EQ(alone->values.size(), 3u);  // kept as read until the next write

    // Unlike wrong kinds in plain fields, a repeated key or too few values is not passed over but
    // throws.
    EXPECT_THROW(JsonUtility::FromJson<Saves>(R"({"game":{"keys":[1,1],"values":["a","b"]}})"), platform::ArgumentError);
    EXPECT_THROW(JsonUtility::FromJson<Saves>(R"({"game":{"keys":[1,2],"values":["a"]}})"), platform::ArgumentOutOfRangeError);
}

TEST(Json, WriterRefusesMisuse) {
    platform::JsonWriter w;
    w.BeginObject();
    // Inside an object a value needs a key first, and the closing call must match what was opened.
    EXPECT_THROW(w.Int(1), platform::MisuseError);
    EXPECT_THROW(w.EndArray(), platform::MisuseError);
    w.Key("k");
    // The first key is still waiting for its value.
    EXPECT_THROW(w.Key("again"), platform::MisuseError);
    w.Int(1);
    w.EndObject();
    // The outermost object is closed, so the document is complete and takes no further value. The
    // text below shows that the refused calls left nothing behind.
    EXPECT_THROW(w.Int(2), platform::MisuseError);
    EXPECT_EQ(w.Text(), R"({"k":1})");
}
