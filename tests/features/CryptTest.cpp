// Crypts: which destroyed chips count, the flights to the counter and the next move's wait, the
// opening's tile bursts, the centre and scale of the rectangle, the register by colour and the
// editor's colour and count entry.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/data/LevelDesign.h"
#include "board/data/SlotSettings.h"
#include "board/engine/Project.h"
#include "content/board/SampleCrypt.h"
#include "features/obstacles/Crypt.h"
#include "board/contents/SimpleChip.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"
#include "tests/match3/rules/MatchFixture.h"

namespace {

using game::CryptCover;
using game::CryptExtension;
using game::ItemColor;
using platform::Vector2Int;

// A kind derived from the plain chip: of the crypt's colour, yet not a plain chip.
class DerivedChip : public game::SimpleChip {};

class CryptScene : public match_test::MatchField {
protected:
    void SetUp() override {
        MatchField::SetUp();
        MakeGrid(5, 5);
        session = registry->SessionAssistant->CurrentSession();
        session->Match3Rule = rule;
        session->Design = platform::MakeRef<game::LevelDesign>();
        game::Project::SoundCall() += recordSound;
    }
    void TearDown() override {
        game::Project::SoundCall() -= recordSound;
        MatchField::TearDown();
    }

    // The level data of a crypt; a null text leaves the parameter out.
    static game::SlotContent Info(const char* color, const char* count) {
        game::SlotContent info(std::string(game::samples::CryptName), game::SlotContent::Type::Cover);
        if (color) info.Item("color")->Text = color;
        if (count) info.Item("count")->Text = count;
        return info;
    }
    // A crypt placed and set up as the field builder does, then gone live.
    CryptCover* Place(Vector2Int at, Vector2Int size, game::SlotContent info) {
        auto* crypt = Emit();
        crypt->Setup(SlotAt(at.x, at.y), size);
        crypt->ApplyContentSettings(SlotAt(at.x, at.y), &info);
        Live().Add(crypt);
        return crypt;
    }
    CryptCover* Place(Vector2Int at, Vector2Int size, ItemColor color, int count) {
        game::SlotContent info = Info(nullptr, nullptr);
        info.Item("color")->set_Color(color);
        info.Item("count")->set_Int(count);
        return Place(at, size, info);
    }
    // Goes live only once set up, as on the field builder's way.
    CryptCover* Emit() {
        return pool->Emit<CryptCover>(pool->GetPrefab<CryptCover>(game::samples::CryptName), false, false);
    }
    CryptExtension* MakeExtension() {
        return pool->Emit<CryptExtension>(pool->GetPrefab<CryptExtension>(game::samples::CryptExtensionName), false,
                                          true);
    }
    static void Announce(game::ASlotContent* content) { game::Project::OnSlotContentPrepareToDestroy().Invoke(content); }
    std::string Label(CryptCover* crypt) { return crypt->_counter ? crypt->_counter->text() : "<none>"; }
    std::vector<platform::Handle<game::ALiveContent>>& Waiting() { return rule->BeforePlayerMoveContentActivity; }
    int SoundCount(const std::string& id) const { return static_cast<int>(std::count(sounds.begin(), sounds.end(), id)); }
    // Long enough for every flight to land and an opening to end.
    void Settle() { StepFixed(300); }
    static bool Opened(CryptCover* crypt) { return crypt->IsDestroying() || !crypt->Slot(); }

    platform::Ref<game::SessionInfo> session;
    std::vector<std::string> sounds;
    platform::Delegate<void(const std::string&)> recordSound = [this](const std::string& id) { sounds.push_back(id); };
};

// No count left opens the crypt as soon as it goes live: 0, below 0, or no "count" at all.
TEST_F(CryptScene, OpensAtOnceWithoutCountLeft) {
    struct Case {
        const char* count;
        bool warned;
    };
    for (const Case& c : {Case{"$f:0", false}, Case{"$f:-3", false}, Case{nullptr, true}}) {
        SCOPED_TRACE(c.count ? c.count : "no count");
        platform::LogCapture log;
        CryptCover* crypt = Place({1, 1}, {1, 1}, Info("$c:0", c.count));
        EXPECT_TRUE(crypt->IsDestroying());
        EXPECT_FALSE(CryptExtension::HasColor(ItemColor::Red)) << "an opening crypt leaves the register";
        EXPECT_EQ(log.Contains(platform::LogType::Warning, "has no \"count\""), c.warned) << log.Dump();
        Settle();
        EXPECT_EQ(SlotAt(1, 1)->Cover.Get(), nullptr);
    }
}

// Only plain chips of the crypt's colour count; each counted chip holds the next move until its
// flight lands, and the label shows the count from then on.
TEST_F(CryptScene, CountsPlainChipsOfItsColourAndHoldsTheNextMove) {
    CryptCover* crypt = Place({0, 4}, {2, 2}, ItemColor::Red, 3);
    EXPECT_TRUE(CryptExtension::HasColor(ItemColor::Red));
    EXPECT_EQ(Label(crypt), "3");

    auto derived = platform::GameObject::Create("Derived")->AddComponent<DerivedChip>();
    derived->set_Color(ItemColor::Red);
    auto bomb = platform::GameObject::Create("Bomb")->AddComponent<match_test::TestBomb>();
    bomb->color = ItemColor::Red;
    game::SimpleChip* blue = Chip(3, 0, ItemColor::Blue);
    for (game::ASlotContent* ignored : std::initializer_list<game::ASlotContent*>{derived.Get(), bomb.Get(), blue})
        Announce(ignored);
    EXPECT_EQ(crypt->Count(), 3) << "a derived kind, a bomb of its colour and another colour do not count";
    EXPECT_TRUE(Waiting().empty());

    game::SimpleChip* red = Chip(4, 0, ItemColor::Red);
    Announce(red);
    EXPECT_EQ(crypt->Count(), 2) << "the count falls at the announcement";
    ASSERT_EQ(Waiting().size(), 1u);
    EXPECT_EQ(Waiting().front().Get(), red);
    EXPECT_EQ(Label(crypt), "3") << "the label waits for the flight";
    Settle();
    EXPECT_TRUE(Waiting().empty());
    EXPECT_EQ(Label(crypt), "2");
    EXPECT_FALSE(Opened(crypt));
}

// One pooled chip announced twice while its first flight is in the air is listed twice; each
// landing lets go of one entry. Chips beyond the count fly nowhere and the label stops at "0".
TEST_F(CryptScene, ExtraChipsFlyNowhereAndTheLabelStopsAtZero) {
    CryptCover* crypt = Place({0, 4}, {1, 2}, ItemColor::Green, 2);
    game::SimpleChip* chip = Chip(4, 0, ItemColor::Green);
    Announce(chip);
    Announce(chip);
    Announce(Chip(3, 0, ItemColor::Green));
    EXPECT_EQ(crypt->Count(), -1);
    EXPECT_EQ(crypt->InAir(), 2);
    ASSERT_EQ(Waiting().size(), 2u) << "the third chip holds nothing";
    EXPECT_EQ(Waiting()[0].Get(), chip);
    EXPECT_EQ(Waiting()[1].Get(), chip);
    EXPECT_FALSE(Opened(crypt)) << "the crypt opens when the flights land";
    Settle();
    EXPECT_TRUE(Waiting().empty());
    EXPECT_EQ(Label(crypt), "0");
    EXPECT_TRUE(Opened(crypt));
    EXPECT_FALSE(CryptExtension::HasColor(ItemColor::Green));
}

// The centre is rounded towards zero; one row or column keeps scale 1, any other rectangle 2.
TEST_F(CryptScene, CentreAndScaleFollowTheRectangle) {
    struct Case {
        Vector2Int head, size;
        Vector2Int center;
        float scale;
        size_t tiles;
    };
    const Case cases[] = {
        {{2, 2}, {1, 1}, {2, 2}, 1.0f, 1},
        {{0, 4}, {3, 1}, {1, 4}, 1.0f, 3},
        {{4, 4}, {1, 3}, {4, 3}, 1.0f, 3},
        {{1, 3}, {2, 2}, {1, 2}, 2.0f, 4},
        {{0, 4}, {3, 2}, {1, 3}, 2.0f, 6},
        {{0, 4}, {4, 4}, {1, 2}, 2.0f, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.x << "x" << c.size.y);
        CryptCover* crypt = Place(c.head, c.size, ItemColor::Blue, 5);
        EXPECT_EQ(crypt->Center(), c.center);
        EXPECT_EQ(crypt->Scale(), c.scale);
        EXPECT_EQ(crypt->_counterObj->localScale().x, c.scale);
        ASSERT_EQ(crypt->Tiles().size(), c.tiles);
        for (const CryptCover::Tile& tile : crypt->Tiles()) {
            ASSERT_TRUE(tile.tile);
            const platform::Vector3 at = tile.tile->transform()->localPosition();
            EXPECT_EQ(at.x, static_cast<float>(tile.coord.x - c.head.x));
            EXPECT_EQ(at.y, static_cast<float>(tile.coord.y - c.head.y));
        }
        crypt->Kill();
    }
}

// The opening: the explosion, then the tiles ring by ring from the centre; one tile has no rings.
TEST_F(CryptScene, OpeningBurstsTheTilesRingByRing) {
    struct Case {
        Vector2Int head, size;
        int rings;
    };
    for (const Case& c : {Case{{2, 2}, {1, 1}, 1}, Case{{0, 4}, {3, 3}, 1}, Case{{0, 4}, {4, 4}, 2}}) {
        SCOPED_TRACE(testing::Message() << c.size.x << "x" << c.size.y);
        sounds.clear();
        CryptCover* crypt = Place(c.head, c.size, ItemColor::Yellow, 1);
        const std::vector<CryptCover::Tile> tiles = crypt->Tiles();
        Announce(Chip(4, 0, ItemColor::Yellow));
        Settle();
        EXPECT_EQ(SoundCount("Crypt_destroying"), 1);
        EXPECT_EQ(SoundCount("Crypt_layer_down"), c.rings);
        for (const CryptCover::Tile& tile : tiles)
            if (tile.tile) {
                EXPECT_FALSE(tile.tile->activeSelf());
            }
        EXPECT_EQ(SlotAt(c.head.x, c.head.y)->Cover.Get(), nullptr);
    }
}

// A crypt without a readable colour never collects, and says so.
TEST_F(CryptScene, ACryptWithoutColourNeverCollects) {
    for (const char* color : {static_cast<const char*>(nullptr), "$c:100", "$c:red"}) {
        SCOPED_TRACE(color ? color : "no colour");
        platform::LogCapture log;
        CryptCover* crypt = Place({1, 1}, {1, 1}, Info(color, "$f:2"));
        EXPECT_TRUE(log.Contains(platform::LogType::Error, "never collects")) << log.Dump();
        for (ItemColor chipColor : {ItemColor::Red, ItemColor::Unknown}) {
            auto chip = platform::GameObject::Create("Plain")->AddComponent<game::SimpleChip>();
            chip->set_Color(chipColor);
            Announce(chip.Get());
        }
        EXPECT_EQ(crypt->Count(), 2);
        EXPECT_TRUE(Waiting().empty());
        crypt->Kill();
    }
}

// Two crypts of one colour: the first keeps the colour; the second is logged, and neither its
// opening nor its kill takes the first one's entry away.
TEST_F(CryptScene, ASecondCryptOfAColourLeavesTheFirstRegistered) {
    CryptCover* first = Place({0, 4}, {2, 1}, ItemColor::Purple, 3);
    platform::LogCapture log;
    CryptCover* second = Place({0, 0}, {1, 1}, ItemColor::Purple, 1);
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "second crypt of colour Purple")) << log.Dump();
    ASSERT_EQ(CryptExtension::GetCrypts(), std::vector<CryptCover*>{first});

    second->Open();
    Settle();
    EXPECT_TRUE(CryptExtension::HasColor(ItemColor::Purple));
    EXPECT_EQ(CryptExtension::GetCrypts(), std::vector<CryptCover*>{first});
    first->Open();
    Settle();
    EXPECT_FALSE(CryptExtension::HasColor(ItemColor::Purple));
}

// The editor's count entry: digits set the count and reach the level data; text that is not a
// whole number keeps the count it had and is logged; empty text reads 0.
TEST_F(CryptScene, EditorCountEntryKeepsTheCountOnText) {
    auto settings = platform::MakeRef<game::SlotSettings>(Vector2Int{2, 2});
    settings->set_Cover(platform::MakeRef<game::SlotContent>(Info("$c:3", "$f:4")));
    session->Design->slots.push_back(settings);
    MakeExtension();
    ASSERT_NE(CryptExtension::Instance(), nullptr);

    rule->Play(false);  // the editor's design mode
    auto* crypt = Emit();
    crypt->Setup(SlotAt(2, 2), {1, 1});
    game::SlotContent info = Info("$c:3", "$f:4");
    crypt->ApplyContentSettings(SlotAt(2, 2), &info);
    EXPECT_TRUE(crypt->CounterEditor().interactable);
    {
        platform::LogCapture log;
        crypt->EndCounterEdit("1x");
        EXPECT_EQ(crypt->Count(), 4);
        EXPECT_TRUE(log.Contains(platform::LogType::Error, "is not a whole number")) << log.Dump();
        EXPECT_EQ(settings->Cover()->Item("count")->Int(), 4);
    }
    // Set up again, the crypt takes the editor's entry again.
    crypt->ApplyContentSettings(SlotAt(2, 2), &info);
    crypt->EndCounterEdit("12");
    EXPECT_EQ(crypt->Count(), 12);
    EXPECT_EQ(settings->Cover()->Item("count")->Int(), 12) << "the level data follows";

    struct Case {
        const char* text;
        int32_t count;
        bool logged;
    };
    for (const Case& c : {Case{"1x", 12, true}, Case{" 7", 12, true}, Case{"2.5", 12, true},
                          Case{"99999999999", 12, true}, Case{"9", 9, false}, Case{"", 0, false}}) {
        SCOPED_TRACE(c.text);
        platform::LogCapture log;
        int called = -100;
        crypt->SetCounterByInput([&](int32_t value) { called = value; });
        crypt->EndCounterEdit(c.text);
        EXPECT_EQ(crypt->Count(), c.count);
        EXPECT_EQ(called, c.count);
        EXPECT_FALSE(crypt->CounterEditor().interactable);
        EXPECT_EQ(log.Contains(platform::LogType::Error, "is not a whole number"), c.logged) << log.Dump();
        if (c.count != 0) {
            crypt->SetCounterByInput(nullptr);
            crypt->EndCounterEdit("12");
        }
    }
    // While the entry takes input, the callback hears the count at once.
    crypt->SetCounterByInput(nullptr);
    int heard = -100;
    crypt->SetCounterByInput([&](int32_t value) { heard = value; });
    EXPECT_EQ(heard, 0);
}

// The editor's new crypt takes the first free colour; with all seven taken it is removed.
TEST_F(CryptScene, EditorGivesTheFirstFreeColour) {
    auto* extension = MakeExtension();
    const std::vector<ItemColor>& order = CryptExtension::FreeColorOrder();
    struct Case {
        std::vector<ItemColor> taken;
        bool kept;
        ItemColor given;
    };
    const Case cases[] = {
        {{}, true, ItemColor::Red},
        {{ItemColor::Red, ItemColor::Green, ItemColor::Yellow}, true, ItemColor::Blue},
        {{order.begin(), order.end() - 1}, true, ItemColor::DarkBlue},
        {{order.begin(), order.end()}, false, ItemColor::Unknown},
    };
    int y = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.taken.size());
        std::vector<platform::Handle<platform::GameObject>> made;
        for (ItemColor color : c.taken) {
            auto crypt = platform::GameObject::Create("Taken")->AddComponent<CryptCover>();
            crypt->set_Color(color);
            CryptExtension::AddCrypt(crypt.Get());
            made.push_back(crypt->gameObject());
        }
        auto settings = platform::MakeRef<game::SlotSettings>(Vector2Int{0, y});
        settings->set_Cover(platform::MakeRef<game::SlotContent>(Info(nullptr, "$f:3")));
        session->Design->slots.push_back(settings);
        game::SlotExtension added(Vector2Int{0, y++});
        extension->OnContentAdded(&added);
        ASSERT_EQ(settings->Cover() != nullptr, c.kept);
        if (c.kept) {
            EXPECT_EQ(settings->Cover()->Item("color")->Color(), c.given);
        }
        for (const auto& root : made) platform::Object::DestroyImmediate(root);
    }
}

}  // namespace
