/*
 * Gives the panel tests a loaded database, portraits and display names, and a way to make
 * subtitles without playing a conversation. SetUp ties everything to the actor ids: the database
 * maps an id to a name and a Description key, the term table turns that key into the title a
 * player reads, and the portraits are stored under the same id. Line() fills speaker, listener and
 * entry from those ids, so tests refer to people by number.
 */
#pragma once
// A small database of three actors (Vexa the heroine, Bob and Ann) with two portraits each, and
// lines built by hand the way the conversation hands them to its view.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/Contexts.h"
#include "core/contexts/CharacterContext.h"
#include "core/generated/CharacterEntity.h"
#include "core/localization/LocalizationHelper.h"
#include "platform/dialogue/ConversationUI.h"
#include "platform/dialogue/DialogueDatabase.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/harness/TestRuntime.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "ui/config/ObjectView.h"
#include "world_ui/dialogue/ActorPortraits.h"

namespace dialogue_panels_test {

using platform::dialogue::Field;
using platform::dialogue::FieldType;
using platform::dialogue::Subtitle;

// Description holds a localization key, not prose. The conversation's one entry has the sequence
// Delay(100), so a test that starts it keeps it active while working on other things.
constexpr const char* Database = R"json({
  "actors": [
    {"id": 1, "fields": {"Name": "Vexa", "IsPlayer": true, "Description": "actor/vexa"}},
    {"id": 2, "fields": {"Name": "Bob", "Description": "actor/bob"}},
    {"id": 3, "fields": {"Name": "Ann", "Description": "actor/ann"}}
  ],
  "conversations": [{"id": 1, "fields": {"Title": "cs/Talk"}, "actor": 1, "conversant": 2, "entries": [
    {"id": 0, "actor": 1, "conversant": 2, "fields": {"Dialogue Text": "Hi"}, "sequence": "Delay(100)"}]}]
})json";

// An id outside 1 to 3 gives an empty name, not an error, which lets a test build a line with an
// unknown speaker.
inline const char* ActorName(int32_t id) { return id == 1 ? "Vexa" : id == 2 ? "Bob" : id == 3 ? "Ann" : ""; }

// A line of `actor` to `conversant`; the speaker is the actor.
inline Subtitle Line(int32_t actor, int32_t conversant, std::vector<std::pair<std::string, std::string>> fields = {},
                     std::string text = "Hello", int32_t entryId = 7) {
    Subtitle line;
    line.speakerInfo.id = actor;
    line.speakerInfo.Name = ActorName(actor);
    line.speakerInfo.isPlayer = actor == 1;
    line.listenerInfo.id = conversant;
    line.listenerInfo.Name = ActorName(conversant);
    line.listenerInfo.isPlayer = conversant == 1;
    line.formattedText.text = std::move(text);
    line.dialogueEntry.id = entryId;
    // The ids go into the entry as well as the speaker and listener, so both accounts of who is
    // talking agree.
    line.dialogueEntry.ActorID = actor;
    line.dialogueEntry.ConversantID = conversant;
    for (auto& [title, value] : fields) Field::SetValue(line.dialogueEntry.fields, title, value);
    return line;
}

class PanelsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        contexts = game::Contexts::sharedInstance();
        contexts->character()->Init();
        ASSERT_TRUE(platform::dialogue::DialogueManager::Instance().LoadDatabase(Database));
        for (int32_t id : {1, 2, 3}) {
            const std::string name = ActorName(id);
            game::ActorPortraits::Set(id, {platform::Sprite::Named(name + "_happy"), platform::Sprite::Named(name + "_sad")});
        }
        auto& terms = game::LocalizationHelper::DefaultTermTable();
        // Vexa's and Bob's terms differ from their database names, so a title shows which of the
        // two was used; Ann's are the same and can't tell.
        terms.Set("actor/vexa", "Vexa the Brave");
        terms.Set("actor/bob", "Bob the Builder");
        terms.Set("actor/ann", "Ann");
        terms.Set("gui/cs_three_dots", "...");
    }

    // A character entity named `name` whose view is its own object.
    game::CharacterEntity* Character(const std::string& name) {
        platform::Handle<platform::GameObject> object = platform::GameObject::Create(name);
        game::CharacterEntity* entity = contexts->character()->CreateEntity();
        entity->AddName(name);
        entity->AddView(object->AddComponent<game::ObjectView>());
        return entity;
    }

    // Declared first, so it exists before the contexts and outlives them, along with the members
    // of derived fixtures.
    platform::harness::TestRuntime t;
    platform::Ref<game::Contexts> contexts;
};

}  // namespace dialogue_panels_test
