// Swaps on a small live field: by scripted drags and taps, kept or played back, with the hub's
// events in the order they come; the matching pass and its good-move announcement.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/contents/AChip.h"
#include "board/contents/Capabilities.h"
#include "board/contents/Presentation.h"
#include "board/data/LevelDesign.h"
#include "match3/ALevelGoal.h"
#include "board/engine/Project.h"
#include "board/session/SessionAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "content/board/SampleObstacles.h"
#include "board/contents/SimpleChip.h"
#include "match3/Match3SwapRule.h"
#include "match3/mixes/AChipMix.h"
#include "match3/rules/Combination.h"
#include "match3/rules/CombinationMatcher.h"
#include "match3/rules/TapBehaviour.h"
#include "merge_ui/DialogueFinger.h"
#include "platform/log/Log.h"
#include "platform/base/EnumInfo.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/EventSystem.h"
#include "tests/board/slots/SlotsFixture.h"
#include "tests/match3/rules/MatchFixture.h"

namespace {

using game::ItemColor;
using game::Side;
using game::Slot;
using platform::Vector2Int;

class SwapRule : public game::Match3SwapRule {
public:
    void Play(bool on) { _isPlaying = on; }
};

// Writes the hub's swap events and the rule's sounds in the order they come, with the frame.
class SwapLog {
public:
    explicit SwapLog(const int* frame) : _frame(frame) {
        game::Project::OnSwap() += onSwap;
        game::Project::SwapAccepted() += accepted;
        game::Project::SwapCompleted() += completed;
        game::Project::SoundCall() += sound;
        game::Project::OnGoodMoveMade() += good;
        game::Project::OnTap() += tap;
    }
    ~SwapLog() {
        game::Project::OnSwap() -= onSwap;
        game::Project::SwapAccepted() -= accepted;
        game::Project::SwapCompleted() -= completed;
        game::Project::SoundCall() -= sound;
        game::Project::OnGoodMoveMade() -= good;
        game::Project::OnTap() -= tap;
    }
    std::vector<std::string> events;
    std::vector<int> frames;

private:
    void Add(std::string e) {
        events.push_back(std::move(e));
        frames.push_back(*_frame);
    }
    const int* _frame;
    platform::Delegate<void(Vector2Int, Side)> onSwap = [this](Vector2Int c, Side s) {
        Add("swap " + std::to_string(c.x) + "," + std::to_string(c.y) + " " + std::string(platform::ToString(s)));
    };
    platform::Delegate<void(Slot*, Slot*)> accepted = [this](Slot*, Slot*) { Add("accepted"); };
    platform::Delegate<void(Slot*, Slot*, bool)> completed = [this](Slot*, Slot*, bool ok) {
        Add(ok ? "completed" : "completed failed");
    };
    platform::Delegate<void(const std::string&)> sound = [this](const std::string& id) { Add("sound " + id); };
    platform::Delegate<void()> good = [this] { Add("good move"); };
    platform::Delegate<void(Slot*, Slot*)> tap = [this](Slot*, Slot*) { Add("tap"); };
};

class SwapField : public slots_test::BoardScene {
protected:
    // The field is drawn first with the rule not playing, so nothing is matched while drawing.
    void Build(const std::vector<std::string>& rows, bool withSound = true) {
        auto root = platform::GameObject::Create("Rule");
        if (withSound) {
            auto sound = root->AddComponent<game::ContentSound>();
            sound->Clips = {{"SwapBegin", "swap_begin"}, {"SwapFailed", "swap_failed"}};
            sound->OnlyDuringSession = false;
            sound->Awake();
        }
        swapRule = root->AddComponent<SwapRule>();
        auto session = platform::MakeRef<game::SessionInfo>();
        session->Rule = swapRule;
        session->Match3Rule = swapRule;
        // Moves to make and a goal still open, so the player's input is taken.
        session->Design = platform::MakeRef<game::LevelDesign>();
        session->Design->movesCount = 20;
        session->Goals.emplace_back(platform::GameObject::Create("Goal")->AddComponent<game::ALevelGoal>());
        registry->SessionAssistant->set_CurrentSession(session);
        swapRule->Initialize();
        const int height = static_cast<int>(rows.size());
        const int width = static_cast<int>(rows.front().size());
        MakeGrid(width, height);
        for (int x = 0; x < width; ++x)
            for (int y = 0; y < height; ++y) {
                // Placed one unit apart, each with the collider a touch finds it by.
                SlotAt(x, y)->transform()->set_position({float(x), float(y), 0.0f});
                SlotAt(x, y)->gameObject()->AddComponent<platform::BoxCollider2D>();
            }
        for (int row = 0; row < height; ++row)
            for (int x = 0; x < width; ++x) {
                const char c = rows[static_cast<size_t>(row)][static_cast<size_t>(x)];
                if (c != '.') Chip(x, height - 1 - row, match_test::ColorOf(c));
            }
        swapRule->Play(true);
    }
    game::SimpleChip* Chip(int x, int y, ItemColor color) {
        auto* chip = pool->Emit<game::SimpleChip>(
            pool->GetPrefab<game::SimpleChip>(game::samples::SimpleChipName), false, true);
        chip->set_Color(color);
        chip->Setup(SlotAt(x, y), {1, 1});
        chip->TryMatch();
        return chip;
    }
    void Step(int n) {
        for (int i = 0; i < n; ++i) {
            StepFixed(1);
            ++frame;
        }
    }
    // A drag from the centre of the slot by the offset, in frames: press, move, release.
    void Drag(Vector2Int from, platform::Vector2 offset) {
        const platform::Vector2 start{float(from.x), float(from.y)};
        swapRule->Control(true, true, {}, start, false, 0);
        swapRule->Control(false, true, {}, start + offset, false, 0);
    }
    std::string ColorAt(int x, int y) {
        auto* chip = dynamic_cast<game::IColored*>(SlotAt(x, y)->Chip());
        return chip ? std::string(platform::ToString(chip->Color())) : "none";
    }

    int frame = 0;
    platform::Handle<SwapRule> swapRule;
};

TEST_F(SwapField, ARefusedSwapSlidesBackWithItsSoundAndBurnsNoMove) {
    for (bool withSound : {true, false}) {
        SCOPED_TRACE(withSound ? "with a sound player" : "without a sound player");
        TearDown();
        SetUp();
        Build({"RGB", "GBR"}, withSound);
        frame = 0;
        SwapLog log(&frame);
        game::AChip* red = SlotAt(0, 1)->Chip();
        swapRule->SwapByPlayer(SlotAt(0, 1), Side::Right);
        EXPECT_TRUE(swapRule->IsSwapping());
        EXPECT_TRUE(SlotAt(0, 1)->IsGravityLockedBy(game::LockReason::Swapping));
        Step(5);
        // Halfway along its arc the chip has left its row.
        EXPECT_GT(red->Position().y, 1.0f);
        Step(30);
        EXPECT_FALSE(swapRule->IsSwapping());
        EXPECT_FALSE(SlotAt(0, 1)->IsGravityLocked());
        EXPECT_FALSE(SlotAt(1, 1)->IsGravityLocked());
        EXPECT_EQ(SlotAt(0, 1)->Chip(), red);
        EXPECT_EQ(red->Position(), (platform::Vector3{0.0f, 1.0f, 0.0f}));
        std::vector<std::string> expected = {"swap 0,1 Right"};
        if (withSound) expected.push_back("sound swap_begin");
        if (withSound) expected.push_back("sound swap_failed");
        expected.push_back("completed failed");
        EXPECT_EQ(log.events, expected);
        // Eleven fixed steps out (0.02 s steps add up to just under 0.2 s after ten), eleven back.
        EXPECT_EQ(log.frames.back(), 21);
    }
}

TEST_F(SwapField, AKeptSwapHitsItsMatch) {
    Build({"GBBG", "BGGR"});
    SwapLog log(&frame);
    game::AChip* green = SlotAt(0, 1)->Chip();
    swapRule->SwapByPlayer(SlotAt(0, 1), Side::Bottom);
    Step(12);
    EXPECT_EQ(log.events, (std::vector<std::string>{"swap 0,1 Bottom", "sound swap_begin", "accepted", "completed"}));
    EXPECT_EQ(SlotAt(0, 0)->Chip(), green);
    // The three greens of the bottom row are hit; the blue went up.
    for (int x = 0; x < 3; ++x) {
        game::AChip* chip = SlotAt(x, 0)->Chip();
        EXPECT_TRUE(!chip || chip->IsDestroying()) << x;
    }
    EXPECT_EQ(ColorAt(0, 1), "Blue");
    EXPECT_EQ(swapRule->LastSwaped().size(), 2u);
}

TEST_F(SwapField, AKeptSwapOfFourCollapsesIntoItsSpecialWhereThePlayerMovedIt) {
    Build({"..R..", "RRGRB"});
    auto bombRoot = platform::GameObject::Create("LineBomb");
    auto* bomb = bombRoot->AddComponent<match_test::TestBomb>().Get();
    UseTemplate(bombRoot);
    pool->RefreshContents();
    auto matcher = swapRule->gameObject()->AddComponent<game::CombinationMatcher>();
    matcher->Validate();
    swapRule->_combinatioMatcher = matcher;
    game::Combination recipe;
    recipe.CurrentType = game::Combination::Type::Horizontal;
    recipe.Bomb = platform::Handle<game::AChip>(bomb);
    swapRule->Combinations.push_back(recipe);

    // The red moved down makes four in the bottom row; its special is born where it went.
    swapRule->SwapByPlayer(SlotAt(2, 1), Side::Bottom);
    match_test::TestBomb* special = nullptr;
    for (int i = 0; i < 60 && !special; ++i) {
        Step(1);
        special = dynamic_cast<match_test::TestBomb*>(SlotAt(2, 0)->Chip());
    }
    ASSERT_NE(special, nullptr) << "no special at the slot the player moved to";
    EXPECT_EQ(special->Color(), ItemColor::Red);
    EXPECT_EQ(special->BirthDate, swapRule->MatchDate);
    for (int x : {0, 1, 3}) {
        game::AChip* chip = SlotAt(x, 0)->Chip();
        EXPECT_TRUE(!chip || chip->IsDestroying()) << x;
    }
    EXPECT_EQ(ColorAt(2, 1), "Green");
}

TEST_F(SwapField, DragsSwapPastAQuarterSlotTowardsTheFirstSideInOrder) {
    struct Case {
        const char* name;
        platform::Vector2 drag;
        std::vector<std::string> events;
    };
    const std::vector<Case> cases = {
        {"short", {0.2f, 0.0f}, {}},
        {"right", {0.3f, 0.05f}, {"swap 1,1 Right"}},
        {"up", {0.0f, 0.3f}, {"swap 1,1 Top"}},
        {"tie of right and up", {0.3f, 0.3f}, {"swap 1,1 Right"}},
        {"tie of left and down", {-0.3f, -0.3f}, {"swap 1,1 Left"}},
        {"down", {0.0f, -0.3f}, {"swap 1,1 Bottom"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Build({"RGB", "GBR", "BRG"}, false);
        SwapLog log(&frame);
        Step(20);  // the click cool-down runs out
        Drag({1, 1}, c.drag);
        std::vector<std::string> swaps;
        for (const auto& e : log.events)
            if (e.rfind("swap", 0) == 0) swaps.push_back(e);
        EXPECT_EQ(swaps, c.events);
        Step(30);
    }
}

TEST_F(SwapField, AChipDraggedIntoAnEmptyNeighbourComesBackWithoutAMatch) {
    Build({"R.", "GB"}, false);
    SwapLog log(&frame);
    game::AChip* red = SlotAt(0, 1)->Chip();
    swapRule->SwapByPlayer(SlotAt(0, 1), Side::Right);
    Step(25);
    EXPECT_EQ(log.events, (std::vector<std::string>{"swap 0,1 Right", "completed failed"}));
    EXPECT_EQ(SlotAt(0, 1)->Chip(), red);
    EXPECT_EQ(SlotAt(1, 1)->Chip(), nullptr);
}

TEST_F(SwapField, TapsSelectSwapAndClear) {
    Build({"RGB", "GBR", "BRG"}, false);
    SwapLog log(&frame);
    game::rules::TapBehaviour& tap = swapRule->Tap();
    tap.UpdateSelection(SlotAt(1, 1));
    EXPECT_EQ(tap.SelectedSlot(), SlotAt(1, 1));
    // The same plain chip again only clears.
    tap.UpdateSelection(SlotAt(1, 1));
    EXPECT_EQ(tap.SelectedSlot(), nullptr);
    // A diagonal neighbour moves the selection.
    tap.UpdateSelection(SlotAt(1, 1));
    tap.UpdateSelection(SlotAt(2, 2));
    EXPECT_EQ(tap.SelectedSlot(), SlotAt(2, 2));
    // A straight neighbour swaps, and the swap clears the selection.
    tap.UpdateSelection(SlotAt(2, 1));
    EXPECT_EQ(tap.SelectedSlot(), nullptr);
    EXPECT_EQ(log.events, (std::vector<std::string>{"tap", "tap", "tap", "tap", "tap", "swap 2,2 Bottom"}));
    Step(30);
    // A dialogue finger on two slots allows no selection until it lets go.
    game::DialogueFinger::EngagedSlotsChanged().Invoke(2);
    tap.UpdateSelection(SlotAt(0, 0));
    EXPECT_EQ(tap.SelectedSlot(), nullptr);
    game::DialogueFinger::EngagedSlotsChanged().Invoke(1);
    tap.UpdateSelection(SlotAt(0, 0));
    EXPECT_EQ(tap.SelectedSlot(), SlotAt(0, 0));
}

// A special that counts its explosions.
class TapBomb : public match_test::TestBomb {
public:
    int explosions = 0;
    void Explode(game::HitReason) override { ++explosions; }
};

TEST_F(SwapField, ASelectedSpecialTappedAgainGoesOff) {
    Build({"RG", "GB"}, false);
    auto root = platform::GameObject::Create("TapBomb");
    auto* bomb = root->AddComponent<TapBomb>().Get();
    SlotAt(0, 0)->Chip()->DestroyImmediately(game::HitReason::Unknown);
    bomb->Setup(SlotAt(0, 0), {1, 1});
    bomb->TryMatch();
    game::rules::TapBehaviour& tap = swapRule->Tap();
    tap.UpdateSelection(SlotAt(0, 0));
    ASSERT_EQ(tap.SelectedSlot(), SlotAt(0, 0));
    tap.UpdateSelection(SlotAt(0, 0));
    EXPECT_EQ(bomb->explosions, 1);
    EXPECT_EQ(swapRule->Mode(), game::PlayingMode::Gravity);
    EXPECT_EQ(tap.SelectedSlot(), nullptr);
}

TEST_F(SwapField, SixMatchesInOnePassMakeOneGoodMove) {
    Build({"RRR", "GGG", "BBB", "YYY", "PPP", "RRR"}, false);
    SwapLog log(&frame);
    swapRule->ProcessMatching();
    EXPECT_EQ(log.events, (std::vector<std::string>{"good move"}));
    EXPECT_EQ(swapRule->MatchTrick, 0);
}

TEST_F(SwapField, AChipWithoutASlotIsImmovable) {
    Build({"RG"}, false);
    platform::LogCapture capture;
    game::SimpleChip* loose = pool->Emit<game::SimpleChip>(
        pool->GetPrefab<game::SimpleChip>(game::samples::SimpleChipName), false, true);
    EXPECT_FALSE(game::Match3SwapRule::IsChipCanBeMoved(loose));
    EXPECT_EQ(capture.Count(platform::LogType::Error), 1);
    EXPECT_TRUE(game::Match3SwapRule::IsChipCanBeMoved(SlotAt(0, 0)->Chip()));
}

}  // namespace

namespace {

// A coloured special whose hits are all refused: it stays on the field as it was.
class HardChip : public match_test::TestBomb {
public:
    int hits = 0;
    int32_t Hit(game::HitReason, bool, bool) override {
        ++hits;
        return 0;
    }
};

// A match of contents none of which is a plain chip holds further matching. Members whose hit
// was refused are let go after the hold time rather than holding matching for ever.
TEST_F(SwapField, AMatchWithoutPlainChipsHoldsMatchingUntilItsHoldTimeEnds) {
    Build({"...", "GBG"}, false);
    std::vector<HardChip*> hard;
    for (int x = 0; x < 3; ++x) {
        auto* chip = platform::GameObject::Create("Hard")->AddComponent<HardChip>().Get();
        chip->color = ItemColor::Red;
        chip->Setup(SlotAt(x, 1), {1, 1});
        chip->TryMatch();
        hard.push_back(chip);
    }
    swapRule->ProcessMatching();
    for (HardChip* chip : hard) EXPECT_EQ(chip->hits, 1);
    EXPECT_EQ(swapRule->MultilayerMatchConents.size(), 3u);
    // Within the hold time the same match is not hit again.
    Step(30);
    swapRule->ProcessMatching();
    for (HardChip* chip : hard) EXPECT_EQ(chip->hits, 1);
    // 0.65 s on, none of them is being destroyed: all are let go and the match plays again.
    Step(12);
    EXPECT_TRUE(swapRule->MultilayerMatchConents.empty());
    swapRule->ProcessMatching();
    for (HardChip* chip : hard) EXPECT_EQ(chip->hits, 2);
}

}  // namespace

namespace {

// A swapped special that makes no match is kept and goes off in its new slot.
TEST_F(SwapField, ASpecialSwappedWithoutAMatchIsKeptAndGoesOff) {
    Build({"RG", "GB"}, false);
    SwapLog log(&frame);
    auto* bomb = platform::GameObject::Create("TapBomb")->AddComponent<TapBomb>().Get();
    SlotAt(0, 0)->Chip()->DestroyImmediately(game::HitReason::Unknown);
    bomb->Setup(SlotAt(0, 0), {1, 1});
    bomb->TryMatch();
    swapRule->SwapByPlayer(SlotAt(0, 0), Side::Right);
    Step(12);
    EXPECT_EQ(log.events, (std::vector<std::string>{"swap 0,0 Right", "accepted", "completed"}));
    EXPECT_EQ(SlotAt(1, 0)->Chip(), bomb);
    EXPECT_EQ(bomb->explosions, 1);
}

// Stands in for a chip mix: notes what the swap routine asks of it.
class FakeMix : public game::AChipMix {
public:
    static inline std::vector<std::string>* calls = nullptr;
    void Prepare(game::AChip* first, game::AChip* second) override {
        if (calls) calls->push_back("prepare " + first->name() + " " + second->name());
    }

protected:
    // Activate starts it at once.
    platform::Routine Destroying() override {
        if (calls) calls->push_back("activate");
        co_return;
    }
};

TEST_F(SwapField, APairInTheMixTableIsHandedToItsMix) {
    Build({"RG", "GB"}, false);
    SwapLog log(&frame);
    std::vector<std::string> calls;
    FakeMix::calls = &calls;
    auto mixRoot = platform::GameObject::Create("FakeMix");
    auto mix = mixRoot->AddComponent<FakeMix>();
    UseTemplate(mixRoot);
    pool->RefreshContents();
    auto* bomb = platform::GameObject::Create("TapBomb")->AddComponent<TapBomb>().Get();
    SlotAt(0, 0)->Chip()->DestroyImmediately(game::HitReason::Unknown);
    bomb->Setup(SlotAt(0, 0), {1, 1});
    bomb->TryMatch();
    game::BombMix entry;
    entry.FirstBomb = pool->GetPrefab<game::SimpleChip>(game::samples::SimpleChipName);
    entry.Mix = mix;
    entry.SecondBomb = bomb;
    swapRule->BombMixes.push_back(entry);

    game::AChip* plain = SlotAt(1, 0)->Chip();
    swapRule->SwapByPlayer(SlotAt(0, 0), Side::Right);
    Step(12);
    FakeMix::calls = nullptr;
    // The target's chip first, the moved one second; the special is not set off by the swap.
    EXPECT_EQ(calls, (std::vector<std::string>{"prepare " + plain->name() + " TapBomb", "activate"}));
    EXPECT_EQ(log.events, (std::vector<std::string>{"swap 0,0 Right", "accepted", "completed"}));
    EXPECT_EQ(bomb->explosions, 0);
    EXPECT_EQ(SlotAt(1, 0)->Chip(), bomb);
    EXPECT_EQ(SlotAt(0, 0)->Chip(), plain);
}

}  // namespace
