// The expand actions over the editor's match-3 board, driven by real pointer strokes through the
// field controller: bee ways, crypt rectangles, platform paths and cells, and teleport exits, each
// as a table of strokes with the design expected afterwards.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "board/data/LevelExtensionInfo.h"
#include "board/data/LevelParameter.h"
#include "features/obstacles/Crypt.h"
#include "features/topology/MovingField.h"
#include "features/topology/MovingFieldData.h"
#include "platform/json/Json.h"
#include "platform/scene/Transform.h"
#include "tests/tools/FieldDesignFixture.h"
#include "tools/editor/FieldPanel.h"
#include "tools/editor/MovingPlatformSettingsEntry.h"

namespace editor_test {
namespace {

using Coords = std::vector<Vector2Int>;
using Lines = std::vector<std::string>;
using game::editor::MovingPlatformSettingsEntry;

// Gives (2, 3) as "2x3", so positions can be compared as strings and read directly in a failure
// message.
std::string Text(Vector2Int at) {
    return std::to_string(at.x) + "x" + std::to_string(at.y);
}
// A crypt entry's size as the board reads it: a missing or 0 extent is one slot.
Vector2Int SizeOf(game::SlotContent& entry) {
    // HasParameter is asked first, so Item is called only for a key that is there. An entry with
    // just an xsize of 2 gives 2x1.
    const auto extent = [&entry](const char* key) {
        const int value = entry.HasParameter(key) ? entry.Item(key)->Int() : 0;
        return value == 0 ? 1 : value;
    };
    return {extent("xsize"), extent("ysize")};
}

// Joins the positions with blanks in their stored order, so two lists with the same slots in
// another order differ. An empty list gives an empty string.
std::string Text(const Coords& coords) {
    std::string out;
    for (Vector2Int at : coords) out += (out.empty() ? "" : " ") + Text(at);
    return out;
}

// Edits go in through the field controller's pointer handlers and are read back from two sides:
// the stored design through At, Contents and Record, and the board through Live. A test that
// checks only one side would miss an edit that is stored but not shown, or shown but not stored.
class ExpandActionsTest : public FieldDesignTest {
public:
    // Removes the design's slot before the level opens.
    void Hole(Vector2Int at) { std::erase(design->slots, At(at)); }

protected:
    // The platform whose path is drawn is held in static state, which outlives the fixture; it is
    // dropped before the base fixture takes the editor down, so the next test does not start with
    // this one's path.
    void TearDown() override {
        MovingPlatformSettingsEntry::set_DrawPathData(nullptr);
        FieldDesignTest::TearDown();
    }

    game::editor::FieldController& Controller() { return *editor->_fieldPanel->Controller(); }
    void Settle() {
        // The wait is bounded, so an update that never ends leads to failed expectations and not
        // to a hanging test. The frame after it runs with the field at rest.
        runtime->RunUntil([&] { return !Field()->UpdateInProgress(); }, 60);
        runtime->Step();
    }
    // Takes the position of the live slot and turns it into a screen point with the controller's
    // own conversion, so the event lands on that slot wherever the camera stands. Holes work too,
    // as long as the board has a live object for them; the platform strokes rely on this at (4,
    // 3).
    platform::PointerEventData Event(Vector2Int at, bool right) {
        const platform::Vector3 p = Live(at)->transform()->position();
        platform::PointerEventData e;
        e.position = Controller().FieldPositionToScreenPoint({p.x, p.y});
        e.button = right ? platform::InputButton::Right : platform::InputButton::Left;
        return e;
    }
    // A press on the first slot, a drag across the others in turn, and the release unless held.
    void Stroke(const Coords& slots, bool right = false, bool release = true) {
        // The list must not be empty, since its first and last slots are read. Each step is
        // settled before the next event is made, because an edit may rebuild slots and the next
        // screen point is taken from a live one.
        auto press = Event(slots.front(), right);
        Controller().OnPointerDown(press);
        Settle();
        for (size_t i = 1; i < slots.size(); ++i) {
            auto drag = Event(slots[i], right);
            // The event goes to the controller directly, without the event system, so the flag has
            // to be set by hand.
            drag.dragging = true;
            Controller().OnDrag(drag);
            Settle();
        }
        // Leaving the button down lets a test look at the state in the middle of a drag; it then
        // has to send the release itself.
        if (!release) return;
        auto up = Event(slots.back(), right);
        Controller().OnPointerUp(up);
    }
    void Strokes(const std::vector<Coords>& strokes, bool right = false) {
        for (const Coords& slots : strokes) Stroke(slots, right);
    }
    // "index:positions" of each stored bee way.
    Lines Ways() {
        Lines out;
        auto collections = Record("BeeExtension")->GetWayCollections();
        // Collections that are missing or cannot be read leave the list empty, which looks the
        // same as having no ways. The test with unreadable data therefore compares the stored text
        // instead.
        if (collections)
            for (const auto& way : collections->Ways)
                out.push_back(std::to_string(way.Index) + ":" + Text(way.Positions));
        return out;
    }
    void StoreWays(const std::vector<Coords>& ways) {
        game::MovingWayCollections collections;
        for (const Coords& positions : ways) {
            // The index is the number of ways stored so far, so they are numbered 0, 1, 2 in the
            // order given.
            game::MovingWay way(static_cast<int32_t>(collections.Ways.size()));
            way.Positions = positions;
            collections.Ways.push_back(way);
        }
        // Writes into the design's record, so it has to happen before Open for the editor to load
        // these ways.
        Extension("BeeExtension")->SaveWaysCollection(collections);
    }
};

// ---- Bee ways ----

struct BeeCase {
    const char* name;
    // Stored before the level opens; when empty, nothing is stored at all.
    std::vector<Coords> ways;
    // Each inner list is one press, drag and release, and they are played in order on the same
    // board.
    std::vector<Coords> strokes;
    Lines expected;
};

TEST_F(ExpandActionsTest, BeeWaysAreDrawnCutAndDeletedByStrokes) {
    // In the case of the way edited last, the press on (2, 4), the end of way 1, changes no
    // position but makes way 1 the last one edited, so the press on the shared (2, 3) cuts way 1
    // to "2x2 2x3". In the case below it nothing was edited before, and way 0 is cut. After a
    // deletion the indexes close up: of ways 0, 1 and 2, removing 1 turns the old 2 into 1.
    const BeeCase cases[] = {
        {"a press starts a one-position way", {}, {{{2, 3}}}, {"0:2x3"}},
        {"a drag draws the way slot by slot", {}, {{{1, 3}, {2, 3}, {3, 3}, {4, 3}}}, {"0:1x3 2x3 3x3 4x3"}},
        {"a diagonal step adds nothing and the drag goes on from where it was",
         {},
         {{{1, 3}, {2, 4}, {2, 3}}},
         {"0:1x3 2x3"}},
        {"a press on a way's first slot deletes it and the others are renumbered",
         {{{1, 2}, {2, 2}}, {{1, 3}, {2, 3}, {3, 3}}, {{1, 4}, {2, 4}}},
         {{{1, 3}}},
         {"0:1x2 2x2", "1:1x4 2x4"}},
        {"dragging back onto the way cuts it there, and the drag extends it from there",
         {{{1, 3}, {2, 3}, {3, 3}, {4, 3}}},
         {{{4, 3}, {3, 3}, {3, 4}}},
         {"0:1x3 2x3 3x3 3x4"}},
        {"a press on a middle slot cuts after it, and a drag from it appends",
         {{{1, 3}, {2, 3}, {3, 3}, {4, 3}}},
         {{{2, 3}}, {{2, 3}, {2, 4}}},
         {"0:1x3 2x3 2x4"}},
        {"a press on the last slot changes nothing",
         {{{1, 3}, {2, 3}, {3, 3}}},
         {{{3, 3}}},
         {"0:1x3 2x3 3x3"}},
        {"on a slot shared by two ways the way edited last is the one cut",
         {{{1, 3}, {2, 3}, {3, 3}}, {{2, 2}, {2, 3}, {2, 4}}},
         {{{2, 4}}, {{2, 3}}},
         {"0:1x3 2x3 3x3", "1:2x2 2x3"}},
        {"without an edit before, the first way through the slot is the one cut",
         {{{1, 3}, {2, 3}, {3, 3}}, {{2, 2}, {2, 3}, {2, 4}}},
         {{{2, 3}}},
         {"0:1x3 2x3", "1:2x2 2x3 2x4"}},
        {"a new way through no way's slot gets the next index",
         {{{1, 2}, {2, 2}}},
         {{{1, 4}, {2, 4}}},
         {"0:1x2 2x2", "1:1x4 2x4"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows start at y 2, so this board has x 1 to 5 and y 2 to 4. It is made anew for each
        // case, so no case sees the ways of another.
        design = Design("Bees", "Match3SwapRule", 5, 3);
        if (!c.ways.empty()) StoreWays(c.ways);
        Open();
        Pick("BeeExtension");
        Strokes(c.strokes);
        EXPECT_EQ(Ways(), c.expected);
        // Puts the tool down before the next round replaces the design it works on.
        Pick("");
    }
}

// Both ends must be empty of chips and blocks in the design and on the board, while the slots
// between them keep their contents. The slot at (5, 3) lies beside the way as a control.
TEST_F(ExpandActionsTest, TheEndsOfAWayLoseTheirChipAndBlockAndTheOtherSlotsKeepThem) {
    design = Design("Bees", "Match3SwapRule", 5, 3);
    for (int x = 1; x <= 4; ++x) Put({x, 3}, "SampleChip", Type::Chip);
    // The end holds a chip and a block, so clearing only one of the two would show.
    Put({4, 3}, "CrateBlock", Type::Block)->Item("color")->set_Color(ItemColor::Red);
    Put({5, 3}, "SampleChip", Type::Chip);
    Open();
    Pick("BeeExtension");
    Stroke({{1, 3}, {2, 3}, {3, 3}, {4, 3}});
    EXPECT_EQ(Ways(), Lines{"0:1x3 2x3 3x3 4x3"});
    EXPECT_EQ(Contents({1, 3}), Lines{});
    EXPECT_EQ(Contents({4, 3}), Lines{});
    EXPECT_FALSE(Live({1, 3})->Chip());
    EXPECT_FALSE(Live({4, 3})->Chip());
    // The bee's candy waits at the way's end; the crate is gone.
    ASSERT_TRUE(Live({4, 3})->Block());
    EXPECT_EQ(Live({4, 3})->Block()->name(), "Candy");
    EXPECT_EQ(Contents({5, 3}), Lines{"SampleChip"}) << "off the way";
    // Clearing the end once is not enough: it is also closed to later placements while the way
    // ends there.
    EXPECT_TRUE(model->IsPlacementRestricted({4, 3}));

    // A stored way cut at a middle slot: the new end loses its chip, the rest keep theirs.
    design = Design("Bees", "Match3SwapRule", 5, 3);
    for (int x = 1; x <= 4; ++x) Put({x, 3}, "SampleChip", Type::Chip);
    StoreWays({{{1, 3}, {2, 3}, {3, 3}, {4, 3}}});
    Open();
    // The press cuts off (4, 3) and makes (3, 3) the new end. The start at (1, 3) loses its chip
    // as well, although the press was elsewhere, and (4, 3) keeps its chip because it is no longer
    // on the way.
    Stroke({{3, 3}});
    EXPECT_EQ(Ways(), Lines{"0:1x3 2x3 3x3"});
    EXPECT_EQ(Contents({1, 3}), Lines{});
    EXPECT_EQ(Contents({2, 3}), Lines{"SampleChip"});
    EXPECT_EQ(Contents({3, 3}), Lines{});
    EXPECT_EQ(Contents({4, 3}), Lines{"SampleChip"});
    EXPECT_FALSE(Live({3, 3})->Chip());
    EXPECT_TRUE(Live({2, 3})->Chip());

    // A right press on any slot of the way deletes it.
    Stroke({{2, 3}}, true);
    EXPECT_EQ(Ways(), Lines{});
}

// The stored JSON breaks off in the middle. Treating it as no ways and saving after a stroke would
// overwrite it, so a left and a right stroke must both leave the text exactly as it was and an
// error must be logged.
TEST_F(ExpandActionsTest, UnreadableWaysAreKeptAndNotEdited) {
    design = Design("Bees", "Match3SwapRule", 5, 3);
    const std::string broken = R"({"Ways":[{"Index":)";
    Extension("BeeExtension")->Item(game::LevelExtensionInfo::MovingWayParameter, true)->Text = broken;
    Open();
    Pick("BeeExtension");
    Stroke({{1, 3}, {2, 3}});
    Stroke({{1, 3}}, true);
    EXPECT_EQ(Record("BeeExtension")->Item(game::LevelExtensionInfo::MovingWayParameter, false)->Text,
              broken);
    EXPECT_TRUE(log->Contains(platform::LogType::Error, "bee ways are not readable"));
}

// ---- Crypts ----

struct CryptCase {
    const char* name;
    // Changes the design before the level opens. It receives the test as an argument because the
    // table's lambdas capture nothing.
    std::function<void(ExpandActionsTest&)> setUp;
    Vector2Int target;
    // Where the crypt's entry is expected afterwards. The head is the left slot of the top row,
    // and the rectangle runs right and down from it.
    Vector2Int head;
    Vector2Int size;
};

// Right and down only change the size. Left and up also move the entry, since the head has to stay
// at the top left: growing from (2, 5) to (1, 5) stores a 2x1 entry at (1, 5).
TEST_F(ExpandActionsTest, ACryptGrowsByAWholeRowOrColumnTowardsTheSlotEntered) {
    const auto none = [](ExpandActionsTest&) {};
    const CryptCase cases[] = {
        {"right keeps the head", none, {3, 5}, {2, 5}, {2, 1}},
        {"left moves the head left", none, {1, 5}, {1, 5}, {2, 1}},
        {"above moves the head up", none, {2, 6}, {2, 6}, {1, 2}},
        {"below keeps the head", none, {2, 4}, {2, 5}, {1, 2}},
        {"not into an inactive slot",
         [](ExpandActionsTest& t) {
             t.Hole({3, 5});
         },
         {3, 5},
         {2, 5},
         {1, 1}},
        {"not into another crypt",
         [](ExpandActionsTest& t) {
             t.Put({3, 5}, "Crypt", Type::Cover)->Item("color")->set_Color(ItemColor::Green);
         },
         {3, 5},
         {2, 5},
         {1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // With x 1 to 4 and y 2 to 6, the crypt at (2, 5) has a neighbour on all four sides.
        design = Design("Crypt", "Match3SwapRule", 4, 5);
        Extension("CryptExtension");
        Put({2, 5}, "Crypt", Type::Cover)->Item("color")->set_Color(ItemColor::Red);
        c.setUp(*this);
        Open();
        Pick("Crypt");
        // The button stays down, so the slot the drag continues from can be read before the
        // release.
        Stroke({{2, 5}, c.target}, false, false);
        ASSERT_TRUE(Controller().StartDragSlot());
        EXPECT_EQ(Text(Controller().StartDragSlot()->Coord()), Text(c.head))
            << "the drag goes on from the head, the new one when it moved";
        auto up = Event(c.target, false);
        Controller().OnPointerUp(up);
        Settle();

        ASSERT_TRUE(At(c.head)->Cover());
        EXPECT_EQ(At(c.head)->Cover()->name, "Crypt");
        EXPECT_EQ(Text(SizeOf(*At(c.head)->Cover())), Text(c.size));
        if (c.head != Vector2Int{2, 5}) {
            EXPECT_FALSE(At({2, 5})->Cover()) << "the entry left the old head";
        }
        // The checks above read the design; this one reads the cover on the board. The cast gives
        // null when the slot has no cover or one of another type.
        auto* live = dynamic_cast<game::CryptCover*>(Live(c.head)->Cover.Get());
        ASSERT_TRUE(live);
        Coords covered = live->GetCoords(), expected = game::Slot::GetRectangularPositions(c.head, c.size);
        // Only the set of slots matters, so both lists are sorted the same way before they are
        // compared.
        const auto byXy = [](Vector2Int a, Vector2Int b) { return a.x != b.x ? a.x < b.x : a.y < b.y; };
        std::sort(covered.begin(), covered.end(), byXy);
        std::sort(expected.begin(), expected.end(), byXy);
        EXPECT_EQ(Text(covered), Text(expected)) << "the board shows the rectangle";
        Pick("");
    }
}

TEST_F(ExpandActionsTest, APressOnACryptTypesItsCountAndARightPressRemovesTheWholeCrypt) {
    design = Design("Crypt", "Match3SwapRule", 4, 5);
    Extension("CryptExtension");
    auto entry = Put({2, 5}, "Crypt", Type::Cover);
    entry->Item("color")->set_Color(ItemColor::Red);
    // From the head (2, 5) this covers (2, 5), (3, 5), (2, 4) and (3, 4), so the presses on (3, 4)
    // below hit the corner farthest from the entry.
    entry->set_RectangularSize({2, 2});
    Open();
    Pick("Crypt");
    struct Typed {
        const char* text;
        int count;
    };
    // The order matters, as each text is typed over the result of the one before: "seven" is no
    // number and leaves the 7, an empty text stores 0, and "12" shows that more than one digit is
    // taken.
    for (const Typed& typed : {Typed{"7", 7}, Typed{"seven", 7}, Typed{"", 0}, Typed{"12", 12}}) {
        SCOPED_TRACE(typed.text);
        Stroke({{3, 4}});  // any slot of the crypt
        // Looked up again in each round, since the stroke may have replaced the live cover.
        auto* crypt = dynamic_cast<game::CryptCover*>(Live({2, 5})->Cover.Get());
        ASSERT_TRUE(crypt);
        EXPECT_TRUE(crypt->CounterEditor().interactable);
        crypt->EndCounterEdit(typed.text);
        EXPECT_EQ(At({2, 5})->Cover()->Item(game::CryptCover::CountParam)->Int(), typed.count);
        EXPECT_EQ(Text(SizeOf(*At({2, 5})->Cover())), "2x2") << "typing does not grow the crypt";
    }

    // The press is away from the head, yet the entry stored at the head goes, and with it the
    // cover on the slots it spanned.
    Stroke({{3, 4}}, true);
    EXPECT_EQ(Contents({2, 5}), Lines{});
    EXPECT_FALSE(Live({2, 5})->Cover);
    EXPECT_FALSE(Live({3, 4})->Cover);
}

// A crypt painted from the palette is made out of a session: the extension's own hooks must
// still reach the design, or the crypt keeps no colour and drops what is typed.
TEST_F(ExpandActionsTest, ACryptPaintedInTheEditorTakesAFreeColourAndKeepsItsTypedCount) {
    design = Design("Crypt", "Match3SwapRule", 4, 5);
    Open();
    Pick("Crypt");
    // The first press paints the crypt; the same press repeated below finds one there and opens
    // its counter instead.
    Stroke({{2, 5}});
    ASSERT_TRUE(At({2, 5}) && At({2, 5})->Cover());
    EXPECT_EQ(At({2, 5})->Cover()->Item(game::CryptCover::ColorParam)->Color(), ItemColor::Red);
    Stroke({{2, 5}});
    auto* crypt = dynamic_cast<game::CryptCover*>(Live({2, 5})->Cover.Get());
    ASSERT_TRUE(crypt);
    ASSERT_TRUE(crypt->CounterEditor().interactable);
    crypt->EndCounterEdit("4");
    // The raw text is compared here and not the number read from it, so the stored form is held
    // fixed as well.
    EXPECT_EQ(At({2, 5})->Cover()->Item(game::CryptCover::CountParam)->Text, "$f:4");
}

// Growing left moves the crypt's entry to the new head: a cover already there is not replaced.
TEST_F(ExpandActionsTest, ACryptDoesNotGrowOntoAnotherCoverAtItsNewHead) {
    design = Design("Crypt", "Match3SwapRule", 4, 5);
    Extension("CryptExtension");
    auto entry = Put({2, 5}, "Crypt", Type::Cover);
    entry->Item("color")->set_Color(ItemColor::Red);
    Put({1, 5}, "SampleCover", Type::Cover);
    Open();
    Pick("Crypt");
    Stroke({{2, 5}, {1, 5}});
    EXPECT_EQ(Contents({1, 5}), Lines{"SampleCover"});
    ASSERT_TRUE(At({2, 5})->Cover());
    EXPECT_EQ(At({2, 5})->Cover()->name, "Crypt") << "the crypt stays where it was";
}

// ---- Moving platforms ----

// Slots x 1 to 3, y 2 to 4, and (5, 3); platform A on (3, 3), platform B on (5, 3). The cells
// (4, y) and (5, 2), (5, 4) are holes the platforms travel through.
class PlatformActionsTest : public ExpandActionsTest {
protected:
    // Without a text the two default platforms are written as JSON; a given text is stored as it
    // stands, which is how broken data gets in. Each platform begins with a path of just its own
    // head.
    void Make(const std::string& text = {}) {
        design = Design("Platforms", "Match3SwapRule", 3, 3);
        design->slots.push_back(platform::MakeRef<game::SlotSettings>(Vector2Int{5, 3}));
        game::MovingFieldData data;
        for (Vector2Int head : {Vector2Int{3, 3}, Vector2Int{5, 3}}) {
            auto platformData = platform::MakeRef<game::MovingPlatformData>();
            platformData->Head = head;
            platformData->Path = {head};
            platformData->MoveDistance = {1};
            data.PlatformData.push_back(platformData);
        }
        Extension("MovingFieldExtension")->Item(game::MovingFieldExtension::DataKey, true)->Text =
            text.empty() ? platform::JsonUtility::ToJson(data) : text;
        Open();
        Pick("MovingFieldExtension");
    }
    using ExpandActionsTest::Live;
    // An overload without arguments beside the inherited one that takes a position; the using
    // declaration above keeps that one visible, since this name would otherwise hide it. The
    // result is null when there is no such extension.
    game::MovingFieldExtension* Live() {
        return dynamic_cast<game::MovingFieldExtension*>(model->GetExtension("MovingFieldExtension").Get());
    }
    std::string Stored() {
        return Record("MovingFieldExtension")->Item(game::MovingFieldExtension::DataKey, false)->Text;
    }
    // Unreadable text gives data without platforms, so the size checks in the tests fail cleanly
    // before anything is indexed.
    game::MovingFieldData StoredData() {
        return platform::JsonUtility::FromJson<game::MovingFieldData>(Stored()).value_or(
            game::MovingFieldData{});
    }
};

struct PathCase {
    const char* name;
    std::vector<Coords> strokes;
    bool right;
    // The expected positions. A closed path does not repeat its head at the end; closing shows
    // only in the flag.
    std::string path;
    bool closed;
};

TEST_F(PlatformActionsTest, APathStepsThroughHolesAndPlatformsOnlyAndClosesAtTheHead) {
    // A step has to go to a direct neighbour, but closing does not: the drag from (4, 4) to the
    // head (3, 3) is diagonal and still closes the path. A stroke from a middle position first
    // drops what follows it, so "3x3 4x3 4x4" dragged from (4, 3) to (4, 2) becomes "3x3 4x3 4x2".
    const PathCase cases[] = {
        {"through holes and onto another platform", {{{3, 3}, {4, 3}, {5, 3}}}, false, "3x3 4x3 5x3", false},
        {"not onto an active slot without a platform", {{{3, 3}, {3, 4}}}, false, "3x3", false},
        {"no jump: a diagonal step is refused", {{{3, 3}, {4, 4}}}, false, "3x3", false},
        {"closes when the drag reaches the head",
         {{{3, 3}, {4, 3}, {4, 4}, {3, 3}}},
         false,
         "3x3 4x3 4x4",
         true},
        {"reopens when it is extended again",
         {{{3, 3}, {4, 3}, {3, 3}}, {{4, 3}, {4, 2}}},
         false,
         "3x3 4x3 4x2",
         false},
        {"a drag from a middle position goes on from there",
         {{{3, 3}, {4, 3}, {4, 4}}, {{4, 3}, {4, 2}}},
         false,
         "3x3 4x3 4x2",
         false},
        {"a stroke from off the path does nothing", {{{4, 3}, {4, 4}}}, false, "3x3", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Make();
        ASSERT_TRUE(Live() && Live()->MovingFieldData);
        ASSERT_EQ(Live()->MovingFieldData->PlatformData.size(), 2u);
        // Selecting a platform here makes strokes edit its path instead of its cells. It has to be
        // the object in the live extension, not a parsed copy, so that the edit reaches what is
        // stored.
        MovingPlatformSettingsEntry::set_DrawPathData(Live()->MovingFieldData->PlatformData[0]);
        // Taken before the strokes, because without a selected path the same drag over a hole
        // would turn it into a slot.
        const size_t slots = design->slots.size();
        Strokes(c.strokes, c.right);
        const auto drawn = MovingPlatformSettingsEntry::DrawPathData();
        EXPECT_EQ(Text(drawn->Path), c.path);
        EXPECT_EQ(drawn->IsClosedPath, c.closed);
        const auto stored = StoredData();
        ASSERT_EQ(stored.PlatformData.size(), 2u);
        EXPECT_EQ(Text(stored.PlatformData[0]->Path), c.path) << "the path is stored";
        EXPECT_EQ(design->slots.size(), slots) << "drawing a path makes no slots";
        // The selected platform belongs to the level of this round, so it is dropped before the
        // next round builds another.
        MovingPlatformSettingsEntry::set_DrawPathData(nullptr);
        Pick("");
    }
}

TEST_F(PlatformActionsTest, ARightPressOnThePathCutsItFromThereAndOnTheHeadOpensIt) {
    Make();
    auto drawn = Live()->MovingFieldData->PlatformData[0];
    MovingPlatformSettingsEntry::set_DrawPathData(drawn);
    Stroke({{3, 3}, {4, 3}, {4, 4}, {3, 3}});
    ASSERT_EQ(Text(drawn->Path), "3x3 4x3 4x4");
    ASSERT_TRUE(drawn->IsClosedPath);

    // A cut from the head would leave no path at all, so on the head a right press only clears the
    // closed flag and the positions stay.
    Stroke({{3, 3}}, true);
    EXPECT_EQ(Text(drawn->Path), "3x3 4x3 4x4") << "the head stays";
    EXPECT_FALSE(drawn->IsClosedPath);
    // The pressed position is removed together with those after it: (4, 3) and (4, 4) go and the
    // head remains.
    Stroke({{4, 3}}, true);
    EXPECT_EQ(Text(drawn->Path), "3x3");
    EXPECT_EQ(Text(StoredData().PlatformData[0]->Path), "3x3");
    EXPECT_EQ(StoredData().PlatformData.size(), 2u) << "no platform removed while a path is drawn";
}

// No path is selected here, so the same strokes that draw a path in the tests above add cells to
// the platform they start on.
TEST_F(PlatformActionsTest, DraggingFromAPlatformOntoAHoleMakesItASlotOfThePlatformButNotOverAnother) {
    Make();
    const size_t slots = design->slots.size();
    // The hole (4, 3) becomes a slot and joins the first platform. The drag then enters (5, 3),
    // which belongs to the second platform and is passed over, so the design gains one slot and
    // not two.
    Stroke({{3, 3}, {4, 3}, {5, 3}});
    EXPECT_TRUE(At({4, 3})) << "the hole became a slot";
    EXPECT_TRUE(Live({4, 3})->IsActiveSlot);
    EXPECT_EQ(design->slots.size(), slots + 1);
    auto stored = StoredData();
    ASSERT_EQ(stored.PlatformData.size(), 2u);
    EXPECT_EQ(Text(stored.PlatformData[0]->GetPositions(stored.PlatformData[0]->Head)), "3x3 4x3");
    EXPECT_EQ(Text(stored.PlatformData[1]->GetPositions(stored.PlatformData[1]->Head)), "5x3")
        << "the other platform's cell is not taken";

    Stroke({{3, 3}, {3, 4}});
    EXPECT_EQ(Text(StoredData().PlatformData[0]->GetPositions({3, 3})), "3x3 4x3 3x4")
        << "an active slot joins too";
    Stroke({{3, 3}, {4, 3}});
    EXPECT_EQ(Text(StoredData().PlatformData[0]->GetPositions({3, 3})), "3x3 4x3 3x4") << "a cell joins once";

    // A right press on a platform's cell removes that platform.
    Stroke({{4, 3}}, true);
    stored = StoredData();
    ASSERT_EQ(stored.PlatformData.size(), 1u);
    EXPECT_EQ(Text(stored.PlatformData[0]->Head), "5x3");
}

TEST_F(PlatformActionsTest, UnreadablePlatformDataIsKeptAndNotEdited) {
    const std::string broken = R"({"PlatformData":[{"Head":)";
    Make(broken);
    // This selected path is not part of the stored data, which cannot be parsed. Even with a path
    // selected, the strokes must neither change it nor save anything over the broken text.
    auto stale = platform::MakeRef<game::MovingPlatformData>();
    stale->Head = {3, 3};
    stale->Path = {{3, 3}};
    MovingPlatformSettingsEntry::set_DrawPathData(stale);
    Stroke({{3, 3}, {4, 3}});
    Stroke({{3, 3}}, true);
    EXPECT_EQ(Stored(), broken);
    EXPECT_EQ(Text(stale->Path), "3x3");
    EXPECT_TRUE(log->Contains(platform::LogType::Error, "moving field data is not readable"));
}

// ---- Teleports ----

struct TeleportCase {
    const char* name;
    Coords stroke;
    bool right;
    std::string first;   // the target of the teleport at (1, 2), "-" when it is gone
    std::string second;  // the target of the teleport at (1, 3)
};

TEST_F(ExpandActionsTest, ATeleportsExitFollowsTheDragPastOtherTeleportsAndARightPressRemovesIt) {
    // The first teleport leads from (1, 2) to (3, 3), the second from (1, 3) to (4, 4). Dragging
    // the first exit over (4, 3) and on to (4, 4) leaves it at (4, 3), since the last slot is the
    // other's exit. Dragging from (1, 2) to (1, 3) leaves it at (3, 3), since that slot is the
    // other's entrance.
    const TeleportCase cases[] = {
        {"from the entrance the exit follows the drag", {{1, 2}, {2, 2}, {3, 2}}, false, "3x2", "4x4"},
        {"from the exit the exit follows the drag", {{3, 3}, {3, 2}}, false, "3x2", "4x4"},
        {"another teleport's entrance is skipped", {{1, 2}, {1, 3}}, false, "3x3", "4x4"},
        {"another teleport's exit is skipped", {{3, 3}, {4, 3}, {4, 4}}, false, "4x3", "4x4"},
        {"a left press on the entrance changes nothing", {{1, 2}}, false, "3x3", "4x4"},
        {"a right press on the entrance removes it", {{1, 2}}, true, "-", "4x4"},
        {"a right press on the exit removes it", {{3, 3}}, true, "-", "4x4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        design = Design("Teleports", "Match3SwapRule", 4, 3);
        // Only the entrance stores an entry; the exit exists as the coordinates in its target
        // parameter.
        Put({1, 2}, "Teleport", Type::Modifier)->Item("target")->set_Coord({3, 3});
        Put({1, 3}, "Teleport", Type::Modifier)->Item("target")->set_Coord({4, 4});
        Open();
        Pick("Teleport");
        Stroke(c.stroke, c.right);
        // Reads the design at the moment of the call and looks for the entry before its target, so
        // a removed teleport can be compared in the same way as a moved one.
        const auto target = [&](Vector2Int at) -> std::string {
            auto entry = At(at)->GetContentByName("Teleport");
            return entry ? Text(entry->Item("target")->Coord()) : "-";
        };
        EXPECT_EQ(target({1, 2}), c.first);
        EXPECT_EQ(target({1, 3}), c.second);
        EXPECT_EQ(At({3, 3})->Content.size(), 0u) << "the exit holds no entry";
        if (c.first == "-") {
            // Both ends are checked on the board, because the entry sat only at the entrance:
            // rebuilding just that slot would leave the exit showing a teleport that is gone.
            EXPECT_FALSE(Live({1, 2})->TryGetTeleport());
            EXPECT_FALSE(Live({3, 3})->TryGetTeleport()) << "the old exit was rebuilt";
        } else {
            EXPECT_TRUE(Live({1, 2})->TryGetTeleport());
        }
        Pick("");
    }
}

}  // namespace
}  // namespace editor_test
