/*
 * Builds the conversation view in code and connects it to portraits, emotion sounds and the
 * background asset. BuildSampleConversationView first sets up those shared registries, then
 * creates an inactive root, fills in the buttons, speaker panels and text panels, and activates
 * it. Narration is placed on the dark panel's text object when that is free, and on a child of the
 * view otherwise.
 */
#include "content/world/SampleConversationView.h"

#include <string>

#include "core/localization/LocalizationHelper.h"
#include "platform/content/Content.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "ui/elements/BasePanel.h"
#include "ui/hud/DarkPanel.h"
#include "world/sequencer/SequencerAudioCommands.h"
#include "world_ui_audio/ManagerAudio.h"
#include "world_ui_audio/ManagerAudioConfig.h"
#include "world_ui/dialogue/ActorPortraits.h"
#include "world_ui/dialogue/DialogueCharacterPanel.h"
#include "world_ui/dialogue/DialoguePanel.h"
#include "world_ui/dialogue/DialogueTextPanel.h"
#include "world_ui/dialogue/DialogueUI.h"
#include "world_ui/dialogue/EmotionSounds.h"

namespace game::samples {

namespace {

using platform::GameObject;
using platform::Handle;

Handle<GameObject> Child(const Handle<GameObject>& parent, const std::string& name) {
    Handle<GameObject> child = GameObject::Create(name, platform::TransformKind::Rect);
    child->transform()->SetParent(parent->transform(), false);
    return child;
}

// The emotion image sits on the panel object itself, while the background is a child with its own
// image and its own panel component, so it can be animated separately.
Handle<DialogueCharacterPanel> SpeakerPanel(const Handle<GameObject>& parent, const std::string& name, bool player) {
    Handle<GameObject> object = Child(parent, name);
    Handle<DialogueCharacterPanel> panel = object->AddComponent<DialogueCharacterPanel>();
    panel->isPlayerPanel = player;
    panel->emotionImage = object->AddComponent<platform::Image>();
    Handle<GameObject> background = Child(object, "Background");
    panel->backgroundImage = background->AddComponent<platform::Image>();
    panel->backgroundAnimation = background->AddComponent<BasePanel>();
    // The speaking side grows by 5 percent and the silent side is tinted to 60 percent grey, which
    // shows whose turn it is.
    panel->onActiveState.scale = {1.05f, 1.05f, 1.0f};
    panel->onInactiveState.color = platform::Color(0.6f, 0.6f, 0.6f, 1.0f);
    return panel;
}

// The text, typed out with its typing sounds.
Handle<DialogueTextPanel> TextPanel(const Handle<GameObject>& object) {
    // The object may be a new child or the dark panel's existing text object, so this only adds to
    // it and changes nothing already there.
    Handle<DialogueTextPanel> text = object->AddComponent<DialogueTextPanel>();
    Handle<GameObject> desc = Child(object, "Desc");
    text->descText = desc->AddComponent<platform::TextLabel>();
    // The typewriter needs the label created on the line before, so the order of these two
    // matters.
    desc->AddComponent<platform::Typewriter>()->label = text->descText;
    desc->AddComponent<CustomTypewriterEffect>();
    text->titleLeftText = Child(object, "TitleLeft")->AddComponent<platform::TextLabel>();
    text->titleRightText = Child(object, "TitleRight")->AddComponent<platform::TextLabel>();
    return text;
}

// The manager is looked up at each call, so the function can be installed before any manager
// exists. Without a manager or its configuration the emotion is silent.
void PlayEmotionSound(const std::string& emotion) {
    const Handle<ManagerAudio> audio = ManagerAudio::SharedInstance();
    if (!audio || !audio->GetConfig()) return;
    audio->PlayAudioClip(audio->GetConfig()->GetEmotionSound(emotion));
}

}  // namespace

void AddSampleActorPortraits() {
    // Each actor's list is happy first, then sad; the order matters to code that picks a portrait
    // by position.
    for (const int32_t actor : {1, 4})
        ActorPortraits::Set(actor, {platform::Sprite::Named("Happy"), platform::Sprite::Named("Sad")});
}

Handle<DialogueUI> BuildSampleConversationView(DarkPanel* darkPanel) {
    AddSampleActorPortraits();
    EmotionSounds::SetPlayer(&PlayEmotionSound);
    // Registers the background only when its key is free, so a second build leaves the existing
    // asset in place.
    if (!platform::Content::Contains(GardenBackground))
        platform::Content::RegisterAsset(GardenBackground, platform::Sprite::Named(GardenBackground));

    Handle<GameObject> root = GameObject::Create("ConversationView", platform::TransformKind::Rect);
    // Kept off until the fields below are filled, so the view does not become active with empty
    // references.
    root->SetActive(false);
    Handle<DialogueUI> view = root->AddComponent<DialogueUI>();
    view->_continueButton = Child(root, "Continue")->AddComponent<platform::Button>();
    view->_skipButton = Child(root, "Skip")->AddComponent<platform::Button>();
    view->_skipFadeImage = Child(root, "Fade")->AddComponent<platform::Image>();
    Handle<GameObject> panelObject = Child(root, "Panel");
    Handle<DialoguePanel> panel = panelObject->AddComponent<DialoguePanel>();
    panel->panelPC = SpeakerPanel(panelObject, "Heroine", true);
    panel->panelNPC = SpeakerPanel(panelObject, "Other", false);
    panel->textPanel = TextPanel(Child(panelObject, "Text"));
    // The dark panel's text is used only if it exists and has no DialogueTextPanel yet. A second
    // view built on the same dark panel therefore gets its own "Narration" child instead of a
    // duplicate component.
    if (darkPanel && darkPanel->textPanel && !darkPanel->textPanel->GetComponent<DialogueTextPanel>())
        panel->textPanelDark = TextPanel(darkPanel->textPanel->gameObject());
    else
        panel->textPanelDark = TextPanel(Child(panelObject, "Narration"));
    root->SetActive(true);
    // Each call makes a new root that outlives scene loads, so the caller should build once and
    // keep the returned handle.
    platform::Object::DontDestroyOnLoad(Handle<platform::Object>(root.Get()));
    return view;
}

// Two of the keys are plain speaker descriptions, not paths: "The heroine" is looked up and shown
// as "Vexa".
void AddSampleConversationTerms(InMemoryTermTable& terms) {
    terms.Set("gui/cs_three_dots", "...");
    terms.Set("The heroine", "Vexa");
    terms.Set("A minion", "Minion");
}

}  // namespace game::samples
