#pragma once
// The base of every board object made from a template by the content pool and given back to
// it when killed: slots, slot contents, extensions, goals, rules, boosters, effects.

#include "board/engine/AObject.h"
#include <cstdint>

#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/scene/Handle.h"

namespace platform {
class Sprite;
class SpriteRenderer;
}  // namespace platform

namespace game {

class OrderedExecutionStage;

class ALiveContent : public AObject {
public:
    // The template this copy was emitted from; none for a template.
    platform::Handle<ALiveContent> Original;
    // The destruction stage the content waits in, none outside the stages.
    platform::Ref<OrderedExecutionStage> CurrentDestroyStage;
    // Back in the pool and free to be handed out again.
    bool FreeInPool = false;
    // How often the pool has handed this copy out again; tells one use's locks from the next's.
    uint32_t PoolLife = 0;
    // Turns on extra error-level traces for this content in the code that handles it.
    bool IsDebug = false;
    // One-shot: called at the kill, then dropped.
    platform::Event<> Killed;

    ALiveContent() = default;
    // A copy gets no listeners and no stage of its template.
    ALiveContent(const ALiveContent& o)
        : AObject(o), Original(o.Original), FreeInPool(o.FreeInPool), IsDebug(o.IsDebug) {}

    void OnAdditionalValidate() override {}
    // False for kinds that must be destroyed, not reused, when killed.
    virtual bool IsReusable() const { return true; }
    // Whether its blast runs along the row and column through its last slot.
    virtual bool BlastsAlongLines() const { return false; }
    // When taken live: a content without a parent goes under the field's scene folder.
    virtual void Initialize();
    // The sprite of the main renderer, or none.
    virtual platform::Ref<platform::Sprite> GetIcon(int32_t colorIndex);
    // The first sprite renderer at or below the content, inactive ones included; logs when none.
    virtual platform::Handle<platform::SpriteRenderer> GetMainRenderer();
    virtual void OnKill();
    // A killed copy is handed out again: what must not carry over into its next use is reset
    // here rather than at the kill, where others may still read the last use's state.
    virtual void OnTakenFromPool() {}

    // The one way out of use; nothing for a copy already free in the pool.
    void Kill();
    // Same object, same name, same template, or one made from the other.
    bool EqualContent(const ALiveContent* other) const;
};

}  // namespace game
