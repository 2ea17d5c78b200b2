// The savers' round trips and refusals: the interactive record with its zoom states, the
// watched objects' shown states and the meta inventory.

#include <string>
#include <vector>

#include "core/contexts/MetaDataContext.h"
#include "platform/dialogue/Savers.h"
#include "platform/log/Log.h"
#include "tests/world/objects/ObjectsFixture.h"
#include "world/objects/ActiveObjectsSaver.h"
#include "world/objects/InventorySaver.h"

namespace objects_test {
namespace {

using game::InteractiveActions;
using platform::GameObject;
using platform::Handle;
using platform::LogType;

// Checks that each saver turns its state into JSON text with RecordData() and takes it back with
// ApplyData(), and that malformed text leaves the current state alone. The interactive saver keeps
// a record of its own beside the object, the watcher reads the shown state of its list of objects,
// and the inventory saver works directly on the shared meta data context. The last test sends two
// of them through the save system as one serialized record.
class ObjectSavers : public ObjectsFixture {};

// The list grows to the state plus one and is never cut: state 3 on an empty list gives 4 entries,
// while state 1 on 3 entries leaves 3. A negative state uses entry 0, so -1 gives 1 entry.
TEST_F(ObjectSavers, CurrentZoomPadsTheZoomStatesUpToTheState) {
    struct Case {
        int32_t state;
        size_t before;
        size_t after;
    } cases[] = {{3, 0, 4}, {1, 3, 3}, {0, 0, 1}, {-1, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        game::InteractiveSaveData data;
        data.state = c.state;
        data.zoomStates.resize(c.before);
        if (c.before > 1) data.zoomStates[1].objects = {true};
        game::ZoomState& zoom = data.CurrentZoom();
        EXPECT_EQ(data.zoomStates.size(), c.after);
        // Comparing addresses proves that the caller gets the stored entry, so edits through it
        // reach the record. Such a reference must not be kept across a later call, because growing
        // the vector can move its entries.
        EXPECT_EQ(&zoom, &data.zoomStates[c.state < 0 ? 0 : static_cast<size_t>(c.state)]);
        if (c.before > 1) {
            EXPECT_EQ(zoom.objects, std::vector<bool>{true}) << "an existing entry is kept";
        }
    }
}

TEST_F(ObjectSavers, TheInteractiveRecordRoundTripsWithItsZoomStates) {
    auto object = MakeObject({State(InteractiveActions::InteractiveActionConversation, true, false, {"Talk1"}),
                              State(InteractiveActions::InteractiveActionOpenWindow, true, false, {"ZoomHall"}),
                              State(InteractiveActions::InteractiveActionNone, false, false)});
    // Recording does not pad the list; the zoom states stay empty until CurrentZoom() is asked for
    // one.
    EXPECT_EQ(saver->RecordData(), R"({"state":0,"zoomStates":[]})");
    object->Iterate();
    // At state 1 this call creates entries 0 and 1 and fills only the second, which is why the
    // text below starts with an empty objects list.
    saver->SavedData().CurrentZoom().objects = {true, false};
    const std::string text = saver->RecordData();
    EXPECT_EQ(text, R"({"state":1,"zoomStates":[{"objects":[]},{"objects":[true,false]}]})");

    // MakeObject() leaves the fixture's saver serving the new object, so the text is applied to
    // one that starts at state 0.
    auto restored = MakeObject(object->data.states);
    saver->ApplyData(text);
    EXPECT_EQ(restored->currentStateNumber, 1);
    EXPECT_EQ(saver->RecordData(), text);
}

// The record is kept even though there is no object to hand it to, so the saver warns but loses no
// state.
TEST_F(ObjectSavers, AnInteractiveSaverWithoutItsObjectKeepsTheRecord) {
    auto lone = GameObject::Create("Lone")->AddComponent<game::InteractiveSaver>();
    platform::LogCapture log;
    lone->ApplyData(R"({"state":2})");
    EXPECT_TRUE(log.Contains(LogType::Warning, "InteractiveSaver error: not found object")) << log.Dump();
    EXPECT_EQ(lone->SavedData().state, 2);
}

TEST_F(ObjectSavers, WatchedObjectsRecordAndRestoreTheirShownState) {
    Handle<GameObject> holder = GameObject::Create("Watcher");
    auto watcher = holder->AddComponent<game::ActiveObjectsSaver>();
    std::vector<Handle<GameObject>> watched = {GameObject::Create("A"), GameObject::Create("B"), GameObject::Create("C")};
    watched[1]->SetActive(false);
    watcher->gameObjectsToWatch() = watched;
    // Records match objects by position, so an empty or destroyed entry keeps its slot and records
    // false rather than shifting those after it.
    watcher->gameObjectsToWatch().push_back({});
    EXPECT_EQ(watcher->RecordData(), R"({"active":[true,false,true,false]})") << "a missing object records false";

    platform::Object::Destroy(watched[2]);
    runtime.Step();
    EXPECT_EQ(watcher->RecordData(), R"({"active":[true,false,false,false]})");

    // The cases run on one watcher and build on each other. The first hides A and shows B; the
    // second has one value, so it shows A and leaves B shown; the next three change nothing. The
    // last has six values for four slots: the first two hide A and B, and the surplus is ignored.
    // Values for the destroyed and empty slots are passed over.
    struct Case {
        const char* text;
        bool a, b;
        int errors;
    } cases[] = {
        {R"({"active":[false,true,true,true]})", false, true, 0},
        {R"({"active":[true]})", true, true, 0},
        {"", true, true, 0},
        {R"({"active":)", true, true, 1},
        {R"({"active":"yes"})", true, true, 1},
        {R"({"active":[false,false,true,true,true,true]})", false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        platform::LogCapture log;
        watcher->ApplyData(c.text);
        EXPECT_EQ(watched[0]->activeSelf(), c.a);
        EXPECT_EQ(watched[1]->activeSelf(), c.b);
        EXPECT_EQ(log.Count(LogType::Error), c.errors) << log.Dump();
    }
}

TEST_F(ObjectSavers, TheInventorySaverOwnsTheMetaInventory) {
    // The gem is put in first so that the saver has something to clear when it is added.
    game::InventoryData before;
    before.items.Add("gem", game::InventoryItem(3));
    contexts()->metaData()->ReplaceInventory(before);
    auto inventorySaver = GameObject::Create("Inventory")->AddComponent<game::InventorySaver>();
    ASSERT_TRUE(contexts()->metaData()->hasInventory());
    EXPECT_EQ(contexts()->metaData()->inventory()->data.items.Count(), 0) << "it starts the inventory empty";
    const std::string empty = inventorySaver->RecordData();

    // Keys and values are parallel lists, so "key" has count 1 and "map" has count 2.
    const std::string text = R"({"items":{"keys":["key","map"],"values":[{"count":1},{"count":2}]}})";
    inventorySaver->ApplyData(text);
    EXPECT_EQ(contexts()->metaData()->inventory()->data.items.Count(), 2);
    EXPECT_EQ(inventorySaver->RecordData(), text);

    for (const char* bad : {R"({"items":)", R"({"items":5})", ""}) {
        SCOPED_TRACE(bad);
        platform::LogCapture log;
        inventorySaver->ApplyData(bad);
        // Comparing the full text shows that a rejected record replaces neither item, not even
        // partly.
        EXPECT_EQ(inventorySaver->RecordData(), text) << "the inventory stays as it is";
        EXPECT_EQ(log.Count(LogType::Error), std::string(bad).empty() ? 0 : 1) << log.Dump();
    }
    EXPECT_NE(empty, text);
}

TEST_F(ObjectSavers, TheSaveSystemCarriesEverySaverThroughOneRecord) {
    auto object = MakeObject({State(InteractiveActions::InteractiveActionConversation, true, false, {"Talk1"}),
                              State(InteractiveActions::InteractiveActionNone, false, false)});
    saver->key = "door";
    object->Iterate();
    // Adding this saver empties the meta inventory, so the item has to be put in afterwards or it
    // would be lost before the save.
    auto inventory = GameObject::Create("Inventory")->AddComponent<game::InventorySaver>();
    inventory->key = "inventory";
    game::InventoryData items;
    items.items.Add("key", game::InventoryItem(1));
    contexts()->metaData()->ReplaceInventory(items);

    const std::string saved =
        platform::dialogue::SaveSystem::Serialize(platform::dialogue::SaveSystem::RecordSavedGameData());
    // Both live values are reset, so the final checks can pass only if the state and the item come
    // back from the serialized text.
    object->currentStateNumber = 0;
    contexts()->metaData()->ReplaceInventory(game::InventoryData());

    platform::dialogue::SavedGameData data;
    ASSERT_TRUE(platform::dialogue::SaveSystem::TryDeserialize(saved, data));
    platform::dialogue::SaveSystem::ApplySavedGameData(data);
    EXPECT_EQ(object->currentStateNumber, 1);
    EXPECT_EQ(contexts()->metaData()->inventory()->data.items.Count(), 1);
}

}  // namespace
}  // namespace objects_test
