/*
 * Types a label's text through a platform typewriter and plays a sound for the characters it
 * reports. StartTyping finds or adds the typewriter, subscribes to its characterShown event and
 * starts it; each event then comes back to OnCharacterShown.
 */
#include "world_ui/dialogue/CustomTypewriterEffect.h"

#include <string>

#include "platform/base/Event.h"
#include "platform/random/EngineRandom.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Format.h"
#include "platform/ui/Graphics.h"
#include "ui/ManagerAudio.h"

namespace game {

namespace {
void PlaySound(const std::string& id) { ManagerAudio::PlayAudioClip(id); }
}  // namespace

CustomTypewriterEffect::~CustomTypewriterEffect() {
    // The event holds a handler bound to this object, which must be removed before the object
    // goes.
    if (platform::Typewriter* t = subscribed_.Get())
        t->characterShown() -= platform::Bind(this, &CustomTypewriterEffect::OnCharacterShown);
}

// Finds or adds the typewriter and keeps exactly one subscription. If the public handle was
// changed since the last call, the handler moves from the old typewriter to the new one; otherwise
// nothing is added, so a character never sounds twice.
platform::Typewriter* CustomTypewriterEffect::Typewriter() {
    if (!typewriter) typewriter = GetComponent<platform::Typewriter>();
    if (!typewriter) typewriter = gameObject()->AddComponent<platform::Typewriter>();
    platform::Typewriter* t = typewriter.Get();
    if (t && subscribed_ != typewriter) {
        if (platform::Typewriter* old = subscribed_.Get())
            old->characterShown() -= platform::Bind(this, &CustomTypewriterEffect::OnCharacterShown);
        t->characterShown() += platform::Bind(this, &CustomTypewriterEffect::OnCharacterShown);
        subscribed_ = typewriter;
    }
    return t;
}

// Reads the handle directly instead of calling Typewriter(), so asking for the label never adds a
// component or subscribes.
platform::TextLabel* CustomTypewriterEffect::label() const {
    if (platform::Typewriter* t = typewriter.Get())
        if (platform::TextLabel* l = t->label.Get()) return l;
    return GetComponent<platform::TextLabel>().Get();
}

void CustomTypewriterEffect::StartTyping() {
    platform::Typewriter* t = Typewriter();
    platform::TextLabel* l = label();
    if (!t || !l) return;
    t->label = platform::Handle<platform::TextLabel>(l);
    t->Play(l->text());
}

void CustomTypewriterEffect::Stop() {
    platform::Typewriter* t = typewriter.Get();
    if (!t || !t->isPlaying()) return;
    // Set only around the call, so just the characters reported from within it are silent.
    stopping_ = true;
    t->Stop();
    stopping_ = false;
}

bool CustomTypewriterEffect::isPlaying() const {
    const platform::Typewriter* t = typewriter.Get();
    return t && t->isPlaying();
}

void CustomTypewriterEffect::OnCharacterShown(int32_t) {
    // The rest of a text completed at once is not typed, so it makes no sound.
    if (stopping_) return;
    // The upper bound is excluded, so the number is 1 or 2.
    PlaySound(platform::Format(TypingSoundFormat, TypingSoundPrefix, platform::EngineRandom::Range(1, 3)));
}

// `subscribed_` is left alone: it records where the handler was really added, and Typewriter()
// compares the two.
void CustomTypewriterEffect::OnRemap(platform::ObjectRemap& remap) { remap.Remap(typewriter); }

}  // namespace game
