#pragma once
// SystemsTree: a Feature that remembers the names of its entries in order, so a loop's tree can
// be listed (debug output, order checks). An entry whose system the game does not have yet keeps
// its place as a named empty slot; the system goes into that slot when it arrives.

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/Feature.h"

namespace game {

class SystemsTree : public Feature {
public:
    explicit SystemsTree(std::string_view name) : Feature(name), _name(name) {}

    using Feature::Add;
    // Appends the system under `systemName`; a nested tree is listed under its own name.
    template <class T>
    SystemsTree& Add(std::string_view systemName, platform::Ref<T> system) {
        const SystemsTree* nested = nullptr;
        if constexpr (std::is_base_of_v<SystemsTree, T>) nested = system.get();
        _entries.push_back(Entry{std::string(systemName), system.get(), nested});
        Feature::Add(std::move(system));
        return *this;
    }
    // Keeps the place of a system that is not in the game yet.
    SystemsTree& Pending(std::string_view systemName);

    const std::string& name() const noexcept { return _name; }
    // The entries' names in tree order, empty slots included.
    std::vector<std::string> SystemNames() const;
    // Whether the entry at `index` holds a system.
    bool IsBuilt(size_t index) const { return index < _entries.size() && _entries[index].system; }
    // The first entry of that name that holds a system, nested groups searched in tree order;
    // none otherwise.
    platform::ecs::ISystem* Find(std::string_view systemName) const;
    // The nested group listed under `groupName`, searched in tree order at any depth; none
    // otherwise.
    const SystemsTree* Group(std::string_view groupName) const;
    // The tree as indented lines: nested groups under their entry, empty slots marked "(empty)".
    std::string Describe(int indent = 0) const;
    // A tree going away: its systems' TearDown, then its reactive systems switched off and cleared.
    void Stop();

private:
    struct Entry {
        std::string name;
        platform::ecs::ISystem* system;  // owned by the tree; none for an empty slot
        const SystemsTree* nested;
    };
    std::string _name;
    std::vector<Entry> _entries;
};

}  // namespace game
