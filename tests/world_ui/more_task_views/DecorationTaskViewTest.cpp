// Selling a decoration state from the task window: the purchase with its statistics, look and
// save; the board route when the price is lacking; orders naming nothing that exists.

#include "tests/world_ui/more_task_views/MoreTaskViewsFixture.h"

#include "core/generated/WorldEntity.h"
#include "world/buildings/Decoration.h"
#include "world/buildings/DecorationSaver.h"
#include "world_ui/tasks/DecorationTaskView.h"

namespace more_task_views {
namespace {

using game::DataTypes;
using game::DecorationSignal;
using game::DecorationSource;
using game::Resource;
using game::ResourceType;

// The tests share one decoration called "fountain". They open an order for it and then compare its
// save record, its visible variant, the player's coins and the recorded requests.
class DecorationTaskViewTest : public MoreTaskViewsFixture {
protected:
    void SetUp() override {
        MoreTaskViewsFixture::SetUp();
        decoration = MakeDecoration("fountain");
    }

    // A decoration with three variants of one view each, and its saver.
    static Handle<game::Decoration> MakeDecoration(const std::string& id) {
        auto object = platform::GameObject::Create(id);
        // The object stays inactive while it is put together and is switched on at the end, so
        // activation meets a decoration whose ID, states and saver are already in place.
        object->SetActive(false);
        object->transform()->set_position({0.5f, 1.0f, 0.0f});
        auto made = object->AddComponent<game::Decoration>();
        made->set_ID(id);
        auto defaultObject = platform::GameObject::Create("Default");
        defaultObject->transform()->SetParent(object->transform());
        // The default object goes into a list of its own, so indexes 0 to 2 of the states are the
        // three variants.
        made->defaultStates.push_back(defaultObject);
        for (int i = 0; i < 3; ++i) {
            auto view = platform::GameObject::Create("Variant" + std::to_string(i));
            view->transform()->SetParent(object->transform());
            // Hidden from the start, so a variant that is active later must have been shown by the
            // purchase.
            view->SetActive(false);
            game::Meta::World::CustomizableState state;
            state.title = "Variant" + std::to_string(i);
            state.views.push_back(view);
            made->states.push_back(state);
        }
        object->AddComponent<game::DecorationSaver>();
        object->SetActive(true);
        return made;
    }
    // Returns the live record by reference, so tests use it both to prepare the slots and to read
    // what the purchase changed.
    game::DecorationSaveData& Record() { return decoration->gameObject()->GetComponent<game::DecorationSaver>()->decorateSaveData; }
    // The index must be from 0 to 2, and the single view of that state answers for the whole
    // variant.
    bool VariantShown(int i) const { return decoration->states[static_cast<size_t>(i)].views[0]->activeSelf(); }

    // The requests are cleared after opening, so that what the window asked for while it was being
    // shown does not mix with the results of the tap.
    platform::Ref<game::DecorationTaskView> OpenOrder(const std::string& object, int32_t state, double price) {
        auto view = platform::MakeRef<game::DecorationTaskView>("Decoration");
        view->SetDecorationData(object, state, "Garden", Resource(ResourceType::Coin, price));
        Open(view);
        ClearRequests();
        return view;
    }
    // Joins the stored order into one string, such as "fountain/1/Garden/Coin_30", so that a
    // single comparison covers all four fields. It dereferences the order, so one must have been
    // stored first.
    std::string Order() const {
        const auto& order = *trackable->DecorationOrder;
        return order.WorldObject + "/" + std::to_string(order.State) + "/" + order.Scene + "/" + order.Price.ToString();
    }

    Handle<game::Decoration> decoration;
};

// The price becomes the condition and the state becomes the reward, with the object's id as the
// reward's name and the state index as its amount.
TEST_F(DecorationTaskViewTest, TheOrderIsThePriceAndTheStateItPaysWith) {
    auto view = OpenOrder("fountain", 2, 30);
    ASSERT_TRUE(window);
    EXPECT_EQ(view->conditions, (std::vector<Resource>{Resource(ResourceType::Coin, 30)}));
    EXPECT_EQ(view->rewards, (std::vector<Resource>{Resource(ResourceType::DecorationObjectState, "fountain", 2)}));
    // The point is the position MakeDecoration gave the fountain, so the camera goes to the
    // ordered object.
    EXPECT_EQ(CameraCalls(), (std::vector<std::string>{"CameraTo((0.50, 1.00, 0.00),2, 1.2)"}));
    EXPECT_EQ(Caption(), "Buy");

    // The saved order is kept as it is, so a later purchase names the same record.
    auto order = platform::MakeRef<game::DecorationOrderTrackable>();
    order->WorldObject = "fountain";
    order->State = 1;
    order->Price = Resource(ResourceType::Gem, 4);
    view->SetDecorationData(order);
    EXPECT_EQ(view->Order(), order);
    // The window is already open with the first order, so the conditions and rewards must be
    // replaced and not added to.
    EXPECT_EQ(view->conditions, (std::vector<Resource>{Resource(ResourceType::Gem, 4)}));
    EXPECT_EQ(view->rewards, (std::vector<Resource>{Resource(ResourceType::DecorationObjectState, "fountain", 1)}));
}

// Outside a cut-scene the purchase is saved at once; during one it still reaches the next save.
TEST_F(DecorationTaskViewTest, APurchaseSpendsUnlocksShowsCountsAndSaves) {
    for (bool important : {false, true}) {
        SCOPED_TRACE(important ? "during an important action" : "plain");
        // Both passes buy the same state of the same fountain, so the slots and the coins are put
        // back; otherwise the second pass would start with slot 2 already unlocked.
        Record().Slots = {true, false, false, false};
        R().playerData()->ReplaceCoins(100);
        OpenOrder("fountain", 2, 30);
        // The important action begins after the window has opened and before the purchase, so it
        // is in force when the save is requested.
        if (important) R().metaData()->AddImportantAction("cs");
        Complete();
        // 100 coins less the price of 30.
        EXPECT_EQ(R().playerData()->coins()->value, 70);
        EXPECT_TRUE(Record().Slots[2]);
        // Only the ordered slot may open; its neighbour shows that the states before it are not
        // unlocked along the way.
        EXPECT_FALSE(Record().Slots[1]);
        EXPECT_TRUE(VariantShown(2));
        EXPECT_EQ(ViewSounds(), (std::vector<std::string>{"start_button"}));
        const auto opened = Actions(game::ActionType::DecorationOpened);
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].first.Count, 1);
        EXPECT_EQ(opened[0].first, game::ActionParams(1)) << "no currency, unlike the decorations window's";
        EXPECT_TRUE(opened[0].second) << "counted as a statistic";
        const auto bought = Actions(game::ActionType::BuyDecorationState);
        ASSERT_EQ(bought.size(), 1u);
        EXPECT_EQ(bought[0].first, game::ActionParams(1, "Coin", "fountain"));
        EXPECT_FALSE(bought[0].second);
        // The second value tells whether the save is forced: true in the plain pass and false
        // during the important action.
        const std::pair<DataTypes, bool> save{DataTypes::World | DataTypes::Resources, !important};
        // Matching entries are counted instead of comparing the whole list, so other saves may
        // stand beside this one, but this one must be requested exactly once.
        int matching = 0;
        for (const auto& s : Saves()) matching += s == save ? 1 : 0;
        EXPECT_EQ(matching, 1) << "forced only outside an important action";
        EXPECT_FALSE(window->IsShown());
        EXPECT_TRUE(loading->loads.empty());
        if (important) R().metaData()->RemoveImportantAction("cs");
    }
}

// Ten coins against a price of thirty. The test taps the button directly, so that it can look at
// the state right after the tap and again once the window has gone.
TEST_F(DecorationTaskViewTest, LackingThePriceKeepsTheOrderAndStartsTheBoardOnceHidden) {
    R().playerData()->ReplaceCoins(10);
    OpenOrder("fountain", 1, 30);
    game::WorldEntity* entity = decoration->Entity();
    ASSERT_NE(entity, nullptr);
    audio.Clear();
    window->_elements.CompleteButton->Click();
    // No frame has run since the tap, so the signal, the stored order and its save must all be
    // made at once and not when the window hides.
    ASSERT_TRUE(entity->hasDecorationSignal());
    EXPECT_EQ(entity->decorationSignal()->value, DecorationSignal::Cancel);
    EXPECT_EQ(entity->decorationSignal()->source, DecorationSource::None);
    EXPECT_EQ(Order(), "fountain/1/Garden/Coin_30");
    // The whole list is compared: a single save of the events, not forced.
    EXPECT_EQ(Saves(), (std::vector<std::pair<DataTypes, bool>>{{DataTypes::Events, false}}));
    // The board is expected only after these frames, when the window is hidden.
    runtime.StepFrames(3);
    EXPECT_FALSE(window->IsShown());
    EXPECT_EQ(loading->loads.size(), 1u);
    EXPECT_EQ(ViewSounds(), (std::vector<std::string>{"click"}));
    // Neither the coins nor the slot may change on this route, since nothing was bought.
    EXPECT_EQ(R().playerData()->coins()->value, 10);
    EXPECT_FALSE(Record().Slots[1]);
}

TEST_F(DecorationTaskViewTest, APendingDecorationSignalIsLeftInPlace) {
    R().playerData()->ReplaceCoins(10);
    OpenOrder("fountain", 1, 30);
    game::WorldEntity* entity = decoration->Entity();
    // The entity already carries a signal before the tap. Its value and source both differ from
    // the Cancel and None that this route would otherwise set, so an overwrite would show in
    // either field.
    entity->ReplaceDecorationSignal(DecorationSignal::Start, DecorationSource::Indicator);
    platform::LogCapture log;
    Complete();
    EXPECT_EQ(log.Count(platform::LogType::Error), 0) << log.Dump();
    EXPECT_EQ(entity->decorationSignal()->value, DecorationSignal::Start);
    EXPECT_EQ(entity->decorationSignal()->source, DecorationSource::Indicator);
    EXPECT_EQ(Order(), "fountain/1/Garden/Coin_30") << "the order is still kept";
    // A signal already in place must not stop the rest of the route: the board still starts once.
    EXPECT_EQ(loading->loads.size(), 1u);
}

// Everything is checked before the price is spent.
TEST_F(DecorationTaskViewTest, AnOrderForAnUnknownObjectOrStateLogsAndSpendsNothing) {
    struct Case {
        const char* object;
        int32_t state;
        const char* error;
    };
    // The record has four slots but the fountain only three states, so the bad indexes cover three
    // situations: 3 fits the slots and not the states, 4 fits neither, and -1 is below both. The
    // "well" row fails earlier, since no such object was made.
    const Case cases[] = {
        {"well", 1, "DecorationTaskView: cannot find entity with id: well"},
        {"fountain", 3, "the state 3 of fountain"},  // a slot, but the object has three states
        {"fountain", 4, "the state 4 of fountain"},
        {"fountain", -1, "the state -1 of fountain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object + std::string(" ") + std::to_string(c.state));
        OpenOrder(c.object, c.state, 30);
        // Created after the order is opened, so the expected error must come from the attempt to
        // buy.
        platform::LogCapture log;
        Complete();
        EXPECT_TRUE(log.Contains(platform::LogType::Error, c.error)) << log.Dump();
        EXPECT_EQ(R().playerData()->coins()->value, 100);
        // The whole array is compared, so a slot unlocked by mistake is noticed wherever it lies.
        EXPECT_EQ(Record().Slots, (std::array<bool, 4>{true, false, false, false}));
        EXPECT_TRUE(Saves().empty());
        EXPECT_TRUE(Actions(game::ActionType::BuyDecorationState).empty());
        EXPECT_TRUE(ViewSounds().empty());
        // Closed here so that the next row begins with a window of its own.
        window->Close();
        runtime.StepFrames(3);
    }
}

}  // namespace
}  // namespace more_task_views
