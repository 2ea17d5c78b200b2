// Box blocks on a small field: the layer effects, where the stored items land (empty slots,
// chips by kind, thickening a same-kind block), the one colour of an any-colour item, the drop
// area falling back to the whole field, the bad "boxdata" cases, and the next move held until
// every flight has landed, also when the box has fewer trails than items.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "board/data/LevelDesign.h"
#include "board/data/LevelExtensionInfo.h"
#include "board/data/LevelParameter.h"
#include "board/data/SlotSettings.h"
#include "board/engine/ConsequentRandom.h"
#include "board/session/SessionAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "content/board/SampleBoxBlock.h"
#include "content/board/SampleObstacles.h"
#include "features/obstacles/BoxBlock.h"
#include "features/obstacles/Dough.h"
#include "features/obstacles/LockBlock.h"
#include "board/contents/SimpleChip.h"
#include "features/obstacles/WoodenBox.h"
#include "board/contents/effects/ParticleEffect.h"
#include "platform/log/Log.h"
#include "platform/render/Particles.h"
#include "platform/scene/GameObject.h"
#include "tests/board/slots/SlotsFixture.h"

namespace {

using game::BoxBlock;
using game::BoxBlockExtension;
using game::HitReason;
using game::ItemColor;
using game::SimpleChip;
using platform::Vector2Int;

class BoxField : public slots_test::BoardScene {
protected:
    void SetUp() override {
        BoardScene::SetUp();
        MakeGrid(4, 4);
        StartSession(true);
        auto design = platform::MakeRef<game::LevelDesign>();
        design->colorsToGenerate = std::vector<ItemColor>{ItemColor::Red, ItemColor::Blue, ItemColor::Green};
        registry->SessionAssistant->CurrentSession()->Design = design;
        game::ConsequentRandom::Init(7);
    }

    BoxBlock* Box(Vector2Int at, int layer, const std::string& boxdata) {
        auto* box = Make<BoxBlock>(game::samples::BoxBlockName, "box");
        box->Setup(SlotAt(at.x, at.y), {1, 1});
        game::SlotContent info(std::string(game::samples::BoxBlockName), game::SlotContent::Type::Block);
        info.Item("layer")->set_Int(layer);
        info.Item("boxdata")->Text = boxdata;
        box->ApplyContentSettings(box->Slot(), &info);
        return box;
    }
    BoxBlockExtension* Extension() {
        auto* extension = pool->Emit<BoxBlockExtension>(
            pool->GetPrefab<BoxBlockExtension>(game::samples::BoxBlockExtensionName), false, true);
        extension->Initialize();
        extension->Setup(platform::MakeRef<game::LevelExtensionInfo>(std::string(game::samples::BoxBlockExtensionName)));
        return extension;
    }
    SimpleChip* Plain(int x, int y, ItemColor color = ItemColor::Yellow) {
        auto* chip = Make<SimpleChip>(game::samples::SimpleChipName, "plain");
        chip->set_Color(color);
        chip->Setup(SlotAt(x, y), {1, 1});
        chip->TryMatch();
        return chip;
    }
    // Every slot but the listed ones gets a plain chip.
    void FillExcept(const std::vector<Vector2Int>& free) {
        for (game::Slot* slot : Manager().GetAll())
            if (!slot->Block() && !slot->Chip() &&
                std::find(free.begin(), free.end(), slot->Coord()) == free.end())
                Plain(slot->X(), slot->Y());
    }
    static std::string Items(std::initializer_list<std::string> entries, const std::string& area = "[]") {
        std::string text = "{\"Key\":\"b\",\"Number\":1,\"Contents\":[";
        bool first = true;
        for (const std::string& e : entries) {
            text += (first ? "" : ",") + e;
            first = false;
        }
        return text + "],\"Area\":" + area + "}";
    }
    static std::string Item(std::string_view name, int count, int index) {
        return "{\"Name\":\"" + std::string(name) + "\",\"Count\":" + std::to_string(count) +
               ",\"Index\":" + std::to_string(index) + "}";
    }
    void Break(BoxBlock* box) {
        while (box->Slot() && !box->IsDestroying()) box->Hit(HitReason::Explosion, false, false);
    }
    void StepUntil(const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; i < limit && !done(); ++i) StepFixed(1);
    }
    // Breaks the box and runs until every flight has landed and the box is gone.
    void BreakAndLand(BoxBlock* box) {
        Break(box);
        StepUntil([&] { return rule->BeforePlayerMoveContentActivity.empty() && !box->Slot(); });
        StepFixed(5);
    }
    template <class T>
    std::vector<game::Slot*> SlotsWith() {
        std::vector<game::Slot*> out;
        for (game::Slot* slot : Manager().GetAll())
            if (dynamic_cast<T*>(slot->Block()) || dynamic_cast<T*>(slot->Chip())) out.push_back(slot);
        return out;
    }
    static size_t Logged(const platform::LogCapture& log, std::string_view part) {
        return static_cast<size_t>(std::count_if(log.Entries().begin(), log.Entries().end(),
                                                 [part](const auto& e) { return e.text.find(part) != std::string::npos; }));
    }
};

// Two layers: the first hit plays the effect of the layer reached, the break plays element 0.
TEST_F(BoxField, LayerEffectsFollowTheLayerReached) {
    BoxBlock* box = Box({0, 0}, 2, "");
    Extension();
    ASSERT_EQ(box->Layer(), 2);
    auto active = [box](size_t k) { return box->_effects[k]->gameObject()->activeSelf(); };
    EXPECT_FALSE(active(0));
    EXPECT_FALSE(active(1));
    box->Hit(HitReason::Explosion, false, false);
    EXPECT_EQ(box->Layer(), 1);
    EXPECT_TRUE(active(1));
    EXPECT_FALSE(active(0));
    box->Hit(HitReason::Explosion, false, false);
    StepFixed(2);
    EXPECT_TRUE(active(0));
}

// Three plain chips with no area over a field with three free slots: one chip each, never one
// slot twice; the next move waits for every flight.
TEST_F(BoxField, ThreeChipsLandInThreeDifferentEmptySlots) {
    const std::vector<Vector2Int> free = {{1, 1}, {2, 3}, {3, 0}};
    BoxBlock* box = Box({0, 0}, 1, Items({Item(game::samples::SimpleChipName, 3, 1)}));
    FillExcept(free);
    Extension();
    Break(box);
    StepUntil([&] { return !rule->BeforePlayerMoveContentActivity.empty(); });
    EXPECT_TRUE(SlotAt(1, 1)->IsGravityLocked() || SlotAt(2, 3)->IsGravityLocked() || SlotAt(3, 0)->IsGravityLocked());
    BreakAndLand(box);
    for (Vector2Int at : free) {
        auto* chip = dynamic_cast<SimpleChip*>(SlotAt(at.x, at.y)->Chip());
        ASSERT_NE(chip, nullptr) << at.x << "," << at.y;
        EXPECT_EQ(chip->Color(), static_cast<ItemColor>(1));
    }
    EXPECT_FALSE(SlotAt(1, 1)->IsGravityLocked());
}

struct LandingCase {
    const char* name;
    std::string_view item;
    bool fieldFull;
    // A wooden box of these layers takes (1, 1) while the drop is in the air; 0 for none.
    int woodLayersMidFlight;
    const char* expect;
};

// Where a block lands: a lock takes a plain chip's slot and keeps the chip; a wooden box on a
// full field replaces a chip; a wooden box arriving on a wooden box thickens it.
TEST_F(BoxField, BlocksLandByTheirKind) {
    const LandingCase cases[] = {
        {"LockPrefersAChipAndKeepsIt", game::samples::LockName, false, 0, "lock-over-chip"},
        {"WoodOnAFullFieldReplacesAChip", game::samples::WoodenBoxName, true, 0, "wood-no-chip"},
        {"WoodOnWoodThickensIt", game::samples::WoodenBoxName, false, 2, "wood-3"},
    };
    for (const LandingCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const bool midFlight = c.woodLayersMidFlight > 0;
        BoxBlock* box = Box({0, 0}, 1, Items({Item(c.item, 1, 0)}, midFlight ? "[{\"x\":1,\"y\":1}]"
                                                                              : "[{\"x\":1,\"y\":1},{\"x\":2,\"y\":1}]"));
        if (c.fieldFull) FillExcept({});
        else FillExcept({midFlight ? Vector2Int{1, 1} : Vector2Int{2, 1}});
        Extension();
        Break(box);
        game::WoodenBox* wood = nullptr;
        if (midFlight) {
            StepUntil([&] { return !rule->BeforePlayerMoveContentActivity.empty(); });
            wood = Make<game::WoodenBox>(game::samples::WoodenBoxName, "wood");
            wood->Setup(SlotAt(1, 1), {1, 1});
            game::SlotContent info(std::string(game::samples::WoodenBoxName), game::SlotContent::Type::Block);
            info.Item("layer")->set_Int(c.woodLayersMidFlight);
            wood->ApplyContentSettings(wood->Slot(), &info);
        }
        BreakAndLand(box);
        const std::string expect = c.expect;
        if (expect == "lock-over-chip") {
            ASSERT_NE(dynamic_cast<game::LockBlock*>(SlotAt(1, 1)->Block()), nullptr);
            EXPECT_NE(SlotAt(1, 1)->Chip(), nullptr);
            EXPECT_EQ(SlotAt(2, 1)->Block(), nullptr);
        } else if (expect == "wood-no-chip") {
            const auto woods = SlotsWith<game::WoodenBox>();
            ASSERT_EQ(woods.size(), 1u);
            EXPECT_EQ(woods[0]->Chip(), nullptr);
            EXPECT_EQ(dynamic_cast<game::WoodenBox*>(woods[0]->Block())->Layer(), 1);
        } else {
            EXPECT_EQ(SlotsWith<game::WoodenBox>().size(), 1u);
            EXPECT_EQ(wood->Layer(), 3);
        }
    }
}

// An any-colour item of three drops three chips of one colour drawn from the level's colours.
TEST_F(BoxField, AnyColourItemDropsOneColour) {
    for (int seed : {1, 2, 3, 4}) {
        SCOPED_TRACE(seed);
        TearDown();
        SetUp();
        game::ConsequentRandom::Init(seed);
        BoxBlock* box = Box({0, 0}, 1, Items({Item(game::samples::SimpleChipName, 3, 102)}));
        FillExcept({{1, 0}, {2, 0}, {3, 0}});
        Extension();
        BreakAndLand(box);
        std::set<ItemColor> colours;
        for (int x = 1; x < 4; ++x) {
            auto* chip = dynamic_cast<SimpleChip*>(SlotAt(x, 0)->Chip());
            ASSERT_NE(chip, nullptr);
            colours.insert(chip->Color());
        }
        ASSERT_EQ(colours.size(), 1u);
        EXPECT_NE(*colours.begin(), ItemColor::Universal);
        EXPECT_NE(*colours.begin(), ItemColor::Unknown);
    }
}

// An area of inactive or off-field slots drops into the whole field.
TEST_F(BoxField, InactiveAreaDropsIntoTheWholeField) {
    SlotAt(3, 3)->ChangeActive(false, false);
    BoxBlock* box = Box({0, 0}, 1, Items({Item(game::samples::SimpleChipName, 1, 2)}, "[{\"x\":3,\"y\":3},{\"x\":9,\"y\":9}]"));
    EXPECT_TRUE(box->DropArea().empty());
    FillExcept({{2, 2}, {3, 3}});
    Extension();
    BreakAndLand(box);
    ASSERT_NE(SlotAt(2, 2)->Chip(), nullptr);
}

// A dropped pot holds back the next dough growth; a box without an extension drops nothing.
TEST_F(BoxField, ADroppedPotHoldsTheDoughBackAndNoExtensionDropsNothing) {
    auto root = platform::GameObject::Create("DoughSpawner");
    root->AddComponent<game::DoughSpawner>();
    UseTemplate(root);
    pool->RefreshContents();
    game::DoughSpawner::set_SkipNextSpawn(false);
    BoxBlock* box = Box({0, 0}, 1, Items({Item("DoughSpawner", 1, 0)}));
    Extension();
    BreakAndLand(box);
    EXPECT_TRUE(game::DoughSpawner::SkipNextSpawn());
    EXPECT_EQ(SlotsWith<game::DoughSpawner>().size(), 1u);

    BoxBlock* lonely = Box({3, 3}, 1, Items({Item(game::samples::SimpleChipName, 2, 1)}));
    ASSERT_EQ(lonely->Extension(), nullptr);
    const size_t chipsBefore = SlotsWith<SimpleChip>().size();
    BreakAndLand(lonely);
    EXPECT_EQ(SlotsWith<SimpleChip>().size(), chipsBefore);
}

// Three items with one trail: the drops after the first fly without a trail, still land on time
// and free the move; the trail is back in the pool afterwards.
TEST_F(BoxField, MoreItemsThanTrailsStillLandOnTime) {
    BoxBlock* box = Box({0, 0}, 1, Items({Item(game::samples::SimpleChipName, 3, 1)}));
    box->_flyEffectsPool.resize(1);
    FillExcept({{1, 0}, {2, 0}, {3, 0}});
    Extension();
    Break(box);
    // Every drop lands 0.5 s after it starts; the last starts 0.7 s after the first.
    StepUntil([&] { return rule->BeforePlayerMoveContentActivity.empty() && SlotAt(1, 0)->Chip() &&
                           SlotAt(2, 0)->Chip() && SlotAt(3, 0)->Chip(); },
              120);
    EXPECT_TRUE(rule->BeforePlayerMoveContentActivity.empty());
    for (int x = 1; x < 4; ++x) EXPECT_NE(SlotAt(x, 0)->Chip(), nullptr) << x;
    StepUntil([&] { return !box->Slot(); });
    EXPECT_EQ(box->_flyEffectsPool.size(), 1u);
}

struct BadDataCase {
    const char* name;
    std::string boxdata;
    int layer;
    int expectLayer;
    size_t expectItems;
    int expectFirstCount;
    const char* expectLog;
};

// Bad "boxdata" and "layer": an unreadable record leaves the box empty, a huge count is cut to
// the field's size, a layer outside 1..6 is clamped; each is logged.
TEST_F(BoxField, BadDataIsBoundedAndLogged) {
    const BadDataCase cases[] = {
        {"UnreadableRecord", "{not json", 2, 2, 0, 0, "does not read"},
        {"HugeCount", Items({Item(game::samples::SimpleChipName, 100000, 1)}), 1, 1, 1, BoxBlock::MaxItemCount,
         "more than the field holds"},
        {"LayerAboveSix", "", 9, 6, 0, 0, "layer"},
        {"LayerBelowOne", "", 0, 1, 0, 0, "layer"},
    };
    for (const BadDataCase& c : cases) {
        SCOPED_TRACE(c.name);
        platform::LogCapture log;
        BoxBlock* box = Box({1, 1}, c.layer, c.boxdata);
        EXPECT_EQ(box->Layer(), c.expectLayer);
        ASSERT_EQ(box->Items().size(), c.expectItems);
        if (c.expectItems > 0) {
            EXPECT_EQ(box->Items().front().Count, c.expectFirstCount);
        }
        EXPECT_GE(Logged(log, c.expectLog), 1u) << log.Dump();
        box->DestroyImmediately(HitReason::Explosion);
    }
}

// No landing slot: the item is announced as collected at the box and the line is logged.
TEST_F(BoxField, NoTargetIsCollectedAndLogged) {
    BoxBlock* box = Box({0, 0}, 1, Items({Item(game::samples::WoodenBoxName, 1, 0)}));
    for (game::Slot* slot : Manager().GetAll())
        if (!slot->Block()) {
            auto* wood = Make<game::WoodenBox>(game::samples::WoodenBoxName, "wood");
            wood->Setup(slot, {1, 1});
        }
    Extension();
    platform::LogCapture log;
    int collected = 0;
    platform::Delegate<void(game::ASlotContent*)> count = [&collected](game::ASlotContent* c) {
        if (c && c->HitReason() == HitReason::Collect) ++collected;
    };
    game::Project::OnSlotContentPrepareToDestroy() += count;
    BreakAndLand(box);
    game::Project::OnSlotContentPrepareToDestroy() -= count;
    EXPECT_EQ(collected, 1);
    EXPECT_EQ(Logged(log, "BoXBlock target for WoodenBox not found!"), 1u);
}

}  // namespace
