#pragma once
// A small match-3 field for blasts, drawn from text rows (top row first): letters are plain
// chips, digits stones with that many layers, '.' an empty slot. The fixture runs explosions
// to their end and tells which cells were hit (a content destroyed or a layer lost) and at
// which fixed step.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <unordered_map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/contents/StoneChip.h"
#include "board/engine/Project.h"
#include "features/topology/Walls.h"
#include "match3/bombs/LineExplosion.h"
#include "match3/bombs/SimpleExplosion.h"
#include "platform/loop/Runtime.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "tests/match3/rules/MatchFixture.h"

namespace blast_test {

using game::Side;
using platform::Vector2Int;

class BlastField : public match_test::MatchField {
protected:
    void SetUp() override {
        MatchField::SetUp();
        game::Project::ExplosionHit() += onExplosionHit;
    }
    void TearDown() override {
        game::Project::ExplosionHit() -= onExplosionHit;
        game::Walls::set_Current(nullptr);
        MatchField::TearDown();
    }

    void DrawField(const std::vector<std::string>& rows) {
        const int height = static_cast<int>(rows.size());
        const int width = static_cast<int>(rows.front().size());
        MakeGrid(width, height);
        for (int row = 0; row < height; ++row)
            for (int x = 0; x < width; ++x) {
                const char c = rows[static_cast<size_t>(row)][static_cast<size_t>(x)];
                const int y = height - 1 - row;
                if (c >= '1' && c <= '9')
                    Stone(x, y, c - '0');
                else if (c != '.')
                    Chip(x, y, match_test::ColorOf(c));
            }
        Snapshot();
    }
    // Every slot and its contents at its place on the field, as the field builder puts them:
    // specials that find the slot under them by their position need it.
    void PlaceOnField() {
        platform::Transform* field = registry->FieldAssistant->SceneFolder();
        for (game::Slot* slot : Manager().GetAll()) {
            const Vector2Int at = slot->Coord();
            slot->transform()->set_position(field->TransformPoint(
                {static_cast<float>(at.x) + 0.5f, static_cast<float>(at.y) + 0.5f, 0.0f}));
            for (game::ASlotContent* content : slot->GetContentInLayersOrder())
                content->transform()->set_position(slot->transform()->position());
        }
    }
    // The pool's template of that name in place of whatever is at (x, y), settled.
    template <class T>
    T* Place(std::string_view name, int x, int y) {
        if (game::ASlotContent* old = SlotAt(x, y)->CurrentContent()) {
            SlotAt(x, y)->DetachContent(old);
            old->Kill();
        }
        auto* content = pool->Emit<T>(pool->GetPrefab<T>(name), false, true);
        content->Setup(SlotAt(x, y), {1, 1});
        content->transform()->set_position(SlotAt(x, y)->transform()->position());
        content->TryMatch();
        Snapshot();
        return content;
    }
    game::StoneChip* Stone(int x, int y, int layers) {
        auto* stone = Make<game::StoneChip>(game::samples::StoneName, "stone");
        stone->Setup(SlotAt(x, y), {1, 1});
        stone->set_Layer(layers);
        return stone;
    }
    // Remembers every cell's content and layers, to compare against after the blast.
    void Snapshot() {
        before.clear();
        for (game::Slot* slot : Manager().GetAll()) {
            game::ASlotContent* content = slot->CurrentContent();
            const auto* layered = content ? content->Layered() : nullptr;
            before[slot->Coord()] = {platform::Handle<game::ASlotContent>(content), layered ? layered->Layer() : 0};
        }
    }
    bool WasHit(Vector2Int at) const {
        auto it = before.find(at);
        if (it == before.end() || !it->second.content.IsSet()) return false;
        const platform::Handle<game::ASlotContent>& content = it->second.content;
        if (!content || content->IsDestroying() || content->FreeInPool) return true;
        const auto* layered = content->Layered();
        return layered && layered->Layer() < it->second.layers;
    }
    std::vector<Vector2Int> HitCells() const {
        std::vector<Vector2Int> cells;
        for (const auto& [at, record] : before)
            if (WasHit(at)) cells.push_back(at);
        std::sort(cells.begin(), cells.end(), Less);
        return cells;
    }
    static bool Less(Vector2Int a, Vector2Int b) { return a.x != b.x ? a.x < b.x : a.y < b.y; }
    static std::vector<Vector2Int> Sorted(std::vector<Vector2Int> cells) {
        std::sort(cells.begin(), cells.end(), Less);
        return cells;
    }

    std::shared_ptr<game::LineExplosion> Line(Vector2Int centre, std::vector<Side> sides, int offset,
                                              bool ignoreStoppers = false) {
        auto keep = std::make_shared<std::vector<Side>>(std::move(sides));
        sideLists.push_back(keep);
        auto blast = std::make_shared<game::LineExplosion>(pool.Get(), keep.get(), offset, game::HitReason::Explosion);
        blast->SetPosition(centre, PositionOf(centre));
        blast->FillStoppersHitPositions(ignoreStoppers);
        return blast;
    }
    std::shared_ptr<game::SimpleExplosion> Area(Vector2Int centre, int radius, float delay) {
        auto blast = std::make_shared<game::SimpleExplosion>(pool.Get(), radius, game::HitReason::Explosion, delay);
        blast->SetPosition(centre, PositionOf(centre));
        return blast;
    }
    platform::Vector3 PositionOf(Vector2Int at) {
        game::Slot* slot = SlotAt(at.x, at.y);
        return slot ? slot->transform()->position()
                    : platform::Vector3{static_cast<float>(at.x), static_cast<float>(at.y), 0.0f};
    }

    // Starts the blast on the rule; Step until `done` reads true.
    void Start(const std::shared_ptr<game::AbstractExplosion>& blast) {
        done = false;
        startStep = Steps();
        rule->StartCoroutine(Drive(blast));
        Watch();
    }
    // One fixed step, noting the cells hit during it.
    void Step() {
        StepFixed(1);
        Watch();
    }
    void Watch() {
        for (const auto& [at, record] : before)
            if (!deathStep.contains(at) && WasHit(at)) deathStep.emplace(at, Steps());
    }
    void RunToEnd(const std::shared_ptr<game::AbstractExplosion>& blast) {
        Start(blast);
        for (int i = 0; i < 600 && !done; ++i) Step();
        ASSERT_TRUE(done) << "the blast did not end";
    }
    platform::Routine Drive(std::shared_ptr<game::AbstractExplosion> blast) {
        co_yield blast->PlayLogic(rule.Get(), false);
        done = true;
        endStep = Steps();
    }
    int64_t Steps() const { return runtime->FixedStepCount(); }
    // -1 when the content there never started to die.
    int64_t DeathAt(int x, int y) const {
        auto it = deathStep.find({x, y});
        return it == deathStep.end() ? -1 : it->second;
    }

    struct Record {
        platform::Handle<game::ASlotContent> content;
        int32_t layers = 0;
    };
    struct CellLess {
        bool operator()(Vector2Int a, Vector2Int b) const { return Less(a, b); }
    };
    std::map<Vector2Int, Record, CellLess> before;
    std::vector<std::shared_ptr<std::vector<Side>>> sideLists;
    // The fixed step at which each cell was first seen hit.
    std::map<Vector2Int, int64_t, CellLess> deathStep;
    std::vector<std::vector<Vector2Int>> explosionHits;
    bool done = false;
    int64_t startStep = 0;
    int64_t endStep = 0;

private:
    platform::Delegate<void(const std::vector<Vector2Int>&, game::ALiveContent*, Vector2Int)> onExplosionHit =
        [this](const std::vector<Vector2Int>& cells, game::ALiveContent*, Vector2Int) {
            explosionHits.push_back(cells);
        };
};

// A walls extension holding its own wall entries.
class TestWalls {
public:
    TestWalls() : walls(platform::GameObject::Create("Walls")->AddComponent<game::Walls>()) {}
    game::Walls* Get() const { return walls.Get(); }
    game::WallView& At(Vector2Int at) {
        auto& view = views[at];
        if (!view) view = platform::GameObject::Create("WallView")->AddComponent<game::WallView>();
        walls->WallsMap[at] = view.Get();
        return *view;
    }

private:
    platform::Handle<game::Walls> walls;
    std::unordered_map<Vector2Int, platform::Handle<game::WallView>> views;
};

}  // namespace blast_test
