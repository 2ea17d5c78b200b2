#include "world/sequencer/SequencerAudioCommands.h"

#include <set>

#include "platform/random/EngineRandom.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Format.h"
#include "platform/ui/Graphics.h"
#include "ui/ManagerAudio.h"

namespace game {

namespace {

std::set<std::string, std::less<>>& Ids() {
    static std::set<std::string, std::less<>> ids = {
        TAudio::count_coins, TAudio::count_coins_back, TAudio::click_big_button, TAudio::click,
        TAudio::UI_whoosh_panel_away, TAudio::UI_whoosh_panel_appear, TAudio::loader_down, TAudio::loader_up,
        TAudio::tutorial, TAudio::AfterLoading, TAudio::chain, TAudio::portal_out, TAudio::casset_spin,
        TAudio::goal_done, TAudio::goal, TAudio::devils_TV, TAudio::window_open, TAudio::window_close,
        "typing_1", "typing_2", "candies_1", "candies_2", "candies_3", "candies_4", "candies_5", "candies_6",
    };
    return ids;
}

// The only calls this file makes to the audio manager, so a new manager is one edit away.
void PlayIfKnown(const std::string& id) {
    if (SoundIds::Contains(id)) ManagerAudioStandIn::PlayAudioClip(id);
}
void PlayLocationMusic(float fadeIn) { ManagerAudioStandIn::PlayMetaMusic(fadeIn, 0.0f); }
void StopAllAudio(float fade) { ManagerAudioStandIn::StopAudioAll(fade, 0.0f); }

}  // namespace

bool SoundIds::Contains(std::string_view id) { return Ids().find(id) != Ids().end(); }
void SoundIds::Register(std::string id) { Ids().insert(std::move(id)); }

void SequencerCommandPlaySound::Start() {
    PlayIfKnown(GetParameter(0));
    Stop();
}

void SequencerCommandSetMusic::Start() {
    PlayLocationMusic(0.5f);
    Stop();
}

void SequencerCommandPlayMusic::Start() {
    const std::string id = GetParameter(0, "default");
    const std::string kind = GetParameter(1, "music");
    const float fadeIn = GetParameterAsFloat(2, 0.5f);
    if (kind == "random")
        PlayLocationMusic(fadeIn);
    else
        PlayIfKnown(id);
    Stop();
}

void SequencerCommandStopMusic::Start() {
    StopAllAudio(GetParameterAsFloat(0, 0.5f));
    Stop();
}

void CustomTypewriterEffect::OnEnable() {
    subscribed_ = typewriter ? typewriter : GetComponent<platform::Typewriter>();
    if (subscribed_) subscribed_->characterShown() += platform::Bind(this, &CustomTypewriterEffect::OnCharacterShown);
}

void CustomTypewriterEffect::OnDisable() {
    if (subscribed_) subscribed_->characterShown() -= platform::Bind(this, &CustomTypewriterEffect::OnCharacterShown);
    subscribed_ = {};
}

void CustomTypewriterEffect::OnCharacterShown(int32_t index) {
    (void)index;
    PlayIfKnown(platform::Format("{0}{1}", TypingSoundPrefix, platform::EngineRandom::Range(1, 3)));
}

}  // namespace game
