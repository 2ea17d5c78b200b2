// The tutorial actions' XML: the exact text each kind writes, what it reads back, and how
// malformed values leave an action out with its message.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "merge_ui/tutorial/ActionInfo.h"
#include "merge_ui/tutorial/Actions.h"
#include "platform/base/StaticState.h"
#include "platform/log/Log.h"
#include "platform/loop/Runtime.h"
#include "platform/scene/GameObject.h"
#include "platform/xml/XElement.h"

namespace tutorial_actions_test {
namespace {

using game::ActionInfo;
using platform::Vector2Int;
using platform::Vector3;

// Gives a null reference both for an element of unknown name and for a value that cannot be read;
// the log tells the two apart.
platform::Ref<ActionInfo> ParseText(const std::string& text) {
    return ActionInfo::Parse(platform::XElement::Parse(text));
}

// The result is compared as a string, so attribute order and spacing count as part of the format.
std::string Written(const ActionInfo& action) {
    return ActionInfo::ToXML(action).ToString();
}

class ActionXml : public ::testing::Test {
protected:
    // Clears registered static state after each test, so that nothing one test leaves there
    // reaches the next.
    void TearDown() override { platform::StaticRegistry::ResetAll(); }
};

// Each row goes object to text, text to object and back to text. The second writing catches a
// value that is written but not read, where it differs from the default.
TEST_F(ActionXml, EachKindWritesItsExactTextAndReadsItBack) {
    struct Row {
        // A factory rather than an object, so each row builds its action when the loop reaches it.
        std::function<platform::Ref<ActionInfo>()> make;
        std::string text;
    };
    const std::vector<Row> rows{
        {[] {
             auto a = platform::MakeRef<game::ActionDialog>();
             a->textToken = "tutorial_1";
             a->is_focused = false;
             a->wait_swap = true;
             a->any_action = true;
             // Enumerations are written as numbers: Bottom as 2 here and Glove as 2 below, while
             // an unset booster is written as -1.
             a->align = game::SpeechBubbleMatch3::AlignMode::Bottom;
             a->deltaY = -1.5f;
             // The float nearest to 0.1 is not exactly 0.1, yet the text must be the short \"0.1\"
             // with no trailing digits.
             a->DeltaX = 0.1f;
             a->typeBoosterUse = game::M3BoosterType::Glove;
             a->boosterClickSteps = 3;
             a->StepId = "step_a";
             return a;
         },
         "<ActionDialog text_token=\"tutorial_1\" focused=\"0\" wait_swap=\"1\" wait_booster_action=\"0\" "
         "targets_show=\"0\" moves_show=\"0\" character_ui_show=\"0\" any_action=\"1\" "
         "disactive_black_per_hide=\"1\" align=\"2\" deltaY=\"-1.5\" DeltaX=\"0.1\" indexBoosterUse=\"2\" "
         "boosterClickSteps=\"3\" StepId=\"step_a\" />"},
        // Empty texts are left out; the defaults show.
        {[] { return platform::MakeRef<game::ActionDialog>(); },
         "<ActionDialog focused=\"1\" wait_swap=\"0\" wait_booster_action=\"0\" targets_show=\"0\" "
         "moves_show=\"0\" character_ui_show=\"0\" any_action=\"0\" disactive_black_per_hide=\"1\" align=\"0\" "
         "deltaY=\"0\" DeltaX=\"0\" indexBoosterUse=\"-1\" boosterClickSteps=\"1\" />"},
        {[] {
             auto a = platform::MakeRef<game::ActionHelper>();
             // Cells are joined by a semicolon without a space, while the comma inside a cell is
             // followed by one. Negative coordinates are kept as they are.
             a->slots = {{3, 4}, {-1, 2}};
             // Points take two decimals each, so 1.5 becomes 1.50, whereas the plain float delay
             // below is written as 0.3.
             a->Positions = {{1.5f, -2.0f, 0.0f}};
             a->looping = game::DialogueHelper::LoopingMode::Circle;
             a->autohide = false;
             a->delay = 0.3f;
             return a;
         },
         "<ActionHelper slots=\"(3, 4);(-1, 2)\" Positions=\"(1.50, -2.00, 0.00)\" looping=\"2\" autohide=\"0\" "
         "delay=\"0.3\" />"},
        {[] {
             auto a = platform::MakeRef<game::ActionHighlightSlots>();
             a->slots = {{0, 0}};
             // Both lists use the same joining rule. When a list is empty its attribute is left
             // out, as the next row shows.
             a->Positions = {{1.25f, 2.5f, 0.0f}, {-3.0f, 0.0f, 0.0f}};
             return a;
         },
         "<ActionHighlightSlots slots=\"(0, 0)\" Positions=\"(1.25, 2.50, 0.00);(-3.00, 0.00, 0.00)\" "
         "autohide=\"1\" />"},
        {[] { return platform::MakeRef<game::ActionHighlightSlots>(); }, "<ActionHighlightSlots autohide=\"1\" />"},
        {[] {
             auto a = platform::MakeRef<game::ActionLimitInteraction>();
             a->slots = {{5, 6}};
             a->disable = true;
             a->AllowInventoryInteraction = true;
             return a;
         },
         "<ActionLimitInteraction slots=\"(5, 6)\" disable=\"1\" AllowInventoryInteraction=\"1\" />"},
        {[] {
             // The attribute is called skip, not skipMatching, so the member's name cannot be used
             // to look it up.
             auto a = platform::MakeRef<game::ActionWaitNextMove>();
             a->skipMatching = true;
             return a;
         },
         "<ActionWaitNextMove skip=\"1\" />"},
        {[] { return platform::MakeRef<game::ActionFalling>(); }, "<ActionFalling />"},
        {[] {
             auto a = platform::MakeRef<game::ActionAddBomb>();
             // An empty name and an empty cell list are both left out, which gives the bare
             // element in the row after this one.
             a->prefabName = "Box";
             a->slots = {{1, 1}, {2, 1}};
             return a;
         },
         "<ActionAddBomb prefabName=\"Box\" slots=\"(1, 1);(2, 1)\" />"},
        {[] { return platform::MakeRef<game::ActionAddBomb>(); }, "<ActionAddBomb />"},
        {[] {
             // The duration is the element's text, not an attribute, unlike the values of the
             // other kinds.
             auto a = platform::MakeRef<game::ActionDelay>();
             a->duration = 2.5f;
             return a;
         },
         "<ActionDelay>2.5</ActionDelay>"},
    };
    // One capture spans the rows, so an error logged by any of the readings fails the check after
    // the loop.
    platform::LogCapture log;
    for (const Row& row : rows) {
        const platform::Ref<ActionInfo> action = row.make();
        EXPECT_EQ(Written(*action), row.text);
        const platform::Ref<ActionInfo> back = ParseText(row.text);
        // Stops the test here on a null result, since the next lines dereference it.
        ASSERT_TRUE(back) << row.text;
        EXPECT_EQ(back->KindName(), action->KindName());
        // Every value read back writes the same text again.
        EXPECT_EQ(Written(*back), row.text);
    }
    EXPECT_EQ(log.Count(platform::LogType::Error), 0) << log.Dump();
}

TEST_F(ActionXml, ValuesReadBackAsWritten) {
    // The text differs on purpose from what is written: a cell without the space after its comma,
    // a point of two numbers, and attributes in another order. Reading accepts them all.
    auto helper = std::dynamic_pointer_cast<game::ActionHelper>(
        ParseText("<ActionHelper slots=\"(3, 4);(-1,2)\" Positions=\"(1.25, 2.5)\" delay=\"0.1\" looping=\"3\" />"));
    ASSERT_TRUE(helper);
    EXPECT_EQ(helper->slots, (std::vector<Vector2Int>{{3, 4}, {-1, 2}}));
    ASSERT_EQ(helper->Positions.size(), 1u);
    EXPECT_EQ(helper->Positions[0].x, 1.25f);
    EXPECT_EQ(helper->Positions[0].y, 2.5f);
    // A point given as two numbers gets z = 0.
    EXPECT_EQ(helper->Positions[0].z, 0.0f);
    EXPECT_EQ(helper->delay, 0.1f);
    EXPECT_EQ(helper->looping, game::DialogueHelper::LoopingMode::SeparatedTouch);
    EXPECT_TRUE(helper->autohide);  // missing attributes keep the defaults

    // A point's z is never read; the piece is written back with two decimals each.
    auto highlight = std::dynamic_pointer_cast<game::ActionHighlightSlots>(
        ParseText("<ActionHighlightSlots Positions=\"(1.25, 2.5, 7)\" />"));
    ASSERT_TRUE(highlight);
    // The 7 in the text is dropped, so reading and writing this element does not give the same
    // text back.
    EXPECT_EQ(highlight->Positions[0].z, 0.0f);
    const platform::XElement written = ActionInfo::ToXML(*highlight);
    ASSERT_TRUE(written.Attribute("Positions"));
    EXPECT_EQ(*written.Attribute("Positions"), "(1.25, 2.50, 0.00)");

    // Flags are true only for "1".
    struct FlagRow {
        const char* text;
        bool expected;
    };
    // The comparison is exact: a word such as true or a leading space before the 1 gives false,
    // and no error is raised.
    for (const FlagRow& row : {FlagRow{"1", true}, {"0", false}, {"true", false}, {"True", false}, {" 1", false}}) {
        auto limit = std::dynamic_pointer_cast<game::ActionLimitInteraction>(
            ParseText(std::string("<ActionLimitInteraction disable=\"") + row.text + "\" />"));
        ASSERT_TRUE(limit);
        EXPECT_EQ(limit->disable, row.expected) << row.text;
    }

    // A negative fraction must read back to the same float as the literal; the members not named
    // in the text keep their defaults.
    auto dialog = std::dynamic_pointer_cast<game::ActionDialog>(ParseText("<ActionDialog deltaY=\"-0.3\" />"));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->deltaY, -0.3f);
    EXPECT_TRUE(dialog->is_focused);
    EXPECT_EQ(dialog->typeBoosterUse, game::M3BoosterType::Unknown);
}

// One bad value drops the whole action, even when the rest of it is well formed, such as the cell
// (1, 1) in the first row.
TEST_F(ActionXml, MalformedValuesLeaveTheActionOutWithTheirMessage) {
    // A semicolon in place of the comma splits the piece; its first half is refused.
    const std::string cellMessage =
        "ActionHighlightSlots deserialization failed!\nCan't to parse \"(3\" to int2 format. It must have next "
        "format: (int,int)";
    struct Row {
        std::string text;
        std::string expectedStart;  // the logged error begins with it
    };
    // Each row breaks a different rule. An attribute that is present but empty is an error, though
    // a missing one is not. 99999999999 is above 2147483647, the largest 32-bit int. 1.5x has text
    // after the number. NaN and both infinities are refused as floats. A point needs at least two
    // numbers, and a delay needs some text.
    const std::vector<Row> rows{
        {"<ActionHighlightSlots slots=\"(1, 1);(3; 4)\" />", cellMessage},
        {"<ActionLimitInteraction slots=\"\" />", "ActionLimitInteraction deserialization failed!\nCan't to parse \"\""},
        {"<ActionHelper looping=\"two\" />", "ActionHelper deserialization failed!\n"},
        {"<ActionDialog boosterClickSteps=\"99999999999\" />", "ActionDialog deserialization failed!\n"},
        {"<ActionHelper delay=\"1.5x\" />", "ActionHelper deserialization failed!\n"},
        {"<ActionDialog deltaY=\"NaN\" />", "ActionDialog deserialization failed!\n"},
        {"<ActionHelper delay=\"Infinity\" />", "ActionHelper deserialization failed!\n"},
        {"<ActionHelper Positions=\"(1.5)\" />", "ActionHelper deserialization failed!\n"},
        {"<ActionDelay></ActionDelay>", "ActionDelay deserialization failed!\n"},
        {"<ActionDelay>-Infinity</ActionDelay>", "ActionDelay deserialization failed!\n"},
    };
    for (const Row& row : rows) {
        // A new capture for each row, so the count of exactly one error belongs to that row alone.
        platform::LogCapture log;
        EXPECT_FALSE(ParseText(row.text)) << row.text;
        const std::vector<std::string> errors = log.Texts(platform::LogType::Error);
        ASSERT_EQ(errors.size(), 1u) << row.text;
        // Searching backwards from position 0 can match only at the start, so the result is 0 for
        // a prefix and npos otherwise.
        EXPECT_EQ(errors[0].rfind(row.expectedStart, 0), 0u) << errors[0];
    }
    // The loop compares beginnings, which would miss extra text at the end; here the full message
    // must be equal.
    platform::LogCapture log;
    EXPECT_EQ(ActionInfo::Parse(platform::XElement::Parse("<ActionHighlightSlots slots=\"(1, 1);(3; 4)\" />")), nullptr);
    ASSERT_EQ(log.Texts(platform::LogType::Error).size(), 1u);
    EXPECT_EQ(log.Texts(platform::LogType::Error)[0], cellMessage);
}

// The base name ActionInfo is not a kind, and names are case-sensitive, so actiondelay is unknown
// too. Unlike a malformed value, an unknown name logs nothing at all, not even a warning.
TEST_F(ActionXml, UnknownElementsAreSkippedSilently) {
    platform::LogCapture log;
    for (const char* text : {"<ActionNothing />", "<ActionInfo />", "<actiondelay>1</actiondelay>"})
        EXPECT_FALSE(ParseText(text)) << text;
    EXPECT_TRUE(log.Entries().empty()) << log.Dump();
}

TEST_F(ActionXml, RegistryNamesAndEditorLines) {
    std::vector<std::string> names;
    // The order is checked along with the names: entries come out sorted by key.
    for (const auto& entry : ActionInfo::types()) names.push_back(entry.Key);
    EXPECT_EQ(names, (std::vector<std::string>{"ActionAddBomb", "ActionDelay", "ActionDialog", "ActionFalling",
                                               "ActionHelper", "ActionHighlightSlots", "ActionLimitInteraction",
                                               "ActionWaitNextMove"}));
    // Each entry makes its own kind, with its display name.
    for (const auto& entry : ActionInfo::types()) EXPECT_EQ(entry.Value()->KindName(), entry.Key);
    // ToString gives the display name with spaces, not the element name used in the XML.
    EXPECT_EQ(game::ActionWaitNextMove().ToString(), "Wait Next Move");
    EXPECT_EQ(game::ActionHighlightSlots().name, "Highlight Slots");
    EXPECT_EQ(game::ActionDelay().name, "Delay");

    game::ActionAddBomb bomb;
    // Without a template name the line shows N/A, and the number after the x is the count of
    // cells.
    EXPECT_EQ(bomb.GetDetails(), "N/A x0");
    bomb.prefabName = "Box";
    bomb.slots = {{1, 1}, {2, 2}, {3, 3}};
    EXPECT_EQ(bomb.GetDetails(), "Box x3");
    game::ActionDelay delay;
    delay.duration = 2.5f;
    // The editor line has two decimals, while the XML of the same duration is 2.5.
    EXPECT_EQ(delay.GetDetails(), "2.50 sec.");
    EXPECT_EQ(game::ActionFalling().GetDetails(), "");
}

TEST_F(ActionXml, UpdateLayerReachesEveryDescendant) {
    // This fixture sets up no scene, so the test makes its own runtime before the objects. As the
    // first local it is also destroyed last.
    platform::Runtime runtime;
    auto top = platform::GameObject::Create("Top");
    auto child = platform::GameObject::Create("Child");
    auto grandchild = platform::GameObject::Create("Grandchild");
    child->transform()->SetParent(top->transform(), false);
    grandchild->transform()->SetParent(child->transform(), false);
    // An inactive object must be reached as well, and it sits two levels down, so visiting direct
    // children would not be enough.
    grandchild->SetActive(false);
    ActionInfo::UpdateLayer(top.Get(), 5);
    for (const auto& go : {top, child, grandchild}) EXPECT_EQ(go->layer(), 5) << go->name();
    // A null object is accepted; the check is simply that the call returns.
    ActionInfo::UpdateLayer(nullptr, 5);
}

}  // namespace
}  // namespace tutorial_actions_test
