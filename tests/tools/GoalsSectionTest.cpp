// The goals section on its sample template over the sample editor's match-3 board: the lines of
// a level's goals and the records written back, the real chooser, count edits and removal, the
// on-field counts of each kind of goal, and goal records the loaded scene cannot show.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "board/data/ItemColor.h"
#include "board/data/LevelGoalInfo.h"
#include "board/data/LevelParameter.h"
#include "match3/ALevelGoal.h"
#include "platform/log/Log.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "platform/widgets/ListViewIcons.h"
#include "platform/widgets/Pickers.h"
#include "tests/tools/FieldDesignFixture.h"
#include "tools/editor/GoalsSection.h"
#include "tools/editor/LevelSettingsSection.h"
#include "tools/editor/SampleGoalsSection.h"

namespace editor_test {
namespace {

using game::LevelGoalInfo;
using game::editor::GoalEntry;
using game::editor::GoalsSection;
using platform::Ref;

// Builds a goal record by setting parameters through Item, which adds a parameter that is not
// there yet. Parameters therefore end up in the order given, and the tests compare that order.
Ref<LevelGoalInfo> Goal(const std::string& name, const std::vector<std::pair<std::string, int>>& params) {
    auto record = platform::MakeRef<LevelGoalInfo>(name);
    for (const auto& [key, value] : params) record->Item(key)->set_Int(value);
    return record;
}

// "name=value" of each parameter of a record, in order.
std::vector<std::string> Params(const LevelGoalInfo& record) {
    // Walks the parameter list itself instead of asking Item by name, because asking for a missing
    // name would add it and hide the stray parameters these tests look for.
    std::vector<std::string> out;
    for (const auto& p : record._parameters) out.push_back(p->name + "=" + std::to_string(p->Int()));
    return out;
}

// Fixture that builds one goals section beside the editor's board. A test passes goals to Show,
// acts on lines or the chooser, then checks the lines, the records in the editor's current level
// and the number of design changes raised.
class GoalsSectionTest : public FieldDesignTest {
protected:
    void SetUp() override {
        FieldDesignTest::SetUp();
        // A failed assertion in the base SetUp returns only from that function, so it has to be
        // asked about here before the editor is used. The tests do the same after Show and Choose.
        if (HasFatalFailure()) return;
        // The editor's own level settings show every level too and rewrite its goals; here the
        // section under test is the only one.
        if (editor->_levelSection) {
            platform::Object::Destroy(editor->_levelSection->gameObject());
            editor->_levelSection = {};
            // A frame runs after the editor's own section is destroyed and before the new one is
            // built, so the two do not work on the same goals.
            runtime->Step();
        }
        holder = GameObject::Create("Sections", platform::TransformKind::Rect);
        section = game::editor::samples::BuildSampleGoalsSection(holder);
        ASSERT_TRUE(section);
        ASSERT_FALSE(section->gameObject()->activeSelf()) << "the template waits hidden";
        section->gameObject()->SetActive(true);
        // Counts every design change the editor raises, including those from loading. Show sets
        // the counter back to zero, so a test sees only the changes it caused.
        editor->DesignChanged += [this](Ref<game::LevelDesign>) { ++designChanges; };
    }
    void TearDown() override {
        section = {};
        // SetUp can return before the holder exists, hence the check. The section's objects go
        // before the base class takes down the rest of the scene.
        if (holder) platform::Object::Destroy(holder);
        FieldDesignTest::TearDown();
    }

    // A chip of that colour in the design's slot.
    void PutChip(Vector2Int at, ItemColor color, const std::string& name = "SimpleChip") {
        Put(at, name, Type::Chip)->Item("color")->set_Color(color);
    }
    // Loads the design with these goals and shows the editor's copy of it.
    void Show(std::vector<Ref<LevelGoalInfo>> goals) {
        // The goals go into the fixture's design before Open loads it. The section is then given
        // the editor's current level, not this design, so its later writes land in the list that
        // Written returns.
        design->goals = std::move(goals);
        Open();
        if (HasFatalFailure()) return;
        section->UpdateView(editor->CurrentLevel());
        designChanges = 0;
    }
    // Returns the live list of the current level rather than a snapshot, so each call shows the
    // latest write-back. A test that wants to compare with an earlier record must keep its own
    // reference.
    std::vector<Ref<LevelGoalInfo>>& Written() { return *editor->CurrentLevel()->goals; }

    // "Goal:index count/onField" of each line; the count is "-" when hidden.
    std::vector<std::string> Lines() {
        // Reads what the widgets show, not the records. A red goal of 5 with two red chips on the
        // field gives "ColorGoal:0 5/2", and a goal with a hidden count gives "AllStonesGoal:-1
        // -/2".
        std::vector<std::string> out;
        for (const auto& line : section->Entries()) {
            const bool shown = line->_toCollect->gameObject()->activeSelf();
            out.push_back(line->Info->PrefabName + ":" + std::to_string(line->Index) + " " +
                          (shown ? line->_toCollect->text() : std::string("-")) + "/" + line->_onField->text());
        }
        return out;
    }
    // Name and index are both needed, since the lines of one colour record share the name and
    // differ only in the index. Plain goals use -1.
    platform::Handle<GoalEntry> Line(const std::string& name, int index) {
        for (const auto& line : section->Entries())
            if (line->Info->PrefabName == name && line->Index == index) return line;
        ADD_FAILURE() << "no line " << name << ":" << index;
        return {};
    }
    // An offer's value is what becomes the line's index: a colour, a skin, or -1 for a plain goal.
    bool Offered(const std::string& name, int value) {
        for (const auto& offer : section->Descriptions())
            if (offer.Name == name && offer.Value == value) return true;
        return false;
    }
    // Opens the chooser with the add button and picks that offer in it.
    void Choose(const std::string& name, int value) {
        section->AddEntryButton->Press();
        auto pickers = platform::Object::FindObjectsOfType<platform::IconPicker>();
        // Exactly one chooser may be open. This also checks, on the second and later choices of a
        // test, that the previous chooser has closed.
        ASSERT_EQ(pickers.size(), 1u) << "the chooser opens through the dialog host";
        const auto& shown = pickers[0]->ListView->DataSource();
        for (size_t i = 0; i < shown.size(); ++i)
            if (shown[i].Name == name && shown[i].Value == value) {
                // Select takes a position in the list on display, so the offer is looked up there
                // first. The loop ends right after, because the list is held by reference and the
                // selection may change it.
                pickers[0]->ListView->Select(static_cast<int32_t>(i));
                runtime->Step();
                return;
            }
        FAIL() << "the chooser does not offer " << name << ":" << value;
    }
    void Edit(const platform::Handle<GoalEntry>& line, const std::string& text) {
        // The field is cleared without raising an event, so the clearing does not count as an edit
        // and the new text is not appended to the old. KeyboardDone then commits the text, and the
        // step lets a removed line disappear.
        line->_toCollect->SetTextWithoutNotify("");
        line->_toCollect->TypeText(text);
        line->_toCollect->KeyboardDone();
        runtime->Step();
    }

    Handle<GameObject> holder;
    platform::Handle<GoalsSection> section;
    int designChanges = 0;
};

// A colour record with goals for colours 0 and 2. Its "count" is not a sum but the highest colour
// index plus one, here 2 + 1 = 3, and each count_N holds the amount for colour N.
Ref<LevelGoalInfo> RedAndBlue() { return Goal("ColorGoal", {{"count", 3}, {"count_0", 5}, {"count_2", 7}, {"univeral", 0}}); }

TEST_F(GoalsSectionTest, AColourRecordShowsOneLinePerColourAndIsWrittenOnceFromCopies) {
    PutChip({1, 2}, ItemColor::Red);
    PutChip({2, 2}, ItemColor::Red);
    PutChip({3, 2}, ItemColor::Blue);
    PutChip({4, 2}, ItemColor::Green);
    // The plain goal is passed first on purpose, so the checks below can show that colour records
    // move to the front of the written list.
    Show({Goal("BoxGoal", {{"count", 4}}), RedAndBlue()});
    ASSERT_FALSE(HasFatalFailure());

    EXPECT_EQ(Lines(), (std::vector<std::string>{"BoxGoal:-1 4/0", "ColorGoal:0 5/2", "ColorGoal:2 7/1"}))
        << "each colour line counts its own colour on the field";
    ASSERT_EQ(Written().size(), 2u);
    EXPECT_EQ(Written()[0]->PrefabName, "ColorGoal") << "colour records are written first";
    // Colour 1 lies within the count of 3 but has no parameter. Its absence must survive the
    // reading of colours 0 to 2, so no count_1 may appear.
    EXPECT_EQ(Params(*Written()[0]), (std::vector<std::string>{"count=3", "count_0=5", "count_2=7", "univeral=0"}))
        << "reading the colours adds nothing to the record";
    EXPECT_EQ(Written()[1]->PrefabName, "BoxGoal");
    EXPECT_EQ(Written()[1], Line("BoxGoal", -1)->Info);
    EXPECT_EQ(Line("ColorGoal", 0)->Info, Line("ColorGoal", 2)->Info) << "colours share their record";

    // Showing the level again rebuilds the lines from copies rather than adding to them.
    const Ref<LevelGoalInfo> shownBox = Written()[1];
    // The level passed in already holds the section's own records, so the section must copy them
    // before it drops its old lines, or the goals would be lost.
    section->UpdateView(editor->CurrentLevel());
    EXPECT_EQ(Lines().size(), 3u);
    EXPECT_NE(Written()[1], shownBox) << "the lines own copies of the shown records";
    EXPECT_EQ(Written()[1], Line("BoxGoal", -1)->Info);
    EXPECT_EQ(Params(*Written()[1]), std::vector<std::string>{"count=4"});
    // A null level empties the section, including the shared colour records, so nothing from the
    // last level can leak into the next one.
    section->UpdateView(nullptr);
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(section->ColoredInfo.Count(), 0);
}

TEST_F(GoalsSectionTest, AStoredColourCountBeyondTheColoursIsBoundedAndAddsNoParameters) {
    // The log is captured before Show, because the error about the colour count is raised while
    // the goals are being read.
    log.emplace();
    Show({Goal("ColorGoal", {{"count", 30}, {"count_2", 10}, {"univeral", 0}})});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Lines(), std::vector<std::string>{"ColorGoal:2 10/0"});
    ASSERT_EQ(Written().size(), 1u);
    // The bound limits only how many colours are looked at. The stored 30 is written back as it
    // was, and no count_N is added for the colours passed over.
    EXPECT_EQ(Params(*Written()[0]), (std::vector<std::string>{"count=30", "count_2=10", "univeral=0"}));
    EXPECT_TRUE(log->Contains(platform::LogType::Error, "colour count 30 is outside"));
}

TEST_F(GoalsSectionTest, ChoosingColoursExtendsTheSharedRecordAndLeavesTheOffers) {
    Show({RedAndBlue()});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(Offered("ColorGoal", 0));
    EXPECT_FALSE(Offered("ColorGoal", 2));
    struct Case {
        int value;
        std::vector<std::string> params;
    };
    // Each row continues from the record the previous one left. Colour 1 fits within 3, so only
    // count_1 is added; colour 6 raises the count to 6 + 1 = 7; value 102 adds no count_102 but
    // sets "univeral" to 1 and leaves the count at 7. New parameters go at the end.
    const Case cases[] = {
        {1, {"count=3", "count_0=5", "count_2=7", "univeral=0", "count_1=1"}},
        {6, {"count=7", "count_0=5", "count_2=7", "univeral=0", "count_1=1", "count_6=1"}},
        {102, {"count=7", "count_0=5", "count_2=7", "univeral=1", "count_1=1", "count_6=1"}},
    };
    int changes = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        ASSERT_TRUE(Offered("ColorGoal", c.value));
        Choose("ColorGoal", c.value);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(Written().size(), 1u);
        EXPECT_EQ(Params(*Written()[0]), c.params);
        ASSERT_TRUE(Line("ColorGoal", c.value));
        EXPECT_EQ(Line("ColorGoal", c.value)->_toCollect->text(), "1");
        EXPECT_EQ(Line("ColorGoal", c.value)->Info, Written()[0]);
        EXPECT_FALSE(Offered("ColorGoal", c.value)) << "the chooser never offers what has a line";
        // One choice must raise exactly one design change. The running total catches a second
        // notification as well as a missing one.
        EXPECT_EQ(designChanges, ++changes);
    }
    EXPECT_EQ(Line("ColorGoal", 102)->_icon->sprite, game::editor::LevelEditor::GoalInfo().at("ColorGoal")->GetIcon(100))
        << "any colour shows the unknown colour's icon";
}

TEST_F(GoalsSectionTest, ChoosingPlainAndSkinnedGoalsMakesTheirRecords) {
    Show({});
    ASSERT_FALSE(HasFatalFailure());
    Choose("StoneGoal", -1);
    ASSERT_FALSE(HasFatalFailure());
    // A plain goal starts at 0, unlike a colour, which starts at 1. The line stays although its
    // count is 0; an edit down to zero is what removes one.
    EXPECT_EQ(Lines(), std::vector<std::string>{"StoneGoal:-1 0/0"});
    ASSERT_EQ(Written().size(), 1u);
    EXPECT_EQ(Params(*Written()[0]), std::vector<std::string>{"count=0"}) << "reading a plain count settles it";
    EXPECT_FALSE(Offered("StoneGoal", -1));

    Choose("PassThroughGoal", 1);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Written().size(), 2u);
    EXPECT_EQ(Written()[1]->PrefabName, "PassThroughGoal");
    // The skin comes first because choosing the goal sets it, while the count is added only when
    // the line reads it.
    EXPECT_EQ(Params(*Written()[1]), (std::vector<std::string>{"skin=1", "count=0"}));
    EXPECT_FALSE(Offered("PassThroughGoal", 1));
    EXPECT_TRUE(Offered("PassThroughGoal", 0));
    EXPECT_EQ(section->Entries().back()->Index, 1) << "a skinned line's index is its skin";
}

TEST_F(GoalsSectionTest, AlreadyThereAsksTheSharedRecordOrTheFirstLinesSkin) {
    Show({RedAndBlue(), Goal("PassThroughGoal", {{"skin", 1}, {"count", 2}}), Goal("BoxGoal", {{"count", 4}})});
    ASSERT_FALSE(HasFatalFailure());
    const auto& goals = game::editor::LevelEditor::GoalInfo();
    struct Case {
        const char* goal;
        int index;
        bool there;
    };
    // BoxGoal is reported as not there even though it has a line: a plain goal has neither a
    // shared colour record nor a skin to compare. What keeps plain goals from being chosen twice
    // is that their offer is withdrawn.
    for (const Case& c : {Case{"ColorGoal", 0, true}, Case{"ColorGoal", 2, true}, Case{"ColorGoal", 1, false},
                          Case{"ColorGoal", 102, false}, Case{"PassThroughGoal", 1, true},
                          Case{"PassThroughGoal", 0, false}, Case{"BoxGoal", -1, false},
                          Case{"StoneGoal", -1, false}})
        EXPECT_EQ(section->AlreadyHasSameGoal(*goals.at(c.goal), c.index), c.there) << c.goal << ":" << c.index;
    // Choosing what is there changes nothing.
    section->ChooseHandler({nullptr, "ColorGoal", "", 0});
    EXPECT_EQ(designChanges, 0);
    // Two colour lines, one skinned line and one plain line: the repeated choice added none.
    EXPECT_EQ(section->Entries().size(), 4u);
}

TEST_F(GoalsSectionTest, CountEditsWriteTheDesignAndZeroRemovesTheLine) {
    Show({RedAndBlue(), Goal("BoxGoal", {{"count", 4}})});
    ASSERT_FALSE(HasFatalFailure());
    struct Case {
        const char* line;
        int index;
        const char* typed;
        const char* shown;     // the count input afterwards; "gone" when the line went
        int stored;            // the record's count afterwards
        int changes;           // design changes raised by the edit
    };
    // The rows run in order on the same lines, so the second and third start from the 12 that the
    // first one stored. An edit raises a design change only when the stored count really changes.
    const Case cases[] = {
        {"BoxGoal", -1, "12", "12", 12, 1},
        {"BoxGoal", -1, "12", "12", 12, 0},  // the shown value again
        {"BoxGoal", -1, "", "12", 12, 0},    // empty restores the count
        {"ColorGoal", 2, "9", "9", 9, 1},
        {"ColorGoal", 2, "-4", "gone", 0, 1},  // below zero is zero, which removes
        {"BoxGoal", -1, "0", "gone", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.line) + " <- \"" + c.typed + "\"");
        auto line = Line(c.line, c.index);
        ASSERT_TRUE(line);
        // The record and its key are taken before the edit, since the line may be gone afterwards.
        // The reference keeps the record alive so that its count can still be read.
        const Ref<LevelGoalInfo> record = line->Info;
        const std::string key = game::ALevelGoal::CountKey(*line->Prefab(), c.index);
        designChanges = 0;
        Edit(line, c.typed);
        EXPECT_EQ(designChanges, c.changes);
        EXPECT_EQ(record->Item(key)->Int(), c.stored);
        if (std::string(c.shown) == "gone") {
            EXPECT_TRUE(Offered(c.line, c.index)) << "a removed line's offer comes back";
            // Both record and index are compared, because the line for colour 0 shares its record
            // with the removed line for colour 2 and has to stay.
            for (const auto& other : section->Entries()) EXPECT_FALSE(other->Info == record && other->Index == c.index);
        } else {
            EXPECT_EQ(line->_toCollect->text(), c.shown);
        }
    }
    EXPECT_EQ(Lines(), std::vector<std::string>{"ColorGoal:0 5/0"});
    ASSERT_EQ(Written().size(), 1u) << "a removed plain goal leaves the design";
    // Removing a colour sets its parameter to 0 but keeps it, and the colour count stays at 3.
    EXPECT_EQ(Params(*Written()[0]), (std::vector<std::string>{"count=3", "count_0=5", "count_2=0", "univeral=0"}));

    // Text that is not a number changes nothing.
    auto red = Line("ColorGoal", 0);
    designChanges = 0;
    // The handler is called directly, so the text reaches it without passing through the input
    // field.
    red->ToCollectEditedHandler("abc");
    EXPECT_EQ(designChanges, 0);
    EXPECT_EQ(red->Info->Item("count_0")->Int(), 5);
    EXPECT_EQ(red->_toCollect->text(), "5");
}

TEST_F(GoalsSectionTest, RemovingColourLinesGivesTheColourBackAndDropsAnEmptyRecord) {
    Show({RedAndBlue(), Goal("BoxGoal", {{"count", 4}})});
    ASSERT_FALSE(HasFatalFailure());
    // Removal by button must have the same result as typing zero: one design change, the colour
    // offered again and its count set to 0.
    Line("ColorGoal", 0)->_removeButton->Press();
    runtime->Step();
    EXPECT_EQ(designChanges, 1);
    EXPECT_TRUE(Offered("ColorGoal", 0));
    ASSERT_EQ(Written().size(), 2u);
    EXPECT_EQ(Params(*Written()[0]), (std::vector<std::string>{"count=3", "count_0=0", "count_2=7", "univeral=0"}));

    Line("ColorGoal", 2)->_removeButton->Press();
    runtime->Step();
    // With both colours at 0 the record leaves the written list, but the section still holds it,
    // as the next choice shows.
    ASSERT_EQ(Written().size(), 1u) << "a record without colours is not written";
    EXPECT_EQ(Written()[0]->PrefabName, "BoxGoal");
    EXPECT_EQ(Lines(), std::vector<std::string>{"BoxGoal:-1 4/0"});

    // Choosing a colour again takes up the same record.
    Choose("ColorGoal", 4);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Written().size(), 2u);
    // The zeros left by the removed colours prove that this is the old record and not a fresh one.
    // Colour 4 raises the count from 3 to 4 + 1 = 5, and count_4 is added at the end.
    EXPECT_EQ(Params(*Written()[0]),
              (std::vector<std::string>{"count=5", "count_0=0", "count_2=0", "univeral=0", "count_4=1"}));
}

TEST_F(GoalsSectionTest, ACarpetGoalShowsWhatIsLeftToCoverReadOnly) {
    // The fixture's design is replaced before Show, which adds the goals to whatever design is set
    // at that point.
    design = Design("Carpets", "Match3SwapRule", 10, 6);
    for (int x = 1; x <= 6; ++x)
        for (int y = 2; y <= 3; ++y) Put({x, y}, "Carpet", Type::Modifier);
    Show({Goal("CarpetGoal", {{"count", 1}})});
    ASSERT_FALSE(HasFatalFailure());
    auto line = Line("CarpetGoal", -1);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->_toCollectHeader->text(), GoalEntry::FillCaption);
    EXPECT_EQ(line->_onField->text(), "12");
    // The board has 10 x 6 = 60 cells and 6 x 2 = 12 of them carry carpet, so 48 are left to
    // cover. That number replaces the stored count of 1, and the field is read-only because the
    // value is derived.
    EXPECT_EQ(line->_toCollect->text(), "48");
    EXPECT_TRUE(line->_toCollect->readOnly);
    ASSERT_EQ(Written().size(), 1u);
    EXPECT_EQ(Written()[0]->Item("count")->Int(), 48);
}

TEST_F(GoalsSectionTest, AGoalOfAllTargetsTakesTheirNumberWhenFilled) {
    PutChip({1, 2}, ItemColor::Unknown, "StoneChip");
    PutChip({2, 3}, ItemColor::Unknown, "StoneChip");
    PutChip({3, 3}, ItemColor::Red);
    Show({Goal("AllStonesGoal", {{"count", 9}}), Goal("StoneGoal", {{"count", 5}})});
    ASSERT_FALSE(HasFatalFailure());
    // Both goals count the two stone chips and ignore the red one. Only the goal of all targets
    // hides its count and has the stored 9 replaced by 2; StoneGoal keeps its own 5.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"AllStonesGoal:-1 -/2", "StoneGoal:-1 5/2"}));
    EXPECT_EQ(Line("AllStonesGoal", -1)->_toCollectHeader->text(), GoalEntry::CollectAllCaption);
    EXPECT_EQ(Line("StoneGoal", -1)->_toCollectHeader->text(), GoalEntry::CollectCaption);
    EXPECT_EQ(Written()[0]->Item("count")->Int(), 2);

    // Later recounts show the field's number and leave the count as filled.
    Line("AllStonesGoal", -1)->SetCount(9);
    // The count is first set to a value that does not match the field and the on-field text is
    // blanked. The recount must then restore the text and leave the 9 alone.
    Line("AllStonesGoal", -1)->_onField->SetTextWithoutNotify("");
    section->UpdateOnFieldCounters();
    EXPECT_EQ(Line("AllStonesGoal", -1)->_onField->text(), "2");
    EXPECT_EQ(Written()[0]->Item("count")->Int(), 9);
}

TEST_F(GoalsSectionTest, BasketAndBeeGoalsCountTheirRecordsAndAnUnplaceableGoalKeepsItsDisplay) {
    design = Design("Recount", "Match3SwapRule", 6, 4);
    auto basket = Put({1, 2}, "Basket", Type::Block);
    basket->set_RectangularSize({2, 2});
    auto second = Put({4, 2}, "Basket", Type::Block);
    second->set_RectangularSize({2, 2});
    // A record whose content name is not known lies on the field during the counts, and the other
    // goals must still get their numbers.
    Put({6, 5}, "NoSuchContent", Type::Block);
    game::MovingWayCollections ways;
    // The ways have two, one and three positions. Only the first and third are long enough to
    // count, which gives the 2 expected below.
    ways.Ways.resize(3);
    ways.Ways[0].Positions = {{1, 4}, {2, 4}};
    ways.Ways[1].Positions = {{3, 4}};
    ways.Ways[2].Positions = {{3, 5}, {4, 5}, {5, 5}};
    // Levels written by the board name the record its own way.
    Extension("MovingWays")->SaveWaysCollection(ways);
    Show({Goal("BasketGoal", {{"count", 1}}), Goal("MovingWayGoal", {{"count", 3}}), Goal("MagicHatGoal", {{"count", 2}})});
    ASSERT_FALSE(HasFatalFailure());
    auto hat = Line("MagicHatGoal", -1);
    ASSERT_TRUE(hat);
    // The 7 is a marker that no count would produce here. If the recount wrote anything to this
    // line, even 0, the marker would be gone.
    hat->_onField->SetTextWithoutNotify("7");
    section->UpdateOnFieldCounters();

    EXPECT_EQ(Line("BasketGoal", -1)->_onField->text(), "6") << "the items of both baskets";
    // The basket goal's own count follows the field too, replacing the stored 1, while the hat
    // goal below keeps its stored 2.
    EXPECT_EQ(Line("BasketGoal", -1)->Count(), 6);
    EXPECT_EQ(Line("MovingWayGoal", -1)->_onField->text(), "2") << "ways of two positions or more";
    EXPECT_EQ(hat->_onField->text(), "7");
    EXPECT_EQ(hat->Count(), 2);
}

TEST_F(GoalsSectionTest, AGoalTheSceneCannotShowIsKeptInPlaceThroughOtherEdits) {
    log.emplace();
    Show({RedAndBlue(), Goal("GhostGoal", {{"count", 5}}), Goal("BoxGoal", {{"count", 4}})});
    ASSERT_FALSE(HasFatalFailure());
    // Two colour lines and the box line. GhostGoal has none, so only the written records can show
    // whether it was kept.
    EXPECT_EQ(Lines().size(), 3u) << "no line for the unknown goal";
    // The edit makes the section write all its goals back, which is the moment when a record
    // without a line could be dropped or moved.
    Edit(Line("BoxGoal", -1), "9");
    section->UpdateOnFieldCounters();
    ASSERT_EQ(Written().size(), 3u);
    EXPECT_EQ(Written()[0]->PrefabName, "ColorGoal");
    EXPECT_EQ(Written()[1]->PrefabName, "GhostGoal");
    EXPECT_EQ(Params(*Written()[1]), std::vector<std::string>{"count=5"});
    EXPECT_EQ(Written()[2]->PrefabName, "BoxGoal");
    EXPECT_EQ(Written()[2]->Item("count")->Int(), 9);
    // Exactly one warning is expected, although the goals were shown, edited and recounted: the
    // unknown goal is reported once and not on every pass.
    EXPECT_EQ(log->CountContaining(platform::LogType::Warning, "GhostGoal"), 1) << log->Dump();
}

}  // namespace
}  // namespace editor_test
