#pragma once
// The board scene of the hit tests: a 5-by-5 grid in a playing match-3 session, a walls
// extension the tests fill, and owners that record the hits they are given instead of taking
// them, so a test reads exactly which hits arrived.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "board/contents/AChip.h"
#include "board/contents/SlotContents.h"
#include "features/topology/Walls.h"
#include "platform/scene/GameObject.h"
#include "tests/board/slots/SlotsFixture.h"

namespace hits_test {

using game::HitReason;
using game::ItemColor;
using platform::GameObject;
using platform::Handle;
using platform::Vector2Int;

// Records hits and keeps every layer.
template <class Base>
class Recording : public Base, public game::IColored {
public:
    ItemColor color = ItemColor::Red;
    std::vector<HitReason> hits;

    ItemColor Color() const override { return color; }
    void set_Color(ItemColor value) override { color = value; }
    bool WasPainted() const override { return false; }
    void set_WasPainted(bool value) override { (void)value; }
    int32_t Hit(HitReason reason, bool ignoreLayers, bool ignoreSpawn) override {
        (void)ignoreLayers, (void)ignoreSpawn;
        hits.push_back(reason);
        return 0;
    }
};

class RecordingBox : public Recording<game::ABlock> {
public:
    bool CanItContainChip() const override { return true; }
};

class RecordingChip : public Recording<game::AChip> {};

class HitScene : public slots_test::BoardScene {
protected:
    void SetUp() override {
        BoardScene::SetUp();
        MakeGrid(5, 5);
        StartSession(true);
        walls = GameObject::Create("Walls")->AddComponent<game::Walls>();
        game::Walls::set_Current(walls.Get());
    }
    void TearDown() override {
        game::Walls::set_Current(nullptr);
        BoardScene::TearDown();
    }

public:
    using BoardScene::BlockAt;
    using BoardScene::ChipAt;
    using BoardScene::CoverAt;
    using BoardScene::SlotAt;
    using BoardScene::StepFixed;

    template <class T>
    T* Owner(int x, int y, Vector2Int size = {1, 1}) {
        auto* owner = GameObject::Create("owner")->AddComponent<T>().Get();
        owner->Setup(SlotAt(x, y), size);
        return owner;
    }
    // A wall part with one layer: the vertical one along the cell's left edge, the horizontal
    // one along its top edge.
    void Wall(Vector2Int at, bool vertical) {
        platform::Handle<game::WallView>& view = views[{at.x, at.y}];
        if (!view) view = platform::GameObject::Create("WallView")->AddComponent<game::WallView>();
        (vertical ? view->Vertical.Layer : view->Horizontal.Layer) = 1;
        walls->WallsMap[at] = view.Get();
    }
    // A chip at the cell whose destruction for the reason is announced, as its destroy
    // sequence does.
    slots_test::SampleChip* Destroyed(Vector2Int at, HitReason reason, ItemColor color = ItemColor::Red) {
        auto* chip = ChipAt(at.x, at.y);
        chip->color = color;
        chip->FabricateDestroying(reason);
        return chip;
    }
    slots_test::TestRule& Rule() { return *rule; }

    platform::Handle<game::Walls> walls;
    std::map<std::pair<int, int>, platform::Handle<game::WallView>> views;
};

}  // namespace hits_test
