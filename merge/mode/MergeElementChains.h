#pragma once
// Merge templates come in chains named by a base name: "<base>Element" for the element chain
// and, for many, "<base>Spawner" for its spawner chain. This is the class-wide lookup from a
// base name to that pair, and a shortcut to the merge chains for screens outside the board.

#include <string>
#include <string_view>

#include "platform/base/Dictionary.h"

namespace game {

class AMergeContent;
class CollectionsManager;
class MergeDataProvider;

// One chain's templates; either may be none.
class MergeChainData {
public:
    MergeChainData() = default;
    MergeChainData(AMergeContent* element, AMergeContent* spawner) : _element(element), _spawner(spawner) {}

    AMergeContent* Element() const { return _element; }
    AMergeContent* Spawner() const { return _spawner; }

private:
    // Templates of the content pool, which outlives every reader.
    AMergeContent* _element = nullptr;
    AMergeContent* _spawner = nullptr;
};

class MergeElementChains {
public:
    // Base name -> chain, built on the first read once a merge controller exists. Before that
    // there are no templates to build from: the map reads empty (logged) and is built later.
    static const platform::Dictionary<std::string, MergeChainData>& MergeChains();
    static void GetCurrentMergeChainsData();
    // Accepts an element name, a spawner name or the bare base name.
    static bool GetChain(std::string_view name, MergeChainData& chain);
    // The template of that name among the merge chains' contents; none (logged) when absent.
    static AMergeContent* GetContent(const std::string& name);
    // None without a merge provider bound to a rule.
    static CollectionsManager* GetCollectionsManager();
    // The player data's merge provider, kept once found; none until one is registered.
    static game::MergeDataProvider* MergeDataProvider();

    // The name without any "Element" and then without any "Spawner".
    static std::string BaseName(std::string_view name);
};

}  // namespace game
