/*
 * Keeps the list of reaction classes, builds the suitable ones for a board in priority order, and
 * carries two booster events. Classes enter through Register; GetReactions then calls each stored
 * factory, so a class must be registered before that call to be included. Reactor pairs a reaction
 * with logic made by its provider and can remake that logic for another slot manager.
 */
#include "board/contents/Reaction.h"

#include <string>
#include <utility>

#include "board/engine/AObject.h"
#include "platform/base/Exception.h"
#include "platform/base/Sort.h"
#include "platform/base/StaticState.h"

namespace game {
namespace {

struct RegisteredReaction {
    std::string className;
    Reaction::Factory factory;
};

// Code, not state: filled while the program starts and never reset.
std::vector<RegisteredReaction>& Registered() {
    // Being local to the function, the list is built on first use, so registrations made during
    // static initialisation work whatever order the source files are initialised in.
    static std::vector<RegisteredReaction> classes;
    return classes;
}

struct ReactionEvents {
    Reaction::CumulativeBoosterUsed used;
    Reaction::CumulativeBoosterFeel feel;
};

ReactionEvents& Events() {
    return platform::StaticState<ReactionEvents>::Get();
}

}  // namespace

Reaction::Reaction(AObject* match3Root) : Match3Root(match3Root) {}

Reaction::CumulativeBoosterUsed& Reaction::OnCumulativeBoosterUsed() {
    return Events().used;
}
Reaction::CumulativeBoosterFeel& Reaction::OnCumulativeBoosterFeel() {
    return Events().feel;
}
// Drops the listeners of the feel event only; those of the used event stay.
void Reaction::ClearCumulativeBoosterUser() {
    Events().feel.Clear();
}

void Reaction::BoosterUsed() {
    if (OnCumulativeBoosterUsed().Count() > 0) OnCumulativeBoosterUsed().Invoke();
}

void Reaction::BoosterFeel() {
    if (OnCumulativeBoosterFeel().Count() > 0) OnCumulativeBoosterFeel().Invoke();
}

// Throws on a repeated name before anything is added, so the list is unchanged. The constant true
// lets a static variable's initialiser make the call.
bool Reaction::Register(std::string_view className, Factory factory) {
    for (const RegisteredReaction& entry : Registered())
        if (entry.className == className)
            throw platform::MisuseError("Reaction class " + std::string(className) + " is registered twice.",
                                        "Register each class once, beside its definition.");
    Registered().push_back({std::string(className), factory});
    return true;
}

std::vector<platform::Ref<Reaction>> Reaction::GetReactions(AObject* match3Root) {
    std::vector<platform::Ref<Reaction>> reactions;
    for (const RegisteredReaction& entry : Registered()) {
        platform::Ref<Reaction> reaction = entry.factory(match3Root);
        // A factory may return nothing; such results are skipped along with unsuitable reactions.
        if (reaction && reaction->IsSuitable()) reactions.push_back(std::move(reaction));
    }
    // Each priority is asked once.
    std::vector<std::pair<int32_t, platform::Ref<Reaction>>> ranked;
    ranked.reserve(reactions.size());
    // The priority is read before the reference is emptied, because std::move is only a cast and
    // the move itself happens inside emplace_back.
    for (auto& reaction : reactions) ranked.emplace_back(reaction->GetPriority(), std::move(reaction));
    // Lower numbers come first and equal ones keep registration order: priorities 2, 1, 1 for A,
    // B, C give B, C, A.
    platform::StableSort(ranked, [](const auto& a, const auto& b) { return a.first < b.first; });
    reactions.clear();
    for (auto& entry : ranked) reactions.push_back(std::move(entry.second));
    return reactions;
}

Reactor::Reactor(SlotManager* slotManager, Provider provider, platform::Ref<game::Reaction> reaction)
    : Reaction(std::move(reaction)), _provider(std::move(provider)) {
    // Uses the member because the parameter has already been moved from.
    _logic = _provider(slotManager);
}

// Only the logic is replaced; the reaction and the provider are kept.
void Reactor::Reset(SlotManager* slotManager) {
    _logic = _provider(slotManager);
}

}  // namespace game
