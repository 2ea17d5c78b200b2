/*
 * Drives the scripting state from both sides: C++ writes a value or registers a function and Lua
 * reads or calls it, or a script changes a table and the typed getters read it back. Most failures
 * don't reach the caller as exceptions but as nil, false or empty text plus a logged error, so the
 * tests check the result and the log together and clear the log where they count messages. The
 * fixture tests start from the sample database; the order and literal tests set up a runtime of
 * their own. The state goes with the runtime, so a restart drops variables and registrations
 * alike.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/Exception.h"
#include "platform/log/Log.h"
#include "testkit/AllocationCounter.h"
#include "tests/platform/dialogue/DialogueFixture.h"

namespace platform::dialogue {
namespace {

using LuaTest = DialogueFixture;

// Joins the keys in the order pairs yields them, so a test can compare that order as one string.
// The %s stands for the table's name.
constexpr const char* kKeys = "local r = {} for k in pairs(%s) do r[#r + 1] = tostring(k) end return table.concat(r, ',')";

// Returns the keys of a global table, comma-separated in iteration order. The name is pasted in as
// code, so it has to be a valid Lua expression.
std::string Keys(Lua& lua, const std::string& table) {
    std::string code = kKeys;
    code.replace(code.find("%s"), 2, table);
    return lua.Run(code).asString();
}

// Loads a small database of its own instead of the sample, so the whole expected order is visible
// in the test.
TEST(LuaOrderTest, PairsOverActorFollowTheDatabaseThenTheOrderOfAdding) {
    harness::TestRuntime t;
    // Names a hash table would not keep in this order.
    const std::string json = R"({"actors": [
        {"id": 1, "fields": {"Name": "Zed"}}, {"id": 2, "fields": {"Name": "Amy"}}, {"id": 3, "fields": {"Name": "Mo"}},
        {"id": 4, "fields": {"Name": "Bo"}}, {"id": 5, "fields": {"Name": "Xi Lan"}}, {"id": 6, "fields": {"Name": "Al"}},
        {"id": 7, "fields": {"Name": "Kay"}}, {"id": 8, "fields": {"Name": "Dee"}}]})";
    ASSERT_TRUE(DialogueManager::Instance().LoadDatabase(json));
    Lua& lua = DialogueManager::Instance().lua();
    // Names become Lua keys with spaces turned into underscores: "Xi Lan" is found as Xi_Lan.
    EXPECT_EQ(Keys(lua, "Actor"), "Zed,Amy,Mo,Bo,Xi_Lan,Al,Kay,Dee");

    // One addition, one removal and one merge: New goes to the end, Mo drops out without moving
    // the others, and Amy stays second.
    lua.Run("Actor['New'] = {Name = 'New'}");
    lua.Run("Actor['Mo'] = nil");
    lua.Run("Actor['Amy'] = {Mood = 'calm'}");  // merges: Amy keeps her place and her name
    EXPECT_EQ(Keys(lua, "Actor"), "Zed,Amy,Bo,Xi_Lan,Al,Kay,Dee,New");
    EXPECT_EQ(lua.Run("Actor['Amy'].Name .. '/' .. Actor['Amy'].Mood").asString(), "Amy/calm");
    EXPECT_EQ(lua.GetElementNames("Actor"), (std::vector<std::string>{"Zed", "Amy", "Bo", "Xi_Lan", "Al", "Kay", "Dee", "New"}));
    // Eight loaded, one added, one removed. These keys are strings, for which Lua's plain length
    // operator would give 0, so the table has to answer # with its own count.
    EXPECT_EQ(lua.Run("#Actor").asInt(), 8);
    EXPECT_EQ(t.log().Count(LogType::Error), 0) << t.log().Dump();
}

TEST_F(LuaTest, IntegralNumbersReachLuaAsIntegers) {
    // The function returns a double, yet Lua must get the integer 100: as a float it would print
    // as "100.0" and spoil texts built from it.
    lua().RegisterFunction("Coins", [] { return 100.0; });
    lua().SetVariable("Whole", 100.0);
    lua().SetVariable("Half", 1.5);
    // Too large for a 64-bit integer, so it has to stay a float although it has no fraction.
    lua().SetVariable("Big", 1e20);
    lua().SetVariable("Negative", -3.0);
    struct Case {
        const char* code;
        const char* text;
    };
    const Case cases[] = {
        {"tostring(Variable['Whole'])", "100"},
        {"'x' .. Variable['Whole']", "x100"},
        {"tostring(Variable['Half'])", "1.5"},
        {"tostring(Variable['Negative'])", "-3"},
        {"tostring(Variable['Big'])", "1e+20"},
        {"tostring(Coins())", "100"},
        {"tostring(Variable['LocationRewardIndex'])", "-1"},  // a number field of the database
        {"tostring(Item['ch0/q1'].Entry_Count)", "3"},
        {"math.type(Coins())", "integer"},
    };
    for (const Case& c : cases) EXPECT_EQ(lua().Run(c.code).asString(), c.text) << c.code;
    // Reading back: integers in digits, other numbers as .NET prints them.
    EXPECT_EQ(lua().GetVariable("Whole").asString(), "100");
    EXPECT_TRUE(lua().GetVariable("Whole").isInteger);
    // Division in Lua gives a float even when it comes out even. asString prints that as "100",
    // while text keeps Lua's own "100.0".
    EXPECT_EQ(lua().Run("200 / 2").asString(), "100");
    EXPECT_EQ(lua().Run("200 / 2").text, "100.0");
    EXPECT_EQ(lua().GetVariable("Half").asDouble(), 1.5);
}

// Both a plain false and a failed condition give false; logsError tells the two apart.
struct TruthCase {
    const char* condition;
    bool expected;
    bool logsError;
};

TEST_F(LuaTest, IsTrueTakesEmptyAsTrueAndAnErrorAsLoggedFalse) {
    const TruthCase cases[] = {
        {"", true, false},
        {"  \n", true, false},
        {"true", true, false},
        {"false", false, false},
        {"nil", false, false},
        {"Variable['RemoteData'] == false", true, false},
        {"Variable[\"Location\"] == \"Garden\" and Actor[\"Vexa\"].IsPlayer", true, false},
        {"Quest['ch0/q1'].State == 'active'", false, false},
        {"0", true, false},  // Lua's truth: only nil and false are false
        {"1 +", false, true},
        {"error('boom')", false, true},
        {"NoSuchFunction()", false, true},
        {"Actor['Nobody'].Name == 'x'", false, true},
    };
    for (const TruthCase& c : cases) {
        // Cleared for each case, so the count below belongs to this condition alone.
        t.log().Clear();
        EXPECT_EQ(lua().IsTrue(c.condition), c.expected) << c.condition;
        EXPECT_EQ(t.log().Count(LogType::Error), c.logsError ? 1 : 0) << c.condition << "\n" << t.log().Dump();
    }
    // The log was last cleared before the final case, so this message comes from it and shows that
    // the error quotes the condition's text.
    EXPECT_TRUE(t.log().Contains(LogType::Error, "Actor['Nobody'].Name"));
    // The state is still usable after the errors.
    EXPECT_TRUE(lua().IsTrue("1 == 1"));
}

TEST_F(LuaTest, RegisteredFunctionsAreCalledWithTypedArgumentsAndCanBeRemoved) {
    std::vector<std::string> calls;
    // The lambda's parameter types decide how the Lua arguments are converted; no code here
    // unpacks them.
    lua().RegisterFunction("LoadLocation", [&](std::string id, bool dark) {
        calls.push_back(id + (dark ? "/dark" : "/light"));
    });
    lua().RegisterFunction("ContainMergeElement", [](std::string item, double count) { return item == "a1" && count <= 2.0; });
    lua().RegisterFunction("Fails", []() -> bool { throw InvalidOperationError("no merge game"); });
    // A function taking the vector gets the arguments unconverted, and a nil among them still
    // counts: Raw(1, 'two', nil, false) returns 4.
    lua().RegisterFunction("Raw", [](const std::vector<LuaResult>& args) {
        return LuaValue(static_cast<int32_t>(args.size()));
    });

    lua().Run("LoadLocation('Garden', true); LoadLocation('Beach', false)");
    EXPECT_EQ(calls, (std::vector<std::string>{"Garden/dark", "Beach/light"}));
    EXPECT_TRUE(lua().IsTrue("ContainMergeElement('a1', 1.5)"));
    EXPECT_FALSE(lua().IsTrue("ContainMergeElement('a1', 3)"));
    EXPECT_EQ(lua().Run("Raw(1, 'two', nil, false)").asInt(), 4);

    // A throwing function is a Lua error in its caller: logged, the condition false.
    EXPECT_FALSE(lua().IsTrue("Fails()"));
    EXPECT_TRUE(t.log().Contains(LogType::Error, "no merge game")) << t.log().Dump();

    // A second registration replaces the first; removal leaves the name undefined.
    lua().RegisterFunction("LoadLocation", [&](std::string id) { calls.push_back("again " + id); });
    lua().Run("LoadLocation('Mansion')");
    EXPECT_EQ(calls.back(), "again Mansion");
    lua().UnregisterFunction("LoadLocation");
    EXPECT_FALSE(lua().IsFunctionRegistered("LoadLocation"));
    t.log().Clear();
    lua().Run("LoadLocation('Garden')");
    // Two calls from the first registration and one from the second; the call after removal added
    // none and logged one error for the undefined name.
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_EQ(t.log().Count(LogType::Error), 1);

    // A function that removes itself while it runs finishes its call.
    int ran = 0;
    lua().RegisterFunction("Once", [&] {
        ++ran;
        // From here on the lambda runs with its registration gone, so the function object must
        // stay alive until the call returns.
        lua().UnregisterFunction("Once");
        return std::string("done");
    });
    EXPECT_EQ(lua().Run("Once()").asString(), "done");
    EXPECT_EQ(ran, 1);
}

TEST_F(LuaTest, TypedReadsAndWritesReachTheDialogueTables) {
    EXPECT_TRUE(lua().GetActorField("Vexa", "IsPlayer").asBool());
    // The helpers take names as the database spells them, with spaces, and convert them
    // themselves: "Entry Count" here is Entry_Count in a script.
    EXPECT_EQ(lua().GetQuestField("ch0/q1", "Global Chapter").asString(), "ch0");
    EXPECT_EQ(lua().GetQuestField("ch0/q1", "Entry Count").asInt(), 3);
    EXPECT_EQ(lua().GetTableField("Item", "Garden Key", "Description").asString(), "Opens the gate");
    EXPECT_EQ(lua().GetConversationField(1, "InitialVexaPosition").asString(), "Gate");
    EXPECT_FALSE(lua().GetConversationField(1, "IsMiniScene").asBool());
    EXPECT_TRUE(lua().GetLocationField("Garden", "Name").isString());
    // A missing element of a known table reads as nil without an error, as the error count at the
    // end confirms.
    EXPECT_TRUE(lua().GetQuestField("no quest", "State").isNil());

    lua().SetQuestField("ch0/q1", "Entry 2 State", "success");
    EXPECT_EQ(lua().Run("Quest['ch0/q1'].Entry_2_State").asString(), "success");
    // Item and Quest are two names for one table, so a field written through either is seen
    // through both.
    EXPECT_TRUE(lua().IsTrue("Item == Quest"));
    lua().SetActorField("Gardener", "IsActive", true);
    EXPECT_TRUE(lua().IsTrue("Actor.Gardener.IsActive"));
    // Writing to an element that does not exist makes it.
    lua().SetActorField("Visitor", "IsActive", false);
    // An element made by a write takes the last place, like one added by a script.
    EXPECT_EQ(lua().GetElementNames("Actor").back(), "Visitor");
    lua().SetVariable("Name With Spaces", "v");
    EXPECT_EQ(lua().Run("Variable.Name_With_Spaces").asString(), "v");
    lua().SetConversationField(1, "IsMiniScene", true);
    EXPECT_TRUE(lua().IsTrue("Conversation[1].IsMiniScene"));
    // The C++ side keeps the real tables even when a script replaces a global.
    lua().Run("Variable = {}");
    EXPECT_EQ(lua().GetVariable("Location").asString(), "Garden");
    EXPECT_EQ(t.log().Count(LogType::Error), 0) << t.log().Dump();
}

// A read or write the helpers refuse names the table, element and field as they reach Lua; a
// name longer than any record's still reaches Lua whole.
TEST_F(LuaTest, RefusedReadsAndWritesAreLoggedByTheirIndicesAndLongNamesReachLua) {
    // Here the table itself is missing, which is logged; a missing element in an existing table is
    // not. The message shows the converted names, Garden_Key and Entry_1_State.
    EXPECT_TRUE(lua().GetTableField("Nowhere", "Garden Key", "Entry 1 State").isNil());
    EXPECT_TRUE(t.log().Contains(LogType::Error, "reading Nowhere[\"Garden_Key\"].Entry_1_State failed")) << t.log().Dump();
    lua().SetTableField("Nowhere", "Gate", "Is Open", true);
    EXPECT_TRUE(t.log().Contains(LogType::Error, "writing Nowhere[\"Gate\"].Is_Open failed")) << t.log().Dump();

    std::string longName(300, 'n');
    // A space in the middle makes the name need conversion as well as length, so a cut or a
    // skipped underscore would make the lookup from Lua below miss.
    longName[150] = ' ';
    lua().SetQuestField(longName, "Long Field", "kept");
    EXPECT_EQ(lua().GetQuestField(longName, "Long Field").asString(), "kept");
    std::string underscored = longName;
    underscored[150] = '_';
    EXPECT_EQ(lua().Run("Quest['" + underscored + "'].Long_Field").asString(), "kept");
}

// Conditions are checked again and again with the same text: each check sees the state of its
// time, one that replaced its environment leaves the next with the globals, and checking
// allocates nothing once warm.
TEST_F(LuaTest, ConditionsCheckedAgainSeeTheStateOfTheirTime) {
    // Reads a variable back through the same state while a condition is being evaluated, so the
    // repeated checks also cover a call from Lua into C++ and back into the tables.
    lua().RegisterFunction("PlayerHasAtLeastCoins", [this](double n) { return lua().GetVariable("Coins").asDouble() >= n; });
    const std::string condition =
        "Variable['Coins'] >= 10 and Quest['ch0/q1'].Entry_Count == 3 and PlayerHasAtLeastCoins(10)";
    lua().SetVariable("Coins", 5.0);
    EXPECT_FALSE(lua().IsTrue(condition));
    lua().SetVariable("Coins", 10.0);
    EXPECT_TRUE(lua().IsTrue(condition));
    // Counting starts after two checks of the same text, so the work of the first use is left out.
    // The condition is built beforehand as a std::string, so the loop makes no temporary string of
    // its own.
    testkit::AllocationCounter count;
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(lua().IsTrue(condition));
    EXPECT_EQ(count.Allocations(), 0);

    // A Lua chunk reaches its globals through _ENV, and this one swaps that for an empty table. If
    // a compiled chunk were run again with the swap still in place, Variable would be nil on the
    // second run and seen would be false.
    const std::string escaping = "local seen = Variable ~= nil; _ENV = {}; return seen";
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(lua().IsTrue(escaping)) << "run " << i;
    EXPECT_TRUE(lua().IsTrue("Variable ~= nil"));
    // A text that does not compile is refused, and logged, every time.
    for (int i = 0; i < 2; ++i) EXPECT_FALSE(lua().IsTrue("Variable ~= "));
    EXPECT_EQ(t.log().Count(LogType::Error), 2) << t.log().Dump();
}

// A function that runs Lua calling another still reads its own arguments afterwards.
TEST_F(LuaTest, NestedCallsOfRegisteredFunctionsKeepTheirArguments) {
    // Outer reads its arguments only after Inner has run. Inner has more arguments than Outer, so
    // if both shared one argument list, 'x' and 'y' would stand where 'a' and 'b' were.
    lua().RegisterFunction("Outer", LuaFunction([this](const std::vector<LuaResult>& args) {
                               const std::string inner = lua().Run("Inner('x', 'y', 'z')").asString();
                               return LuaValue(args.at(0).asString() + args.at(1).asString() + inner);
                           }));
    lua().RegisterFunction("Inner", [](std::string x, std::string y, std::string z) { return x + y + z; });
    // The first call gives "ab" + "xyz", the second "cd" + "xyz".
    EXPECT_EQ(lua().Run("Outer('a', 'b') .. Outer('c', 'd')").asString(), "abxyzcdxyz");
}

TEST_F(LuaTest, OnlyTheSafeLibrariesAreOpenAndRunawayScriptsEnd) {
    EXPECT_TRUE(lua().IsTrue("os == nil and io == nil and package == nil and debug == nil and require == nil"));
    // These two belong to Lua's base library, so leaving out io and os would not be enough to make
    // them disappear.
    EXPECT_TRUE(lua().IsTrue("dofile == nil and loadfile == nil"));
    EXPECT_TRUE(lua().IsTrue("string ~= nil and table ~= nil and math ~= nil and utf8 ~= nil and coroutine ~= nil"));
    // Text chunks load; binary ones do not, whatever mode is asked for.
    EXPECT_EQ(lua().Run("load('return 7')()").asInt(), 7);
    // The chunk is dumped by this very state and asked for in binary mode, and load still answers
    // nil.
    EXPECT_TRUE(lua().IsTrue("load(string.dump(function() return 1 end), 'x', 'b') == nil"));

    t.log().Clear();
    // An endless loop is cut off and Run returns nil, so a caller sees the same result as for
    // other script errors.
    EXPECT_TRUE(lua().Run("while true do end").isNil());
    EXPECT_TRUE(t.log().Contains(LogType::Error, "the script ran too long")) << t.log().Dump();
    t.log().Clear();
    // A coroutine is a Lua thread of its own. The limit has to hold inside it too, and
    // coroutine.wrap passes the error on to the condition, which becomes false.
    EXPECT_FALSE(lua().IsTrue("coroutine.wrap(function() while true do end end)() == nil"));
    EXPECT_TRUE(t.log().Contains(LogType::Error, "the script ran too long")) << t.log().Dump();
    t.log().Clear();
    // A single library call asking for 268435456 bytes: it takes hardly any script steps, so it is
    // the memory limit that has to stop it.
    EXPECT_TRUE(lua().Run("string.rep('x', 1 << 28)").isNil());
    EXPECT_TRUE(t.log().Contains(LogType::Error, "memory")) << t.log().Dump();
    // After both the state still works, with its budgets renewed.
    EXPECT_EQ(lua().Run("local n = 0 for i = 1, 100000 do n = n + i end return n").asString(), "5000050000");

    lua().Run("print('hello', 42)");
    // print goes to the log as a plain message, its arguments joined by tabs as Lua's own print
    // does.
    EXPECT_TRUE(t.log().Contains(LogType::Log, "hello\t42"));
}

TEST_F(LuaTest, VarAndLuaTagsAreReplacedInText) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // An unknown variable becomes empty text and leaves the spaces on both sides, hence the double
    // space. A tag without its closing bracket is not a tag and stays as written.
    const Case cases[] = {
        {"Welcome to the [var=Location].", "Welcome to the Garden."},
        {"[var=LocationRewardIndex] and [var=RemoteData]", "-1 and false"},
        {"Sum: [lua(1 + 1)]", "Sum: 2"},
        {"[lua(Variable['Location'] .. '!')]", "Garden!"},
        {"Unknown [var=Nothing] here", "Unknown  here"},
        {"Broken [var=Location", "Broken [var=Location"},
        {"No tags at all", "No tags at all"},
        {"[lua(CurrentQuestState('ch0/q1'))]", "unassigned"},
    };
    for (const Case& c : cases) EXPECT_EQ(lua().ReplaceTags(c.text), c.expected) << c.text;
    // Checked before the failing tag below, so an unknown variable and an unclosed tag are shown
    // to log no error.
    EXPECT_EQ(t.log().Count(LogType::Error), 0) << t.log().Dump();
    // A tag whose code fails is replaced by nothing, so the text around it can still be shown.
    EXPECT_EQ(lua().ReplaceTags("A [lua(error('x'))] B"), "A  B");
    EXPECT_EQ(t.log().Count(LogType::Error), 1);
}

TEST_F(LuaTest, TheStateBelongsToTheRuntime) {
    lua().SetVariable("Location", "Beach");
    lua().RegisterFunction("Coins", [] { return 5; });
    // lua() goes through DialogueManager::Instance() at each call, so the checks after this reach
    // the new runtime's state and not a reference kept from the old one.
    t.Restart();
    EXPECT_FALSE(lua().IsFunctionRegistered("Coins"));
    // Nil and not "Garden": the sample's variables exist only once its database is loaded again.
    EXPECT_TRUE(lua().GetVariable("Location").isNil());
    LoadSample();
    EXPECT_EQ(lua().GetVariable("Location").asString(), "Garden");
    // The name is undefined now, so the condition fails with an error and counts as false.
    EXPECT_FALSE(lua().IsTrue("Coins() == 5"));
}

TEST(LuaLiteralTest, LiteralsReadBackAsTheSameValue) {
    harness::TestRuntime t;
    // A state made directly, without the manager or a database; variables work in it all the same.
    Lua lua;
    std::string awkward = "quote \" back \\ nl \n cr \r tab \t nul";
    // Appended on its own because the constructor from a C string stops at the first zero byte.
    // The digit after it matters: Lua reads up to three digits in a decimal escape, so a zero byte
    // written as \0 before 9 would read back as \09, a tab.
    awkward += '\0';
    awkward += "9";
    // The smallest int64 is the awkward integer: Lua reads 9223372036854775808 as a float before
    // the minus applies, so writing its plain digits would lose the integer kind.
    const LuaValue values[] = {LuaValue(awkward),
                               LuaValue("\xD0\x9F\xD1\x80\xD0\xB8"), LuaValue(0.1), LuaValue(2.5e-300), LuaValue(100.0),
                               LuaValue(-7), LuaValue(true), LuaValue(false), LuaValue(1e300 * 10),
                               LuaValue(std::numeric_limits<int64_t>::min())};
    for (const LuaValue& v : values) {
        lua.SetVariable("v", v);
        // The comparison starts from the stored value, not from v, because storing already turns
        // 100.0 into an integer.
        const LuaResult before = lua.GetVariable("v");
        const std::string literal = Lua::ToLiteral(before);
        // Literals stay within ASCII, so the bytes of the Cyrillic text must be escaped. The loop
        // uses unsigned char because a signed one would make such bytes negative and pass the
        // check.
        for (unsigned char ch : literal) EXPECT_LT(ch, 128) << literal;
        ASSERT_TRUE(lua.RunAssignments("Variable['v'] = " + literal)) << literal;
        const LuaResult after = lua.GetVariable("v");
        EXPECT_EQ(after.kind, before.kind) << literal;
        EXPECT_EQ(after.text, before.text) << literal;
        EXPECT_EQ(after.isInteger, before.isInteger) << literal;
    }
}

}  // namespace
}  // namespace platform::dialogue
