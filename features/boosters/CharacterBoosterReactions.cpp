/*
 * Plays each character's booster on the field as a coroutine. Five actions go through FlyToTarget,
 * which picks and marks a slot, resets the booster and runs an arrival callback on landing; the
 * callback emits a template or a mix, sets it off and clears the mark. Kotya and Vanya skip the
 * target slot and work through butterflies and airplanes. Much can vanish between frames, so what
 * is needed after a wait is mostly kept in handles and tested again. RegisterCharacterReactions
 * enters the reactions in the registry by name.
 */
#include "features/boosters/CharacterBoosterReactions.h"

#include <string>

#include "board/contents/AChip.h"
#include "board/contents/BoardSession.h"
#include "board/contents/Capabilities.h"
#include "board/contents/ContentPool.h"
#include "board/engine/ConsequentRandom.h"
#include "board/engine/RunTime.h"
#include "board/session/FieldAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "features/boosters/CharacterBoosters.h"
#include "board/contents/SimpleChip.h"
#include "features/topology/PassThrough.h"
#include "match3/Match3SwapRule.h"
#include "match3/bombs/Airplane.h"
#include "match3/bombs/CrossBomb.h"
#include "match3/bombs/PuzzleEffect.h"
#include "match3/bombs/RiddleBomb.h"
#include "match3/bombs/RiddleParts.h"
#include "match3/bombs/SimpleBomb.h"
#include "match3/bombs/SmartTargetSelector.h"
#include "board/contents/effects/ParticleEffect.h"
#include "match3/mixes/AChipMix.h"
#include "platform/log/Log.h"
#include "platform/math/Vectors.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TransformTweens.h"

namespace game {

platform::Handle<ContentPool> CharacterBoosterReaction::Pool() {
    AObject* root = Match3Root.Get();
    return root ? root->Content() : nullptr;
}

FieldAssistant* CharacterBoosterReaction::Field() {
    AObject* root = Match3Root.Get();
    platform::Handle<RunTime> runtime = root ? root->RunTimeInstance() : nullptr;
    return runtime ? runtime->FieldAssistant.Get() : nullptr;
}

SessionInfo* CharacterBoosterReaction::Session() {
    AObject* root = Match3Root.Get();
    return root ? BoardSession::Current(*root) : nullptr;
}

// Looked up anew at each call, so a caller that asks again after a wait sees the session's present
// booster, or null.
CumulitiveBooster* CharacterBoosterReaction::Booster() {
    SessionInfo* session = Session();
    return session ? platform::HandleCast<CumulitiveBooster>(session->CumulitiveBooster).Get() : nullptr;
}

// The cast needs the complete booster types, which the header only forward-declares, so the body
// stands here. A null booster casts to null and makes the reaction unsuitable.
template <class TBooster>
bool CharacterReactionOf<TBooster>::IsSuitable() {
    return dynamic_cast<TBooster*>(Booster()) != nullptr;
}

// The selector is found or added on the booster object at the first search and then kept on the
// booster. The search with the flag set runs only when the one without it finds nothing.
Slot* CharacterBoosterReaction::GetTargetSlot() {
    CumulitiveBooster* booster = Booster();
    if (!booster) return nullptr;
    if (!booster->SmartTargetSelector && booster->BoosterObject) {
        booster->SmartTargetSelector = booster->BoosterObject->GetComponent<SmartTargetSelector>();
        if (!booster->SmartTargetSelector)
            booster->SmartTargetSelector = booster->BoosterObject->AddComponent<SmartTargetSelector>();
    }
    game::SmartTargetSelector* selector = booster->SmartTargetSelector.Get();
    if (!selector) return nullptr;
    selector->UpdateRuntimeLink();
    Slot* target = selector->GetTarget(nullptr, false);
    return target ? target : selector->GetTarget(nullptr, true);
}

void CharacterBoosterReaction::CorrectlyPlaceBooster(Slot* slot, ASlotContent* bombReference) {
    FieldAssistant* field = Field();
    if (!slot || !bombReference || !field) return;

    // Taken off the slot before the bomb comes, so that placing it does not destroy the chip
    // (which would score it and count it for its goal).
    platform::Handle<PassThroughChip> passThrough(dynamic_cast<PassThroughChip*>(slot->Chip()));
    // If the bomb cannot be placed, the chip still goes back to the slot further down.
    if (passThrough) slot->DetachContent(passThrough.Get());

    ASlotContent* placed = field->Add(bombReference, slot, ItemColor::Unknown, true);
    if (placed) {
        // The rule's current match date may hit it.
        placed->BirthDate -= 1;
        // A piece already on its way out is not hit a second time. The virtual mark has to be set
        // before the hit, because the hit sets the piece off.
        if (placed->Destroyable() && !placed->IsDestroying()) {
            if (!dynamic_cast<SimpleBomb*>(bombReference)) placed->MarkAsVirtual();
            placed->Hit(HitReason::Unknown, false, false);
        }
    }

    // What returns to the slot is the result of Add, and it is told to fall if it can; the
    // detached original is then killed. The handle is tested again because Add has run in between.
    if (passThrough) {
        if (auto* back = dynamic_cast<AChip*>(field->Add(passThrough.Get(), slot, ItemColor::Unknown, false)))
            back->Mover().TryFall();
        // The original never left the field in the player's eyes: it goes without events.
        if (passThrough) passThrough->Kill();
    }
}

// The caller takes charge of the copy and must kill it or hand it on. Without a booster object the
// copy is still returned, only not moved.
template <class T>
T* CharacterBoosterReaction::EmitAtBooster() {
    platform::Handle<ContentPool> pool = Pool();
    T* copy = pool ? pool->Emit<T>(nullptr, false, true) : nullptr;
    if (!copy) {
        platform::Debug::LogError(std::string("The character booster found no template of ") +
                                  ContentTypeName(typeid(T)) + "; it acts without it.");
        return nullptr;
    }
    CumulitiveBooster* booster = Booster();
    if (booster && booster->BoosterObject)
        copy->transform()->set_position(booster->BoosterObject->transform()->position());
    return copy;
}

// The reference is killed last, since the placement reads it. The mark is cleared even when there
// was no template, or the slot would stay closed to other choosers.
void CharacterBoosterReaction::PlaceAndRelease(Slot* slot, ASlotContent* reference) {
    if (reference && slot) CorrectlyPlaceBooster(slot, reference);
    if (slot) slot->IsSelectedAsSmartTarget = false;
    if (reference) reference->Kill();
}

// Gives back a mix that is only positioned: the caller still has to prepare and activate it. A
// configured pair whose mix is empty counts as missing.
AChipMix* CharacterBoosterReaction::EmitMix(const char* first, const char* second, Slot* slot) {
    auto* rule = dynamic_cast<Match3SwapRule*>(Match3Root.Get());
    platform::Handle<ContentPool> pool = Pool();
    BombMix mix;
    if (!rule || !pool || !rule->GetBombMix(first, second, mix) || !mix.Mix) {
        platform::Debug::LogError(std::string("The character booster found no mix of ") + first + " and " + second +
                                  "; it acts without it.");
        return nullptr;
    }
    AChipMix* copy = pool->Emit<AChipMix>(mix.Mix.Get(), false, true);
    if (copy && slot) copy->transform()->set_position(slot->transform()->position());
    return copy;
}

// The handle is taken by value, so the coroutine keeps its own. An empty handle ends the wait at
// once, which covers a flight without a target and an arrival that emitted nothing.
platform::Routine CharacterBoosterReaction::WaitWhileActive(platform::Handle<platform::GameObject> object) {
    while (object && object->activeInHierarchy()) co_yield nullptr;
}

// The target is chosen before the reset, so a run without a target leaves the booster as it was.
platform::Routine CharacterBoosterReaction::FlyToTarget(Arrival arrival) {
    Slot* target = GetTargetSlot();
    if (!target) co_return;
    // Other choosers pass the slot over while the object is on its way.
    target->IsSelectedAsSmartTarget = true;
    if (CumulitiveBooster* booster = Booster()) booster->Reset();
    // The slot may be destroyed during the flight. The arrival is then skipped, and the callbacks
    // can rely on a slot that is not null.
    platform::Handle<Slot> slot(target);
    co_yield FlyBooster(target->transform()->position(), [slot, arrival] {
        if (slot) arrival(slot.Get());
    });
}

// The callback captures this, as do the other arrivals, so the reaction must live until the
// landing.
platform::Routine DinekBoosterReaction::Action() {
    co_yield FlyToTarget([this](Slot* slot) { PlaceAndRelease(slot, EmitAtBooster<SimpleBomb>()); });
}

platform::Routine ManunyaBoosterReaction::Action() {
    co_yield FlyToTarget([this](Slot* slot) {
        // One draw of the logic stream picks the line.
        ASlotContent* reference = nullptr;
        // Drawn on landing: a run without a target never reaches this draw.
        if (ConsequentRandom::Range(0, 2) == 1)
            reference = EmitAtBooster<VerticalBomb>();
        else
            reference = EmitAtBooster<HorizontalBomb>();
        PlaceAndRelease(slot, reference);
    });
}

platform::Routine PankratReaction::Action() {
    // Cleared so that a run without a landing does not wait for an object of an earlier run.
    _reference = nullptr;
    co_yield FlyToTarget([this](Slot* slot) {
        DiagonalCrossBomb* reference = EmitAtBooster<DiagonalCrossBomb>();
        // Taken before PlaceAndRelease kills the reference. The wait below follows this object,
        // not the piece placed in the slot.
        _reference = reference ? reference->gameObject() : nullptr;
        PlaceAndRelease(slot, reference);
    });
    co_yield WaitWhileActive(_reference);
}

platform::Routine FedunyaReaction::Action() {
    _mix = nullptr;
    co_yield FlyToTarget([this](Slot* slot) {
        // Cleared before the mix is sought, so the early return leaves no mark behind.
        slot->IsSelectedAsSmartTarget = false;
        AChipMix* mix = EmitMix("HorizontalBomb", "SimpleBomb", slot);
        if (!mix) return;
        _mix = mix->gameObject();
        mix->Prepare(slot->Coord());
        // Without chips the mix keeps the slot's place; a mix sets up its strike only when told
        // its chips, so a place alone would leave it without effect.
        mix->Prepare(nullptr, nullptr);
        mix->Activate();
    });
    co_yield WaitWhileActive(_mix);
}

platform::Routine FrosyaReaction::Action() {
    _mix = nullptr;
    co_yield FlyToTarget([this](Slot* slot) {
        // The riddle bomb is only the mix's leader and is not placed through
        // CorrectlyPlaceBooster. When no mix comes, nothing else takes it over, so it is killed
        // here.
        RiddleBomb* riddle = EmitAtBooster<RiddleBomb>();
        slot->IsSelectedAsSmartTarget = false;
        AChipMix* mix = EmitMix("RiddleBomb", "RiddleBomb", slot);
        if (!mix) {
            if (riddle) riddle->Kill();
            return;
        }
        _mix = mix->gameObject();
        // A chip in the slot becomes the second partner of the mix.
        if (AChip* chip = slot->Chip()) {
            mix->Prepare(riddle, chip);
        } else {
            // The mix takes its place from its leader, the riddle bomb.
            if (riddle) riddle->set_Slot(slot);
            mix->Prepare(riddle, nullptr);
        }
        mix->Activate();
    });
    co_yield WaitWhileActive(_mix);
}

platform::Routine KotyaBoosterReaction::Action() {
    auto* booster = dynamic_cast<KotyaBooster*>(Booster());
    FieldAssistant* field = Field();
    platform::Handle<ContentPool> pool = Pool();
    AObject* root = Match3Root.Get();
    if (!booster || !field || !pool || !root) co_return;

    platform::Handle<ParticleEffect> start;
    if (booster->BusterDecorationDesc.StartEffect)
        start = pool->Emit<ParticleEffect>(booster->BusterDecorationDesc.StartEffect.Get(), false, true);
    if (start) {
        start->gameObject()->SetActive(true);
        if (booster->BoosterObject) {
            start->transform()->set_position(booster->BoosterObject->transform()->position());
            start->transform()->SetParent(booster->BoosterObject->transform(), true);
        }
    }

    const ItemColor color = field->GetRandomColorFromChipsOnTheField<SimpleChip>();
    // The chips are fixed before the first wait; one destroyed later leaves an empty handle, which
    // the loop skips.
    std::vector<platform::Handle<SimpleChip>> chips;
    for (SimpleChip* chip : field->GetColoredChips<SimpleChip>(color)) chips.emplace_back(chip);
    ConsequentRandom::Shuffle(chips);
    platform::Ref<std::vector<platform::Handle<platform::GameObject>>> animated = _animated;
    // Butterflies of an earlier run are no longer waited for. Their callbacks still work and
    // simply find nothing to erase.
    animated->clear();
    co_yield platform::WaitForSecondsAsFixedFrames(0.25f);

    // The effect was made a child of the booster object, so it moves out before that object is
    // hidden, or it would be hidden along with it.
    if (start) BoardSession::PutUnderSceneFolder(*root, start->transform(), true);
    if (CumulitiveBooster* still = Booster()) still->HideBoosterObject();
    // Where the butterflies set out: the start effect, else the hidden booster object.
    auto origin = [start, boosterHandle = platform::Handle<CumulitiveBooster>(booster)] {
        if (start) return start->transform()->position();
        if (boosterHandle && boosterHandle->BoosterObject) return boosterHandle->BoosterObject->transform()->position();
        return platform::Vector3{};
    };

    // With a limit of 10 and 6 chips, 6 are taken. A negative limit is raised to 0 before the
    // cast, which would otherwise turn -1 into a huge count.
    const size_t count = std::min(chips.size(), static_cast<size_t>(std::max(booster->DestroyCount, 0)));
    for (size_t i = 0; i < count; ++i) {
        SimpleChip* chip = chips[i].Get();
        Slot* slot = chip ? chip->Slot() : nullptr;
        // A skipped chip is not replaced and costs no delay: if 2 of 10 are gone, 8 butterflies
        // fly.
        if (!chip || !slot || !slot->IsActiveSlot) continue;
        auto* butterfly = pool->Emit<ButterflyBehaviour>(nullptr, false, true);
        if (!butterfly) {
            // Unseen, the chip is still hit.
            platform::Debug::LogError("The character booster found no butterfly template; the chip is hit at once.");
            slot->Hit(HitReason::Riddle, false);
        } else {
            butterfly->gameObject()->SetActive(true);
            butterfly->transform()->set_position(origin());
            butterfly->CreateButterfly(chip->transform(), color);
            platform::Handle<platform::GameObject> object(butterfly->gameObject());
            animated->push_back(object);
            platform::Handle<ButterflyBehaviour> part(butterfly);
            platform::Handle<SimpleChip> target(chip);
            platform::Ref<platform::Tween> move =
                platform::DOMove(*butterfly->transform(), chip->transform()->position(), FlySpeed);
            // Makes the tween read FlySpeed as units per second instead of a duration: a chip 5
            // units away is reached in 0.5 s.
            move->SetSpeedBased(true);
            // The flight ends where the chip stood at launch, but the hit goes to the slot the
            // chip occupies by then. A chip that is gone gets no hit, while the butterfly is still
            // unlisted and killed.
            move->OnComplete([animated, object, part, target] {
                if (target)
                    if (Slot* at = target->Slot()) at->Hit(HitReason::Riddle, false);
                std::erase_if(*animated, [&](const platform::Handle<platform::GameObject>& o) {
                    return o.Get() == object.Get();
                });
                if (part) {
                    part->StopParticles();
                    part->Kill();
                }
            });
        }
        // Spreads the launches: ten butterflies start over 0.45 s.
        co_yield platform::WaitForSecondsAsFixedFrames(DelayBetweenLines);
    }

    // Ends once each listed butterfly has landed or been destroyed; with none launched it ends at
    // once.
    while (true) {
        // A butterfly destroyed in flight ends its tween without a callback.
        std::erase_if(*animated, [](const platform::Handle<platform::GameObject>& o) { return !o; });
        if (animated->empty()) break;
        co_yield nullptr;
    }
    co_yield platform::WaitForSecondsAsFixedFrames(WaitTimeAfterAllCreated);
}

platform::Routine VanyaBoosterReaction::Action() {
    auto* booster = dynamic_cast<VanyaBooster*>(Booster());
    FieldAssistant* field = Field();
    if (!booster || !field) co_return;
    // No object flies to a slot here, so the reset and the hiding that come with a flight
    // elsewhere are done by hand. EmitAtBooster still reads the hidden object's position.
    booster->Reset();
    booster->HideBoosterObject();
    std::vector<platform::Handle<Airplane>> planes;
    for (int32_t i = 0; i < booster->AirplanesCount; ++i) {
        Airplane* plane = EmitAtBooster<Airplane>();
        // A template missing once would be missing again, so the loop stops after one logged
        // error.
        if (!plane) break;
        field->RegisterForLimiters(plane);
        // Without a slot the airplane takes off from where it stands.
        plane->Hit(HitReason::Reaction, false, false);
        planes.emplace_back(plane);
    }
    // A plane is finished when it is destroyed, inactive or back in the pool.
    auto anyActive = [&planes] {
        for (const auto& plane : planes)
            if (plane && plane->gameObject()->activeInHierarchy() && !plane->FreeInPool) return true;
        return false;
    };
    while (anyActive()) co_yield nullptr;
}

namespace {
template <class T>
void Add(const char* name) {
    Reaction::Register(name, &Reaction::Make<T>);
}
}  // namespace

// The local static makes repeated calls harmless: the names are registered at the first call, and
// later calls just return true.
bool RegisterCharacterReactions() {
    static const bool registered = [] {
        Add<DinekBoosterReaction>("DinekBoosterReaction");
        Add<FedunyaReaction>("FedunyaReaction");
        Add<FrosyaReaction>("FrosyaReaction");
        Add<KotyaBoosterReaction>("KotyaBoosterReaction");
        Add<ManunyaBoosterReaction>("ManunyaBoosterReaction");
        Add<PankratReaction>("PankratReaction");
        Add<VanyaBoosterReaction>("VanyaBoosterReaction");
        return true;
    }();
    return registered;
}

}  // namespace game
