/*
 * Checks how covers of several layers wear away when merges are announced near them, and what the
 * item underneath then shows and allows. No drag is played: MergeAt passes a result item to the
 * ContentMerged hub event, and a cover that listens there reacts inside that call. The fixed clock
 * is stepped before a test looks for a cover that should have left its slot. The hub is reached
 * through static calls, so what a test adds to it must be taken off again.
 */
#include <string>
#include <vector>

#include "board/engine/Project.h"
#include "platform/render/Renderer.h"
#include "tests/merge/MergeFixture.h"

namespace merge_test {
namespace {

using game::CoverBox;
using game::CoverElement;

class CoverTest : public MergeBoard {
protected:
    void SetUp() override {
        MergeBoard::SetUp();
        StartMergeSession();
    }
    // A merge whose result lies at (x, y), as the merge rule announces it.
    void MergeAt(int x, int y) {
        // A block already in the slot is announced as the result, even when it lies under a cover;
        // an empty slot first gets a Shell of grade 2.
        game::AMergeContent* result = SlotAt(x, y)->Block() ? dynamic_cast<game::AMergeContent*>(SlotAt(x, y)->Block())
                                                             : ItemAt(game::samples::ShellName, x, y, 2);
        game::Project::ContentMerged().Invoke(result);
    }
};

// The cover under test lies on (2, 2) in each row. A layersAfter of 0 means that the cover is
// being destroyed.
struct WearCase {
    const char* what;
    bool box;
    int startLayers;
    int mergeX, mergeY;
    int layersAfter;
};

// A merge reaches its own slot and the four beside it: (3, 2) takes an element from 3 layers to 2,
// while (3, 3) and (4, 2) leave it at 3. An element of layer 1 ignores a merge beside it, but a
// box of layer 1 is destroyed by one.
TEST_F(CoverTest, MergesInItsSlotOrStraightNextToItWearOneLayer) {
    const WearCase cases[] = {
        {"element, above", false, 3, 2, 3, 2},
        {"element, left", false, 3, 1, 2, 2},
        {"element, diagonal", false, 3, 3, 3, 3},
        {"element, two away", false, 3, 4, 2, 3},
        {"element, own slot", false, 3, 2, 2, 2},
        {"element of layer 1, below", false, 1, 2, 1, 1},
        {"box, right", true, 3, 3, 2, 2},
        {"box, diagonal", true, 3, 1, 1, 3},
        {"box of layer 1, below", true, 1, 2, 1, 0},
    };
    for (const WearCase& c : cases) {
        SCOPED_TRACE(c.what);
        ItemAt(game::samples::BerryName, 2, 2, 1);
        // The cast is needed because CoverBox* and CoverElement* have no common type that the
        // conditional could pick by itself.
        game::ALayeredCover* cover = c.box ? static_cast<game::ALayeredCover*>(CoverOver<CoverBox>(2, 2, c.startLayers))
                                           : CoverOver<CoverElement>(2, 2, c.startLayers);
        MergeAt(c.mergeX, c.mergeY);
        // Read before the clock moves, so the wear must have happened within the event call.
        EXPECT_EQ(cover->Layer(), c.layersAfter);
        EXPECT_EQ(cover->IsDestroying(), c.layersAfter == 0);
        StepFixed(10);
        // Without this clearing, the Shell that the first row leaves at (3, 2) would still lie
        // there for "box, right".
        for (game::Slot* slot : Manager().GetAll()) {
            if (slot->Cover) slot->Cover->Kill();
            if (game::ABlock* block = slot->Block()) block->Kill();
        }
    }
}

TEST_F(CoverTest, MergingAFreeItemOntoALockedOneFreesIt) {
    auto* item = ItemAt(game::samples::BerryName, 2, 2, 1);
    CoverOver<CoverElement>(2, 2, 1);
    ASSERT_TRUE(item->IsLocked());
    // The slot holds the Berry, so the Berry itself is announced and the cover sees a merge in its
    // own slot, which does wear an element of layer 1.
    MergeAt(2, 2);
    StepFixed(10);
    EXPECT_FALSE(SlotAt(2, 2)->Cover);
    EXPECT_FALSE(item->IsLocked());
    EXPECT_FALSE(item->IsUnderCover());
}

TEST_F(CoverTest, BoxOfThreeLayersShowsItsItemAfterThreeMergesAround) {
    auto* item = ItemAt(game::samples::BerryName, 2, 2, 1);
    CoverOver<CoverBox>(2, 2, 3);
    MergeAt(2, 3);
    MergeAt(1, 2);
    // One layer is left after two merges. A box still hides its item then, unlike an element of
    // layer 1.
    EXPECT_TRUE(item->IsHidden());
    MergeAt(3, 2);
    StepFixed(10);
    EXPECT_FALSE(SlotAt(2, 2)->Cover);
    EXPECT_FALSE(item->IsHidden());
    for (const auto& icon : item->_icons) EXPECT_TRUE(icon->enabled());
}

TEST_F(CoverTest, ElementDownToLayerOneShowsItsItemAndAnnouncesTheChange) {
    auto* item = ItemAt(game::samples::BerryName, 2, 2, 1);
    auto* cover = CoverOver<CoverElement>(2, 2, 2);
    ASSERT_TRUE(item->IsHidden());
    for (const auto& icon : item->_icons) ASSERT_FALSE(icon->enabled());
    // Placed before recording starts, so that MergeAt finds it and has nothing to create while the
    // list is being filled.
    ItemAt(game::samples::ShellName, 2, 1, 2);
    std::vector<game::ASlotContent*> changed;
    // Named so that the same delegate can be given to -= later. It refers to a local vector and
    // must be off the hub before the test returns.
    platform::Delegate<void(game::ASlotContent*)> record = [&](game::ASlotContent* c) { changed.push_back(c); };
    game::Project::ContentLayerChanged() += record;
    MergeAt(2, 1);
    game::Project::ContentLayerChanged() -= record;
    EXPECT_EQ(cover->Layer(), 1);
    // Layer n is drawn by _layers[n - 1].
    EXPECT_TRUE(cover->_layers[0]->activeSelf());
    EXPECT_FALSE(cover->_layers[1]->activeSelf());
    EXPECT_EQ(changed, std::vector<game::ASlotContent*>{cover});
    EXPECT_FALSE(item->IsHidden());
    EXPECT_TRUE(item->IsLocked());
    EXPECT_TRUE(item->IsMergable());
    for (const auto& icon : item->_icons) {
        EXPECT_TRUE(icon->enabled());
        EXPECT_FLOAT_EQ(icon->color.a, 1.0f);
    }
}

// Dimming passes from the cover to the item just in the case where the item can be seen, under an
// element of layer 1.
TEST_F(CoverTest, OnlyALayerOneElementDimsItsItem) {
    struct Case {
        const char* what;
        bool box;
        int layers;
        bool itemDimmed;
    };
    for (const Case& c : {Case{"element of layer 1", false, 1, true}, Case{"element of layer 2", false, 2, false},
                          Case{"box", true, 1, false}}) {
        SCOPED_TRACE(c.what);
        auto* item = ItemAt(game::samples::BerryName, 2, 2, 1);
        game::ALayeredCover* cover = c.box ? static_cast<game::ALayeredCover*>(CoverOver<CoverBox>(2, 2, c.layers))
                                           : CoverOver<CoverElement>(2, 2, c.layers);
        cover->Discolorize(true);
        EXPECT_FLOAT_EQ(cover->_icons[0]->color.a, 0.25f);
        EXPECT_EQ(item->IsDiscolorized(), c.itemDimmed);
        cover->Kill();
        item->Kill();
    }
}

TEST_F(CoverTest, AKilledCoverStopsListeningToMerges) {
    // Taken first, since the session may have listeners of its own; the cover may add exactly one.
    const int before = game::Project::GetListenersCount(game::Project::ContentMerged());
    auto* cover = CoverOver<CoverElement>(2, 2, 3);
    cover->Initialize();
    EXPECT_EQ(game::Project::GetListenersCount(game::Project::ContentMerged()), before + 1);
    cover->Kill();
    EXPECT_EQ(game::Project::GetListenersCount(game::Project::ContentMerged()), before);
}

}  // namespace
}  // namespace merge_test
