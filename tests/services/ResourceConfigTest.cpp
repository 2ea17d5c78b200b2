// The resource display information of the configuration root, with the board's icon overrides
// and the root serving it to the resource facade; the player-level table read from its JSON.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Contexts.h"
#include "core/data/ResourceServices.h"
#include "core/resources/ContextsResources.h"
#include "platform/harness/TestRuntime.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "services/config/PlayerLevelsConfigData.h"
#include "services/config/ResourceInfoCollection.h"
#include "services/config/ConfigurableRoot.h"

namespace {

using game::Resource;
using game::ResourceType;
using platform::Ref;
using platform::Sprite;

// The collection is filled by hand, and each designer sprite is named after its type, so a test
// can tell from the name alone which sprite was served.
class ResourceIcons : public ::testing::Test {
protected:
    void SetUp() override {
        contexts = game::Contexts::sharedInstance();
        collection = platform::MakeRef<game::ResourceInfoCollection>();
        // Types outside this list, such as EventCup, have no entry, which lets a test ask for a
        // missing icon.
        for (ResourceType type : {ResourceType::Coin, ResourceType::Gem, ResourceType::Energy, ResourceType::Experience,
                                  ResourceType::Souls})
            collection->Info()[type] = {"res/" + platform::EnumInfo<ResourceType>::ToString(type),
                                        Sprite::Named(platform::EnumInfo<ResourceType>::ToString(type)), nullptr};
        // Loot boxes are looked up by id in a table of their own. The two sprites have different
        // names, so a lookup returning the wrong one would show.
        collection->LootBoxInfo()["gold"] = {"box/gold", Sprite::Named("box_gold"), Sprite::Named("box_gold_locked")};
    }

    // The sprite's name, "none" without one.
    static std::string Name(const Sprite* sprite) { return sprite ? sprite->name : "none"; }
    // Joins the served icons in the argument order of OverrideIcons: experience, coin, energy,
    // gem. Souls comes last as the control, since no override exists for it and its name must
    // never change.
    std::string Icons() {
        std::string text;
        for (ResourceType type : {ResourceType::Experience, ResourceType::Coin, ResourceType::Energy, ResourceType::Gem,
                                  ResourceType::Souls})
            text += (text.empty() ? "" : " ") + Name(collection->GetIcon(type));
        return text;
    }

    // Declared first so that it is built before the references below and torn down after them.
    platform::harness::TestRuntime runtime;
    Ref<game::Contexts> contexts;
    Ref<game::ResourceInfoCollection> collection;
};

// For a plain resource only the type decides: the id "anything" and the amount 3 have no effect on
// the Gem icon. An unknown type or loot box id gives a null sprite, not an error.
TEST_F(ResourceIcons, DesignerIconsByTypeAndByLootBox) {
    EXPECT_EQ(Name(collection->GetIcon(ResourceType::Coin)), "Coin");
    EXPECT_EQ(Name(collection->GetIcon(Resource(ResourceType::Gem, "anything", 3))), "Gem");
    EXPECT_EQ(Name(collection->GetIcon(ResourceType::EventCup)), "none");
    EXPECT_EQ(Name(collection->GetLootBoxIcon("gold")), "box_gold");
    EXPECT_EQ(Name(collection->GetLootBoxIcon("silver")), "none");
}

// Overrides do not stack or replace one another. Whoever wants new icons must call
// ResetIconOverrides first, or the call has no visible effect.
TEST_F(ResourceIcons, TheFirstOverridesStandUntilTheyAreReset) {
    // Builds the four sprites in the argument order of OverrideIcons; the tag tells the two boards
    // apart, as in "coin_a" and "coin_b".
    const auto board = [](const char* tag) {
        return std::vector<Ref<Sprite>>{Sprite::Named(std::string("exp_") + tag), Sprite::Named(std::string("coin_") + tag),
                                        Sprite::Named(std::string("energy_") + tag),
                                        Sprite::Named(std::string("gem_") + tag)};
    };
    const std::vector<Ref<Sprite>> first = board("a"), second = board("b");
    collection->OverrideIcons(first[0], first[1], first[2], first[3]);
    EXPECT_EQ(Icons(), "exp_a coin_a energy_a gem_a Souls");
    collection->OverrideIcons(second[0], second[1], second[2], second[3]);
    EXPECT_EQ(Icons(), "exp_a coin_a energy_a gem_a Souls") << "a second call keeps the first sprites";
    EXPECT_EQ(Name(collection->GetIcon(Resource(ResourceType::Coin, 1))), "coin_a");

    // The reset brings back the designer sprites and also lets the next override take hold, which
    // the "_b" names below confirm.
    collection->ResetIconOverrides();
    EXPECT_EQ(Icons(), "Experience Coin Energy Gem Souls");
    collection->OverrideIcons(second[0], second[1], second[2], second[3]);
    EXPECT_EQ(Icons(), "exp_b coin_b energy_b gem_b Souls");
}

// The facade finds icons through the root registered in the contexts; before there is one it
// returns null.
TEST_F(ResourceIcons, TheRegisteredRootServesTheResourceFacade) {
    namespace R = game::ContextsResources;
    EXPECT_EQ(R::GetResoureSprite(*contexts, Resource(ResourceType::Coin, 1)), nullptr) << "no root yet";

    auto object = platform::GameObject::Create("ConfigurableRoot");
    // The object is inactive while the component is added and given its collection, so the root
    // becomes active with Resources already set. The registration is expected only after
    // activation.
    object->SetActive(false);
    platform::Handle<game::ConfigurableRoot> root = object->AddComponent<game::ConfigurableRoot>();
    root->Resources = collection;
    object->SetActive(true);
    ASSERT_TRUE(contexts->assets()->hasConfigurableRoot());

    EXPECT_EQ(Name(R::GetResoureSprite(*contexts, Resource(ResourceType::Coin, 1))), "Coin");
    // A loot box resource is resolved by its id, so "gold" leads to the loot box table and not to
    // the table by type.
    EXPECT_EQ(Name(R::GetResoureSprite(*contexts, Resource(ResourceType::LootBox, "gold", 1))), "box_gold");
    // The override is made on the collection after the root was registered and must show through
    // the facade at once. Energy and gem are passed as null and are not looked at here.
    collection->OverrideIcons(Sprite::Named("exp_b"), Sprite::Named("coin_b"), nullptr, nullptr);
    EXPECT_EQ(Name(R::GetResoureSprite(*contexts, Resource(ResourceType::Coin, 1))), "coin_b");

    // A later root without resource information takes the registration when the first is gone,
    // and leaves the icons served.
    platform::Object::DestroyImmediate(object);
    // Created only after the first object was destroyed immediately, so the two roots never
    // compete for the registration.
    platform::GameObject::Create("Bare root")->AddComponent<game::ConfigurableRoot>();
    // The expected name is the overridden "coin_b", not the designer's "Coin": both the collection
    // and its overrides outlast the root that brought them.
    EXPECT_EQ(Name(R::GetResoureSprite(*contexts, Resource(ResourceType::Coin, 1))), "coin_b");
}

class PlayerLevels : public ::testing::Test {
protected:
    // Keys and values are parallel arrays, so the first key belongs to the first row. The text is
    // also compared character by character with what the table writes back, so the field order,
    // the lack of spaces and number forms such as 1 and 1.5 all matter.
    static constexpr const char* TwoLevels =
        R"({"_levels":{"keys":[1,2],"values":[)"
        R"({"Level":1,"Experience":10,"Rewards":{"elements":[]},"MinOrderLabor":1,"MaxOrderLabor":3,)"
        R"("OrderRewardCoeff":1,"MaxOrdersCount":2,"AvailableSpawners":"BerrySpawner"},)"
        R"({"Level":2,"Experience":40,"Rewards":{"elements":[{"type":17,"value":5,"id":""}]},"MinOrderLabor":1.5,)"
        R"("MaxOrderLabor":4,"OrderRewardCoeff":2.5,"MaxOrdersCount":3,"AvailableSpawners":"BerrySpawner,JamSpawner"}]}})";

    platform::harness::TestRuntime runtime;
    game::PlayerLevelsConfig table;
    // Declared last, so the capture opens after the runtime and the table exist.
    platform::LogCapture log;
};

TEST_F(PlayerLevels, TheTableIsReadFromItsJsonAndWrittenInTheSameForm) {
    EXPECT_EQ(table.Type(), game::ConfigType::PlayerLevelConfig);
    // The number is checked besides the name, so inserting or reordering enum values fails here.
    EXPECT_EQ(static_cast<int>(table.Type()), 6);
    // Taken before any data is loaded and compared again after each change: loading and clearing
    // must refill this same object, because other holders keep their reference to it.
    const Ref<game::RemoteConfigData> held = table.Config();
    EXPECT_EQ(held, table.config);

    table.OverrideData(TwoLevels);
    EXPECT_EQ(log.Entries().size(), 0u) << log.Dump();
    // Stops the test if the rows are missing, before one is looked up below.
    ASSERT_EQ(table.config->Levels().Count(), 2);
    // The index is the level, not the position: [2] finds the row stored under key 2, the second
    // of the two.
    const game::PlayerLevelData& second = table.config->Levels()[2];
    EXPECT_EQ(second.Level, 2);
    EXPECT_EQ(second.Experience, 40);
    ASSERT_EQ(second.Rewards.elements.size(), 1u);
    // Type 17 in the JSON reads as Gem, and the empty stored id equals that of a resource made
    // without one.
    EXPECT_EQ(second.Rewards.elements[0], Resource(ResourceType::Gem, 5));
    EXPECT_FLOAT_EQ(second.MinOrderLabor, 1.5f);
    EXPECT_FLOAT_EQ(second.MaxOrderLabor, 4.f);
    EXPECT_FLOAT_EQ(second.OrderRewardCoeff, 2.5f);
    EXPECT_EQ(second.MaxOrdersCount, 3);
    EXPECT_EQ(second.AvailableSpawners, "BerrySpawner,JamSpawner");
    EXPECT_EQ(platform::JsonUtility::ToJson(*table.config), TwoLevels);
    EXPECT_EQ(held, table.Config()) << "a holder of the table sees the new rows";

    // Loading replaces and does not merge: levels 1 and 2 disappear and only 5 remains. The row
    // gives just its Level, so fields may be left out.
    table.OverrideData(R"({"_levels":{"keys":[5],"values":[{"Level":5}]}})");
    EXPECT_EQ(table.config->Levels().Keys(), std::vector<int32_t>{5}) << "a new table replaces the old rows";

    table.Clear();
    EXPECT_EQ(table.config->Levels().Count(), 0);
    EXPECT_EQ(table.Config(), held);
}

// There are two outcomes. A text that cannot be read as a table leaves the old one, so both rows
// of TwoLevels remain. A text that can be read but holds a bad entry is loaded all the same, with
// the error logged, and one row remains. Having fewer values than keys belongs to the first kind,
// since the keys could no longer be matched to rows.
TEST_F(PlayerLevels, BadJsonIsLoggedAndKeepsTheTable) {
    struct Case {
        const char* name;
        const char* json;
        platform::LogType logged;
        const char* text;
        int rows;
    };
    const std::vector<Case> cases = {
        {"malformed", R"({"_levels":{"keys":[1)", platform::LogType::Error, "cannot be read; the current one is kept", 2},
        {"not an object", "[1,2]", platform::LogType::Error, "cannot be read; the current one is kept", 2},
        {"empty", "  ", platform::LogType::Error, "is empty; the current one is kept", 2},
        {"fewer values than keys", R"({"_levels":{"keys":[1,2],"values":[{}]}})", platform::LogType::Error,
         "cannot be read; the current one is kept", 2},
        {"a level twice", R"({"_levels":{"keys":[3,3],"values":[{"Level":3},{"Level":4}]}})",
         platform::LogType::Error, "is stored twice", 1},
        {"wrong kind", R"({"_levels":{"keys":[1],"values":[{"MaxOrdersCount":"many"}]}})",
         platform::LogType::Error, "MaxOrdersCount: expected a number", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the two known rows again, because the last two cases replace the
        // table. The log is then cleared so that only the bad load is counted.
        table.OverrideData(TwoLevels);
        log.Clear();
        table.OverrideData(c.json);
        EXPECT_EQ(log.CountContaining(c.logged, c.text), 1) << log.Dump();
        // The row count separates keeping from replacing: 2 means the old table stands, 1 that the
        // new text was taken.
        EXPECT_EQ(table.config->Levels().Count(), c.rows);
    }
    // The count alone cannot tell which duplicate survived. Both rows are stored under key 3 but
    // carry Level 3 and Level 4, so reading Level 3 back identifies the first.
    table.OverrideData(R"({"_levels":{"keys":[3,3],"values":[{"Level":3},{"Level":4}]}})");
    EXPECT_EQ(table.config->Levels()[3].Level, 3) << "of a level stored twice the first row is kept";
}

}  // namespace
