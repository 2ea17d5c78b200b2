#pragma once
// What the match-3 board does by itself once a move has settled (a charged character booster
// acts, a gift is handed out, dough spreads), and the reactor that holds one run of it. The
// rule makes one reaction of every registered class per session, keeps the suitable ones in
// priority order and steps each run's routine, reading the last ReactionResult it yields.

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "board/Fwd.h"
#include "platform/base/EnumInfo.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/loop/Routine.h"
#include "platform/scene/Handle.h"

namespace game {

// When a reaction may run.
enum class ReactionType : int32_t { Move = 1, Match = 2, Presession = 4 };
PLATFORM_FLAGS_ENUM(ReactionType, Move, Match, Presession)

// How a reaction's run ends.
enum class ReactionResult : int32_t { Gravity = 0, GravityAndRepeat = 1, Complete = 2 };
PLATFORM_ENUM(ReactionResult, Gravity, GravityAndRepeat, Complete)

class Reaction {
public:
    using CumulativeBoosterUsed = platform::Event<>;
    using CumulativeBoosterFeel = platform::Event<>;
    using Factory = platform::Ref<Reaction> (*)(AObject* match3Root);

    explicit Reaction(AObject* match3Root);
    virtual ~Reaction() = default;
    Reaction(const Reaction&) = delete;
    Reaction& operator=(const Reaction&) = delete;

    // Raised after a character booster has acted.
    static CumulativeBoosterUsed& OnCumulativeBoosterUsed();
    // Raised when a character booster is charged and starts acting.
    static CumulativeBoosterFeel& OnCumulativeBoosterFeel();
    // Drops every listener of the feel event.
    static void ClearCumulativeBoosterUser();

    virtual int32_t GetPriority() = 0;
    virtual platform::Routine React(SlotManager* slotManager) = 0;
    virtual ReactionType GetReactionType() = 0;
    virtual bool IsSuitable() { return true; }

    // One new reaction of every registered class, suitable ones only, lowest priority first;
    // equal priorities keep the order of registration.
    static std::vector<platform::Ref<Reaction>> GetReactions(AObject* match3Root);

    // The class table behind GetReactions; fixed when the game is built. A name registered
    // twice is a programmer error.
    static bool Register(std::string_view className, Factory factory);
    template <class T>
    static platform::Ref<Reaction> Make(AObject* match3Root) {
        return platform::MakeRef<T>(match3Root);
    }

protected:
    void BoosterUsed();
    void BoosterFeel();

    platform::Handle<AObject> Match3Root;
};

// Registers a concrete reaction class (its unqualified name) for Reaction::GetReactions. Write
// it at namespace scope in the file that defines the class's members, so that the file is
// linked with the class.
#define REGISTER_REACTION(Class)                                     \
    [[maybe_unused]] static const bool kReactionRegistered_##Class = \
        ::game::Reaction::Register(#Class, &::game::Reaction::Make<Class>)

// One run of one reaction's routine; Reset starts a fresh run.
class Reactor {
public:
    using Provider = std::function<platform::Routine(SlotManager*)>;

    Reactor(SlotManager* slotManager, Provider provider, platform::Ref<game::Reaction> reaction);

    void Reset(SlotManager* slotManager);
    // The current run, stepped by the rule.
    platform::Routine& Logic() { return _logic; }

    platform::Ref<game::Reaction> Reaction;

private:
    Provider _provider;
    platform::Routine _logic;
};

}  // namespace game
