// The border mechanics painted by real strokes in the sample editor: gravity directions, walls
// (on the board's edge too), a curtain's direction and path, and an octopus's fuzes, each as a
// table of strokes with the design they leave; and the painted octopus's fuzes after a flip.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "board/data/LevelDesign.h"
#include "board/engine/Side.h"
#include "features/obstacles/Curtain.h"
#include "features/topology/AntiGravitation.h"
#include "features/topology/Walls.h"
#include "match3/goals/Octopus.h"
#include "platform/json/Json.h"
#include "tests/tools/FieldDesignFixture.h"
#include "tools/editor/BorderActions.h"
#include "tools/editor/EditScript.h"
#include "tools/editor/FieldInfo.h"
#include "tools/editor/FieldPanel.h"

namespace editor_test {
namespace {

using game::Side;
using game::editor::EditCommand;
using game::editor::EditRunner;
using platform::LogType;

// A stroke: the slots the pointer passes, with the right button when removing.
struct Stroke {
    // One slot makes the stroke a press, two or more make it a drag; Draw chooses by the length.
    std::vector<Vector2Int> path;
    // False by default, so a table row that leaves it out is a left stroke.
    bool right = false;
};

// A 6 by 5 field, columns 1 to 6 and rows 2 to 6.
class BorderActionsTest : public FieldDesignTest {
protected:
    void SetUp() override {
        FieldDesignTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so the flag has to
        // be tested here before a design is built on a fixture that did not come up.
        if (HasFatalFailure()) return;
        design = Design("Borders", "Match3SwapRule", 6, 5);
    }

    void Choose(const std::string& name) {
        EditCommand pick;
        pick.templateName = name;
        // The assertion leaves this helper only. A test that calls Choose goes on after a failed
        // pick, and its later expectations then fail too.
        ASSERT_TRUE(EditRunner(*runtime).Pick(pick)) << name;
    }
    void Draw(const Stroke& stroke) {
        EditRunner runner(*runtime);
        if (stroke.path.size() == 1)
            runner.Press(stroke.path.front(), stroke.right);
        else
            runner.Drag(stroke.path, stroke.right);
        // The stroke is settled and the runtime stepped once before Draw returns, so a test can
        // read the design and the live board straight after it.
        runner.Settle();
        runtime->Step();
    }
    // A drag from the slot out over the side where the board has no slot.
    void DrawOff(Vector2Int from, Side side, bool right) {
        // EditRunner takes slots, and a target outside the board is not one, so the field's own
        // pointer handlers are called here with computed positions.
        auto& field = *editor->_fieldPanel->Controller();
        // The neighbour on the opposite side, which gives the distance of one slot. It must be
        // live, because its transform is read below: leaving (11, 4) to the right needs a slot at
        // (10, 4).
        const Vector2Int back = from - game::SideExtension::ToVector2Int(side);
        const platform::Vector3 p = Live(from)->transform()->position();
        const platform::Vector3 q = Live(back)->transform()->position();
        // Turns a field position into the screen point the handlers expect. The button is set on
        // each event, so the press and the drag agree on whether this is a removing stroke.
        auto event = [&](platform::Vector3 at) {
            platform::PointerEventData e;
            e.position = field.FieldPositionToScreenPoint({at.x, at.y});
            e.button = right ? platform::InputButton::Right : platform::InputButton::Left;
            return e;
        };
        auto down = event(p);
        field.OnPointerDown(down);
        // Mirrors the inner neighbour through the start slot, landing one slot step outside. With
        // the start at x = 10 and the neighbour at x = 8, the target is 2 * 10 - 8 = 12.
        auto drag = event({2 * p.x - q.x, 2 * p.y - q.y, 0.0f});
        drag.dragging = true;
        field.OnDrag(drag);
        // The release reuses the drag event, so the pointer goes up at the outside point and not
        // back over the start slot.
        field.OnPointerUp(drag);
        EditRunner(*runtime).Settle();
        runtime->Step();
    }
    // The settings the painter keeps for the slot: the design the level is saved from.
    platform::Ref<game::SlotSettings> Kept(Vector2Int at) { return FieldDesign::GetSlotSettings(at); }
    int Announced() const { return announced; }
    void CountAnnouncements() {
        // The handler stays subscribed and only adds to the counter, so a test resets the counter
        // itself before each stroke it wants to measure.
        editor->DesignChanged += [this](const platform::Ref<game::LevelDesign>&) { ++announced; };
    }
    std::string Overlay(Vector2Int at) { return EditRunner(*runtime).Info(at); }

    int announced = 0;
};

std::string Text(const game::SlotExtension& entry, std::string_view key) {
    // Returns the raw stored text, type prefix included, as in "$f:1". A missing parameter gives
    // "-", which keeps it apart from one that is stored as zero or false.
    for (const auto& p : entry.parameters)
        if (p && p->name == key) return p->Text;
    return "-";
}

TEST_F(BorderActionsTest, GravityStoresOneSideAndAnnouncesOnlyChanges) {
    Open();
    ASSERT_TRUE(model);
    Choose("AntiGravitation");
    CountAnnouncements();
    const size_t slots = design->slots.size();
    struct Case {
        const char* what;
        Stroke stroke;
        const char* stored;  // Right, Top, Left, Bottom
        int angle;
        int announcements;
    };
    // The rows run in order on one slot, each starting from what the row before left. A right drag
    // up stores the opposite side, Bottom. The diagonal clears all four flags but leaves the shown
    // angle at 270, and since the flags did change it is still announced once. Repeating a stored
    // direction, or only pressing, announces nothing.
    const Case cases[] = {
        {"up", {{{2, 2}, {2, 3}}}, "0100", 90, 1},
        {"up again", {{{2, 2}, {2, 3}}}, "0100", 90, 0},
        {"right drag", {{{2, 2}, {2, 3}}, true}, "0001", 270, 1},
        {"diagonal", {{{2, 2}, {3, 3}}}, "0000", 270, 1},
        {"left", {{{2, 2}, {1, 2}}}, "0010", 180, 1},
        {"press only", {{{2, 2}}}, "0010", 180, 0},
    };
    for (const Case& c : cases) {
        // Reset for each row, so the count covers this stroke alone.
        announced = 0;
        Draw(c.stroke);
        auto entry = Record("AntiGravitation")->Item(Vector2Int{2, 2}, false);
        ASSERT_TRUE(entry) << c.what;
        // Builds four digits in the order Right, Top, Left, Bottom. A side with no parameter at
        // all becomes "?", which matches no expected string, so the entry must hold all four flags
        // even when they are false.
        std::string stored;
        for (const char* side : {"Right", "Top", "Left", "Bottom"})
            stored += Text(*entry, side) == "-" ? "?" : (entry->Item(side)->Bool() ? "1" : "0");
        EXPECT_EQ(stored, c.stored) << c.what;
        const std::string overlay = Overlay({2, 2});
        // The space before and the line break after the number make it match whole: looking for 90
        // does not succeed on 190 or 900.
        EXPECT_NE(overlay.find(" " + std::to_string(c.angle) + "\n"), std::string::npos) << c.what << ": " << overlay;
        EXPECT_EQ(Announced(), c.announcements) << c.what;
        EXPECT_EQ(Record("AntiGravitation")->ConfiguredSlotsCount(), 1) << c.what << ": only the start slot";
        EXPECT_EQ(editor->CurrentLevel()->slots.size(), slots) << c.what << ": no slot added or removed";
    }
    // The live board must agree with the stored record after the last row, which left the
    // direction at Left.
    EXPECT_EQ(game::AntiGravitation::GetDirection({2, 2}), Side::Left);
}

// Each wall's record entries as "x,y v=n h=n", by coordinate.
std::vector<std::string> WallEntries(const game::LevelExtensionInfo& record) {
    std::vector<std::string> out;
    for (const auto& e : record)
        out.push_back(platform::Format("{0},{1} v={2} h={3}", e->coord.x, e->coord.y, Text(*e, "v"), Text(*e, "h")));
    // Sorted as text, so the expected lists do not depend on the order of the record. Text order
    // puts "12,4" before "4,-1", which the edge test relies on.
    std::sort(out.begin(), out.end());
    return out;
}

TEST_F(BorderActionsTest, WallsGainAndLoseOneLayerPerCrossingUpToTheLayerCount) {
    Open();
    ASSERT_TRUE(model);
    Choose("Walls");
    using List = std::vector<std::string>;
    struct Case {
        Stroke stroke;
        List entries;
        Vector2Int view;
        int vertical, horizontal;
    };
    // The rows build on each other. A wall between two columns is stored as v under the right-hand
    // slot, so crossing (4, 4) to (5, 4) in either direction changes the entry at 5,4. A wall
    // between two rows is stored as h under the lower slot, here 4,3. When the last layer goes,
    // the entry goes with it, and removing once more changes nothing.
    const Case cases[] = {
        {{{{4, 4}, {5, 4}}}, {"5,4 v=$f:1 h=-"}, {5, 4}, 1, 0},
        {{{{5, 4}, {4, 4}}}, {"5,4 v=$f:2 h=-"}, {5, 4}, 2, 0},  // the same wall from its other slot
        {{{{4, 4}, {5, 4}}}, {"5,4 v=$f:2 h=-"}, {5, 4}, 2, 0},  // the layer count stops it
        {{{{4, 4}, {4, 3}}}, {"4,3 v=- h=$f:1", "5,4 v=$f:2 h=-"}, {4, 3}, 0, 1},
        {{{{4, 4}, {5, 4}}, true}, {"4,3 v=- h=$f:1", "5,4 v=$f:1 h=-"}, {5, 4}, 1, 0},
        {{{{4, 4}, {5, 4}}, true}, {"4,3 v=- h=$f:1"}, {5, 4}, 0, 0},
        {{{{4, 4}, {5, 4}}, true}, {"4,3 v=- h=$f:1"}, {5, 4}, 0, 0},
        {{{{4, 3}, {4, 4}}, true}, {}, {4, 3}, 0, 0},
    };
    bool first = true;
    for (const Case& c : cases) {
        Draw(c.stroke);
        if (first) {
            ASSERT_TRUE(game::Walls::Current()) << "the first stroke makes the walls";
            // Fixed at two so that the expected layers do not rest on a default. It can only be
            // set once the walls exist, and has to be set before the second stroke adds layer two
            // and the third meets the limit.
            game::Walls::Current()->_layersCount = 2;
            first = false;
        }
        EXPECT_EQ(WallEntries(*Record("Walls")), c.entries) << c.entries.size();
        // The view is required in every row, also where the wall has been removed: it then stays
        // in place with layer 0.
        game::WallView* view = game::Walls::GetWallAt(c.view);
        ASSERT_TRUE(view);
        EXPECT_EQ(view->Vertical.Layer, c.vertical);
        EXPECT_EQ(view->Horizontal.Layer, c.horizontal);
    }
    // 6 columns by 5 rows give 30 slots, the same number as before the strokes.
    EXPECT_EQ(editor->CurrentLevel()->slots.size(), 30u) << "wall strokes paint no slots";
}

TEST_F(BorderActionsTest, WallsOnTheBoardsEdgeAreKeyedOffTheGrid) {
    // Two pairs away from the 6 by 5 block. (11, 4) and (4, 0) are the edge slots, and (10, 4) and
    // (4, 1) are the inner neighbours DrawOff measures from. They are added before Open so that
    // the board is built with them.
    for (Vector2Int extra : {Vector2Int{11, 4}, Vector2Int{10, 4}, Vector2Int{4, 0}, Vector2Int{4, 1}})
        design->slots.push_back(platform::MakeRef<game::SlotSettings>(extra));
    Open();
    ASSERT_TRUE(model);
    Choose("Walls");
    struct Case {
        Vector2Int from;
        Side side;
        bool right;
        std::vector<std::string> entries;
    };
    // The keys follow the same rule as between two slots: the right-hand or lower coordinate holds
    // the wall, though no slot is there. Leaving (11, 4) to the right gives 12,4, and leaving (4,
    // 0) downwards gives 4,-1, so a key can be negative. The right strokes must find the same keys
    // again to remove the walls.
    const Case cases[] = {
        {{11, 4}, Side::Right, false, {"12,4 v=$f:1 h=-"}},
        {{4, 0}, Side::Bottom, false, {"12,4 v=$f:1 h=-", "4,-1 v=- h=$f:1"}},
        {{11, 4}, Side::Right, true, {"4,-1 v=- h=$f:1"}},
        {{4, 0}, Side::Bottom, true, {}},
    };
    for (const Case& c : cases) {
        DrawOff(c.from, c.side, c.right);
        EXPECT_EQ(WallEntries(*Record("Walls")), c.entries) << c.from.x << "x" << c.from.y;
    }
    // The 30 slots of the block and the 4 added ones; drawing past the edge creates none.
    EXPECT_EQ(editor->CurrentLevel()->slots.size(), 34u);
}

// The curtain cover of the slot as "side=n [x,y ...]", "-" without one.
std::string CurtainAt(const platform::Ref<game::SlotSettings>& settings) {
    auto cover = settings ? settings->Cover() : nullptr;
    // A cover of another kind also gives "-", so the result speaks of curtains only.
    if (!cover || cover->name != "Curtain") return "-";
    std::string out = "side=" + (cover->HasParameter("side") ? cover->Item("side")->Text : std::string("unset"));
    const std::string coords = cover->HasParameter("coords") ? cover->Item("coords")->Text : std::string();
    auto path = game::editor::CurtainsBorderAction::ReadPath(coords);
    // Text that cannot be parsed is shown as it is stored, so a test can tell a damaged path from
    // an empty one, which prints as "[ ]".
    if (!path) return out + " unreadable " + coords;
    out += " [";
    for (Vector2Int p : *path) out += platform::Format(" {0},{1}", p.x, p.y);
    return out + " ]";
}

TEST_F(BorderActionsTest, ACurtainIsPlacedSteeredGrownCutAndRemoved) {
    // Stands in the column above the curtain, so that a later drag up through (2, 5) has a cover
    // to stop at.
    Put({2, 6}, "SampleCover", Type::Cover);
    Open();
    ASSERT_TRUE(model);
    Choose("Curtain");
    struct Case {
        const char* what;
        Stroke stroke;
        const char* curtain;  // the curtain's entry at (2, 3)
    };
    // One curtain is carried through all rows. Side 0 is right and 2 is up, and the path leaves
    // out the curtain's own slot. A drag from that slot in a new direction only turns it and
    // empties the path; the same drag again grows it. A right press on a path slot removes that
    // slot and those after it: 2,4 2,5 3,5 pressed at 2,5 leaves 2,4. A left drag from inside the
    // path drops what follows its start before growing, so 2,4 2,5 dragged from 2,4 to 3,4 becomes
    // 2,4 3,4.
    const Case cases[] = {
        // Placed with the direction the editor shows, which the board would otherwise read as downwards.
        {"placed", {{{2, 3}}}, "side=$f:0 [ ]"},
        {"grows right", {{{2, 3}, {3, 3}}}, "side=$f:0 [ 3,3 ]"},
        {"turned up", {{{2, 3}, {2, 4}}}, "side=$f:2 [ ]"},
        {"grows up", {{{2, 3}, {2, 4}}}, "side=$f:2 [ 2,4 ]"},
        {"grows on", {{{2, 4}, {2, 5}, {3, 5}}}, "side=$f:2 [ 2,4 2,5 3,5 ]"},
        {"left press on the path", {{{2, 5}}}, "side=$f:2 [ 2,4 2,5 3,5 ]"},
        {"cut", {{{2, 5}}, true}, "side=$f:2 [ 2,4 ]"},
        {"not onto a cover", {{{2, 4}, {2, 5}, {2, 6}}}, "side=$f:2 [ 2,4 2,5 ]"},
        {"not onto itself", {{{2, 5}, {2, 4}}}, "side=$f:2 [ 2,4 2,5 ]"},
        {"from the middle", {{{2, 4}, {3, 4}}}, "side=$f:2 [ 2,4 3,4 ]"},
        // The press cuts; the crossing after it paints nothing.
        {"a right drag", {{{3, 4}, {4, 4}}, true}, "side=$f:2 [ 2,4 ]"},
        {"removed", {{{2, 3}}, true}, "-"},
    };
    for (const Case& c : cases) {
        Draw(c.stroke);
        EXPECT_EQ(CurtainAt(Kept({2, 3})), c.curtain) << c.what;
        // The path lives in the entry at (2, 3) alone, so the slots it runs through must not get
        // curtain entries of their own.
        for (Vector2Int other : {Vector2Int{2, 4}, Vector2Int{2, 5}, Vector2Int{3, 4}, Vector2Int{3, 3}})
            EXPECT_EQ(CurtainAt(Kept(other)), "-") << c.what << ": no second curtain at " << other.x << "x" << other.y;
    }
    EXPECT_FALSE(Live({2, 3})->Cover) << "the board's curtain went with its entry";
}

// A curtain that is placed and never dragged faces right in the editor; the board plays it so on
// the refreshed slot and once the saved level loads again.
TEST_F(BorderActionsTest, APlacedCurtainThatIsNeverDraggedPlaysFacingRight) {
    Open();
    ASSERT_TRUE(model);
    Choose("Curtain");
    Draw({{{2, 3}}});
    // Looks the curtain up on the live board at each call, because the second Open loads a new
    // level. Without a curtain it yields nullopt, which fails the comparison instead of
    // dereferencing null.
    auto direction = [&]() -> std::optional<Side> {
        auto* curtain = dynamic_cast<game::Curtain*>(Live({2, 3})->Cover.Get());
        return curtain ? std::optional(curtain->GetDirection()) : std::nullopt;
    };
    EXPECT_EQ(direction(), Side::Right) << "on the refreshed slot";
    auto saved = platform::JsonUtility::FromJson<game::LevelDesign>(platform::JsonUtility::ToJson(*editor->CurrentLevel()));
    ASSERT_TRUE(saved);
    // The parsed copy replaces the design before the second Open, so that load can only use what
    // went through the JSON text.
    design = platform::MakeRef<game::LevelDesign>(std::move(*saved));
    Open();
    EXPECT_EQ(direction(), Side::Right) << "when the saved level loads again";
    EXPECT_FALSE(log->Contains(LogType::Error, "has no \"side\""));
}

TEST_F(BorderActionsTest, ACurtainPathThatDoesNotReadIsKeptUntilAStrokeWritesANewOne) {
    Put({3, 3}, "SampleCover", Type::Cover);
    auto curtain = Put({2, 3}, "Curtain", Type::Cover);
    // Facing right already, so the drag to (3, 3) asks for growth and not for a turn.
    curtain->Item("side")->set_Int(0);
    // The JSON breaks off in the middle of a position, so the path cannot be read.
    curtain->Item("coords")->Text = "{\"Positions\": [{\"x\": 1";
    Open();
    ASSERT_TRUE(model);
    Choose("Curtain");
    Draw({{{2, 3}, {3, 3}}});
    // The stored text must come through letter for letter: the refused stroke neither repairs it
    // nor empties it.
    EXPECT_EQ(CurtainAt(Kept({2, 3})), "side=$f:0 unreadable {\"Positions\": [{\"x\": 1") << "no growth onto the cover";
    EXPECT_TRUE(log->Contains(LogType::Error, "coords that do not read"));
    Draw({{{2, 3}}, true});
    // A drag down stores side 6. The slot it reaches, (2, 2), is not in the path, because the
    // stroke that sets a direction does not also grow the curtain.
    Draw({{{2, 3}, {2, 2}}});
    EXPECT_EQ(CurtainAt(Kept({2, 3})), "side=$f:6 [ ]") << "a new direction starts a new path";
}

// The octopus entry at its head as "fuze_n=text" for each stored fuze, "-" without one.
std::string OctopusAt(const platform::Ref<game::SlotSettings>& settings) {
    auto block = settings ? settings->Block() : nullptr;
    if (!block || block->name != "Octopus") return "-";
    std::vector<std::string> fuzes;
    // Lists only the fuzes that are stored. A newly placed octopus has none, so plain "octopus"
    // means that no fuze was ever changed.
    for (const auto& p : block->parameters)
        if (p && p->name.starts_with("fuze")) fuzes.push_back(p->name + "=" + p->Text);
    std::sort(fuzes.begin(), fuzes.end());
    std::string out = "octopus";
    for (const auto& f : fuzes) out += " " + f;
    return out;
}

TEST_F(BorderActionsTest, OctopusFuzesAreCutAndMendedAndTheLastOrAnInnerSideRemovesIt) {
    Open();
    ASSERT_TRUE(model);
    Choose("Octopus");
    Draw({{{3, 4}}});
    auto* octopus = dynamic_cast<game::Octopus*>(Live({3, 4})->Block());
    ASSERT_TRUE(octopus);
    // The entry is kept at one of the four cells, which need not be the pressed one, so the head
    // is asked from the live block.
    const Vector2Int head = octopus->LastSlotPosition().value_or(Vector2Int{3, 4});
    ASSERT_EQ(OctopusAt(Kept(head)), "octopus");

    // Every outer side of its four cells, with the fuze the octopus draws there.
    struct Outer {
        Vector2Int cell;
        Side side;
        std::string fuze;
    };
    // The 2 by 2 block contains (3, 4), so it and the ring around it stay within columns 1 to 5
    // and rows 2 to 6. Every outer side can therefore be crossed by an ordinary drag between two
    // slots of the board.
    std::vector<Outer> outer;
    std::vector<Vector2Int> cells;
    for (const auto& slot : game::Slot::GetRectangularPositions(head, {2, 2})) cells.push_back(slot);
    for (Vector2Int cell : cells)
        for (Side side : game::SideExtension::OnlyStraightSides) {
            const Vector2Int next = cell + game::SideExtension::ToVector2Int(side);
            // A neighbour inside the block makes this an inner side. Of 4 * 4 = 16 sides, the 4
            // shared borders account for 8, which leaves 8 outer ones.
            if (std::find(cells.begin(), cells.end(), next) != cells.end()) continue;
            outer.push_back({cell, side, octopus->GetFuzeName(Live(cell), side, false)});
        }
    ASSERT_EQ(outer.size(), 8u);
    auto across = [](const Outer& o) {
        return std::vector<Vector2Int>{o.cell, o.cell + game::SideExtension::ToVector2Int(o.side)};
    };

    Draw({{outer[0].cell}, true});
    EXPECT_EQ(OctopusAt(Kept(head)), "octopus") << "a right press is taken over";
    Draw({across(outer[0]), true});
    EXPECT_EQ(OctopusAt(Kept(head)), "octopus " + outer[0].fuze + "=$b:0");
    // Mending stores the fuze as true and does not drop the parameter, so the entry differs from
    // that of a newly placed octopus though both have all fuzes.
    Draw({across(outer[0])});
    EXPECT_EQ(OctopusAt(Kept(head)), "octopus " + outer[0].fuze + "=$b:1");
    EXPECT_EQ(Kept(across(outer[0])[1])->Content.size(), 0u) << "the drag placed nothing beside it";

    // Seven fuzes burnt one by one; the eighth takes the octopus with it.
    for (size_t i = 0; i + 1 < outer.size(); ++i) Draw({across(outer[i]), true});
    // Fetched again from the live slot, since the strokes in between may have replaced the block
    // the old pointer referred to.
    octopus = dynamic_cast<game::Octopus*>(Live(head)->Block());
    ASSERT_TRUE(octopus);
    EXPECT_EQ(octopus->GetFuzesCount(), 1);
    Draw({across(outer.back()), true});
    EXPECT_EQ(OctopusAt(Kept(head)), "-") << "the last fuze";
    EXPECT_FALSE(Live(head)->Block());

    // Placed again, a right drag between two of its own cells removes it whole.
    Draw({{{3, 4}}});
    ASSERT_NE(OctopusAt(Kept(head)), "-");
    Draw({{cells[0], cells[1]}, true});
    EXPECT_EQ(OctopusAt(Kept(head)), "-") << "an inner side";
}

// A flip moves the octopus with its fuzes: on the live board each fuze burnt before the flip is
// burnt on the mirrored side of the mirrored cell, and every other fuze there is live.
TEST_F(BorderActionsTest, AFlippedOctopusHasItsBurntFuzesOnTheMirroredSides) {
    struct Case {
        const char* name;
        void (game::editor::LevelEditor::*flip)();
        Vector2Int (*cell)(Vector2Int);
        Side (*side)(Side);
    };
    // The mirror images of the 6 x 5 board over columns 1-6 and rows 2-6.
    const Case cases[] = {
        {"horizontal", &game::editor::LevelEditor::FlipLevelHorizontally,
         [](Vector2Int c) {
             // Columns 1 to 6 swap in pairs that add up to 7: 1 becomes 6 and 2 becomes 5.
             return Vector2Int{7 - c.x, c.y};
         },
         [](Side s) { return s == Side::Left ? Side::Right : (s == Side::Right ? Side::Left : s); }},
        {"vertical", &game::editor::LevelEditor::FlipLevelVertically,
         [](Vector2Int c) {
             // Rows 2 to 6 swap in pairs that add up to 8: 2 becomes 6, and row 4 stays where it
             // is.
             return Vector2Int{c.x, 8 - c.y};
         },
         [](Side s) { return s == Side::Top ? Side::Bottom : (s == Side::Bottom ? Side::Top : s); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each direction starts from a fresh design, so the vertical flip does not work on a board
        // that was already mirrored.
        design = Design(std::string("Flip") + c.name, "Match3SwapRule", 6, 5);
        Open();
        ASSERT_TRUE(model);
        Choose("Octopus");
        // Placed at the left edge, where a cell's outer side can face no slot at all; the strokes
        // below handle both kinds.
        Draw({{{1, 4}}});
        auto* octopus = dynamic_cast<game::Octopus*>(Live({1, 4})->Block());
        ASSERT_TRUE(octopus);
        const Vector2Int head = octopus->LastSlotPosition().value_or(Vector2Int{1, 4});
        std::vector<Vector2Int> cells = game::Slot::GetRectangularPositions(head, {2, 2});
        struct Outer {
            Vector2Int cell;
            Side side;
            bool burnt;
        };
        std::vector<Outer> outer;
        for (Vector2Int cell : cells)
            for (Side side : game::SideExtension::OnlyStraightSides)
                if (std::find(cells.begin(), cells.end(), cell + game::SideExtension::ToVector2Int(side)) ==
                    cells.end())
                    outer.push_back({cell, side, false});
        ASSERT_EQ(outer.size(), 8u);
        // Two fuzes of different cells burnt by right drags out across their sides.
        for (size_t i : {size_t{0}, size_t{5}}) {
            // Each cell has two outer sides in a row in the list, so index 0 belongs to the first
            // cell and index 5 to the third. Where the next coordinate has no live slot the stroke
            // goes through DrawOff, whose inner neighbour is then another cell of the block.
            const Vector2Int next = outer[i].cell + game::SideExtension::ToVector2Int(outer[i].side);
            if (Live(next))
                Draw({{outer[i].cell, next}, true});
            else
                DrawOff(outer[i].cell, outer[i].side, true);
            outer[i].burnt = true;
        }
        ASSERT_EQ(dynamic_cast<game::Octopus*>(Live(head)->Block())->GetFuzesCount(), 6);

        (editor.Get()->*c.flip)();
        // The board is read only after the change has come through; before that, Live could still
        // show the unflipped level.
        ASSERT_TRUE(WaitForChange());
        // The block sits in its top-left cell.
        Vector2Int mirrored = c.cell(cells[0]);
        for (Vector2Int cell : cells)
            mirrored = {std::min(mirrored.x, c.cell(cell).x), std::max(mirrored.y, c.cell(cell).y)};
        auto* flipped = dynamic_cast<game::Octopus*>(Live(mirrored)->Block());
        ASSERT_TRUE(flipped);
        EXPECT_EQ(flipped->GetFuzesCount(), 6);
        for (const Outer& o : outer) {
            game::Slot* slot = Live(c.cell(o.cell));
            ASSERT_TRUE(slot);
            // With false the name is given for a burnt fuze too, so this checks only that the
            // mirrored side is an outer one.
            EXPECT_FALSE(flipped->GetFuzeName(slot, c.side(o.side), false).empty()) << "an outer side";
            // With true a burnt fuze has no name, so an empty result must occur exactly on the
            // images of the two burnt sides.
            EXPECT_EQ(flipped->GetFuzeName(slot, c.side(o.side), true).empty(), o.burnt)
                << o.cell.x << "," << o.cell.y << " side " << static_cast<int>(o.side);
        }
    }
}

}  // namespace
}  // namespace editor_test
