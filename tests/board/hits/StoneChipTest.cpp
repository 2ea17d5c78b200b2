/*
 * Follows a StoneChip from level text to layers, through hits and back to the pool, on the board
 * of the hit scene. The stone and its crush effects are built in code and registered as templates,
 * so the tests get them through the pool and can see a copy being reused. Results are read from
 * the layer count, the picture, the recorded sound ids, the effect copies held by the pool, and
 * the number of hub listeners above a baseline taken at the end of set-up.
 */
#include "tests/board/hits/HitsFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/contents/Presentation.h"
#include "board/contents/StoneChip.h"
#include "board/data/LevelParameter.h"
#include "board/engine/Project.h"
#include "board/contents/effects/ParticleEffect.h"
#include "platform/content/Content.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

namespace {

using game::StoneChip;
using hits_test::GameObject;
using hits_test::Handle;
using hits_test::HitReason;
using hits_test::Vector2Int;

constexpr const char* kStone = "StoneChip";

Handle<GameObject> BuildStone() {
    auto root = GameObject::Create(kStone);
    auto stone = root->AddComponent<StoneChip>();
    auto sound = root->AddComponent<game::ContentSound>();
    sound->Clips = {{"LayerDown", "stone_layer"}, {"Destroying", "stone_destroy"}};
    stone->Sound = sound;
    auto picture = GameObject::Create("Picture");
    picture->transform()->SetParent(root->transform(), false);
    stone->_renderer = picture->AddComponent<platform::SpriteRenderer>();
    // The picture for a layer count n is the n-th of these, so a stone of more than three layers
    // has none.
    for (const char* name : {"stone_1", "stone_2", "stone_3"})
        stone->_layers.push_back(platform::Sprite::Named(name));
    stone->ShortName = "stone";
    return root;
}

class Stones : public hits_test::HitScene {
protected:
    void SetUp() override {
        HitScene::SetUp();
        std::vector<std::string> names = {kStone};
        platform::Content::RegisterTemplate(kStone, &BuildStone);
        for (int n = 1; n <= 3; ++n) {
            const std::string name = "StoneCrushEffect" + std::to_string(n);
            // The name is captured by value because the builder is kept after this pass of the
            // loop has ended.
            platform::Content::RegisterTemplate(name, [name] {
                auto root = GameObject::Create(name);
                root->AddComponent<game::ParticleEffect>();
                return root;
            });
            names.push_back(name);
        }
        // The templates must be registered before they are fetched here, and the pool is refreshed
        // once all of them have been added.
        for (const std::string& name : names) UseTemplate(platform::Content::GetTemplate(name), "Hits");
        pool->RefreshContents();
        game::Project::SoundCall() += recordSound;
        baseline = game::Project::OnSlotContentPrepareToDestroy().Count();
    }
    void TearDown() override {
        game::Project::SoundCall() -= recordSound;
        HitScene::TearDown();
    }

    StoneChip* StoneAt(Vector2Int at, const std::string& layerText) {
        auto* stone = Make<StoneChip>(kStone, "stone");
        // The stone is put into its slot first; the settings, which carry the layer text, are
        // applied to it afterwards.
        stone->Setup(SlotAt(at.x, at.y), {1, 1});
        game::SlotContent info(kStone, game::SlotContent::Type::Chip);
        info.Item("layer")->Text = layerText;
        stone->ApplyContentSettings(SlotAt(at.x, at.y), &info);
        return stone;
    }
    std::string Picture(StoneChip* stone) {
        return stone->_renderer->sprite ? stone->_renderer->sprite->name : "none";
    }
    // Crush effects played so far, by layer number.
    std::vector<int> Crushes() {
        // The result is ordered by layer number, not by time: layer 3 crushed first and layer 1
        // later reads {1, 3}. The pool may have no list for an effect, hence the pointer test.
        std::vector<int> found;
        for (int n = 1; n <= 3; ++n)
            if (const auto* copies = pool->CachedCopies("StoneCrushEffect" + std::to_string(n)))
                for (size_t i = 0; i < copies->size(); ++i) found.push_back(n);
        return found;
    }
    int Listeners() { return game::Project::OnSlotContentPrepareToDestroy().Count() - baseline; }

    std::vector<std::string> sounds;
    platform::Delegate<void(const std::string&)> recordSound = [this](const std::string& id) {
        sounds.push_back(id);
    };
    int baseline = 0;
};

TEST_F(Stones, LayerFromTheLevelData) {
    // A count below 1 is raised to 1: silently for 0, with an error for -2. A count of 5 is kept,
    // but it logs an error and leaves the stone without a picture.
    struct Case {
        const char* text;
        int layers;
        const char* picture;
        int errors;
    } cases[] = {
        {"$f:3", 3, "stone_3", 0},    {"$f:0", 1, "stone_1", 0},
        {"", 1, "stone_1", 0},        {"rock", 1, "stone_1", 0},  // text of no kind reads 0
        {"$f:rock", 1, "stone_1", 1},                             // a number that does not parse
        {"$f:-2", 1, "stone_1", 1},   {"$f:5", 5, "none", 1},     // more layers than pictures
    };
    int cell = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        platform::LogCapture log;
        sounds.clear();
        // Each case gets its own cell, row by row: the sixth has index 5 and lands on (0, 1).
        StoneChip* stone = StoneAt({cell % 5, cell / 5}, c.text);
        ++cell;
        EXPECT_EQ(stone->Layer(), c.layers);
        EXPECT_EQ(Picture(stone), c.picture);
        EXPECT_EQ(log.Count(platform::LogType::Error), c.errors) << log.Dump();
        // Setting the layer from level data plays the layer sound once although nothing was hit;
        // the crush effects stay out, as checked after the loop.
        EXPECT_EQ(sounds, std::vector<std::string>{"stone_layer"});
    }
    EXPECT_TRUE(Crushes().empty());
}

TEST_F(Stones, EachHitTakesOneLayerAndCrushesTheLayerThatWent) {
    StoneChip* stone = StoneAt({2, 2}, "$f:3");
    // Drops the sound made by setting the stone up, so that just the hit's own sound remains.
    sounds.clear();
    EXPECT_EQ(stone->Hit(HitReason::Explosion, false, false), 0);
    EXPECT_EQ(stone->Layer(), 2);
    EXPECT_EQ(Picture(stone), "stone_2");
    // The effect carries the number of the layer that was lost: going from 3 to 2 plays number 3.
    EXPECT_EQ(Crushes(), std::vector<int>{3});
    EXPECT_EQ(sounds, std::vector<std::string>{"stone_layer"});
    EXPECT_FALSE(stone->IsFinalLayer());

    // While the board is prepared the layer goes without its crush.
    Rule().Play(false);
    stone->Hit(HitReason::Explosion, false, false);
    EXPECT_EQ(stone->Layer(), 1);
    EXPECT_TRUE(stone->IsFinalLayer());
    EXPECT_EQ(Crushes(), std::vector<int>{3});

    Rule().Play(true);
    stone->Hit(HitReason::Explosion, false, false);
    EXPECT_TRUE(stone->IsDestroying());
    StepFixed(10);
    EXPECT_TRUE(stone->FreeInPool);
    // Number 2 is absent because that layer went while play was switched off.
    EXPECT_EQ(Crushes(), (std::vector<int>{1, 3}));
    EXPECT_EQ(sounds.back(), "stone_destroy");
    EXPECT_EQ(Listeners(), 0);
}

TEST_F(Stones, AStoneStillSpawningRefusesEveryHit) {
    StoneChip* stone = StoneAt({2, 2}, "$f:2");
    stone->IsSpawnComplete = false;
    // The last argument asks to ignore spawning and the stone refuses all the same; the next hit
    // ignores layers too, with no more effect.
    stone->Hit(HitReason::Explosion, false, true);
    stone->Hit(HitReason::Matching, true, true);
    Destroyed({1, 2}, HitReason::Matching);
    EXPECT_EQ(stone->Layer(), 2);
    EXPECT_FALSE(stone->IsDestroying());
}

TEST_F(Stones, NeighboursMatchedOrRiddledHitTheStoneOtherStonesDoNot) {
    Rule().MatchDate = 1;
    StoneChip* stone = StoneAt({2, 2}, "$f:3");
    Destroyed({1, 2}, HitReason::Matching);
    Destroyed({3, 2}, HitReason::Matching);  // the same match
    EXPECT_EQ(stone->Layer(), 2);

    // A new date is needed here. At date 1 the other stone's destruction would be dropped as the
    // same match, and the test would say nothing about stones.
    Rule().MatchDate = 2;
    StoneAt({2, 3}, "$f:1")->FabricateDestroying(HitReason::Matching);
    Destroyed({2, 1}, HitReason::Explosion);
    EXPECT_EQ(stone->Layer(), 2);

    Destroyed({2, 1}, HitReason::Riddle);
    EXPECT_EQ(stone->Layer(), 1);
}

TEST_F(Stones, KillAndDestructionReleaseTheBehaviours) {
    StoneChip* stone = StoneAt({2, 2}, "$f:3");
    // Two listeners per stone: one answers matches nearby, the other riddles.
    EXPECT_EQ(Listeners(), 2);
    stone->Initialize();  // set up again without a kill
    // Setting up again has to replace the two behaviours; adding to them would give 4 and double
    // the hits.
    EXPECT_EQ(Listeners(), 2);
    stone->Kill();
    EXPECT_EQ(Listeners(), 0);

    // The copy comes back once, and as a fresh stone: no crush of the layers of its last life.
    Rule().MatchDate = 1;
    StoneChip* again = StoneAt({2, 2}, "$f:1");
    ASSERT_EQ(again, stone);
    EXPECT_EQ(Listeners(), 2);
    EXPECT_TRUE(Crushes().empty());
    again->Hit(HitReason::Explosion, false, false);
    EXPECT_TRUE(again->IsDestroying());

    StoneChip* other = StoneAt({0, 0}, "$f:2");
    EXPECT_EQ(Listeners(), 4);
    platform::Object::DestroyImmediate(platform::Handle<platform::Object>(other->gameObject()));
    // The destroyed stone gives up its two listeners. The two left belong to the first stone,
    // which is being destroyed but has not been stepped to its end.
    EXPECT_EQ(Listeners(), 2);
}

TEST_F(Stones, AStoneKilledByTheHitItsOwnBehaviourGives) {
    Rule().MatchDate = 1;
    StoneChip* stone = StoneAt({2, 2}, "$f:1");
    // An inactive content dies at once, inside the announcement that hit it.
    stone->gameObject()->SetActive(false);
    Destroyed({1, 2}, HitReason::Matching);
    // No step is needed before this check. Both behaviours are released while the hub is still
    // calling its listeners, one of them from inside its own call.
    EXPECT_TRUE(stone->FreeInPool);
    EXPECT_EQ(Listeners(), 0);
}

}  // namespace
