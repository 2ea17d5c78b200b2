/*
 * Runs the two savers and the tappable-point data against real game objects and the player's
 * key-value store. The visibility saver takes its state from that store and also answers to its
 * name through the game UI context, while the active-objects saver carries its state in the JSON
 * text passed to and from it. Both tests of the visibility saver go through MakeVisibilitySaver,
 * which needs the store that SetUp puts in place. State lives in the shared contexts, so a test
 * that restarts the runtime must add the store again before using it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/generated/GameUIEntity.h"
#include "core/generated/PlayerDataEntity.h"
#include "platform/base/Dictionary.h"
#include "platform/harness/TestRuntime.h"
#include "platform/json/Json.h"
#include "platform/scene/GameObject.h"
#include "world/objects/ActiveObjectsSaver.h"
#include "world_ui/dialogue/VisibilityUISaver.h"
#include "world_ui/dialogue/WorldTappablePointData.h"

namespace dialogue_bridge_test {

using platform::Handle;

class BridgeSavers : public ::testing::Test {
protected:
    void SetUp() override { AddStore(); }
    // The player's key-value store, as the loaded profile gives it.
    static void AddStore() {
        R().playerData()->ReplaceKeyValueData(platform::MakeRef<platform::Dictionary<std::string, std::string>>());
    }
    static game::Contexts& R() { return *game::Contexts::sharedInstance(); }

    Handle<game::VisibilityUISaver> MakeVisibilitySaver(const std::string& name) {
        auto object = platform::GameObject::Create("Saver " + name);
        object->SetActive(false);
        // The component goes onto an inactive object so that data.name and uiObject are filled in
        // before SetActive(true) wakes it. Activated earlier, it would start without the name it
        // is looked up by.
        auto saver = object->AddComponent<game::VisibilityUISaver>();
        saver->data.name = name;
        saver->uiObject = platform::GameObject::Create("Shown " + name);
        object->SetActive(true);
        return saver;
    }

    platform::harness::TestRuntime runtime;
};

TEST_F(BridgeSavers, AVisibilitySaverShowsItsObjectOnlyForAStoredOne) {
    struct Case {
        const char* stored;  // nullptr: nothing stored
        bool shown;
    };
    // Just the stored value 1 shows the object; 2 counts as hidden although it is not zero, and so
    // does a missing key.
    const Case cases[] = {{"1", true}, {"2", false}, {"0", false}, {nullptr, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "absent");
        runtime.Restart();
        AddStore();
        if (c.stored) R().playerData()->SetIntValue("hintButton", std::stoi(c.stored));
        Handle<game::VisibilityUISaver> saver = MakeVisibilitySaver("hintButton");
        // The argument is no valid record on purpose: the outcome has to follow the stored
        // integer, not this text.
        saver->ApplyData("ignored");
        EXPECT_EQ(saver->uiObject->activeSelf(), c.shown);
        EXPECT_EQ(saver->IsActive(), c.shown);
        // The default of -1 tells a written 0 from a key that was never written, which matters in
        // the case with nothing stored.
        EXPECT_EQ(R().playerData()->GetIntValue("hintButton", -1), c.shown ? 1 : 0) << "the state is written back";
        EXPECT_EQ(saver->RecordData(), "");
    }
}

TEST_F(BridgeSavers, AVisibilitySaverIsTheActivatorOfItsNameUntilDestroyed) {
    Handle<game::VisibilityUISaver> saver = MakeVisibilitySaver("mapButton");
    game::GameUIEntity* entity = game::ContextsExtensions::GetEntityWithUIActivator(*R().gameUI(), "mapButton");
    ASSERT_NE(entity, nullptr);
    entity->uIActivator()->activator->SetActiveUI(true);
    EXPECT_TRUE(saver->uiObject->activeSelf());
    EXPECT_EQ(R().playerData()->GetIntValue("mapButton", 0), 1);

    saver->set_enabled(false);
    EXPECT_NE(game::ContextsExtensions::GetEntityWithUIActivator(*R().gameUI(), "mapButton"), nullptr) << "disabling changes nothing";
    platform::Object::Destroy(platform::Handle<platform::Object>(saver->gameObject()));
    // Destruction is completed by the frame step, so the lookup by name is checked after it.
    runtime.Step();
    EXPECT_EQ(game::ContextsExtensions::GetEntityWithUIActivator(*R().gameUI(), "mapButton"), nullptr);
}

TEST_F(BridgeSavers, ActiveObjectsRecordEachWatchedObjectAndApplyWhereBothListsReach) {
    auto object = platform::GameObject::Create("Watcher");
    object->SetActive(false);
    auto saver = object->AddComponent<game::ActiveObjectsSaver>();
    std::vector<Handle<platform::GameObject>> watched;
    for (int i = 0; i < 3; ++i) watched.push_back(platform::GameObject::Create("w" + std::to_string(i)));
    saver->gameObjectsToWatch() = watched;
    object->SetActive(true);
    watched[1]->SetActive(false);
    // The destroyed object keeps its slot in the watch list, so the record still has three entries
    // and index 2 reads false instead of the list shrinking.
    platform::Object::Destroy(platform::Handle<platform::Object>(watched[2].Get()));
    runtime.Step();
    EXPECT_EQ(saver->RecordData(), R"({"active":[true,false,false]})") << "a destroyed object records false";

    // Switched back on so that the one-entry record below has something to leave alone: it reaches
    // index 0 and stops before index 1.
    watched[1]->SetActive(true);
    saver->ApplyData(R"({"active":[false]})");
    EXPECT_FALSE(watched[0]->activeSelf());
    EXPECT_TRUE(watched[1]->activeSelf()) << "past the record's end: left alone";
    saver->ApplyData("");
    EXPECT_FALSE(watched[0]->activeSelf());
}

TEST_F(BridgeSavers, ATappablePointKeepsItsNameAndPositionThroughJson) {
    // These coordinates are exact in binary floating point, so the comparison after the trip
    // through text needs no tolerance.
    game::WorldTappablePointData point{"well", {1.5f, -2.0f, 0.25f}};
    game::WorldTappablePointData read;
    platform::JsonUtility::FromJsonOverwrite(platform::JsonUtility::ToJson(point), read);
    EXPECT_EQ(read.name, "well");
    EXPECT_EQ(read.worldPosition, point.worldPosition);
}

}  // namespace dialogue_bridge_test
