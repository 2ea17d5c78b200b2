// The character boosters on a small field: the level's booster made before its rule so that a
// full charge acts, what each character leaves on the field, and its bad level data.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/contents/Capabilities.h"
#include "board/contents/Reaction.h"
#include "board/data/LevelDesign.h"
#include "board/data/LevelParameter.h"
#include "board/engine/Project.h"
#include "board/session/Info.h"
#include "board/session/SessionAssistant.h"
#include "board/session/SessionInfo.h"
#include "content/board/SampleBombs.h"
#include "content/board/SampleCharacters.h"
#include "content/board/SampleCrossBombs.h"
#include "content/board/SampleMixes.h"
#include "content/board/SamplePassThrough.h"
#include "features/boosters/BonusGiftReaction.h"
#include "features/boosters/CharacterBoosterReactions.h"
#include "features/boosters/CharacterBoosters.h"
#include "features/boosters/CumulitiveBusterDecorations.h"
#include "features/boosters/PresessionBoosterReaction.h"
#include "features/obstacles/Dough.h"
#include "features/obstacles/JumpBlock.h"
#include "features/topology/PassThrough.h"
#include "match3/Match3SwapRule.h"
#include "match3/bombs/Airplane.h"
#include "match3/rules/CombinationMatcher.h"
#include "match3/bombs/SimpleBomb.h"
#include "match3/mixes/AChipMix.h"
#include "platform/log/Log.h"
#include "platform/loop/Time.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "tests/match3/bombs/ExplosionFixture.h"
#include "tests/support/TestFolder.h"

namespace {

using game::CharacterBoosterReaction;
using game::ItemColor;
using game::Reaction;
using platform::GameObject;
using platform::Vector2Int;

// Builds what a character booster needs around the small blast field: a session with its own
// design, the panel and its character, and a rule template in the pool. Tests then either call Use
// to put one booster on the fixture's rule, or StartDinekLevel to have a session make its own rule
// and booster. What the boosters do is read from prepared, reasons and used, filled by two event
// handlers.
class CharacterField : public blast_test::BlastField {
protected:
    void SetUp() override {
        BlastField::SetUp();
        // Sessions read the developer time from the stored preferences.
        platform::PlayerPrefs::Use(test_support::FreshTestFolder("features_character_prefs").string());
        session = registry->SessionAssistant->CurrentSession().get();
        // A design of its own, so tests can write booster settings without touching shared level
        // data.
        session->Design = platform::MakeRef<game::LevelDesign>();
        session->Design->colorsToGenerate = std::vector<ItemColor>{ItemColor::Red, ItemColor::Green};
        registry->Info = GameObject::Create("Info")->AddComponent<game::Info>();
        auto panel = GameObject::Create("Panel")->AddComponent<game::CumulitiveBusterDecorations>();
        registry->Info->CumulitiveUI = panel;
        // A bare component without the clips that raise its events, so tests that run React call
        // GiveObject by hand.
        character = GameObject::Create("Character")->AddComponent<game::CumulativeBoosterCharacterController>();
        panel->CharacterController = character;
        rule->BombMixes = game::samples::SampleMixTable(*pool);
        // Needs the pool from the base SetUp, and has to be in place before a test starts a level
        // that names the template.
        AddRuleTemplate();
        game::Project::OnSlotContentPrepareToDestroy() += onPrepare;
        Reaction::OnCumulativeBoosterUsed() += onUsed;
    }
    void TearDown() override {
        // Both handlers capture this, and the events are static; they must be detached before the
        // fixture goes, and before the base TearDown can announce contents being removed.
        game::Project::OnSlotContentPrepareToDestroy() -= onPrepare;
        Reaction::OnCumulativeBoosterUsed() -= onUsed;
        BlastField::TearDown();
    }

    // The "Match3SwapRule" template the level data names, with the sample mixes.
    void AddRuleTemplate() {
        auto root = GameObject::Create("Match3SwapRule");
        auto matcher = root->AddComponent<game::CombinationMatcher>();
        auto swap = root->AddComponent<game::Match3SwapRule>();
        // The references a prefab would carry are set by hand here: the rule gets its matcher and
        // its mix table before it goes into the pool as a template.
        swap->_combinatioMatcher = matcher;
        swap->BombMixes = game::samples::SampleMixTable(*pool);
        matcher->OnAdditionalValidate();
        pool->Items.push_back({root->GetComponent<game::ALiveContent>(), "Rules"});
        // Has to follow the push, so that the pool's lookups include the new item when CreateRules
        // asks for the rule by name.
        pool->RefreshContents();
    }

    // A session of that level data, naming the rule template and the Dinek booster, its rules
    // made as a level's start makes them.
    platform::Ref<game::SessionInfo> StartDinekLevel(platform::Ref<game::LevelDesign> design) {
        design->RulePrefabName = "Match3SwapRule";
        design->Item("CumulitiveBoosterTypeName")->Text = std::string(game::samples::DinekBoosterName);
        design->Item("hasCumulitiveBooster")->set_Int(1);
        auto real = platform::MakeRef<game::SessionInfo>(registry->SessionAssistant, 1, design, false);
        // The new session becomes the current one before its rules are made, so code that asks the
        // assistant during CreateRules gets this session. The fixture's session field is not
        // updated: after this call, work with the returned reference.
        registry->SessionAssistant->set_CurrentSession(real);
        real->CreateRules();
        return real;
    }

    // The session's booster of that template, its object made on the character as the appear
    // animation does; the reaction of its class.
    CharacterBoosterReaction* Use(std::string_view name) {
        // The booster is stored in the session before the reactions are gathered, because which
        // character reaction appears depends on the session's booster. The result points into
        // reactions, which the next Use replaces, so it must not be kept across calls. It is null
        // if no character reaction was gathered.
        booster = pool->Emit<game::CumulitiveBooster>(pool->GetPrefab<game::CumulitiveBooster>(name), false, true);
        session->CumulitiveBooster = booster;
        booster->CreateBooster();
        reactions = Reaction::GetReactions(rule.Get());
        for (const auto& reaction : reactions)
            if (auto* own = dynamic_cast<CharacterBoosterReaction*>(reaction.get())) return own;
        return nullptr;
    }
    // Runs the action to its end; false when it is still running after `limit` steps.
    bool Act(CharacterBoosterReaction& reaction, int limit = 900) {
        // Runs Action alone, without the charge handling of React. The coroutine turns false once
        // it has finished, so the loop stops early and the limit is reached just by one that
        // hangs.
        platform::Coroutine run = rule->StartCoroutine(reaction.Action());
        for (int i = 0; i < limit && run; ++i) StepFixed(1);
        return !run;
    }
    // Counts the announced contents that are bombs. A special that goes off virtual is not
    // announced, so it does not show here even though its blast does.
    int PreparedBombs() const {
        int count = 0;
        for (const auto& content : prepared)
            if (content && dynamic_cast<game::IBomb*>(content.Get())) ++count;
        return count;
    }
    // Looks up reasons by the index of prepared, so the two vectors must be filled and cleared
    // together.
    int PreparedBy(game::HitReason reason) const {
        int count = 0;
        for (size_t i = 0; i < prepared.size(); ++i)
            if (reasons[i] == reason) ++count;
        return count;
    }

    game::SessionInfo* session = nullptr;
    platform::Handle<game::CumulativeBoosterCharacterController> character;
    platform::Handle<game::CumulitiveBooster> booster;
    std::vector<platform::Ref<Reaction>> reactions;
    std::vector<platform::Handle<game::ASlotContent>> prepared;
    std::vector<game::HitReason> reasons;
    int used = 0;
    // The reason is read at the moment of the announcement and stored beside the handle, since the
    // content itself may change once it is destroyed or goes back to the pool.
    platform::Delegate<void(game::ASlotContent*)> onPrepare = [this](game::ASlotContent* content) {
        prepared.emplace_back(content);
        reasons.push_back(content->HitReason());
    };
    platform::Delegate<void()> onUsed = [this] { ++used; };
};

// The rule sets the panel up just before the level is ready, once the booster exists: a level
// that leaves the target to its booster reads the booster's own amount from then on.
TEST_F(CharacterField, TheRuleSetsThePanelUpBeforeTheLevelIsReady) {
    session->Design->Item("hasCumulitiveBooster")->set_Bool(true);
    // First call without a booster: the panel must leave the amount at 0 even though the level
    // says it has one.
    rule->BeforeLevelReady();
    EXPECT_EQ(session->Design->CumulitiveAmount(), 0) << "no booster, nothing set up";
    Use(game::samples::DinekBoosterName);
    ASSERT_GT(booster->Amount, 0);
    // A count left over from before, to show that the second call also resets it to 0.
    session->set_CumulitiveBonuseKilledChips(5);
    rule->BeforeLevelReady();
    EXPECT_EQ(session->Design->CumulitiveAmount(), booster->Amount);
    EXPECT_EQ(session->CumulitiveBonuseKilledChips(), 0);
}

TEST_F(CharacterField, OnlyTheLevelsOwnCharacterTakesPart) {
    struct Case {
        std::string_view name;
        // Compared with typeid rather than dynamic_cast, so a class derived from the expected
        // reaction would not pass.
        const std::type_info& reaction;
    };
    const Case cases[] = {
        {game::samples::DinekBoosterName, typeid(game::DinekBoosterReaction)},
        {game::samples::FedunyaBoosterName, typeid(game::FedunyaReaction)},
        {game::samples::FrosyaBoosterName, typeid(game::FrosyaReaction)},
        {game::samples::KotyaBoosterName, typeid(game::KotyaBoosterReaction)},
        {game::samples::ManunyaBoosterName, typeid(game::ManunyaBoosterReaction)},
        {game::samples::PankratBoosterName, typeid(game::PankratReaction)},
        {game::samples::VanyaBoosterName, typeid(game::VanyaBoosterReaction)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name));
        CharacterBoosterReaction* own = Use(c.name);
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(typeid(*own), c.reaction);
        // Use returns the first character reaction it finds; this count shows there is no second
        // one from another character.
        int characters = 0;
        for (const auto& reaction : reactions)
            if (dynamic_cast<CharacterBoosterReaction*>(reaction.get())) ++characters;
        EXPECT_EQ(characters, 1);
        EXPECT_EQ(own->GetPriority(), -600);
    }
}

// The rule gathers its reactions when it is made: the booster must exist by then.
TEST_F(CharacterField, AFullChargeOfTheLevelsBoosterActs) {
    DrawField({"RGR", "GRG", "RGR"});
    PlaceOnField();
    auto design = platform::MakeRef<game::LevelDesign>();
    // This design replaces the one from SetUp, so it needs its own colours. The booster amount is
    // left out on purpose: the target has to come from the booster.
    design->colorsToGenerate = std::vector<ItemColor>{ItemColor::Red, ItemColor::Green};
    auto real = StartDinekLevel(design);
    ASSERT_TRUE(real->Match3Rule);
    ASSERT_NE(dynamic_cast<game::DinekBooster*>(real->CumulitiveBooster.Get()), nullptr);
    // No target in the level: the booster's own.
    EXPECT_EQ(design->CumulitiveAmount(), real->CumulitiveBooster->Amount);

    // Taken from the rule's own list and not through Use, since the point is that the rule made by
    // CreateRules already contains it.
    CharacterBoosterReaction* reaction = nullptr;
    for (const auto& r : real->Match3Rule->Reactions())
        if (auto* own = dynamic_cast<game::DinekBoosterReaction*>(r.get())) reaction = own;
    ASSERT_NE(reaction, nullptr);

    platform::HandleCast<game::CumulitiveBooster>(real->CumulitiveBooster)->CreateBooster();
    // Fills the charge exactly to the target. React, unlike Action, deals with the charge and the
    // character: it spends the count and raises the used event.
    real->set_CumulitiveBonuseKilledChips(design->CumulitiveAmount());
    platform::Coroutine run = real->Match3Rule->StartCoroutine(reaction->React(&Manager()));
    // The reaction first gets two steps to start; GiveObject then stands for the character handing
    // the booster over, and the rest runs on.
    StepFixed(2);
    character->GiveObject();
    for (int i = 0; i < 900 && run; ++i) StepFixed(1);
    EXPECT_FALSE(run);
    EXPECT_EQ(used, 1);
    EXPECT_EQ(real->CumulitiveBonuseKilledChips(), 0);
    EXPECT_EQ(PreparedBombs(), 1);
    // The one bomb is the booster's; more than one entry means its blast also took chips.
    EXPECT_GT(prepared.size(), 1u);
}

TEST_F(CharacterField, LevelDataWithoutAUsableBoosterPlaysWithoutOne) {
    struct Case {
        const char* name;
        int amount;
        bool made;
        // The least number of errors expected, since one bad name may be logged more than once; 0
        // means that none at all may appear.
        int errors;
    };
    const Case cases[] = {
        {"NoSuchBooster", 10, false, 1},
        {"DinekBooster", 0, true, 0},
        {"DinekBooster", 7, true, 0},
        {"DinekBooster", -3, false, 1},
        {"", 10, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.amount));
        auto design = platform::MakeRef<game::LevelDesign>();
        design->RulePrefabName = "Match3SwapRule";
        design->Item("CumulitiveBoosterTypeName")->Text = c.name;
        design->Item("CumulitiveAmount")->set_Int(c.amount);
        auto real = platform::MakeRef<game::SessionInfo>(registry->SessionAssistant, 1, design, false);
        registry->SessionAssistant->set_CurrentSession(real);
        // Opened just before CreateRules, so messages from building the design and session are not
        // counted.
        platform::LogCapture log;
        real->CreateRules();
        EXPECT_EQ(static_cast<bool>(real->CumulitiveBooster), c.made);
        if (c.errors) {
            EXPECT_GE(log.Count(platform::LogType::Error), c.errors);
        } else {
            EXPECT_EQ(log.Count(platform::LogType::Error), 0);
        }
        if (c.made) {
            // An amount of 0 falls back to the booster's own, while 7 stays 7. A negative amount
            // never gets here: -3 makes no booster and logs an error.
            EXPECT_EQ(design->CumulitiveAmount(), c.amount ? c.amount : real->CumulitiveBooster->Amount);
        }
        int characters = 0;
        for (const auto& r : real->Match3Rule->Reactions())
            if (dynamic_cast<CharacterBoosterReaction*>(r.get())) ++characters;
        // Without a booster the rule must still be made, but with no character reaction in it.
        EXPECT_EQ(characters, c.made ? 1 : 0);
    }
}

TEST_F(CharacterField, ARuleMadeForALevelHoldsEveryFeatureReactionInItsOrder) {
    auto real = StartDinekLevel(platform::MakeRef<game::LevelDesign>());
    ASSERT_TRUE(real->Match3Rule);

    // Where each reaction class stands in the rule's list; -1 when missing.
    std::vector<std::pair<std::string, int>> found{{"character", -1}, {"cross", -1}, {"riddle", -1},
                                                   {"planes", -1},    {"gift", -1},  {"dough", -1},
                                                   {"jump", -1}};
    const auto& made = real->Match3Rule->Reactions();
    for (int i = 0; i < static_cast<int>(made.size()); ++i) {
        Reaction* r = made[i].get();
        // Same order as found: the loop below pairs the two by index and runs to found's size, so
        // a new kind has to be added at the same place in both.
        const bool kinds[] = {dynamic_cast<game::DinekBoosterReaction*>(r) != nullptr,
                              dynamic_cast<game::CrossWithBombPresessionBoosterReaction*>(r) != nullptr,
                              dynamic_cast<game::RiddlePresessionBoosterReaction*>(r) != nullptr,
                              dynamic_cast<game::TwoAirplanesPresessionBoosterReaction*>(r) != nullptr,
                              dynamic_cast<game::BonusGiftReaction*>(r) != nullptr,
                              dynamic_cast<game::DoughReaction*>(r) != nullptr,
                              dynamic_cast<game::JumpReaction*>(r) != nullptr};
        for (size_t k = 0; k < found.size(); ++k)
            if (kinds[k]) found[k].second = i;
    }
    // Checked before the order, because a missing entry keeps -1 and would pass as standing
    // earlier than the others.
    for (const auto& [name, at] : found) EXPECT_GE(at, 0) << name << " is missing";
    // Equal priorities: dough grows before the jump blocks hop, the booster reactions keep theirs.
    EXPECT_LT(found[5].second, found[6].second);
    EXPECT_LT(found[1].second, found[2].second);
    EXPECT_LT(found[2].second, found[3].second);
}

TEST_F(CharacterField, WithoutATargetTheChargeIsStillSpent) {
    // No slots at all: nothing to fly to.
    CharacterBoosterReaction* reaction = Use(game::samples::DinekBoosterName);
    ASSERT_NE(reaction, nullptr);
    // Target 5 and count 5: the charge is full, so what follows tests the missing target and not a
    // charge that falls short.
    session->Design->Item("CumulitiveAmount")->set_Int(5);
    session->set_CumulitiveBonuseKilledChips(5);
    platform::Coroutine run = rule->StartCoroutine(reaction->React(&Manager()));
    StepFixed(1);
    character->GiveObject();
    StepFixed(3);
    EXPECT_FALSE(run);
    // The charge is emptied and the use reported although nothing was struck; otherwise the same
    // full charge would be there to act again.
    EXPECT_EQ(session->CumulitiveBonuseKilledChips(), 0);
    EXPECT_EQ(used, 1);
    EXPECT_TRUE(prepared.empty());
    // The object never left the character.
    EXPECT_TRUE(booster->BoosterObject->activeSelf());
}

TEST_F(CharacterField, APassThroughChipOutlivesTheBombPlacedOnIt) {
    DrawField({"RGR", "GRG", "RGR"});
    PlaceOnField();
    // Puts the pass-through chip in the centre, the cell the bomb is then placed on.
    auto* passing = Place<game::PassThroughChip>(game::samples::PassThroughChipName, 1, 1);
    CharacterBoosterReaction* reaction = Use(game::samples::DinekBoosterName);
    ASSERT_NE(reaction, nullptr);
    auto* reference = pool->Emit<game::SimpleBomb>(pool->GetPrefab<game::SimpleBomb>(game::samples::SimpleBombName));
    // Places the bomb directly, without the flight or the choice of a target, so the cell under
    // test is fixed.
    reaction->CorrectlyPlaceBooster(SlotAt(1, 1), reference);
    StepFixed(120);
    EXPECT_NE(dynamic_cast<game::PassThroughChip*>(SlotAt(1, 1)->Chip()), nullptr);
    // Never destroyed in the player's eyes: neither scored nor counted.
    for (const auto& content : prepared) EXPECT_EQ(dynamic_cast<game::PassThroughChip*>(content.Get()), nullptr);
    // The bomb did go off: it was announced once and the corner (0, 0) was hit. Without this, a
    // bomb that was never placed would also leave the chip intact.
    EXPECT_EQ(PreparedBombs(), 1);
    EXPECT_TRUE(WasHit({0, 0}));
    (void)passing;
}

// Only the simple bomb is real: the others neither charge the character again nor score.
TEST_F(CharacterField, EverySpecialButTheSimpleBombGoesOffVirtual) {
    struct Case {
        std::string_view booster;
        // How many bombs may be announced: 1 for the Dinek booster's simple bomb, 0 for the
        // others, whose specials strike without being announced themselves.
        int preparedBombs;
    };
    const Case cases[] = {
        {game::samples::DinekBoosterName, 1},
        {game::samples::ManunyaBoosterName, 0},
        {game::samples::PankratBoosterName, 0},
        // The mixes place no special: they strike the field themselves.
        {game::samples::FedunyaBoosterName, 0},
        {game::samples::FrosyaBoosterName, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.booster));
        Manager().ClearAllSlots();
        DrawField({"RGRG", "GRGR", "RGRG", "GRGR"});
        PlaceOnField();
        // Cleared after the field is rebuilt, so contents announced while the old one was emptied
        // do not count for this case.
        prepared.clear();
        reasons.clear();
        CharacterBoosterReaction* reaction = Use(c.booster);
        ASSERT_NE(reaction, nullptr);
        platform::LogCapture log;
        EXPECT_TRUE(Act(*reaction));
        // Blasts may outlast the action that set them off, so more steps run before the counts are
        // read.
        StepFixed(240);
        EXPECT_EQ(log.Count(platform::LogType::Error), 0);
        EXPECT_EQ(PreparedBombs(), c.preparedBombs);
        // The special went off all the same: beyond the chip it replaced, others went.
        EXPECT_GT(prepared.size(), 2u);
    }
}

TEST_F(CharacterField, KotyaSendsOneButterflyPerChipUpToItsCount) {
    struct Case {
        std::vector<std::string> rows;
        int destroyCount;
        // The smaller of the chips on the field and destroyCount: 3 chips with 10 give 3, 3 chips
        // with 2 give 2, an empty field gives 0.
        int hit;
    };
    const Case cases[] = {
        {{"R.R", "...", "R.."}, 10, 3},
        {{"R.R", "...", "R.."}, 2, 2},
        {{"...", "...", "..."}, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.destroyCount);
        Manager().ClearAllSlots();
        DrawField(c.rows);
        PlaceOnField();
        prepared.clear();
        reasons.clear();
        CharacterBoosterReaction* reaction = Use(game::samples::KotyaBoosterName);
        ASSERT_NE(reaction, nullptr);
        // The cast holds because Use was just asked for this character's booster. The count is set
        // before Action starts, as the action reads it while running.
        static_cast<game::KotyaBooster*>(booster.Get())->DestroyCount = c.destroyCount;
        const auto start = Steps();
        EXPECT_TRUE(Act(*reaction));
        // Each butterfly's hit carries the Riddle reason, so counting by reason leaves out chips
        // that go for some other cause.
        EXPECT_EQ(PreparedBy(game::HitReason::Riddle), c.hit);
        // At least the two pauses.
        EXPECT_GE(Steps() - start, platform::Time::SecondsAsFixedFrames(0.75f));
        // The object is put away in the case without chips too.
        EXPECT_FALSE(booster->BoosterObject->activeSelf());
    }
}

TEST_F(CharacterField, VanyasAirplanesTakeOffFromTheBoosterObject) {
    DrawField({"RGR", "GRG", "RGR"});
    PlaceOnField();
    CharacterBoosterReaction* reaction = Use(game::samples::VanyaBoosterName);
    ASSERT_NE(reaction, nullptr);
    // Far from the middle of the field, so planes that started from a slot or from the origin
    // would fail the position check.
    booster->BoosterObject->transform()->set_position({-5.0f, 7.0f, 0.0f});
    // The three planes are looked for straight after this line, with no step run: the action
    // launches them before it first waits.
    platform::Coroutine run = rule->StartCoroutine(reaction->Action());
    std::vector<platform::Handle<game::Airplane>> planes;
    for (auto& plane : platform::Object::FindObjectsOfType<game::Airplane>())
        if (!plane->FreeInPool && plane->gameObject()->activeInHierarchy()) planes.push_back(plane);
    ASSERT_EQ(planes.size(), 3u);
    for (const auto& plane : planes) {
        // The planes belong to no slot, as they come from the character's object and not from a
        // bomb on the field.
        EXPECT_EQ(plane->Slot(), nullptr);
        EXPECT_NEAR(plane->transform()->position().x, -5.0f, 0.5f);
        EXPECT_NEAR(plane->transform()->position().y, 7.0f, 0.5f);
    }
    EXPECT_FALSE(booster->BoosterObject->activeSelf());
    for (int i = 0; i < 900 && run; ++i) StepFixed(1);
    EXPECT_FALSE(run);
}

// On an empty slot the mix has only the riddle bomb, which must bring the slot's place along.
TEST_F(CharacterField, FrosyasMixOnAnEmptySlotTakesTheSlotsPlace) {
    DrawField({"...", "...", "..."});
    PlaceOnField();
    CharacterBoosterReaction* reaction = Use(game::samples::FrosyaBoosterName);
    ASSERT_NE(reaction, nullptr);
    // Mixes that exist beforehand, inactive ones included, are remembered so that the one the
    // booster makes can be told apart from them.
    const auto existing = platform::Object::FindObjectsOfType<game::AChipMix>(true);
    platform::Coroutine run = rule->StartCoroutine(reaction->Action());
    StepFixed(1);
    game::Slot* target = nullptr;
    // The chosen slot can be known only through this mark, and the mark is cleared later, so the
    // slot is looked up early in the flight.
    for (game::Slot* slot : Manager().GetAll())
        if (slot->IsSelectedAsSmartTarget) target = slot;
    ASSERT_NE(target, nullptr);
    // The object is switched off when the mix takes over, so the wait ends there and not after a
    // fixed time. If that never happens, the mix check below fails.
    for (int i = 0; i < 120 && booster->BoosterObject->activeSelf(); ++i) StepFixed(1);
    platform::Handle<game::AChipMix> mix;
    for (auto& m : platform::Object::FindObjectsOfType<game::AChipMix>())
        if (!m->FreeInPool && std::find(existing.begin(), existing.end(), m) == existing.end()) mix = m;
    ASSERT_TRUE(mix);
    // The slot is empty, so no chip could have given the mix its coordinates; they must be those
    // of the marked slot.
    EXPECT_EQ(mix->Coord(), target->Coord());
    EXPECT_FALSE(target->IsSelectedAsSmartTarget);
    for (int i = 0; i < 900 && run; ++i) StepFixed(1);
    EXPECT_FALSE(run);
}

// The sample character's clips raise the controller's events on their own.
TEST_F(CharacterField, TheCharactersClipsRaiseTheBoosterEvents) {
    Use(game::samples::DinekBoosterName);
    // A copy of the booster's real character, clips included, unlike the bare one from SetUp. It
    // is switched on by hand.
    auto copy = platform::Object::Instantiate(booster->BusterDecorationDesc.Character);
    copy->SetActive(true);
    auto controller = copy->GetComponentInChildren<game::CumulativeBoosterCharacterController>();
    ASSERT_TRUE(controller);
    // Records the order of the events as well as their number, so a clip that raised one twice
    // would fail.
    std::vector<std::string> events;
    controller->OnAppearObjectAnimation += [&] { events.push_back("appear"); };
    controller->OnAppearObjectAnimationEnd += [&] { events.push_back("appear end"); };
    controller->OnGiveObjectAnimationEnd += [&] { events.push_back("give"); };
    StepFixed(2);
    EXPECT_FALSE(controller->IsBoosterState());

    // The panel's appear event, past 70 % of the charge, makes the character bring the booster out.
    game::CumulitiveBusterDecorations::OnBoosterAppear().Invoke();
    // The clip runs in scene time: 1.2 seconds of fixed steps let it play through to its end
    // event.
    StepFixed(platform::Time::SecondsAsFixedFrames(1.2f));
    EXPECT_EQ(events, (std::vector<std::string>{"appear", "appear end"}));
    EXPECT_TRUE(controller->IsBoosterState());
    // Holding the booster, the character does not clap.
    controller->SetClapsState();
    StepFixed(2);
    EXPECT_TRUE(controller->IsBoosterState());

    // The charge's feel event makes the character give.
    Reaction::OnCumulativeBoosterFeel().Invoke();
    StepFixed(platform::Time::SecondsAsFixedFrames(1.2f));
    // The whole list is compared, so giving must not raise the appear events again.
    EXPECT_EQ(events, (std::vector<std::string>{"appear", "appear end", "give"}));
    // Having given the object away, the character is out of the booster state and back where it
    // started.
    EXPECT_FALSE(controller->IsBoosterState());
}

}  // namespace
