/*
 * Keeps a list of named entries beside the Feature's own systems and answers questions from it. An
 * entry is an empty slot, a plain system or a nested tree; Find, Group and Describe go down into
 * the nested ones by recursion. Pending writes to the list alone, so an empty slot runs nothing.
 */
#include "core/SystemsTree.h"

namespace game {

SystemsTree& SystemsTree::Pending(std::string_view systemName) {
    _entries.push_back(Entry{std::string(systemName), nullptr, nullptr});
    return *this;
}

std::vector<std::string> SystemsTree::SystemNames() const {
    std::vector<std::string> names;
    names.reserve(_entries.size());
    for (const Entry& e : _entries) names.push_back(e.name);
    return names;
}

platform::ecs::ISystem* SystemsTree::Find(std::string_view systemName) const {
    for (const Entry& e : _entries) {
        // A nested tree is only looked through: the name of its own entry is not compared.
        if (e.nested) {
            if (platform::ecs::ISystem* found = e.nested->Find(systemName)) return found;
        } else if (e.system && e.name == systemName) {
            return e.system;
        }
    }
    return nullptr;
}

const SystemsTree* SystemsTree::Group(std::string_view groupName) const {
    for (const Entry& e : _entries) {
        if (!e.nested) continue;
        if (e.nested->name() == groupName) return e.nested;
        if (const SystemsTree* found = e.nested->Group(groupName)) return found;
    }
    return nullptr;
}

std::string SystemsTree::Describe(int indent) const {
    const std::string pad(static_cast<size_t>(indent) * 2, ' ');
    std::string out = pad + "\"" + _name + "\"\n";
    for (const Entry& e : _entries) {
        if (e.nested) {
            out += e.nested->Describe(indent + 1);
            continue;
        }
        // With indent 1, the tree's name follows two spaces and its entries four.
        out += pad + "  " + e.name + (e.system ? "" : " (empty)") + "\n";
    }
    return out;
}

void SystemsTree::Stop() {
    TearDown();
    DeactivateReactiveSystems();
    ClearReactiveSystems();
}

}  // namespace game
