#pragma once
// Matchers: which entities a group holds, by all-of, any-of and none-of component indices.
// Equal matchers (same three index sets) share one group in a context.

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/ecs/Entity.h"

namespace platform::ecs {

enum class GroupEvent { Added, Removed, AddedOrRemoved };

struct TriggerOnEvent;

class Matcher {
public:
    Matcher() = default;

    static Matcher AllOf(std::initializer_list<int> indices) { return AllOf(std::vector<int>(indices)); }
    static Matcher AllOf(std::vector<int> indices);
    // Each matcher must name exactly one index (misuse error otherwise).
    static Matcher AllOf(std::initializer_list<Matcher> matchers);
    static Matcher AnyOf(std::initializer_list<int> indices) { return AnyOf(std::vector<int>(indices)); }
    static Matcher AnyOf(std::vector<int> indices);
    static Matcher AnyOf(std::initializer_list<Matcher> matchers);

    // Copies of this matcher with the any-of or none-of set replaced.
    Matcher WithAnyOf(std::initializer_list<int> indices) const { return WithAnyOf(std::vector<int>(indices)); }
    Matcher WithAnyOf(std::vector<int> indices) const;
    Matcher WithAnyOf(std::initializer_list<Matcher> matchers) const;
    Matcher NoneOf(std::initializer_list<int> indices) const { return NoneOf(std::vector<int>(indices)); }
    Matcher NoneOf(std::vector<int> indices) const;
    Matcher NoneOf(std::initializer_list<Matcher> matchers) const;

    const std::vector<int>& allOfIndices() const noexcept { return allOf_; }
    const std::vector<int>& anyOfIndices() const noexcept { return anyOf_; }
    const std::vector<int>& noneOfIndices() const noexcept { return noneOf_; }
    // All indices the matcher looks at, sorted, each once.
    const std::vector<int>& indices() const noexcept { return indices_; }
    // The single index of a plain one-component all-of matcher, else -1.
    int singleIndex() const noexcept { return single_; }

    // Names for the text form; the list must outlive the matcher (the lookups' tables do).
    const std::vector<std::string>* componentNames() const noexcept { return names_; }
    void set_componentNames(const std::vector<std::string>* names) noexcept { names_ = names; }

    bool Matches(const Entity& entity) const noexcept {
        return (allOf_.empty() || entity.HasComponents(allOf_)) &&
               (!hasAnyOf_ || entity.HasAnyComponent(anyOf_)) &&
               (noneOf_.empty() || !entity.HasAnyComponent(noneOf_));
    }

    TriggerOnEvent Added() const;
    TriggerOnEvent Removed() const;
    TriggerOnEvent AddedOrRemoved() const;

    // "AllOf(A, B).AnyOf(C).NoneOf(D)"; indices stand in for missing names.
    std::string ToString() const;

    size_t hash() const noexcept { return hash_; }
    friend bool operator==(const Matcher& a, const Matcher& b) noexcept {
        return a.hash_ == b.hash_ && a.allOf_ == b.allOf_ && a.anyOf_ == b.anyOf_ && a.noneOf_ == b.noneOf_ &&
               a.hasAnyOf_ == b.hasAnyOf_;
    }

private:
    static std::vector<int> Distinct(std::vector<int> indices);
    static std::vector<int> Merge(std::initializer_list<Matcher> matchers, const std::vector<std::string>** names);
    void Update();

    std::vector<int> allOf_;
    std::vector<int> anyOf_;
    std::vector<int> noneOf_;
    std::vector<int> indices_;
    const std::vector<std::string>* names_ = nullptr;
    size_t hash_ = 0;
    int single_ = -1;
    bool hasAnyOf_ = false;
};

struct MatcherHash {
    size_t operator()(const Matcher& m) const noexcept { return m.hash(); }
};

// A matcher and the group event a collector waits for.
struct TriggerOnEvent {
    Matcher matcher;
    GroupEvent groupEvent = GroupEvent::Added;
};

inline TriggerOnEvent Matcher::Added() const { return {*this, GroupEvent::Added}; }
inline TriggerOnEvent Matcher::Removed() const { return {*this, GroupEvent::Removed}; }
inline TriggerOnEvent Matcher::AddedOrRemoved() const { return {*this, GroupEvent::AddedOrRemoved}; }

}  // namespace platform::ecs
