// Trigger zones: only the heroine's trigger body fires them, only while Active and with Empty
// conditions; the actions in order; switching off after firing, or not; the state switching the
// collider and the body; the saved name and state with unreadable records refused.

#include <string>
#include <vector>

#include "core/contexts/CharacterContext.h"
#include "core/generated/CharacterEntity.h"
#include "core/generated/WorldEntity.h"
#include "core/generated/WorldMatcher.h"
#include "platform/dialogue/Lua.h"
#include "platform/dialogue/Savers.h"
#include "platform/log/Log.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "tests/world/triggers/TriggersFixture.h"
#include "testkit/audio/AudioRecorder.h"
#include "world/quests/TriggerObject.h"

namespace triggers_test {
namespace {

using game::TriggerObjectState;
using game::TriggerZoneActionType;

// Puts the value into the one field that goes with the type and leaves the others at their
// defaults: ZoneAction(SetChapter, "ch2") fills chapterName, while conversation and questName stay
// untouched. The switch has no default branch, so a type added later needs its own case here or
// its value is dropped.
game::TriggerZoneActionData ZoneAction(TriggerZoneActionType type, const std::string& value) {
    game::TriggerZoneActionData action;
    action.type = type;
    switch (type) {
        case TriggerZoneActionType::StartConversation: action.conversation = value; break;
        case TriggerZoneActionType::ActivateQuest: action.questName = value; break;
        case TriggerZoneActionType::SetChapter: action.chapterName = value; break;
    }
    return action;
}

// A zone at the origin; bodies walk in at (0, 0) and out at (10, 0).
class TriggerZones : public TriggersFixture {
protected:
    testkit::AudioRecorder audio;

    void SetUp() override {
        // The base set-up comes first because it loads the dialogue database and makes the
        // conversation controller that the zone's actions end up in.
        TriggersFixture::SetUp();
        R().character()->Init();
        // Drops whatever was recorded during set-up, so that a test sees only the calls its own
        // steps cause.
        audio.Clear();
    }

    // Builds the zone in the state a scene would give it. Conditions and deactivateAfterTrigger
    // keep their defaults, and a test that needs others sets them on the returned handle before a
    // body walks in.
    Handle<game::TriggerObject> MakeZone(const std::string& name, TriggerObjectState state,
                                         std::vector<game::TriggerZoneActionData> actions) {
        auto object = platform::GameObject::Create("Zone " + name);
        // The object stays inactive while it is put together, so the zone first comes alive with
        // its name, state and actions in place. Adding the components to an active object would
        // wake the zone before its data is set.
        object->SetActive(false);
        // The box reaches one unit to each side of the object, so a body of radius 0.3 is well
        // inside at x = 0 and well outside at x = 10.
        object->AddComponent<platform::BoxCollider2D>()->size = platform::Vector2(2.0f, 2.0f);
        object->AddComponent<platform::Rigidbody2D>();
        auto zone = object->AddComponent<game::TriggerObject>();
        zone->data = {name, state};
        zone->actions = std::move(actions);
        object->SetActive(true);
        return zone;
    }

    // Makes a walker that starts outside the zone. Its object name matters, because the tests tell
    // the heroine's body from another one by that name alone.
    Handle<platform::GameObject> MakeBody(const std::string& name) {
        auto object = platform::GameObject::Create(name);
        object->transform()->set_position(platform::Vector3(10.0f, 0.0f, 0.0f));
        object->AddComponent<platform::CircleCollider2D>()->radius = 0.3f;
        // Kinematic, so gravity and collisions do not move the body and it stays where Walk puts
        // it between frames.
        object->AddComponent<platform::Rigidbody2D>()->bodyType = platform::RigidbodyType2D::Kinematic;
        return object;
    }

    // The frame after the move lets physics see the new position. Two moves without a frame
    // between them would count as one, and the zone would miss the exit or the entry.
    void Walk(const Handle<platform::GameObject>& body, bool in) {
        body->transform()->set_position(platform::Vector3(in ? 0.0f : 10.0f, 0.0f, 0.0f));
        runtime.StepFrames(1);
    }
    // Walks out before walking in, so every call is a fresh entry, even for a body that an earlier
    // call left standing in the zone. One call takes two frames.
    void Enter(const Handle<platform::GameObject>& body) {
        Walk(body, false);
        Walk(body, true);
    }

    // Makes the character that the chapter action works on; it is separate from the physics body
    // that MakeBody makes. A null chapter leaves the chapter component off altogether, so
    // chapter() must not be read on her until something adds one.
    static game::CharacterEntity* Heroine(const char* chapter) {
        game::CharacterEntity* player = R().character()->CreateEntity();
        player->AddName("Vexa");
        player->AddState(game::Meta::Characters::State::UnderPlayerControl, game::Meta::Characters::State::Idle);
        if (chapter) player->AddChapter(chapter);
        return player;
    }

    // What the dialogue content's "SetActiveTriggerObject" does: the first zone with that name.
    static void SetActiveTriggerObject(const std::string& name, bool isActive) {
        for (game::WorldEntity* e : R().world()->GetGroup(game::WorldMatcher::TriggerObject())->GetEntities()) {
            // The handle may yield nothing, so it is tested before the name is asked for. When no
            // zone has the name, the loop ends and nothing changes.
            game::ITriggerObject* zone = e->triggerObject()->value.Get();
            if (zone && zone->Name() == name) {
                zone->SetActive(isActive);
                return;
            }
        }
    }

    // Reads the dialogue side's copy of the chapter. The heroine's entity holds a second copy, and
    // a chapter change has to reach both.
    static std::string LuaChapter() {
        return Dialogue().lua().GetVariable("Chapter").asString();
    }
};

// The zone registers itself, fires once for the heroine's body with its actions in order, then
// switches off (collider off, body kinematic) and asks for a world save; another body never
// fires it.
TEST_F(TriggerZones, ActiveZoneFiresOnceForTheHeroineAndSwitchesOff) {
    // She starts in another chapter than the "ch2" the zone sets, otherwise the chapter action
    // would have nothing to change and no music call would follow.
    Heroine("ch1");
    Handle<game::TriggerObject> zone =
        MakeZone("gate", TriggerObjectState::Active,
                 {ZoneAction(TriggerZoneActionType::StartConversation, "cs/A"),
                  ZoneAction(TriggerZoneActionType::ActivateQuest, "q/one"),
                  ZoneAction(TriggerZoneActionType::SetChapter, "ch2"),
                  ZoneAction(TriggerZoneActionType::StartConversation, "cs/B")});
    ASSERT_NE(zone->Entity(), nullptr);
    // The entity stores the zone as its interface, so the zone pointer is cast to the same
    // interface before the two are compared.
    EXPECT_EQ(zone->Entity()->triggerObject()->value.Get(), static_cast<game::ITriggerObject*>(zone.Get()));
    // Both raw pointers are used only until the object is destroyed near the end of the test.
    auto* collider = zone->gameObject()->GetComponent<platform::Collider2D>().Get();
    auto* body = zone->gameObject()->GetComponent<platform::Rigidbody2D>().Get();
    EXPECT_TRUE(collider->isTrigger);

    // The other body goes first, while the zone is still on. After the zone has fired, silence
    // would prove nothing about who may fire it.
    Enter(MakeBody("Cat"));
    EXPECT_TRUE(conversations.empty());
    EXPECT_TRUE(zone->IsActive());

    Handle<platform::GameObject> heroine = MakeBody(game::TriggerObject::HeroineTriggerName);
    Enter(heroine);
    // The two conversations are the first and last of the four actions, so this list shows both
    // their order and that the quest and chapter steps between them did not end the run.
    EXPECT_EQ(conversations, (std::vector<std::string>{"cs/A", "cs/B"}));
    EXPECT_EQ(Log().GetQuestState("q/one"), DState::Active);
    EXPECT_EQ(LuaChapter(), "ch2");
    ASSERT_NE(R().character()->GetPlayer(), nullptr);
    EXPECT_EQ(R().character()->GetPlayer()->chapter()->value, "ch2");
    // One call, from the single change ch1 to ch2.
    EXPECT_EQ(audio.MusicCalls(), std::vector<std::string>{"PlayMetaMusic"});
    EXPECT_FALSE(zone->IsActive());
    EXPECT_FALSE(collider->enabled());
    EXPECT_EQ(body->bodyType, platform::RigidbodyType2D::Kinematic);
    // An exact match: firing and switching off together leave one request, and it is for the world
    // data.
    EXPECT_EQ(SaveRequests(), std::vector<game::DataTypes>{game::DataTypes::World});

    // The same body leaves and enters again, but the zone is off now, so the count stays at the
    // two conversations of the first entry.
    Enter(heroine);
    EXPECT_EQ(conversations.size(), 2u);

    // The entity is fetched before the object goes, since the zone cannot be asked for it
    // afterwards. DestroyImmediate takes effect within the call, so no frame is needed before the
    // check.
    game::WorldEntity* entity = zone->Entity();
    platform::Object::DestroyImmediate(zone->gameObject());
    EXPECT_FALSE(entity->isEnabled());
}

// The chapter changes only when it differs from the heroine's; a heroine without one is in none.
TEST_F(TriggerZones, SetChapterOnlyWhenTheHeroinesChapterDiffers) {
    struct Case {
        const char* heroineChapter;
        const char* zoneChapter;
        bool changes;
    };
    // Two rows traced: for no chapter and "ch2", the Lua variable becomes "ch2" and one music call
    // is added; for "ch2" and "ch2", the variable still reads "before" and the count stays the
    // same.
    const Case cases[] = {{nullptr, "ch2", true}, {"ch1", "ch2", true}, {"ch2", "ch2", false}, {"ch1", "", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.heroineChapter ? c.heroineChapter : "(none)") + " -> " + c.zoneChapter);
        // Removes the heroine of the previous row, so the action can find only the one made for
        // this row.
        R().character()->DestroyAllEntities();
        game::CharacterEntity* player = Heroine(c.heroineChapter);
        // A marker that is no chapter name. It shows that the variable was not written at all,
        // even in the row where writing would have put in the chapter she already has.
        Dialogue().lua().SetVariable("Chapter", platform::dialogue::LuaValue(std::string("before")));
        audio.Clear();
        const size_t musicBefore = audio.MusicCalls().size();
        // The action is run directly, without a zone, a body or a physics step, so only the
        // chapter rule is under test.
        game::TriggerZoneAction(ZoneAction(TriggerZoneActionType::SetChapter, c.zoneChapter)).Make();
        EXPECT_EQ(LuaChapter(), c.changes ? c.zoneChapter : "before");
        EXPECT_EQ(audio.MusicCalls().size(), musicBefore + (c.changes ? 1u : 0u));
        if (c.changes) {
            EXPECT_EQ(player->chapter()->value, c.zoneChapter);
        }
    }
}

TEST_F(TriggerZones, ZoneWithAConditionOtherThanEmptyNeverFires) {
    Handle<game::TriggerObject> zone =
        MakeZone("gate", TriggerObjectState::Active, {ZoneAction(TriggerZoneActionType::StartConversation, "cs/A")});
    game::TriggerZoneConditionData empty;
    game::TriggerZoneConditionData other;
    other.type = static_cast<game::TriggerZoneConditionType>(1);
    // One Empty condition stands beside one that is not, so the test shows that a single other
    // condition is enough to hold the zone back.
    zone->conditions = {empty, other};
    Enter(MakeBody(game::TriggerObject::HeroineTriggerName));
    EXPECT_TRUE(conversations.empty());
    // A zone that was held back must not count as used: it stays on and asks for no save.
    EXPECT_TRUE(zone->IsActive());
    EXPECT_TRUE(SaveRequests().empty());
}

// A zone that is off ignores the heroine until the dialogue content switches it on by name; it
// then fires on her next entry.
TEST_F(TriggerZones, NonActiveZoneWaitsForSetActiveTriggerObject) {
    // The two zones start different conversations, so the recorded titles tell which of them
    // fired.
    MakeZone("other", TriggerObjectState::NonActive, {ZoneAction(TriggerZoneActionType::StartConversation, "cs/B")});
    Handle<game::TriggerObject> zone =
        MakeZone("gate", TriggerObjectState::NonActive, {ZoneAction(TriggerZoneActionType::StartConversation, "cs/A")});
    zone->transform()->set_position(platform::Vector3(0.0f, 0.0f, 0.0f));
    Handle<platform::GameObject> heroine = MakeBody(game::TriggerObject::HeroineTriggerName);
    zone->deactivateAfterTrigger = true;
    // The other zone sits away from the heroine's path.
    for (game::WorldEntity* e : R().world()->GetGroup(game::WorldMatcher::TriggerObject())->GetEntities())
        if (e->triggerObject()->value->Name() == "other")
            static_cast<game::TriggerObject*>(e->triggerObject()->value.Get())
                ->transform()
                ->set_position(platform::Vector3(0.0f, 50.0f, 0.0f));

    Enter(heroine);
    EXPECT_TRUE(conversations.empty());

    SetActiveTriggerObject("gate", true);
    EXPECT_TRUE(zone->IsActive());
    // Switching on asks for a save by itself. This is checked before the next entry, because
    // firing and switching off asks for one as well.
    EXPECT_EQ(SaveRequests(), std::vector<game::DataTypes>{game::DataTypes::World});
    // Her body still stands in the zone when it is switched on, but no frame has run since. Enter
    // takes her out first, so the conversation comes from a new entry and not from her being there
    // already.
    Enter(heroine);
    EXPECT_EQ(conversations, std::vector<std::string>{"cs/A"});
    EXPECT_FALSE(zone->IsActive());
}

TEST_F(TriggerZones, ZoneKeptOnFiresOnEveryEntry) {
    Handle<game::TriggerObject> zone =
        MakeZone("gate", TriggerObjectState::Active, {ZoneAction(TriggerZoneActionType::StartConversation, "cs/A")});
    // Set after the zone has come alive, and still in time, because it matters only when the zone
    // fires.
    zone->deactivateAfterTrigger = false;
    Handle<platform::GameObject> heroine = MakeBody(game::TriggerObject::HeroineTriggerName);
    for (int i = 0; i < 3; ++i) Enter(heroine);
    EXPECT_EQ(conversations, (std::vector<std::string>{"cs/A", "cs/A", "cs/A"}));
    EXPECT_TRUE(zone->IsActive());
    // Without a change of state there is nothing to save, however often the zone fires.
    EXPECT_TRUE(SaveRequests().empty());
}

// Through the save system: the saved name replaces the designer's and the saved state switches
// the collider and the body of a zone built again by the scene.
TEST_F(TriggerZones, StateAndNameAreSavedAndRestored) {
    Handle<game::TriggerObject> zone = MakeZone("gate", TriggerObjectState::Active, {});
    // The save system matches a record to its object by this key, so the zone built again below
    // has to carry the same one.
    zone->key = "zone";
    // Changed after the zone was made, which shows that the record takes the name the zone has at
    // the time of saving.
    zone->data.name = "gate_saved";
    zone->SetActive(false);
    // The state is written as a number: 0 for a zone that is off and, as the last step of this
    // test shows, 1 for one that is on.
    EXPECT_EQ(zone->RecordData(), R"({"name":"gate_saved","state":0})");
    const platform::dialogue::SavedGameData saved = platform::dialogue::SaveSystem::RecordSavedGameData();
    platform::Object::DestroyImmediate(zone->gameObject());

    // Built with the designer's name and switched on, so both differ from the record and the
    // checks below can pass only if the record was applied.
    Handle<game::TriggerObject> again = MakeZone("gate", TriggerObjectState::Active, {});
    again->key = "zone";
    platform::dialogue::SaveSystem::ApplySavedGameData(saved);
    EXPECT_EQ(again->Name(), "gate_saved");
    EXPECT_FALSE(again->IsActive());
    EXPECT_FALSE(again->gameObject()->GetComponent<platform::Collider2D>()->enabled());
    EXPECT_EQ(again->gameObject()->GetComponent<platform::Rigidbody2D>()->bodyType,
              platform::RigidbodyType2D::Kinematic);

    // The opposite direction, given to the zone directly: state 1 has to bring back the collider
    // and the Dynamic body, not just the flag.
    again->ApplyData(R"({"name":"gate_saved","state":1})");
    EXPECT_TRUE(again->IsActive());
    EXPECT_TRUE(again->gameObject()->GetComponent<platform::Collider2D>()->enabled());
    EXPECT_EQ(again->gameObject()->GetComponent<platform::Rigidbody2D>()->bodyType,
              platform::RigidbodyType2D::Dynamic);
}

// A record that does not read keeps the designer's name and state, logged; an empty one is no
// record at all.
TEST_F(TriggerZones, UnreadableRecordKeepsTheDesignersZone) {
    // In order: text that breaks off, a name that is a number, a state given as text, a state
    // number outside the known ones, and a list in place of an object. Some of them hold a
    // readable name "x", which must not be taken over either: a record counts as a whole or not at
    // all.
    const char* const records[] = {R"({"name":"x","state":)", R"({"name":5,"state":0})", R"({"name":"x","state":"0"})",
                                   R"({"name":"x","state":7})", R"([1,2])"};
    Handle<game::TriggerObject> zone = MakeZone("gate", TriggerObjectState::Active, {});
    for (const char* record : records) {
        SCOPED_TRACE(record);
        // A new capture for each record, so the count of one error belongs to that record alone.
        platform::LogCapture log;
        zone->ApplyData(record);
        EXPECT_EQ(zone->Name(), "gate");
        EXPECT_TRUE(zone->IsActive());
        EXPECT_TRUE(zone->gameObject()->GetComponent<platform::Collider2D>()->enabled());
        EXPECT_EQ(log.CountContaining(platform::LogType::Error, "TriggerObject"), 1) << log.Dump();
    }
    platform::LogCapture log;
    zone->ApplyData("");
    EXPECT_EQ(zone->Name(), "gate");
    // No entry of any kind, in contrast to the single error that each bad record above must log.
    EXPECT_EQ(log.Entries().size(), 0u);
}

}  // namespace
}  // namespace triggers_test
