/*
 * Checks colour conversion and parsing, keyframe curves and gradients against values worked out by
 * hand. Most tests run a table of inputs through one call; the curve and gradient tests also
 * change keys or modes on an object and evaluate it again, so the order of their statements
 * matters.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/math/AnimationCurve.h"
#include "platform/math/Color.h"
#include "platform/math/Gradient.h"

using namespace platform;

TEST(Color, ByteConversionClampsAndRoundsHalfToEven) {
    struct Case {
        float in;
        uint8_t out;
    };
    // 0.5 * 255 = 127.5 goes to the even 128; 1.5 / 255 * 255 lands just off the half.
    const Case cases[] = {{0.0f, 0}, {1.0f, 255}, {0.5f, 128}, {-0.2f, 0}, {7.0f, 255}, {0.2f, 51}, {0.998f, 254}};
    for (const Case& c : cases) EXPECT_EQ(Color32(Color(c.in, 0, 0, 1)).r, c.out) << c.in;
    EXPECT_TRUE(Color(Color32(255, 0, 51, 255)).Equals(Color(1, 0, 0.2f, 1)));
    EXPECT_TRUE(Color(1, 0, 0) == Color::red());
    EXPECT_EQ(Color(1, 1, 1).a, 1.0f);
}

TEST(Color, HtmlColourText) {
    struct Case {
        const char* text;
        bool ok;
        Color32 expected;
    };
    // Short forms double each digit, so #f80 reads as FF 88 00, or 255, 136, 0. Alpha is 255
    // unless a fourth component is given, names ignore case, and hex digits need the leading #.
    const Case cases[] = {
        {"#FF0000", true, {255, 0, 0, 255}},   {"#bf9928", true, {0xBF, 0x99, 0x28, 255}},
        {"#f80", true, {255, 136, 0, 255}},    {"#FF000080", true, {255, 0, 0, 128}},
        {"#1234", true, {0x11, 0x22, 0x33, 0x44}}, {"teal", true, {0, 128, 128, 255}},
        {"LightBlue", true, {173, 216, 230, 255}}, {"FF0000", false, {}},
        {"#12345", false, {}},                 {"#GG0000", false, {}},
        {"", false, {}},                       {"#", false, {}},
        {"reddish", false, {}},
    };
    for (const Case& c : cases) {
        // Starts white so that a failed parse is seen to overwrite it with the default Color32.
        Color out = Color::white();
        EXPECT_EQ(ColorUtility::TryParseHtmlString(c.text, out), c.ok) << c.text;
        EXPECT_EQ(Color32(out), c.expected) << c.text;
    }
    EXPECT_EQ(ColorUtility::ToHtmlStringRGB(Color(1, 0.5f, 0)), "FF8000");
    EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(Color(0, 0, 1, 0)), "0000FF00");
}

TEST(AnimationCurve, EvaluatesAtKeysBetweenAndBeyond) {
    const AnimationCurve linear = AnimationCurve::Linear(0, 0, 1, 10);
    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    const AnimationCurve three{Keyframe(0, 0, 0, 0), Keyframe(1, 1, 0, 0), Keyframe(3, 0, 0, 0)};
    const float inf = std::numeric_limits<float>::infinity();
    // Infinite tangents turn the segment into a step: the left value 5 holds up to the next key,
    // where 9 takes over.
    const AnimationCurve stepped{Keyframe(0, 5, 0, inf), Keyframe(1, 9, inf, 0)};
    struct Case {
        const AnimationCurve* curve;
        float time;
        float expected;
    };
    // Times outside the keys take the nearest end value. The ease curve at 0.25 gives 3 * 0.0625 -
    // 2 * 0.015625 = 0.15625, and the flat-tangent segment from 1 to 3 is halfway down at 2.
    const Case cases[] = {
        {&linear, 0.0f, 0.0f},  {&linear, 0.25f, 2.5f}, {&linear, 0.5f, 5.0f},  {&linear, 1.0f, 10.0f},
        {&linear, -3.0f, 0.0f}, {&linear, 4.0f, 10.0f}, {&ease, 0.25f, 0.15625f}, {&ease, 0.5f, 0.5f},
        {&three, 1.0f, 1.0f},   {&three, 2.0f, 0.5f},   {&three, 3.0f, 0.0f},   {&stepped, 0.0f, 5.0f},
        {&stepped, 0.99f, 5.0f}, {&stepped, 1.0f, 9.0f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(c.curve->Evaluate(c.time), c.expected) << c.time;
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
    EXPECT_EQ(AnimationCurve{Keyframe(2, 7)}.Evaluate(-1.0f), 7.0f);

    AnimationCurve looping = linear;
    looping.postWrapMode = WrapMode::Loop;
    // 1.25 wraps to 0.25 here, and under PingPong it runs back from the end to 0.75.
    EXPECT_FLOAT_EQ(looping.Evaluate(1.25f), 2.5f);
    looping.postWrapMode = WrapMode::PingPong;
    EXPECT_FLOAT_EQ(looping.Evaluate(1.25f), 7.5f);
}

TEST(AnimationCurve, KeysStaySortedAndUnique) {
    // Two keys share time 1; the first one given is kept, so the length is 2 and the value there
    // is 1.
    AnimationCurve c{Keyframe(1, 1), Keyframe(0, 0), Keyframe(1, 5)};
    ASSERT_EQ(c.length(), 2);
    EXPECT_EQ(c[0].time, 0.0f);
    EXPECT_EQ(c[1].value, 1.0f);
    EXPECT_EQ(c.AddKey(Keyframe(0.5f, 3)), 1);
    // A key at a time already in use is refused with -1.
    EXPECT_EQ(c.AddKey(Keyframe(0.5f, 4)), -1);
    // Moving a key can change its index: times 0, 0.5, 1 become 0.5, 1, 2, and the moved key lands
    // at 2.
    EXPECT_EQ(c.MoveKey(0, Keyframe(2, 2)), 2);
    EXPECT_EQ(c[0].time, 0.5f);
    // A key added on a straight line keeps the line.
    AnimationCurve line = AnimationCurve::Linear(0, 0, 1, 10);
    // This overload has to pick tangents that match the slope of 10; a flat one at the new key
    // would pull the value at 0.75 down to 6.875.
    line.AddKey(0.5f, 5.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(0.75f), 7.5f);
    EXPECT_THROW(c[5], IndexOutOfRangeError);
}

TEST(Gradient, BlendFixedAndMinMax) {
    Gradient g;
    EXPECT_TRUE(g.Evaluate(0.3f).Equals(Color::white()));
    // The colour keys are given out of order and must be sorted by time. Alpha has keys of its
    // own, here fading from 1 to 0.
    g.SetKeys({{Color::blue(), 1.0f}, {Color::red(), 0.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
    EXPECT_TRUE(g.Evaluate(0.5f).Equals(Color(0.5f, 0, 0.5f, 0.5f)));
    EXPECT_TRUE(g.Evaluate(-1.0f).Equals(Color(1, 0, 0, 1)));
    EXPECT_TRUE(g.Evaluate(2.0f).Equals(Color(0, 0, 1, 0)));
    g.mode = GradientMode::Fixed;
    // Fixed mode does not blend: 0.3 lies between the keys and takes the one after it, while
    // exactly 0 still takes the first.
    EXPECT_TRUE(g.Evaluate(0.3f).Equals(Color(0, 0, 1, 0)));
    EXPECT_TRUE(g.Evaluate(0.0f).Equals(Color(1, 0, 0, 1)));

    Gradient two;
    two.SetKeys({{Color::green(), 0.0f}, {Color::green(), 1.0f}}, {{1.0f, 0.0f}, {1.0f, 1.0f}});
    EXPECT_TRUE(MinMaxGradient(two).Evaluate(0.7f).Equals(Color::green()));
    EXPECT_TRUE(MinMaxGradient(Color::red()).Evaluate(0.7f).Equals(Color::red()));
    EXPECT_TRUE(MinMaxGradient(Color::black(), Color::white()).Evaluate(0.0f, 0.5f).Equals(Color(0.5f, 0.5f, 0.5f, 1)));
    // Without a blend factor a two-colour gradient returns its second colour.
    EXPECT_TRUE(MinMaxGradient(Color::black(), Color::white()).Evaluate(0.0f).Equals(Color::white()));
}
