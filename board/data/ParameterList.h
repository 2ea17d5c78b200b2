#pragma once
// Lists of named parameters as every level record holds them, and the operations they share:
// find-or-create by exact name, tests, removals, copies and comparisons in list order.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "board/data/LevelParameter.h"
#include "platform/base/Ref.h"

namespace game {

using ParameterList = std::vector<platform::Ref<LevelParameter>>;

// The parameters whose name starts with a prefix, ignoring case; walks the list as it is when
// walked, so it must not outlive the list.
class ParameterPrefixView {
public:
    class iterator {
    public:
        using value_type = platform::Ref<LevelParameter>;
        using difference_type = std::ptrdiff_t;
        iterator() = default;
        iterator(const ParameterPrefixView* view, size_t i) : view_(view), i_(view->Skip(i)) {}
        const platform::Ref<LevelParameter>& operator*() const { return (*view_->list_)[i_]; }
        iterator& operator++() {
            i_ = view_->Skip(i_ + 1);
            return *this;
        }
        iterator operator++(int) {
            iterator r = *this;
            ++*this;
            return r;
        }
        bool operator==(const iterator& o) const { return i_ == o.i_; }

    private:
        const ParameterPrefixView* view_ = nullptr;
        size_t i_ = 0;
    };

    ParameterPrefixView(const ParameterList& list, std::string prefix) : list_(&list), prefix_(std::move(prefix)) {}
    iterator begin() const { return iterator(this, 0); }
    iterator end() const { return iterator(this, list_->size()); }
    std::vector<platform::Ref<LevelParameter>> ToList() const { return {begin(), end()}; }

private:
    size_t Skip(size_t i) const;

    const ParameterList* list_;
    std::string prefix_;
};

// Records whose parameters can be searched by name prefix.
class ILevelParameters {
public:
    virtual ~ILevelParameters() = default;
    virtual ParameterPrefixView FindAllStartWith(std::string prefix) const = 0;
};

namespace Parameters {

// The first parameter of that name; when none, a new one is appended and returned.
platform::Ref<LevelParameter> FindOrCreate(ParameterList& list, std::string_view key);
// The first parameter of that name, or none.
platform::Ref<LevelParameter> Find(const ParameterList& list, std::string_view key);
bool Has(const ParameterList& list, std::string_view key);
void RemoveFirst(ParameterList& list, std::string_view key);
void RemoveAll(ParameterList& list, std::string_view key);
ParameterList Clone(const ParameterList& list);
// Same count and pairwise equal in order.
bool Equal(const ParameterList& a, const ParameterList& b);
// Resets to the empty text every parameter whose text has a kind's prefix but does not read;
// logs each one with `where` naming its holder. Returns how many were reset.
int ResetUnreadable(ParameterList& list, std::string_view where);

}  // namespace Parameters

// Equality of two shared records by their own Equals; none equals only none.
template <class T>
bool RefEquals(const platform::Ref<T>& a, const platform::Ref<T>& b) {
    if (!a || !b) return !a && !b;
    return a->Equals(*b);
}

template <class T>
bool RefListEquals(const std::vector<platform::Ref<T>>& a, const std::vector<platform::Ref<T>>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!RefEquals(a[i], b[i])) return false;
    return true;
}

// Each record cloned by its own Clone into a new shared record; none stays none.
template <class T>
std::vector<platform::Ref<T>> CloneRefList(const std::vector<platform::Ref<T>>& list) {
    std::vector<platform::Ref<T>> copy;
    copy.reserve(list.size());
    for (const auto& item : list) copy.push_back(item ? platform::MakeRef<T>(item->Clone()) : nullptr);
    return copy;
}

}  // namespace game
