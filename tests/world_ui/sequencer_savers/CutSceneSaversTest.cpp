// A scripted cut-scene on a small location: the game's commands all known by name, the camera,
// a walk, the darkness, a hidden object and a contact changed by one sequence; the savers'
// record taken, the location built anew as after a restart, and the record brought back. A
// cut-scene stopped half-way leaves no camera move or camera target behind.

#include <string>
#include <vector>

#include "core/contexts/MetaDataContext.h"
#include "core/generated/InputMatcher.h"
#include "core/input/InputTypes.h"
#include "platform/dialogue/Savers.h"
#include "platform/dialogue/SequencerCommand.h"
#include "platform/render/Light2D.h"
#include "tests/world/sequencer_characters/SequencerCharactersFixture.h"
#include "world/characters/CharacterNavigationExtensions.h"
#include "world/lights/GlobalLightSaver.h"
#include "world/objects/ActiveObjectsSaver.h"
#include "world/objects/InventorySaver.h"
#include "world/sequencer/WorldSequencerCommands.h"

namespace seqtest {
namespace {

using platform::GameObject;
using platform::dialogue::SaveSystem;
using platform::dialogue::SavedGameData;

// The location's characters with two cut-scenes: "Intro" changes the location over two lines;
// "Chase" walks the heroine to the gate with the camera following her.
constexpr const char* CutScenes = R"json({
  "actors": [
    {"id": 1, "fields": {"Name": "Vexa", "IsPlayer": true, "IsActive": true}},
    {"id": 2, "fields": {"Name": "Cook", "IsActive": true}}
  ],
  "conversations": [
    {"id": 1, "fields": {"Title": "Intro"}, "actor": 1, "conversant": 2, "entries": [
      {"id": 0, "actor": 1, "conversant": 2, "fields": {}, "sequence": "", "links": [{"conversation": 1, "entry": 1}]},
      {"id": 1, "actor": 1, "conversant": 2, "fields": {"Dialogue Text": "Look"},
       "sequence": "CameraTo((0.50, 1.00, 0.00),2, 1.2); ChMoveTo(Vexa, Hall/door); SetActiveWithEffect(Lantern, false)",
       "links": [{"conversation": 1, "entry": 2}]},
      {"id": 2, "actor": 2, "conversant": 1, "fields": {"Dialogue Text": "Dark"},
       "sequence": "SceneLights(0, global, 0.4, 0.5); AddContact(Garden, 1); Delay(0.6)"}
    ]},
    {"id": 2, "fields": {"Title": "Chase"}, "actor": 1, "conversant": 2, "entries": [
      {"id": 0, "actor": 1, "conversant": 2, "fields": {}, "sequence": "", "links": [{"conversation": 2, "entry": 1}]},
      {"id": 1, "actor": 1, "conversant": 2, "fields": {"Dialogue Text": "Run"},
       "sequence": "CameraTo(Garden/gate, 3, 4); ChMoveTo(Vexa, Garden/gate, false, true)"}
    ]}
  ]
})json";

// Adds a small saved location to the character fixture. BuildLocation assigns new objects to the
// handles below, so after Restart a test has to read them through these members and not through
// copies taken earlier.
class CutSceneSavers : public SequencerCharacters {
protected:
    void SetUp() override {
        SequencerCharacters::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test plays a
        // conversation that was not loaded.
        ASSERT_TRUE(platform::dialogue::DialogueManager::Instance().LoadDatabase(CutScenes)) << log.Dump();
        // No test here taps to continue, so the Intro conversation has to get from its first line
        // to its second by itself.
        controller->set_automaticMode(true);
        game::RegisterGameSequencerCommands();
        // Starts the player's key-value data empty, so the "Contacts" text read later can come
        // only from the cut-scene's AddContact.
        root->playerData()->ReplaceKeyValueData(platform::MakeRef<platform::Dictionary<std::string, std::string>>());
        BuildLocation();
    }

    // The location's saved objects as a fresh scene makes them: the lantern lit, the designer's
    // darkness, an empty inventory.
    void BuildLocation() {
        lantern = GameObject::Create("Lantern");
        auto watcher = GameObject::Create("Watched")->AddComponent<game::ActiveObjectsSaver>();
        // The three saver keys are the same on every build. That is what lets a record taken
        // before Restart find the savers created after it.
        watcher->key = "lantern";
        watcher->gameObjectsToWatch() = {lantern};
        lighting = GameObject::Create("Lighting")->AddComponent<platform::LightingManager2D>();
        lightSaver = GameObject::Create("Light")->AddComponent<game::GlobalLightSaver>();
        lightSaver->key = "light";
        auto inventory = GameObject::Create("Inventory")->AddComponent<game::InventorySaver>();
        inventory->key = "inventory";
        // Restart destroys these together; the lantern and the lighting have handles of their own
        // because the tests look at them directly.
        saverObjects = {watcher->gameObject(), lightSaver->gameObject(), inventory->gameObject()};
    }

    // What a restart leaves: nothing of the location but what a new scene builds.
    void Restart() {
        platform::Object::Destroy(platform::Handle<platform::Object>(lantern));
        platform::Object::Destroy(platform::Handle<platform::Object>(lighting->gameObject()));
        for (const platform::Handle<GameObject>& object : saverObjects)
            platform::Object::Destroy(platform::Handle<platform::Object>(object));
        // The inventory lives in the meta data context and not on a scene object, so destroying
        // the saver would leave the items in place. It is emptied by hand here.
        root->metaData()->ReplaceInventory(game::InventoryData());
        // Destruction takes effect as the frame runs. The old savers have to be gone before
        // BuildLocation adds new ones under the same keys, which the next check confirms.
        Frame();
        ASSERT_TRUE(SaveSystem::Savers().empty());
        BuildLocation();
    }

    // Reads the context and not the saver, so a restored count shows that applying the record
    // really reached the game's data.
    size_t InventoryCount() const { return root->metaData()->inventory()->data.items.Count(); }

    // The expected positions all keep z at -10, because CameraTo changes x and y and leaves the
    // camera's depth alone.
    Vector3 CameraAt() const { return camera->transform()->position(); }

    platform::Handle<GameObject> lantern;
    platform::Handle<platform::LightingManager2D> lighting;
    platform::Handle<game::GlobalLightSaver> lightSaver;
    std::vector<platform::Handle<GameObject>> saverObjects;
};

TEST_F(CutSceneSavers, EveryGameCommandIsKnownByItsName) {
    const std::vector<std::string>& names = game::GameSequencerCommandNames();
    // The count is pinned, so adding or removing a command means changing this number as well.
    EXPECT_EQ(names.size(), 31u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(platform::dialogue::SequencerCommands::IsRegistered(name));
    }
}

TEST_F(CutSceneSavers, ACutSceneChangesTheLocationAndItsSaversBringItBackAfterARestart) {
    game::InventoryData reward;
    // One item makes the inventory differ from a fresh one: the count goes from 1 to 0 on Restart
    // and back to 1 when the record is applied.
    reward.items.Add("key", game::InventoryItem(1));
    root->metaData()->ReplaceInventory(reward);

    ASSERT_TRUE(controller->StartConversation("Intro")) << log.Dump();
    EXPECT_FALSE(lantern->activeSelf()) << "a plain object is hidden at once";
    // Half of the 1.2 s camera move, so both the line and the camera hold must still be in force.
    Seconds(0.6);
    EXPECT_EQ(controller->currentEntry()->id, 1) << "the first line waits for the camera's 1.2 s";
    EXPECT_TRUE(root->input()->cameraEntity()->isInCameraMovement());
    // The second line's Delay of 0.6 s outlasts the 0.5 s light fade, so the darkness has settled
    // at 0.4 by the time the conversation ends.
    ASSERT_TRUE(RunUntil([&] { return !controller->isConversationActive(); })) << log.Dump();
    // The vector is one parameter, so the size is 2 and the move takes 1.2 s.
    EXPECT_EQ(CameraAt(), (Vector3{0.5f, 1.0f, -10.0f}));
    EXPECT_FLOAT_EQ(camera->orthographicSize, 2.0f);
    EXPECT_FALSE(root->input()->cameraEntity()->isInCameraMovement());
    EXPECT_LT(Distance(At(vexa), HallDoor), 0.3f);
    EXPECT_NEAR(lighting->darknessColor.a, 0.4f, 1e-4f);
    // Contacts are kept as JSON text under one key. Searching for the fragment leaves the rest of
    // that text free to change.
    EXPECT_NE(root->playerData()->GetStringValue("Contacts", "").find(R"({"location":"Garden","value":1})"),
              std::string::npos)
        << root->playerData()->GetStringValue("Contacts", "");

    // The record goes through a string, as a save on disk would, so no live object can carry state
    // across the restart.
    const std::string saved = SaveSystem::Serialize(SaveSystem::RecordSavedGameData());
    Restart();
    // The rebuilt location has to differ from the record first. Otherwise the checks after loading
    // would pass even if nothing had been applied.
    EXPECT_TRUE(lantern->activeSelf());
    EXPECT_NEAR(lighting->darknessColor.a, 0.87f, 1e-4f);
    EXPECT_EQ(InventoryCount(), 0u);

    SavedGameData data;
    ASSERT_TRUE(SaveSystem::TryDeserialize(saved, data)) << saved;
    SaveSystem::ApplySavedGameData(data);
    EXPECT_FALSE(lantern->activeSelf());
    EXPECT_NEAR(lighting->darknessColor.a, 0.4f, 1e-4f);
    // A darkness of 0.4 is above zero, so the lighting object stays on; the next test covers the
    // value that switches it off.
    EXPECT_TRUE(lighting->gameObject()->activeSelf());
    EXPECT_TRUE(lightSaver->IsLightActive());
    EXPECT_EQ(InventoryCount(), 1u);
}

TEST_F(CutSceneSavers, TheGlobalLightSwitchedOffByACutSceneStaysOffAfterARestart) {
    Play("SceneLights(0, global, 0, 0.5)");
    // Twice the 0.5 s fade, so the fade to zero and the switching off that follows it are both
    // done.
    Seconds(1.0);
    ASSERT_FALSE(lighting->gameObject()->activeSelf());
    const std::string saved = SaveSystem::Serialize(SaveSystem::RecordSavedGameData());
    Restart();
    ASSERT_TRUE(lighting->gameObject()->activeSelf());
    SavedGameData data;
    ASSERT_TRUE(SaveSystem::TryDeserialize(saved, data)) << saved;
    SaveSystem::ApplySavedGameData(data);
    // The colour and the active state are checked apart, because a record that restored the alpha
    // alone would leave the lighting object on.
    EXPECT_FLOAT_EQ(lighting->darknessColor.a, 0.0f);
    EXPECT_FALSE(lighting->gameObject()->activeSelf());
    EXPECT_FALSE(lightSaver->IsLightActive());
}

TEST_F(CutSceneSavers, ACutSceneStoppedHalfWayLeavesNoCameraHoldBehind) {
    ASSERT_TRUE(controller->StartConversation("Chase")) << log.Dump();
    // The move is given 4 s, so the stop comes long before it could finish by itself.
    Seconds(0.3);
    ASSERT_TRUE(controller->isConversationActive());
    EXPECT_TRUE(root->input()->cameraEntity()->isInCameraMovement());
    controller->StopConversation();
    Seconds(0.1);
    EXPECT_FALSE(root->input()->cameraEntity()->isInCameraMovement());
    // Stopping completes the move and does not freeze it. Only 0.4 s of the 4 s have passed, yet
    // the camera stands at the gate with the requested size of 3.
    EXPECT_EQ(CameraAt(), (Vector3{12.0f, 2.0f, -10.0f}));
    EXPECT_FLOAT_EQ(camera->orthographicSize, 3.0f);
    // The target entity stays in the group after release with its flag set to false, so the test
    // looks for a false value and not for an empty group.
    std::vector<game::InputEntity*> targets = root->input()->GetGroup(game::InputMatcher::CameraTarget())->GetEntities();
    ASSERT_FALSE(targets.empty());
    bool released = false;
    for (game::InputEntity* target : targets) released = released || !target->cameraTarget()->value;
    EXPECT_TRUE(released) << "the camera no longer follows the heroine";
    // The walk is completed in the same way, which puts the heroine at the gate after 0.4 s.
    EXPECT_LT(Distance(At(vexa), GardenGate), 0.05f);
}

}  // namespace
}  // namespace seqtest
