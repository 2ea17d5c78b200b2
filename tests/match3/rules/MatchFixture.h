#pragma once
// A small match-3 field drawn from text rows (top row first): letters are chip colours (R, G,
// B, Y, P), U a universal chip, '.' an empty slot. The chips are the real plain chips, settled
// (Static); the session's rule is a playing match-3 rule whose falling controller answers the
// incoming-chip question from a table the test fills.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "board/contents/AChip.h"
#include "board/contents/Capabilities.h"
#include "board/data/LevelDesign.h"
#include "board/engine/ConsequentRandom.h"
#include "board/session/BoosterAssistant.h"
#include "board/session/SessionAssistant.h"
#include "board/session/SessionInfo.h"
#include "content/board/SampleObstacles.h"
#include "board/contents/SimpleChip.h"
#include "match3/Falling.h"
#include "match3/Match3SwapRule.h"
#include "match3/rules/FieldData.h"
#include "match3/rules/MatchAnalizer.h"
#include "platform/scene/GameObject.h"
#include "tests/board/slots/SlotsFixture.h"

namespace match_test {

using game::ItemColor;
using platform::Vector2Int;

// A falling controller that says which chip is on its way into which slot.
class IncomingTable : public game::Falling {
public:
    std::map<game::Slot*, game::AChip*> incoming;
    game::AChip* FindIncomingChip(game::Slot* slot) override {
        auto it = incoming.find(slot);
        return it == incoming.end() ? nullptr : it->second;
    }
};

// A special chip with a bomb potential.
class TestBomb : public game::AChip, public game::IColored, public game::IBomb {
public:
    int32_t potential = 2;
    ItemColor color = ItemColor::Unknown;
    ItemColor Color() const override { return color; }
    void set_Color(ItemColor value) override { color = value; }
    bool WasPainted() const override { return false; }
    void set_WasPainted(bool) override {}
    bool ActivatesByDoubleTap() const override { return true; }
    bool ActivatesBySwap() const override { return true; }
    int32_t Potential() const override { return potential; }
    void Explode(game::HitReason) override {}
    platform::Routine Destroying() override { co_yield game::AObject::WaitFixedFrame(); }
};

inline ItemColor ColorOf(char c) {
    switch (c) {
        case 'R': return ItemColor::Red;
        case 'G': return ItemColor::Green;
        case 'B': return ItemColor::Blue;
        case 'Y': return ItemColor::Yellow;
        case 'P': return ItemColor::Purple;
        case 'U': return ItemColor::Universal;
        default: return ItemColor::Unknown;
    }
}

class MatchField : public slots_test::BoardScene {
protected:
    void SetUp() override {
        BoardScene::SetUp();
        StartSession(true);
        falling = platform::MakeRef<IncomingTable>();
        rule->Falling = falling;
    }

    // Builds the grid of the rows' size and a settled chip for every letter.
    void Draw(const std::vector<std::string>& rows) {
        const int height = static_cast<int>(rows.size());
        const int width = static_cast<int>(rows.front().size());
        MakeGrid(width, height);
        for (int row = 0; row < height; ++row)
            for (int x = 0; x < width; ++x) {
                const char c = rows[static_cast<size_t>(row)][static_cast<size_t>(x)];
                if (c != '.') Chip(x, height - 1 - row, ColorOf(c));
            }
    }
    game::SimpleChip* Chip(int x, int y, ItemColor color) {
        game::SimpleChip* chip = NewChip(color);
        chip->Setup(SlotAt(x, y), {1, 1});
        chip->TryMatch();
        return chip;
    }
    // A chip of the colour in no slot, as one still on its way.
    game::SimpleChip* NewChip(ItemColor color) {
        auto* chip = pool->Emit<game::SimpleChip>(
            pool->GetPrefab<game::SimpleChip>(game::samples::SimpleChipName), false, true);
        chip->set_Color(color);
        return chip;
    }
    // A bomb template in the pool, for recipes.
    TestBomb* BombTemplate(const char* name, int32_t potential) {
        auto root = platform::GameObject::Create(name);
        auto bomb = root->AddComponent<TestBomb>();
        bomb->potential = potential;
        UseTemplate(root);
        pool->RefreshContents();
        return bomb.Get();
    }
    static game::Combination Recipe(game::Combination::Type type, game::AChip* bomb, int32_t minCount = 4) {
        game::Combination recipe;
        recipe.CurrentType = type;
        recipe.Bomb = platform::Handle<game::AChip>(bomb);
        recipe.MinCount = minCount;
        return recipe;
    }
    game::MatchAnalizer& Analizer() { return *rule->MatchAnalizer; }
    game::FieldData& Data() { return game::SearchRecordOf(*registry->SessionAssistant->CurrentSession()); }

    platform::Ref<IncomingTable> falling;
};

// The field with a playing session of level 30, first attempt, 10 moves, and a booster service:
// the scene the level-start helps (difficulty tweaks, pre-level boosters, gifts) run in.
class SessionField : public MatchField {
protected:
    void SetUp() override {
        MatchField::SetUp();
        game::ConsequentRandom::Init(7);
        session = registry->SessionAssistant->CurrentSession();
        session->Match3Rule = rule;
        session->Design = platform::MakeRef<game::LevelDesign>();
        session->Design->movesCount = 10;
        session->LevelNumber = 30;
        session->Attempt = 1;
        registry->BoosterAssistant = platform::GameObject::Create("Boosters")->AddComponent<game::BoosterAssistant>();
    }

    platform::Ref<game::SessionInfo> session;
};

}  // namespace match_test
