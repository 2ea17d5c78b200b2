/*
 * Runs three sequence commands over scene objects. Each Start checks its input and ends the
 * command at once when there is nothing to work on; otherwise it starts asynchronous work
 * (animation streams, a content load or a tween sequence) whose callback later calls Stop. That
 * callback may come after the command was stopped, so it asks stopped() first. It may also come
 * after the command is gone: AnimateWorld guards against this by disposing its subscriptions, the
 * other two by capturing a weak copy of alive_ and testing it before they touch any member.
 */
#include "world/sequencer/SequencerObjectCommands.h"

#include <string>

#include "core/Contexts.h"
#include "core/contexts/WorldContext.h"
#include "core/generated/WorldEntity.h"
#include "core/generated/WorldMatcher.h"
#include "core/world/IWorldAnimator.h"
#include "platform/content/Content.h"
#include "platform/dialogue/ConversationController.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/Observable.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/text/Strings.h"
#include "platform/tween/Tween.h"
#include "world/PoolComponent.h"

namespace game {

// ---- AnimateWorld ----

SequencerCommandAnimateWorld::~SequencerCommandAnimateWorld() {
    // The completion callbacks hold a bare this, so they must be cut off before the object goes.
    for (const platform::Ref<platform::IDisposable>& s : subscriptions_)
        if (s) s->Dispose();
}

// Gathers the matching animators first and subscribes to them afterwards, because the count of
// streams to wait for has to be known before the first one can complete.
void SequencerCommandAnimateWorld::Start() {
    const std::string identifier = GetParameter(0);
    const std::string animation = GetParameter(1);
    std::vector<platform::Handle<IWorldAnimator>> animators;
    for (WorldEntity* entity : Contexts::sharedInstance()->world()->GetGroup(WorldMatcher::WorldAnimator())->GetEntities())
        if (platform::Handle<IWorldAnimator> animator = entity->worldAnimator()->value;
            animator && animator->Identifier() == identifier)
            animators.push_back(animator);
    if (animators.empty()) {
        Stop();
        return;
    }
    // Set to the full count before any Subscribe. With three animators whose streams complete at
    // once, the count goes 3, 2, 1, 0 and Stop is called at the third; counting up inside the loop
    // would reach 0 after the first and end the command too early.
    running_ = static_cast<int>(animators.size());
    for (const platform::Handle<IWorldAnimator>& animator : animators) {
        // A stream may complete inside Subscribe; the count tells when the last one has.
        subscriptions_.push_back(animator->AnimateObject(animation).Subscribe(nullptr, nullptr, [this] {
            if (--running_ == 0 && !stopped()) Stop();
        }));
    }
}

void SequencerCommandAnimateWorld::OnCutShort() {
    // The animations play on; only our waiting ends.
    for (const platform::Ref<platform::IDisposable>& s : subscriptions_)
        if (s) s->Dispose();
    // Emptied so that the destructor has nothing left to dispose a second time.
    subscriptions_.clear();
}

// ---- Instantiate ----

SequencerCommandInstantiate::~SequencerCommandInstantiate() { *alive_ = false; }

// Every check that fails logs a warning and stops the command, so a wrong name in a sequence does
// not leave it waiting. Once the load has begun, only its completion callback ends the command.
void SequencerCommandInstantiate::Start() {
    const std::string key = GetParameter(0);
    const std::string parentName = GetParameter(1);
    if (key.empty() || parentName.empty()) {
        platform::Debug::LogWarning("SequencerCommandInstantiate warning: empty prefab name or parent name.");
        Stop();
        return;
    }
    // The second lookup is tried only when the first finds nothing.
    platform::Handle<platform::GameObject> parent = platform::GameObject::Find(parentName);
    if (!parent) parent = platform::GameObject::FindHard(parentName);
    if (!parent) {
        platform::Debug::LogWarning("SequencerCommandInstantiate warning: cannot find parent with name - " + parentName);
        Stop();
        return;
    }
    if (!platform::Content::Contains(key)) {
        platform::Debug::LogWarning("Instantiate: no content \"" + key + "\"; nothing is made.");
        Stop();
        return;
    }
    platform::Ref<platform::ContentHandle<platform::GameObject>> handle =
        platform::Content::InstantiateAsync(key, parent->transform());
    // The load is not cancelled when the command goes. The weak pointer expires together with
    // alive_, which tells the callback that this can no longer be used.
    std::weak_ptr<bool> alive = alive_;
    // The handle is reached through the operation passed in: a handle kept in its own callback
    // would never be freed.
    handle->OnCompleted([this, alive, key](platform::AsyncOperation& operation) {
        // If the cast fails, done is null and made stays empty, so the case falls into the warning
        // branch below.
        auto* done = dynamic_cast<platform::ContentHandle<platform::GameObject>*>(&operation);
        platform::Handle<platform::GameObject> made = done ? done->Result() : platform::Handle<platform::GameObject>();
        if (done && done->Status() == platform::AsyncOperationStatus::Succeeded && made) {
            std::string name = made->name();
            // Each search starts again from the front until no marker is left, 7 being the length
            // of "(Clone)". "Lamp(Clone)" becomes "Lamp", and so does "Lamp(Clone)(Clone)". The
            // renaming uses nothing of the command, so it happens even when the command is already
            // gone.
            for (size_t at = name.find("(Clone)"); at != std::string::npos; at = name.find("(Clone)"))
                name.erase(at, 7);
            made->set_name(name);
        } else {
            platform::Debug::LogWarning("Instantiate: \"" + key + "\" could not be made.");
        }
        // Reached after success and failure alike, so a failed load ends the command too. The
        // order of the tests matters: stopped() reads the command and may be called only once
        // alive is known to hold.
        if (!alive.expired() && !stopped()) Stop();
    });
}

// ---- SetActiveWithEffect ----

SequencerCommandSetActiveWithEffect::~SequencerCommandSetActiveWithEffect() {
    *alive_ = false;
    // The controller's event is bound to this object, so the binding must not outlast it.
    Unsubscribe();
}

// Builds one sequence in which the colour of every sprite and the scale of the root run side by
// side, then waits for it. The command ends when the sequence completes or is killed; the end of a
// conversation line or a cut short completes it early.
void SequencerCommandSetActiveWithEffect::Start() {
    // Left out, the object is the one the scene keeps for sequences under that name.
    platform::Handle<platform::GameObject> target =
        GetParameter(0).empty() ? platform::dialogue::SequencerTools::FindSubject(DefaultObject, speaker(), listener())
                                : GetSubject(0);
    const bool active = GetParameterAsBool(1, true);
    const bool magic = GetParameterAsBool(2, false);
    if (!target) {
        platform::Debug::LogWarning("SetActiveWithEffect: no object \"" + GetParameter(0, DefaultObject) + "\".");
        Stop();
        return;
    }
    std::vector<platform::Handle<platform::SpriteRenderer>> sprites =
        target->GetComponentsInChildren<platform::SpriteRenderer>(true);
    // With no sprites there is nothing to fade, so the object switches at once and the magic
    // parameter has no effect.
    if (sprites.empty()) {
        target->SetActive(active);
        Stop();
        return;
    }
    // An earlier fade of the same object ends first, so the two never fight over its sprites
    // and the later command decides how the object ends.
    platform::Tweens::Complete(static_cast<const void*>(static_cast<const platform::Object*>(target.Get())));
    // The fade in must be seen, so a shown object is active from the start.
    if (active) target->SetActive(true);
    // With the default fields, showing runs alpha from 0 to 1 and the scale from 0 to 1 during 0.5
    // of time; hiding runs both the other way.
    const platform::Color from = active ? inActiveColor : activeColor;
    const platform::Color to = active ? activeColor : inActiveColor;
    const platform::Vector3 scaleFrom = active ? platform::Vector3{0.0f, 0.0f, 0.0f} : platform::Vector3{1.0f, 1.0f, 1.0f};
    const platform::Vector3 scaleTo = active ? platform::Vector3{1.0f, 1.0f, 1.0f} : platform::Vector3{0.0f, 0.0f, 0.0f};
    platform::Ref<platform::Sequence> sequence = platform::Tweens::NewSequence();
    for (const platform::Handle<platform::SpriteRenderer>& sprite : sprites) {
        // The start colour is set right away, so a sprite just made active is not seen at full
        // strength before the first tween step.
        sprite->color = from;
        sequence->Join(platform::Tweens::To<platform::Color>(
            [sprite] { return sprite ? sprite->color : platform::Color{}; },
            [sprite](platform::Color c) {
                // The tween can still run after a sprite is destroyed, so the getter and the
                // setter both test the handle.
                if (sprite) sprite->color = c;
            },
            to, animationTime));
    }
    // Placed before the root shrinks, while the sprites stand where they will be seen.
    if (magic) {
        WorldContext& world = *Contexts::sharedInstance()->world();
        // A world without a pool only loses the sparkle; the fade runs as usual.
        Meta::World::PoolComponent* pool = world.hasPool() ? world.poolEntity()->pool()->value.Get() : nullptr;
        if (pool)
            for (const platform::Handle<platform::SpriteRenderer>& sprite : sprites)
                // Shadow sprites ("_sh") get no sparkle of their own.
                if (sprite->gameObject()->name().find("_sh") == std::string::npos)
                    pool->ShowObject(MagicPoolId, sprite->transform(), MagicSeconds);
    }
    platform::Transform* root = target->transform();
    // The scale is tweened on the root alone, and the child sprites follow it. When showing, this
    // sets it to zero, which is why the sparkles are placed before.
    root->set_localScale(scaleFrom);
    sequence->Join(platform::Tweens::To<platform::Vector3>(
        [target] { return target ? target->transform()->localScale() : platform::Vector3{}; },
        [target](platform::Vector3 s) {
            if (target) target->transform()->set_localScale(s);
        },
        scaleTo, animationTime));
    // Marks the sequence with the same base class pointer that the Complete call above passes.
    // This is how a later command on the same object finds this fade; both places must keep using
    // the same pointer.
    sequence->SetTarget(static_cast<const platform::Object*>(target.Get()));
    std::weak_ptr<bool> alive = alive_;
    // The object gets its final state before alive is tested, so it ends as asked even when the
    // command has gone in the meantime. Only the steps after that test use the command.
    sequence->OnComplete([this, alive, target, active] {
        if (target) {
            target->SetActive(active);
            // A hidden object keeps its size for whoever shows it next without the effect.
            if (!active) target->transform()->set_localScale({1.0f, 1.0f, 1.0f});
        }
        if (alive.expired()) return;
        Unsubscribe();
        if (!stopped()) Stop();
    });
    // Killed with its object before the end: nothing is left to wait for.
    sequence->OnKill([this, alive] {
        // A kill that follows a normal completion finds the command already stopped and does
        // nothing.
        if (alive.expired() || stopped()) return;
        Unsubscribe();
        Stop();
    });
    sequence_ = sequence;
    if (platform::Handle<platform::dialogue::ConversationController> controller =
            platform::dialogue::ConversationController::Instance()) {
        controller->conversationLineEnded() += platform::Bind(this, &SequencerCommandSetActiveWithEffect::OnLineEnded);
        // Set only when the binding was really made, so Unsubscribe does nothing when there was no
        // controller.
        subscribed_ = true;
    }
}

// A line that ends while the fade is still running, say at 0.2 of 0.5, jumps the sequence to its
// end. The OnComplete callback then sets the object's final state and ends the command.
void SequencerCommandSetActiveWithEffect::OnLineEnded(const platform::dialogue::Subtitle& subtitle) {
    (void)subtitle;
    if (sequence_ && !sequence_->IsComplete()) sequence_->Complete();
}

void SequencerCommandSetActiveWithEffect::OnCutShort() {
    // The object ends as asked, not half faded.
    if (sequence_ && !sequence_->IsComplete()) sequence_->Complete();
    // Still needed when the sequence was never made or had completed before; if OnComplete has
    // already unsubscribed, this call returns at once.
    Unsubscribe();
}

// Called from several endings that can follow one another. The flag is cleared first, so only the
// first call removes the binding, and the controller is looked up anew because it may be gone by
// then.
void SequencerCommandSetActiveWithEffect::Unsubscribe() {
    if (!subscribed_) return;
    subscribed_ = false;
    if (platform::Handle<platform::dialogue::ConversationController> controller =
            platform::dialogue::ConversationController::Instance())
        controller->conversationLineEnded() -= platform::Bind(this, &SequencerCommandSetActiveWithEffect::OnLineEnded);
}

}  // namespace game
