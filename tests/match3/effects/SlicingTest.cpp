/*
 * Checks which picture each quarter of a sliced patch shows, given which neighbouring cells belong
 * to the same patch. A test double answers the occupancy and layer questions from plain lists, so
 * a test sets the shape directly and lets Setup or UpdateSprite pick the sprites. Each sprite is
 * named after its list and index, which lets the results be compared as four strings in corner
 * order. The tests cover shapes built from bare slots, content that also has to match by layer,
 * and a template with pictures or renderers missing.
 */
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board/slots/Slot.h"
#include "match3/effects/FourSquaredMultislotSlicing.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "tests/board/slots/SlotsFixture.h"

namespace {

using game::FourSquaredMultislotSlicing;
using platform::GameObject;
using platform::Handle;
using platform::Vector2Int;
using Corner = FourSquaredMultislotSlicing::Corner;
using Quarters = std::array<std::string, 4>;  // TopRight, TopLeft, BottomLeft, BottomRight

// A patch told by a set of cells; a layer per cell when the drawn content is layered.
class PatchArt : public FourSquaredMultislotSlicing {
public:
    std::set<std::pair<int, int>> cells;
    std::vector<std::pair<std::pair<int, int>, int>> layers;

    bool IsOccupied(game::Slot* slot) override { return cells.count({slot->X(), slot->Y()}) > 0; }
    // The first entry for the cell decides; a cell without an entry counts as the same layer, so
    // shape tests need no layers at all.
    bool HasSameLayer(game::Slot* slot, int32_t layer) override {
        for (const auto& [cell, value] : layers)
            if (cell == std::pair{slot->X(), slot->Y()}) return value == layer;
        return true;
    }
};

class Slicing : public slots_test::BoardScene {
protected:
    void SetUp() override {
        BoardScene::SetUp();
        MakeGrid(5, 5);
    }

    PatchArt* Art() {
        auto root = GameObject::Create("Patch");
        auto* art = root->AddComponent<PatchArt>().Get();
        auto pictures = [](const char* stem, int count) {
            std::vector<platform::Ref<platform::Sprite>> list;
            for (int i = 0; i < count; ++i) list.push_back(platform::Sprite::Named(stem + std::to_string(i)));
            return list;
        };
        art->_sidePart = pictures("side_", 4);
        art->_sidePartVerical = pictures("sideV_", 4);
        art->_outerAnglePart = pictures("outer_", 4);
        // There are eight inner pictures, two for each corner. In the L case below, inner_3 is
        // used by a bottom right quarter joined vertically and inner_5 (1 + 4) by a top left
        // quarter joined horizontally.
        art->_innerAnglePart = pictures("inner_", 8);
        art->_middlePart = pictures("middle_", 4);
        art->_middlePartNoGradient = pictures("full_", 4);
        // Renderers are added in Corner order, so the index in _part is the corner.
        for (int c = 0; c < 4; ++c) {
            auto quarter = GameObject::Create("Quarter");
            quarter->transform()->SetParent(root->transform(), false);
            art->_part.push_back(quarter->AddComponent<platform::SpriteRenderer>());
        }
        return art;
    }
    static Quarters Shown(const FourSquaredMultislotSlicing& art) {
        Quarters shown;
        for (int c = 0; c < 4; ++c) {
            auto sprite = art.QuarterSprite(static_cast<Corner>(c));
            shown[static_cast<size_t>(c)] = sprite ? sprite->name : "none";
        }
        return shown;
    }
};

TEST_F(Slicing, QuartersFollowTheShapeOfThePatch) {
    struct Piece {
        Vector2Int at;
        Quarters quarters;
    };
    struct Case {
        const char* shape;
        std::vector<Vector2Int> cells;
        // Take the top right quarter of (1, 1). With a neighbour on the right alone it shows a
        // side. With right and above it shows middle, as in the L, and with the diagonal (2, 2)
        // filled too it shows full. A vertical neighbour alone gives sideV, and no neighbour gives
        // outer.
        std::vector<Piece> pieces;
    } cases[] = {
        {"lone piece", {{1, 1}}, {{{1, 1}, {"outer_0", "outer_1", "outer_2", "outer_3"}}}},
        {"pair side by side",
         {{1, 1}, {2, 1}},
         {{{1, 1}, {"side_0", "outer_1", "outer_2", "side_3"}},
          {{2, 1}, {"outer_0", "side_1", "side_2", "outer_3"}}}},
        {"2 by 2",
         {{1, 1}, {2, 1}, {1, 2}, {2, 2}},
         {{{1, 1}, {"full_0", "sideV_1", "outer_2", "side_3"}},
          {{2, 1}, {"sideV_0", "full_1", "side_2", "outer_3"}},
          {{1, 2}, {"side_0", "outer_1", "sideV_2", "full_3"}},
          {{2, 2}, {"outer_0", "side_1", "full_2", "sideV_3"}}}},
        {"L of three",
         {{1, 1}, {2, 1}, {1, 2}},
         {{{1, 1}, {"middle_0", "sideV_1", "outer_2", "side_3"}},
          {{2, 1}, {"outer_0", "inner_5", "side_2", "outer_3"}},
          {{1, 2}, {"outer_0", "outer_1", "sideV_2", "inner_3"}}}},
    };
    for (const Case& c : cases) {
        for (const Piece& piece : c.pieces) {
            SCOPED_TRACE(std::string(c.shape) + " at " + std::to_string(piece.at.x) + "x" +
                         std::to_string(piece.at.y));
            // A new patch for each piece, so no sprite from an earlier one can hide a quarter that
            // was not updated.
            PatchArt* art = Art();
            for (Vector2Int cell : c.cells) art->cells.insert({cell.x, cell.y});
            art->Setup(SlotAt(piece.at.x, piece.at.y));
            EXPECT_EQ(Shown(*art), piece.quarters);
        }
    }
}

TEST_F(Slicing, ADrawnContentJoinsOnlyNeighboursOfItsLayerAndFollowsItsSlot) {
    PatchArt* art = Art();
    art->cells = {{1, 1}, {2, 1}, {1, 2}};
    auto* box = BlockAt(1, 1);
    box->layer = 2;
    art->layers = {{{2, 1}, 2}, {{1, 2}, 1}};
    art->Setup(box);
    // The right neighbour shares the layer, the one above does not.
    EXPECT_EQ(Shown(*art), (Quarters{"side_0", "outer_1", "outer_2", "side_3"}));

    // The slot is read from the content at each update.
    Manager().GetSlot({1, 1})->DetachContent(box);
    box->Setup(SlotAt(3, 3), {1, 1});
    art->UpdateSprite();
    EXPECT_EQ(Shown(*art), (Quarters{"outer_0", "outer_1", "outer_2", "outer_3"}));

    art->Setup(SlotAt(2, 1));  // a drawn content wins over a bare slot
    // Had the bare slot (2, 1) been used, its left neighbour would have given inner_5 and side_2
    // here.
    EXPECT_EQ(Shown(*art), (Quarters{"outer_0", "outer_1", "outer_2", "outer_3"}));
}

TEST_F(Slicing, SingleSpriteAndAShortTemplate) {
    PatchArt* art = Art();
    art->cells = {{1, 1}, {2, 1}, {1, 2}, {2, 2}};
    art->Setup(SlotAt(1, 1));
    // Forces the lone look although three neighbours are occupied; the next UpdateSprite goes back
    // to following the shape.
    art->SetSingleSprite();
    EXPECT_EQ(Shown(*art), (Quarters{"outer_0", "outer_1", "outer_2", "outer_3"}));

    // Missing pictures and renderers are logged; the quarters keep what they show.
    art->_middlePartNoGradient.clear();
    art->_part.resize(2);
    platform::LogCapture log;
    art->UpdateSprite();
    // One error is for the missing full picture of the top right quarter and two are for the
    // bottom renderers that were cut off. The top left quarter has both and still changes from
    // outer_1 to sideV_1.
    EXPECT_EQ(log.Count(platform::LogType::Error), 3) << log.Dump();
    EXPECT_EQ(art->QuarterSprite(Corner::TopRight)->name, "outer_0");
    EXPECT_EQ(art->QuarterSprite(Corner::TopLeft)->name, "sideV_1");
    EXPECT_EQ(art->QuarterSprite(Corner::BottomLeft), nullptr);
}

}  // namespace
