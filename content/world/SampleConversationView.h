#pragma once
// The sample conversation view: the heroine's panel on the left, the other speaker's on the
// right, the text panel between them with the speakers' titles, narration on the dark panel's
// text, and the continue and skip buttons with the skip's fade. The heroine and Tam have two
// portraits each ("Happy" and "Sad", whose emotion sounds the audio manager plays), and the
// garden's background "bg_garden" loads by name.

#include "platform/scene/Handle.h"

namespace game {
class DialogueUI;
class DarkPanel;
class InMemoryTermTable;
}  // namespace game

namespace game::samples {

inline constexpr const char* GardenTalkConversation = "cs_ch0/GardenTalk";
inline constexpr const char* GardenBackground = "bg_garden";

// The heroine's and Tam's portraits (happy, sad), by actor id.
void AddSampleActorPortraits();
// Built once, kept across scene loads; narration goes to the dark panel's text panel.
platform::Handle<DialogueUI> BuildSampleConversationView(DarkPanel* darkPanel);
void AddSampleConversationTerms(InMemoryTermTable& terms);

}  // namespace game::samples
