/*
 * Shows one side of a conversation: portrait, emotion sound, background picture and a bark over
 * the character in the world. SetContent drives it for each line: it decides whether this side is
 * speaking, lets UpdateCharacter pick the actor and portrait, then applies the active or inactive
 * look. The player's panel and the other one run the same code and differ by isPlayerPanel. The
 * names of the last speaker, emotion and background carry over between lines and steer sounds and
 * loads.
 */
#include "world_ui/dialogue/DialogueCharacterPanel.h"

#include <charconv>
#include <limits>
#include <vector>

#include "core/Contexts.h"
#include "core/contexts/CharacterContext.h"
#include "core/generated/CharacterEntity.h"
#include "core/helpers/AddressablesHelper.h"
#include "platform/dialogue/ConversationUI.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/random/EngineRandom.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/tasks/Cancellation.h"
#include "platform/ui/Graphics.h"
#include "ui/config/ObjectView.h"
#include "world_ui/dialogue/ActorPortraits.h"
#include "world_ui/dialogue/DialogueEntryFlags.h"
#include "world_ui/dialogue/EmotionSounds.h"
#include "world/reactions/MainBarkUI.h"

namespace game {

namespace {

// Negative, so the range check in UpdateCharacter rejects it like any other index below zero.
constexpr int32_t NoIndex = std::numeric_limits<int32_t>::min();

// The emotion field as a portrait index: a missing field is the first portrait, a text that is
// not a whole number is no index at all.
int32_t EmotionIndex(const platform::dialogue::DialogueEntry& entry, const char* field) {
    const platform::dialogue::Field* found = platform::dialogue::Field::Lookup(entry.fields, field);
    if (!found || found->value.empty()) return 0;
    const std::string& text = found->value;
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed: "2" gives 2, while "2a", " 2" and a number too large for
    // int32_t give NoIndex.
    if (error != std::errc{} || end != text.data() + text.size()) return NoIndex;
    return value;
}

// The character's name serves as its id. Any missing link, from the contexts to the view, gives an
// empty handle, and the bark is looked for on the view itself before its children.
platform::Handle<MainBarkUI> FindBark(const std::string& characterName) {
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    if (!contexts || characterName.empty()) return {};
    CharacterContext& characters = *contexts->character();
    if (!characters.HasId(characterName)) return {};
    CharacterEntity* character = characters.ById(characterName);
    if (!character || !character->hasView()) return {};
    ObjectView* view = character->view()->view.Get();
    if (!view) return {};
    platform::Handle<MainBarkUI> bark = view->GetComponent<MainBarkUI>();
    if (!bark) bark = view->GetComponentInChildren<MainBarkUI>(true);
    return bark;
}

}  // namespace

// Copies the setup only. A copied token source would let the copy's destructor cancel a load of
// the original.
DialogueCharacterPanel::DialogueCharacterPanel(const DialogueCharacterPanel& o)
    : BasePanel(o),
      onActiveState(o.onActiveState),
      onInactiveState(o.onInactiveState),
      isPlayerPanel(o.isPlayerPanel),
      emotionImage(o.emotionImage),
      backgroundImage(o.backgroundImage),
      backgroundAnimation(o.backgroundAnimation) {}

DialogueCharacterPanel::~DialogueCharacterPanel() {
    if (_cancellationTokenSource) _cancellationTokenSource->Cancel();
}

void DialogueCharacterPanel::OnAwakeAction() {
    BasePanel::OnAwakeAction();
    if (!emotionImage) emotionImage = GetComponent<platform::Image>();
}

// Tells whether this panel shows the entry's actor rather than its conversant. For a line from an
// NPC to the player, the player panel gets false and shows the conversant, the player; the other
// gets true and shows the NPC. Between two NPCs the entry's flag decides which panel takes the
// actor.
bool DialogueCharacterPanel::ShowsActor(const platform::dialogue::DialogueEntry& entry, bool playerPanel) {
    if (DialogueEntryFlags::IsNPCDialogue(entry)) {
        const NpcActiveConversant active = DialogueEntryFlags::GetNpcActiveConversant(entry);
        return playerPanel ? active == NpcActiveConversant::Actor : active == NpcActiveConversant::Listener;
    }
    return playerPanel ? entry.ActorID == PlayerActorId : entry.ConversantID == PlayerActorId;
}

bool DialogueCharacterPanel::SetContent(const platform::dialogue::Subtitle* line) {
    if (!line) return false;
    const platform::dialogue::DialogueEntry& entry = line->dialogueEntry;
    if (DialogueEntryFlags::IsNPCDialogue(entry)) {
        const NpcActiveConversant active = DialogueEntryFlags::GetNpcActiveConversant(entry);
        isSelected = active == (isPlayerPanel ? NpcActiveConversant::Actor : NpcActiveConversant::Listener);
    } else {
        isSelected = (line->speakerInfo.IsPlayer() && isPlayerPanel) || (line->speakerInfo.IsNPC() && !isPlayerPanel);
    }
    // Must be set before UpdateCharacter, as CheckSound compares it with the panel's character to
    // see who is speaking.
    _lastSpeakerName = line->speakerInfo.Name;
    Show(nullptr);
    // Has to run before ShowBark, which looks up the character by the name set there.
    UpdateCharacter(*line);

    platform::Image* image = emotionImage.Get();
    if (isSelected) {
        ShowBark();
        if (image) onActiveState.Apply(*image);
    } else {
        HideBark();
        if (image) onInactiveState.Apply(*image);
    }
    return true;
}

void DialogueCharacterPanel::UpdateCharacter(const platform::dialogue::Subtitle& line) {
    platform::Image* image = emotionImage.Get();
    if (!image) return;
    const platform::dialogue::DialogueEntry& entry = line.dialogueEntry;
    const bool showsActor = ShowsActor(entry, isPlayerPanel);
    const platform::dialogue::Actor* actor = platform::dialogue::DialogueManager::Instance().masterDatabase().GetActor(
        showsActor ? entry.ActorID : entry.ConversantID);
    if (!actor) return;
    // Set before the portrait is looked up, so the bark finds the right character even when the
    // actor has no portrait.
    characterName = actor->Name();
    const int32_t index = EmotionIndex(entry, showsActor ? EmotionActorField : EmotionConversantField);
    const std::vector<platform::Ref<platform::Sprite>>& portraits = ActorPortraits::Get(actor->id);
    // Without a usable portrait the previous image and background stay as they are.
    if (index < 0 || index >= static_cast<int32_t>(portraits.size())) return;
    const platform::Ref<platform::Sprite>& sprite = portraits[static_cast<size_t>(index)];
    if (!sprite) return;
    image->sprite = sprite;
    // Only the panel showing the entry's actor may sound, so one line does not play for both
    // sides.
    if (showsActor) CheckSound(sprite->name);
    UpdateBackground(entry);
}

void DialogueCharacterPanel::CheckSound(const std::string& spriteName) {
    int32_t chance = SoundChance;
    // The lower-level rule for repeats applies only while this panel's character is the speaker
    // and the emotion sprite is the same as last time; otherwise SoundChance holds.
    if (_lastSpeakerName == characterName)
        chance = _previousEmotionName == spriteName ? RepeatedSoundChance : SoundChance;
    _previousEmotionName = spriteName;
    if (chance >= platform::EngineRandom::Range(0, 100)) EmotionSounds::Play(spriteName);
}

void DialogueCharacterPanel::UpdateBackground(const platform::dialogue::DialogueEntry& entry) {
    if (platform::dialogue::Field::IsFieldAssigned(entry.fields, BackgroundField))
        ShowBackground(platform::dialogue::Field::LookupValue(entry.fields, BackgroundField));
    else
        HideBackground();
}

void DialogueCharacterPanel::ShowBackground(const std::string& assetName) {
    // The name is stored when a load starts, so a second request for the same picture neither
    // restarts it nor shows it again.
    if (!backgroundAnimation || assetName == _lastBackgroundAsset) return;
    // Only the newest load may show: an older one arriving late would put back a stale picture.
    if (_cancellationTokenSource) _cancellationTokenSource->Cancel();
    _cancellationTokenSource = platform::MakeRef<platform::CancellationTokenSource>();
    _lastBackgroundAsset = assetName;
    // The panel may be destroyed before the load ends; the handle is then empty and the callback
    // returns.
    platform::Handle<DialogueCharacterPanel> self(this);
    AddressablesHelper::LoadAsset<platform::Sprite>(
        assetName, _cancellationTokenSource->Token(), [self](const platform::Ref<platform::Sprite>& sprite) {
            DialogueCharacterPanel* panel = self.Get();
            if (!panel) return;
            if (platform::Image* background = panel->backgroundImage.Get()) background->sprite = sprite;
            if (BasePanel* animation = panel->backgroundAnimation.Get()) animation->Show(nullptr);
        });
}

void DialogueCharacterPanel::HideBackground() {
    if (!backgroundAnimation) return;
    // Cancelled first, so that a load still under way does not bring the background back after it
    // was hidden.
    if (_cancellationTokenSource) _cancellationTokenSource->Cancel();
    backgroundAnimation->Hide(nullptr);
    // Forgotten so that the same picture on a later line shows again.
    _lastBackgroundAsset.clear();
}

void DialogueCharacterPanel::ShowBark() {
    platform::Handle<MainBarkUI> bark = FindBark(characterName);
    if (!bark) return;
    // Remembered so that HideBark reaches this very bark even after characterName has changed.
    lastBark = bark;
    bark->Bark(std::string(ThreeDotsToken), ThreeDotsDuration);
}

void DialogueCharacterPanel::HideBark() {
    if (characterName.empty()) return;
    if (MainBarkUI* bark = lastBark.Get()) bark->Hide();
    lastBark = {};
}

// Call it before SetContent for the same line: SetContent overwrites the last speaker's name,
// after which the two names would be equal and nothing would be hidden.
void DialogueCharacterPanel::HidePreviousBark(const platform::dialogue::Subtitle& line) {
    if (_lastSpeakerName.empty() || _lastSpeakerName == line.speakerInfo.Name) return;
    if (MainBarkUI* bark = lastBark.Get()) bark->Hide();
}

void DialogueCharacterPanel::Hide(Action callback) {
    BasePanel::Hide(std::move(callback));
    HideBark();
    HideBackground();
}

void DialogueCharacterPanel::Close() {
    // The bark sits on the character's view, not on this object, so deactivating the panel alone
    // would leave it showing.
    HideBark();
    gameObject()->SetActive(false);
}

void DialogueCharacterPanel::OnRemap(platform::ObjectRemap& remap) {
    BasePanel::OnRemap(remap);
    remap.Remap(emotionImage);
    remap.Remap(backgroundImage);
    remap.Remap(backgroundAnimation);
    remap.Remap(lastBark);
}

}  // namespace game
