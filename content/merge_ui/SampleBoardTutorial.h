#pragma once
// The sample templates a board dialogue plays with, built by C++ builders with designer values:
// the level extension "Dialogue" (its screen canvas, the overlay canvas with the black image, its
// own fader and "Show" 0.3 s and "Hide" 0.3 s), the speech bubble "SpeechBubble" (balloon with its
// label, character frame, arrow, tap catcher, "Show" 0.2 s and "Hide" 0.2 s), the finger helper
// "DialogueHelper" (finger with its fingertip, tap circle) and the highlight "SlotHighlight" (its
// capture camera, the mask image under a switched-off root, "Show" and "Hide" 0.25 s) with its
// slice "HighlightSlice" and the slice's quarter sprite lists. Also the English
// "tutorial_merge/..." texts of the sample tutorial's bubble.

#include <string_view>
#include <vector>

namespace game {
class ContentPool;
class InMemoryTermTable;
}  // namespace game

namespace game::samples {

inline constexpr std::string_view DialogueTemplateName = "Dialogue";
inline constexpr std::string_view SpeechBubbleName = "SpeechBubble";
inline constexpr std::string_view DialogueHelperName = "DialogueHelper";
inline constexpr std::string_view SlotHighlightName = "SlotHighlight";
inline constexpr std::string_view HighlightSliceName = "HighlightSlice";
inline constexpr float DialogueClipSeconds = 0.3f;
inline constexpr float BubbleClipSeconds = 0.2f;
inline constexpr float HighlightClipSeconds = 0.25f;

// The tokens the sample tutorial's bubble says, without their "tutorial_merge/" category.
inline constexpr std::string_view TutorialTapSpawnerToken = "sample_tap_spawner";
inline constexpr std::string_view TutorialWellDoneToken = "sample_well_done";

// Registers the builders with the content registry; calling it again changes nothing.
void RegisterSampleTutorialTemplates();
// The pool templates among them; the slice is reached through the highlight.
const std::vector<std::string_view>& SampleTutorialTemplateNames();
// Puts the dialogue, bubble, helper and highlight into the pool's "Tutorial" list and rebuilds
// its maps.
void AddSampleTutorialTemplates(ContentPool& pool);
// Adds the bubble's texts; a term already in the table is replaced.
void AddSampleTutorialTerms(InMemoryTermTable& table);

}  // namespace game::samples
