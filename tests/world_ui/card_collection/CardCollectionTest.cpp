// The card collection as the game runs it: the collection system in a scene loop reacting to the
// player data's Collection, and the notebook's cards page laid out as a template would.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/Resource.h"
#include "core/data/StatisticAction.h"
#include "core/generated/AssetsContext.h"
#include "core/generated/PlayerDataEntity.h"
#include "core/generated/PlayerDataMatcher.h"
#include "core/localization/LocalizationHelper.h"
#include "core/resources/CardSaveData.h"
#include "platform/base/Dictionary.h"
#include "platform/ecs/Group.h"
#include "platform/harness/TestRuntime.h"
#include "platform/log/Log.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "testkit/audio/AudioRecorder.h"
#include "services/config/ConfigurableRoot.h"
#include "ui/config/NotebookCollectionConfig.h"
#include "world_ui/notebook/CardsCollectionStore.h"
#include "world_ui/notebook/CollectionCardElement.h"
#include "world_ui/notebook/CollectionCardZoom.h"
#include "world_ui/notebook/CollectionCardsView.h"
#include "world_ui/notebook/CollectionSystem.h"

namespace {

using game::ActionType;
using game::CardPartPosition;
using game::CardSaveData;
using game::CardsCollectionKey;
using game::CollectionCardElement;
using game::CollectionCardsView;
using game::CollectionSystem;
using platform::GameObject;
using platform::Handle;
using platform::LogType;

// In the order of the numbers they are stored under, 0 to 3, so that Positions[p] is the part in
// slot p: LowerLeft, for one, is slot 2 and "pos":2 in the stored text.
constexpr CardPartPosition Positions[] = {CardPartPosition::UpperLeft, CardPartPosition::UpperRight,
                                          CardPartPosition::LowerLeft, CardPartPosition::LowerRight};

Handle<GameObject> Child(const Handle<GameObject>& parent, const std::string& name) {
    auto object = GameObject::Create(name, platform::TransformKind::Rect);
    // False keeps the child's local values instead of its world placement. The parent has to be a
    // live object, as its transform is used at once.
    object->transform()->SetParent(parent->transform(), false);
    return object;
}

class CardCollection : public ::testing::Test {
protected:
    void SetUp() override {
        // The fixture and the player data share this one dictionary, so a test can put text into
        // the store, or clear it, behind the back of a running system.
        store = std::make_shared<platform::Dictionary<std::string, std::string>>();
        Data().ReplaceKeyValueData(store);
    }

    static game::Contexts& R() { return *game::Contexts::sharedInstance(); }
    static game::PlayerDataContext& Data() { return *R().playerData(); }

    // `count` cards with ids 0 to count - 1, each with its two pictures and four parts.
    void Configure(int count) {
        // A new config each time, replacing the one before. It has to come before StartSystem and
        // the page's Open, because the number of configured cards decides how many a record gets.
        config = platform::MakeRef<game::NotebookCollectionConfig>();
        for (int i = 0; i < count; ++i) {
            game::CardData card;
            // Id and index are the same number here, which the system relies on to find a card in
            // the record.
            card.cardId = i;
            card.locKey = "card" + std::to_string(i);
            // The names carry the card's index, so a test can tell from a sprite which card and
            // slot it belongs to: back1 is the second card's parts background, and part1_2 its
            // lower left part.
            card.nonCollected = platform::Sprite::Named("back" + std::to_string(i));
            card.collected = platform::Sprite::Named("whole" + std::to_string(i));
            for (CardPartPosition pos : Positions)
                card.parts.push_back(
                    {platform::Sprite::Named("part" + std::to_string(i) + "_" + std::to_string(static_cast<int>(pos))), pos});
            config->cards.push_back(card);
        }
        auto root = GameObject::Create("Config")->AddComponent<game::ConfigurableRoot>();
        root->NotebookConfig = config;
        R().assets()->ReplaceConfigurableRoot(root);
    }

    // Stops before the first Execute, so the caller can look at what activation alone has done. A
    // second call makes another instance over the same contexts and store, as the board and the
    // location have.
    platform::Ref<CollectionSystem> StartSystem() {
        auto system = platform::MakeRef<CollectionSystem>(game::Contexts::sharedInstance());
        system->Initialize();
        system->Activate();
        return system;
    }
    // The Collection changes as a reward or its fly-in does, and one run of the system.
    void Part(CollectionSystem& system, int card, int part) {
        // The first flag marks a found part, the second a taken gem; the two helpers set one each.
        // The component is replaced even with equal values, so the same part given twice is two
        // reactions.
        Data().ReplaceCollection(card, part, true, false);
        system.Execute();
    }
    void Reward(CollectionSystem& system, int card) {
        // The part number has no meaning for a gem; 0 merely fills the place.
        Data().ReplaceCollection(card, 0, false, true);
        system.Execute();
    }

    // Counts what has gathered since the last ClearActions, not what the last reaction added, so a
    // test that wants figures for one reaction clears before it.
    int Actions(ActionType type) {
        int count = 0;
        for (game::PlayerDataEntity* e : Data().GetGroup(game::PlayerDataMatcher::Action())->GetEntities())
            if (e->action()->type == type) {
                // A side check on every action counted: one without the statistic mark fails the
                // test even when the number is right.
                EXPECT_TRUE(e->isStatistic()) << "counted as a statistic";
                ++count;
            }
        return count;
    }
    void ClearActions() {
        for (game::PlayerDataEntity* e : Data().GetGroup(game::PlayerDataMatcher::Action())->GetEntities()) e->Destroy();
    }
    // An empty text stands for nothing stored under the key.
    std::string Stored() { return Data().GetStringValue(CardsCollectionKey, ""); }
    CardSaveData StoredRecord() {
        game::CardSaveDataRead read = CardSaveData::FromJson(Stored());
        EXPECT_TRUE(read.data.has_value()) << Stored();
        // Text that cannot be read has already failed the expectation above; the empty record lets
        // the function return so the failure is reported with the stored text.
        return read.data ? *read.data : CardSaveData();
    }

    platform::harness::TestRuntime runtime;
    testkit::AudioRecorder audio;
    platform::Ref<platform::Dictionary<std::string, std::string>> store;
    platform::Ref<game::NotebookCollectionConfig> config;
};

TEST_F(CardCollection, EachPartOpensOnceAndTheFourthAlsoCompletesTheCardInTheSameReaction) {
    Configure(2);
    auto system = StartSystem();
    // Activation has left a Collection waiting, so without this run the first part below would
    // share its reaction with the fresh record.
    system->Execute();  // the fresh record's own reaction
    ClearActions();

    struct Step {
        int part;
        int partActions, cardActions;
        bool complete;
    } steps[] = {
        {0, 1, 0, false}, {1, 1, 0, false}, {1, 1, 0, false},  // a part received twice counts again
        {2, 1, 0, false}, {3, 1, 1, true},
        {3, 1, 1, true},  // and so does a part of a card already complete
    };
    // The steps build on one another on the second card. After parts 0, 1, 1 and 2 three slots are
    // found, so the first 3 completes the card, and the second 3 raises both actions once more.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.part);
        Part(*system, 1, s.part);
        EXPECT_EQ(Actions(ActionType::CollectionPartCardOpen), s.partActions);
        EXPECT_EQ(Actions(ActionType::CollectionCardOpen), s.cardActions);
        // No gem has been taken and the first card is still empty, so a complete card alone must
        // not finish the collection.
        EXPECT_EQ(Actions(ActionType::CompleteCollection), 0);
        ClearActions();
        const CardSaveData stored = StoredRecord();
        EXPECT_EQ(stored, system->CurrentData()) << "every reaction writes the whole record";
        EXPECT_EQ(stored.cards[1].IsComplete, s.complete);
        EXPECT_TRUE(stored.cards[1].Parts[static_cast<size_t>(s.part)].collected);
        // The other card must stay untouched, which would catch a part written to the wrong index.
        EXPECT_FALSE(stored.cards[0].Parts[0].collected);
    }
}

// Once no card is left to collect, every reaction raises CompleteCollection again, the one
// to the last reward included; with no cards configured the very first reaction raises it.
TEST_F(CardCollection, CompleteCollectionIsRaisedByEveryReactionOnceAllCardsAreCollected) {
    struct Case {
        const char* name;
        int cards;
        int first;                 // CompleteCollection after the fresh record's reaction
        // With two cards the gem of card 0 leaves one to collect and raises nothing, and the gem
        // of card 1 raises the action. With one card, taking the same gem three times raises it
        // three times.
        std::vector<int> rewards;  // cards whose gem is taken, one reaction each
        std::vector<int> raised;   // CompleteCollection after each reaction
    } cases[] = {
        {"no cards configured", 0, 1, {}, {}},
        {"the last of two cards", 2, 0, {0, 1}, {0, 1}},
        {"later reactions", 1, 0, {0, 0, 0}, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The record of the case before would otherwise be read again, with its gems already
        // taken.
        store->Clear();
        Configure(c.cards);
        auto system = StartSystem();
        system->Execute();
        EXPECT_EQ(Actions(ActionType::CompleteCollection), c.first) << "the first reaction";
        ClearActions();
        for (size_t i = 0; i < c.rewards.size(); ++i) {
            // No part has been given before these gems: a taken gem marks its card as collected
            // whether or not its parts were found.
            Reward(*system, c.rewards[i]);
            EXPECT_EQ(Actions(ActionType::CompleteCollection), c.raised[i]) << i;
            ClearActions();
        }
        // Without cards there is no card 0 to receive the part below.
        if (c.cards == 0) continue;
        Part(*system, 0, 0);
        EXPECT_EQ(Actions(ActionType::CompleteCollection), 1) << "a part after the end";
        ClearActions();

        // Another loop's instance reading the finished record raises it on its reaction too.
        auto other = StartSystem();
        Part(*other, 0, 1);
        EXPECT_EQ(Actions(ActionType::CompleteCollection), 1);
        ClearActions();
    }
}

TEST_F(CardCollection, AFreshRecordIsStoredByTheNextReactionAndReadBackByEveryActivation) {
    Configure(1);
    auto world = StartSystem();
    EXPECT_EQ(Stored(), "") << "stored by the reaction, not at once";
    // Activation puts a neutral Collection in place, card 0 and part 0 with both flags off. It
    // opens nothing and takes nothing; its purpose is to cause the reaction that writes the
    // record.
    ASSERT_TRUE(Data().hasCollection());
    const auto& collection = *Data().collection();
    EXPECT_EQ(collection.cardId, 0);
    EXPECT_EQ(collection.partId, 0);
    EXPECT_FALSE(collection.newElement);
    EXPECT_FALSE(collection.isCollected);
    world->Execute();
    // The exact text pins the stored format, names and order included. Records already saved are
    // read by these names, so renaming a field would lose what they hold.
    EXPECT_EQ(Stored(),
              R"({"cards":[{"id":0,"IsComplete":false,"IsCollected":false,"Parts":[{"pos":0,"collected":false},)"
              R"({"pos":1,"collected":false},{"pos":2,"collected":false},{"pos":3,"collected":false}]}]})");
    // The neutral Collection names part 0 of card 0, but without the flag for a new element it
    // must not count as a part found.
    EXPECT_EQ(Actions(ActionType::CollectionPartCardOpen), 0);

    // The board's instance opens a part; the location's sees it when it is activated again.
    auto board = StartSystem();
    Part(*board, 0, 2);
    world->Deactivate();
    // Each instance keeps its own copy: the board has already written the part to the store, but
    // the location still holds what it read before.
    EXPECT_FALSE(world->CurrentData().cards[0].Parts[2].collected);
    // Reads the store again. An instance that went on with its old copy would write it back on its
    // next reaction and wipe out the board's part.
    world->Activate();
    EXPECT_TRUE(world->CurrentData().cards[0].Parts[2].collected);
    EXPECT_EQ(world->CurrentData(), board->CurrentData());
    EXPECT_EQ(runtime.log().Count(LogType::Error), 0) << runtime.log().Dump();
}

// An activation that reads a missing or short record must store the mended one on its next
// reaction, as the first reading does.
TEST_F(CardCollection, AReactivationStoresTheFreshOrToppedUpRecordItRead) {
    struct Case {
        const char* name;
        int storedCards;  // -1: nothing stored
    } cases[] = {{"the store cleared", -1}, {"a shorter record", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store->Clear();
        Configure(2);
        auto system = StartSystem();
        system->Execute();
        system->Deactivate();
        // Cleared while the system is inactive, so the change can be noticed only by the next
        // activation.
        store->Clear();
        // With -1 the store stays empty; with 1 it holds one card of the two configured.
        if (c.storedCards >= 0) (*store)[CardsCollectionKey] = CardSaveData(c.storedCards).ToJson();
        system->Activate();
        system->Execute();
        EXPECT_EQ(Stored(), CardSaveData(2).ToJson());
    }
}

TEST_F(CardCollection, AnUnreadableStoreIsKeptAsideBeforeAFreshRecordReplacesIt) {
    Configure(2);
    (*store)[CardsCollectionKey] = R"({"cards":[{"id":)";
    // The stored text breaks off in the middle of a value. The copy under the backup key is made
    // during activation, before a reaction can overwrite the original.
    auto system = StartSystem();
    EXPECT_EQ(Data().GetStringValue(game::CardsCollectionStore::BackupKey, ""), R"({"cards":[{"id":)");
    // Exactly one log entry shows that one activation reads the store a single time; a second
    // reading would log, and copy, again.
    EXPECT_EQ(runtime.log().CountContaining(LogType::Error, game::CardsCollectionStore::BackupKey), 1) << "read once";
    system->Execute();
    EXPECT_EQ(StoredRecord(), CardSaveData(2));
}

TEST_F(CardCollection, AShortStoredRecordGetsTheMissingCardsAndStrayIdsAreLoggedAndIgnored) {
    Configure(3);
    CardSaveData old(1);
    // A found part in the old record tells topping up from starting anew, as a new record would
    // have lost it.
    old.cards[0].Parts[1].collected = true;
    (*store)[CardsCollectionKey] = old.ToJson();
    auto system = StartSystem();
    EXPECT_TRUE(runtime.log().Contains(LogType::Error, "has 1 cards of 3"));
    system->Execute();
    CardSaveData expected(3);
    expected.cards[0].Parts[1].collected = true;
    EXPECT_EQ(StoredRecord(), expected) << "the stored part kept, two cards appended";

    // Drops the message about the missing cards, so the count below is that of the stray ids
    // alone.
    runtime.log().Clear();
    ClearActions();
    // Three cards have ids 0 to 2 and parts 0 to 3. The four calls use card 7, card -1, part 4 and
    // card 3, each outside its range, so each logs one error and leaves the record as it was.
    Part(*system, 7, 0);
    Part(*system, -1, 0);
    Part(*system, 2, 4);
    Reward(*system, 3);
    EXPECT_EQ(runtime.log().Count(LogType::Error), 4) << runtime.log().Dump();
    EXPECT_EQ(Actions(ActionType::CollectionPartCardOpen), 0);
    EXPECT_EQ(StoredRecord(), expected);
}

TEST_F(CardCollection, TheReaderKeepsWhatItCannotReachAndNamesIt) {
    // A card whose id is not its index, and a part at no position.
    const std::string text =
        R"({"cards":[{"id":5,"IsComplete":false,"IsCollected":false,"Parts":[{"pos":9,"collected":true}]}]})";
    // Asks for two cards while the text holds one, so the reader must append a card as well as
    // deal with the stray values. It works on plain text, without a store or a system.
    const game::CardsCollectionLoad load = game::CardsCollectionStore::Parse(text, 2);
    EXPECT_FALSE(load.fresh);
    EXPECT_FALSE(load.unreadable);
    EXPECT_TRUE(load.appended);
    ASSERT_EQ(load.data.cards.size(), 2u);
    // The id is not corrected to the index: nothing tells which card the entry was meant for, so
    // it is reported and left alone.
    EXPECT_EQ(load.data.cards[0].id, 5) << "kept as stored";
    EXPECT_EQ(load.data.cards[1].id, 1);
    EXPECT_EQ(load.data.cards[0].Parts, game::CardSave().Parts) << "the stray part dropped, four slots added";
    // The four are the id 5 at index 0, the part at position 9, the four empty slots and the
    // missing second card. The last three are put right, hence 3 mended below.
    EXPECT_EQ(load.problems.size(), 4u);
    EXPECT_EQ(load.mended, 3u) << "only the stray id stays";
}

// Reading passes over values of the wrong kind; the text may hold progress the record would
// overwrite, so it is kept aside, and what did read goes on.
TEST_F(CardCollection, AValueOfTheWrongKindKeepsTheTextAsideAndWhatWasRead) {
    struct Case {
        const char* name;
        std::string text;
        const char* where;  // named in the log
    } cases[] = {
        {"cards not a list", R"({"cards":"x"})", "cards: expected"},
        {"a flag as text",
         R"({"cards":[{"id":0,"IsComplete":false,"IsCollected":false,"Parts":[{"pos":0,"collected":false},)"
         R"({"pos":1,"collected":true},{"pos":2,"collected":false},{"pos":3,"collected":false}]},)"
         R"({"id":1,"IsComplete":"yes"}]})",
         "cards[1].IsComplete: expected"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store->Clear();
        runtime.log().Clear();
        Configure(2);
        (*store)[CardsCollectionKey] = c.text;
        auto system = StartSystem();
        // The whole original text is kept, not just the value that failed, since the next reaction
        // replaces the record under the main key.
        EXPECT_EQ(Data().GetStringValue(game::CardsCollectionStore::BackupKey, ""), c.text);
        EXPECT_EQ(runtime.log().CountContaining(LogType::Error, game::CardsCollectionStore::BackupKey), 1);
        EXPECT_TRUE(runtime.log().Contains(LogType::Error, c.where)) << runtime.log().Dump();
        // Both cases end with two full cards. In the first nothing could be read, so the cards are
        // new; in the second the flag and the absent parts of card 1 fall back to a new card's
        // values.
        CardSaveData expected(2);
        // The second case alone has something to keep, part 1 of the card before the faulty one.
        // It shows that reading goes on around a bad value.
        if (c.text.find("IsComplete\":\"yes") != std::string::npos) expected.cards[0].Parts[1].collected = true;
        EXPECT_EQ(system->CurrentData(), expected) << "what read is kept, not a new record";
        // Forces a write after the reading. The main record moves on while the backup must still
        // hold the text as it was found.
        Part(*system, 1, 2);
        EXPECT_TRUE(StoredRecord().cards[1].Parts[2].collected);
        EXPECT_EQ(StoredRecord().cards[0], expected.cards[0]);
        EXPECT_EQ(Data().GetStringValue(game::CardsCollectionStore::BackupKey, ""), c.text) << "still kept";
    }
}

// A part is found at the index of its position, so the reader puts stored parts in their slots.
TEST_F(CardCollection, StoredPartsArePutInTheirFourSlotsKeepingWhatWasFound) {
    // Wraps a list of parts into a record of one card, so the cases differ in their parts and in
    // nothing else.
    const auto text = [](const std::string& parts) {
        return R"({"cards":[{"id":0,"IsComplete":false,"IsCollected":false,"Parts":[)" + parts + "]}]}";
    };
    struct Case {
        const char* name;
        std::string parts;
        std::vector<bool> found;  // by position
        const char* logged;
    } cases[] = {
        {"out of order",
         R"({"pos":3,"collected":true},{"pos":0,"collected":false},{"pos":1,"collected":true},{"pos":2,"collected":false})",
         {false, true, false, true}, "out of order"},
        {"fewer than four", R"({"pos":2,"collected":true})", {false, false, true, false}, "lacks 3"},
        {"no parts", "", {false, false, false, false}, "lacks 4"},
        {"a position twice",
         R"({"pos":0,"collected":false},{"pos":1,"collected":false},{"pos":0,"collected":true},)"
         R"({"pos":2,"collected":false},{"pos":3,"collected":false})",
         {true, false, false, false}, "two parts at the position 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The text has one card and one is asked for, so no card is appended and the single
        // problem expected below comes from the parts.
        const game::CardsCollectionLoad load = game::CardsCollectionStore::Parse(text(c.parts), 1);
        ASSERT_EQ(load.data.cards.size(), 1u);
        const auto& parts = load.data.cards[0].Parts;
        ASSERT_EQ(parts.size(), 4u);
        // When a position is stored twice, found wins: position 0 comes first as not found and
        // then as found, and slot 0 ends up found. The fifth entry must not become a fifth slot.
        for (size_t p = 0; p < 4; ++p) {
            EXPECT_EQ(parts[p].pos, Positions[p]);
            EXPECT_EQ(parts[p].collected, c.found[p]) << p;
        }
        ASSERT_EQ(load.problems.size(), 1u);
        EXPECT_NE(load.problems[0].find(c.logged), std::string::npos) << load.problems[0];
        EXPECT_FALSE(load.unreadable);
    }

    // Through the system: a card stored with one part gets the others.
    Configure(1);
    (*store)[CardsCollectionKey] = text(R"({"pos":2,"collected":true})");
    auto system = StartSystem();
    // Clears the message that reading the short card has logged, so the count at the end covers
    // the three reactions.
    runtime.log().Clear();
    // Part 2 is already stored, so three parts are enough: three part actions, and one for the
    // card when the last of them fills it.
    for (int part : {0, 1, 3}) Part(*system, 0, part);
    EXPECT_EQ(Actions(ActionType::CollectionPartCardOpen), 3);
    EXPECT_EQ(Actions(ActionType::CollectionCardOpen), 1);
    EXPECT_TRUE(StoredRecord().cards[0].IsComplete);
    EXPECT_EQ(runtime.log().Count(LogType::Error), 0) << runtime.log().Dump();
}

// The cards page with its template placing `placed` elements, each with its backgrounds, parts,
// buttons and labels; the zoom with a card element of its own.
class CardsPage : public CardCollection {
protected:
    // Serves for placed elements, for the template and for the zoom's own card, so the three have
    // the same make-up.
    Handle<CollectionCardElement> Element(const Handle<GameObject>& parent, const std::string& name) {
        auto object = Child(parent, name);
        auto element = object->AddComponent<CollectionCardElement>();
        element->card.cardBackground = Child(object, "Whole")->AddComponent<platform::Image>();
        element->card.cardPartsBackground = Child(object, "Back")->AddComponent<platform::Image>();
        for (CardPartPosition pos : Positions) {
            game::CollectionCardPart part;
            part.PartImage = Child(object, "Part" + std::to_string(static_cast<int>(pos)))->AddComponent<platform::Image>();
            part.Position = pos;
            element->card.parts.push_back(part);
        }
        element->zoomInButton = Child(object, "Zoom")->AddComponent<platform::Button>();
        element->rewardButton = Child(object, "Reward")->AddComponent<platform::Button>();
        element->gemTransform = Child(object, "Gem")->transform();
        element->cardId = Child(object, "Number")->AddComponent<platform::TextLabel>();
        // A recognisable text in both labels shows later whether the page wrote to an element or
        // left it alone.
        element->cardId->set_text("template number");
        element->header = Child(object, "Header")->AddComponent<platform::TextLabel>();
        element->header->set_text("template header");
        return element;
    }

    void Build(int placed) {
        auto root = GameObject::Create("Cards", platform::TransformKind::Rect);
        // Inactive until the fields below are set, so the page does not become active with empty
        // ones. The template's parent stays inactive for good, as it is there to be copied and not
        // shown.
        root->SetActive(false);
        page = root->AddComponent<CollectionCardsView>();
        page->tabButton = Child(root, "Tab")->AddComponent<platform::Button>();
        page->fakeTabButton = Child(root, "FakeTab")->AddComponent<platform::Button>();
        page->root = Child(root, "Root")->transform();
        page->poolRoot = Child(root, "Pool")->transform();
        page->openedCards = Child(root, "Counter")->AddComponent<platform::TextLabel>();
        page->filler = Child(root, "Filler")->AddComponent<platform::Image>();
        page->infoButton = Child(root, "Info")->AddComponent<platform::Button>();
        auto templateObject = GameObject::Create("CardTemplate", platform::TransformKind::Rect);
        templateObject->SetActive(false);
        page->cardTemplate = Element(templateObject, "Card");
        // Placed elements stand under the pool root, the same parent that elements made from the
        // template get.
        for (int i = 0; i < placed; ++i) page->cards.push_back(Element(page->poolRoot->gameObject(), "Placed" + std::to_string(i)));
        auto zoomObject = Child(root, "Zoom");
        zoom = zoomObject->AddComponent<game::CollectionCardZoom>();
        zoom->card = Element(zoomObject, "ZoomCard");
        zoom->closeButton = Child(zoomObject, "Close")->AddComponent<platform::Button>();
        page->cardZoom = zoom;
        root->SetActive(true);
    }
    // As the collection page does when the notebook shows it and its cards sub-tab is chosen.
    void Open() {
        // The three calls keep the order in which the notebook makes them: the check for the tab
        // button first, then the data, then the showing.
        page->IsReadyToShow();
        page->SetData();
        page->SetEnable();
    }
    // Looks at the object's own flag and not at its parents, so a button counts as shown even when
    // the page around it is hidden.
    static bool Shown(const Handle<GameObject>& object) { return object->activeSelf(); }
    template <class T>
    static bool Shown(const Handle<T>& element) {
        return element->gameObject()->activeSelf();
    }

    Handle<CollectionCardsView> page;
    Handle<game::CollectionCardZoom> zoom;
};

TEST_F(CardsPage, TheFakeTabButtonStandsInUntilAPartIsFound) {
    Configure(2);
    Build(2);
    struct Case {
        const char* name;
        int card, part;  // -1: none
        bool real;
    } cases[] = {
        {"nothing stored", -1, -1, false},
        {"a fresh record", -2, -1, false},
        {"one part of the second card", 1, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store->Clear();
        // -1 stores nothing at all. -2 stores a record with no part found, because it passes this
        // test but not the one for a real card below.
        if (c.card != -1) {
            CardSaveData data(2);
            if (c.card >= 0) data.cards[static_cast<size_t>(c.card)].Parts[static_cast<size_t>(c.part)].collected = true;
            (*store)[CardsCollectionKey] = data.ToJson();
        }
        // The same page is asked in each case, so it has to read the store anew on every call and
        // switch the two buttons back and forth.
        page->IsReadyToShow();
        EXPECT_EQ(Shown(page->tabButton), c.real);
        EXPECT_EQ(Shown(page->fakeTabButton), !c.real);
    }
}

TEST_F(CardsPage, CardsShowTheirArtworkNumberAndPartsAndTheCounterCountsEveryElement) {
    Configure(2);
    game::LocalizationHelper::DefaultTermTable().Set("diary/card0", "The Garden");
    CardSaveData data(2);
    // Completeness is a value of its own in the record: finding the four parts by hand does not
    // set it, so the test sets both.
    for (auto& part : data.cards[0].Parts) part.collected = true;
    data.cards[0].IsComplete = true;
    data.cards[1].Parts[2].collected = true;
    (*store)[CardsCollectionKey] = data.ToJson();
    Build(3);  // one more element than cards
    Open();

    // One complete card over three elements. The surplus element has no card but still counts in
    // the total, while the second card, with one part of four, does not count as open.
    EXPECT_EQ(page->openedCards->text(), "1/3");
    EXPECT_FLOAT_EQ(page->filler->fillAmount(), 1.0f / 3.0f);
    EXPECT_FALSE(Shown(zoom)) << "the zoom is hidden when the sub-tab opens";

    const CollectionCardElement& complete = *page->cards[0];
    EXPECT_EQ(complete.cardId->text(), "1") << "numbers are 1-based";
    EXPECT_EQ(complete.header->text(), "The Garden");
    EXPECT_EQ(complete.card.cardBackground->spriteName(), "whole0");
    EXPECT_TRUE(Shown(complete.card.cardBackground));
    // A complete card shows its whole picture and hides the parts background; an open one shows
    // that background with the parts found so far.
    EXPECT_FALSE(Shown(complete.card.cardPartsBackground));
    EXPECT_TRUE(Shown(complete.zoomInButton));
    EXPECT_TRUE(Shown(complete.rewardButton)) << "its gem is still waiting";
    EXPECT_EQ(complete.cardId->color, platform::Color::black());

    const CollectionCardElement& open = *page->cards[1];
    EXPECT_EQ(open.cardId->text(), "2");
    EXPECT_EQ(open.header->text(), "template header") << "no text for diary/card1";
    EXPECT_EQ(open.card.cardPartsBackground->spriteName(), "back1");
    EXPECT_TRUE(Shown(open.card.cardPartsBackground));
    for (const game::CollectionCardPart& part : open.card.parts) {
        // Slot 2 was stored as found above, and that is LowerLeft.
        const bool found = part.Position == CardPartPosition::LowerLeft;
        EXPECT_EQ(Shown(part.PartImage), found);
        EXPECT_EQ(part.IsActive, found);
        EXPECT_EQ(part.PartImage->spriteName(), "part1_" + std::to_string(static_cast<int>(part.Position)));
    }

    const CollectionCardElement& surplus = *page->cards[2];
    // With no third card the page does not write to this element, so the template's texts stay.
    EXPECT_EQ(surplus.cardId->text(), "template number");
    EXPECT_EQ(surplus.header->text(), "template header");
}

TEST_F(CardsPage, MissingElementsAreMadeFromTheTemplateAndCardsWithoutArtworkAreNotShown) {
    Configure(2);
    CardSaveData data(3);  // the third card has no picture
    data.cards[2].IsComplete = true;
    data.cards[1].IsComplete = true;
    (*store)[CardsCollectionKey] = data.ToJson();
    Build(0);
    Open();
    ASSERT_EQ(page->cards.size(), 2u);
    // Two of the three stored cards are complete, but the third is not configured and gets no
    // element. It counts neither as open nor in the total.
    EXPECT_EQ(page->openedCards->text(), "1/2");
    for (const auto& element : page->cards) EXPECT_EQ(element->transform()->parent(), page->poolRoot.Get());
    EXPECT_EQ(page->cards[1]->cardId->text(), "2");

    // A made element zooms like a placed one, on the page's own record.
    page->cards[1]->zoomInButton->onClick.Invoke();
    EXPECT_TRUE(Shown(zoom));
    EXPECT_EQ(zoom->card->cardId->text(), "2");
    EXPECT_TRUE(Shown(zoom->card->card.cardBackground));
    EXPECT_TRUE(audio.WasPlayed("click"));
    zoom->closeButton->onClick.Invoke();
    // Closing is not checked in the same frame; the zoom gets two frames to go away.
    runtime.StepFrames(2);
    EXPECT_FALSE(Shown(zoom));
}

TEST_F(CardsPage, TakingAGemPaysOneGemFromTheCardAndTheSystemMarksItCollected) {
    Configure(1);
    auto system = StartSystem();
    system->Execute();
    for (int part = 0; part < 4; ++part) Part(*system, 0, part);
    ClearActions();
    // The page is built after the system has written the four parts, so it reads a complete card
    // from the store and offers the gem.
    Build(1);
    Open();
    CollectionCardElement& element = *page->cards[0];
    ASSERT_TRUE(Shown(element.rewardButton));

    element.rewardButton->onClick.Invoke();
    // The button is hidden by now, but Invoke calls its listeners regardless. This second press is
    // what the single flight below is about.
    element.rewardButton->onClick.Invoke();
    EXPECT_TRUE(audio.WasPlayed("goal_done"));
    EXPECT_FALSE(Shown(element.rewardButton));
    std::vector<game::PlayerDataEntity*> flights;
    for (game::PlayerDataEntity* e : Data().GetGroup(game::PlayerDataMatcher::CollectResourceAnimation())->GetEntities())
        flights.push_back(e);
    ASSERT_EQ(flights.size(), 1u) << "one gem, however often the button is pressed";
    const auto& flight = *flights[0]->collectResourceAnimation();
    EXPECT_EQ(flight.resource.type, game::ResourceType::Gem);
    // The gem is not added to the player's resources here; the button makes an entity that
    // describes the flight, and that is where amount and reason are found.
    EXPECT_EQ(flight.resource.value, 1.0);
    EXPECT_EQ(flight.reason.Category, game::ResourceInfoCategory::Rewards);
    EXPECT_EQ(flight.reason.PlaceIdentifier, "CardPart");
    EXPECT_TRUE(page->Data()->cards[0].IsCollected) << "the page's record too";

    // The button has changed the Collection and the page's own record. The stored one follows when
    // the system reacts, and as this is the one configured card, the same reaction finishes the
    // collection.
    system->Execute();
    EXPECT_TRUE(StoredRecord().cards[0].IsCollected);
    EXPECT_EQ(Actions(ActionType::CompleteCollection), 1);
}

TEST_F(CardsPage, TakingTheGemInTheZoomHidesThePagesButtonForThatCard) {
    Configure(2);
    CardSaveData data(2);
    for (auto& card : data.cards) {
        for (auto& part : card.Parts) part.collected = true;
        card.IsComplete = true;
    }
    (*store)[CardsCollectionKey] = data.ToJson();
    Build(2);
    Open();
    // The zoom has a card element of its own, so one gem is now offered by two buttons, and taking
    // it at one must close the other.
    page->cards[1]->zoomInButton->onClick.Invoke();
    ASSERT_TRUE(Shown(zoom->card->rewardButton));
    zoom->card->rewardButton->onClick.Invoke();
    EXPECT_FALSE(Shown(zoom->card->rewardButton));
    EXPECT_FALSE(Shown(page->cards[1]->rewardButton)) << "the page's element of the zoomed card";
    EXPECT_TRUE(Shown(page->cards[0]->rewardButton)) << "the other card's gem still waits";
    // Pressed although hidden, as in the case above. One flight in the whole context means the gem
    // taken in the zoom was not paid again by the page.
    page->cards[1]->rewardButton->onClick.Invoke();
    EXPECT_EQ(Data().GetGroup(game::PlayerDataMatcher::CollectResourceAnimation())->GetEntities().size(), 1u);
}

TEST_F(CardsPage, AMissingElementInTheListIsSkippedAndLogged) {
    Configure(2);
    CardSaveData data(2);
    data.cards[1].IsComplete = true;
    (*store)[CardsCollectionKey] = data.ToJson();
    Build(2);
    // The list is now element, gap, element. The cards go to the elements that exist, so the
    // second card lands at index 2, and two elements for two cards leave none to be made.
    page->cards.insert(page->cards.begin() + 1, Handle<CollectionCardElement>());
    Open();
    EXPECT_TRUE(runtime.log().Contains(LogType::Error, "1 missing card elements")) << runtime.log().Dump();
    ASSERT_EQ(page->cards.size(), 3u) << "no element made for the skipped one";
    EXPECT_EQ(page->cards[0]->cardId->text(), "1");
    EXPECT_EQ(page->cards[2]->cardId->text(), "2");
    // The gap does not count as an element, so the total is 2 and not 3.
    EXPECT_EQ(page->openedCards->text(), "1/2");
}

#if defined(MORV_DEVELOPER_BUILD) && MORV_DEVELOPER_BUILD
TEST_F(CardsPage, TestersCanGrantAPartFromTheInfoButton) {
    Configure(1);
    auto system = StartSystem();
    system->Execute();
    Build(1);
    // Called directly instead of through the button, so the test does not depend on how the button
    // is wired.
    page->AddNewPart();
    std::vector<game::PlayerDataEntity*> flights;
    for (game::PlayerDataEntity* e : Data().GetGroup(game::PlayerDataMatcher::CollectResourceAnimation())->GetEntities())
        flights.push_back(e);
    ASSERT_EQ(flights.size(), 1u);
    const auto& flight = *flights[0]->collectResourceAnimation();
    EXPECT_EQ(flight.resource.type, game::ResourceType::CollectionCardPart);
    EXPECT_EQ(flight.reason.PlaceIdentifier, "CardCollectionPart");
    // The id begins with the card's index, and with one card configured that must be 0. The part
    // after the underscore is left open, as the test does not fix which one is granted.
    EXPECT_EQ(flight.resource.id.substr(0, 2), "0_");
}
#endif

}  // namespace
