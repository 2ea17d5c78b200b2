/*
 * Looks up a character's record collection by id and builds live reactions from it, grouped by
 * type. The factory goes through the collection lookup first, so both agree on which collection an
 * id means. The other two methods draw on separate lists that belong to no character id.
 */
#include "world/reactions/ReactionsManager.h"

#include "platform/random/EngineRandom.h"
#include "world/reactions/DialogueReaction.h"
#include "world/reactions/MonologueReaction.h"
#include "world/reactions/SequencerReaction.h"

namespace game {

bool ReactionsManager::TryToGetCollection(const std::string& id,
                                          platform::Ref<ReactionDataCollection>& collection) const {
    for (const platform::Ref<ReactionDataCollection>& c : collections) {
        // Null entries in the list are skipped, and an empty or unknown id falls through to the
        // null result below.
        if (c && c->CharacterID == id) {
            collection = c;
            return true;
        }
    }
    collection = nullptr;
    return false;
}

namespace {
// A key comes with its first reaction, so a type without reactions has none.
void Append(ReactionsManager::Reactions& reactions, ReactionType type, platform::Ref<IReaction> reaction) {
    // A path maker may return null; dropping it before the key is added keeps each list non-empty
    // and free of null reactions.
    if (!reaction) return;
    if (!reactions.ContainsKey(type)) reactions.Add(type, {});
    reactions[type].push_back(std::move(reaction));
}
}  // namespace

bool ReactionsManager::TryToGetReactions(const std::string& id, platform::Ref<Reactions>& reactions) const {
    reactions = nullptr;
    platform::Ref<ReactionDataCollection> collection;
    if (!TryToGetCollection(id, collection)) return false;
    Reactions made;
    for (const platform::Ref<ReactionData>& data : collection->Animations)
        Append(made, ReactionType::Animation, platform::MakeRef<SequencerReaction>(data));
    for (const platform::Ref<PathReactionData>& data : collection->Paths)
        if (MakePathReaction) Append(made, ReactionType::Movement, MakePathReaction(data, *this));
    for (const platform::Ref<MonologueReactionData>& data : collection->Monologues)
        Append(made, ReactionType::Monologue, platform::MakeRef<MonologueReaction>(data));
    for (const platform::Ref<DialogueReactionData>& data : collection->Dialogues)
        Append(made, ReactionType::Dialogue, platform::MakeRef<DialogueReaction>(data));
    reactions = platform::MakeRef<Reactions>(std::move(made));
    // True means the collection exists, not that it holds records: without any, the dictionary is
    // empty but not null.
    return true;
}

platform::Ref<SequencerReaction> ReactionsManager::GetFindBoxReaction() const {
    if (_findBoxReactions.empty()) return nullptr;
    // The integer upper bound is exclusive, so three records draw 0, 1 or 2. An empty list has to
    // return earlier, as there is no index to draw.
    const auto index = platform::EngineRandom::Range(0, static_cast<int32_t>(_findBoxReactions.size()));
    return platform::MakeRef<SequencerReaction>(_findBoxReactions[static_cast<size_t>(index)]);
}

platform::Ref<DialogueReactionData> ReactionsManager::GetInjureReaction(int32_t index) const {
    if (index < 0 || index >= static_cast<int32_t>(_injureReactions.size())) return nullptr;
    return _injureReactions[static_cast<size_t>(index)];
}

}  // namespace game
