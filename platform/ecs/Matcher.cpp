/*
 * Builds matchers and keeps their derived state in step with their sets. Each factory cleans its
 * index set through Distinct and then calls Update, which recomputes the index union, the single
 * index and the hash. The overloads taking matchers first go through Merge, which reduces each one
 * to its index, and then hand on a name table, used for text alone.
 */
#include "platform/ecs/Matcher.h"

#include <algorithm>

#include "platform/base/Exception.h"

namespace platform::ecs {

// std::unique drops only neighbouring repeats, hence the sort: {3, 1, 3} becomes {1, 3}. Equality
// and the hash go through the sets in order, so both rely on this form.
std::vector<int> Matcher::Distinct(std::vector<int> indices) {
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    return indices;
}

std::vector<int> Matcher::Merge(std::initializer_list<Matcher> matchers, const std::vector<std::string>** names) {
    std::vector<int> r;
    for (const Matcher& m : matchers) {
        // The union of the sets is counted, so all-of 2 with none-of 5 is refused with 2, and an
        // empty matcher with 0.
        if (m.indices_.size() != 1)
            throw MisuseError("matcher.indices.Length must be 1 but was " + std::to_string(m.indices_.size()),
                              "Only matchers of one component index can be merged.");
        r.push_back(m.indices_[0]);
        if (!*names && m.names_) *names = m.names_;
    }
    return r;
}

void Matcher::Update() {
    std::vector<int> all = allOf_;
    all.insert(all.end(), anyOf_.begin(), anyOf_.end());
    all.insert(all.end(), noneOf_.begin(), noneOf_.end());
    indices_ = Distinct(std::move(all));
    // Even an empty any-of set rules out a single index, which is why the flag is tested and not
    // the set.
    single_ = (allOf_.size() == 1 && !hasAnyOf_ && noneOf_.empty()) ? allOf_[0] : -1;

    // Order-independent within each set (the sets are sorted), distinct between the sets.
    size_t h = 0x9E3779B97F4A7C15ull;
    auto mix = [&h](size_t v) { h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); };
    // Times 3 plus the set's number keeps the sets apart: index 2 goes in as 6, 7 or 8.
    for (int i : allOf_) mix(static_cast<size_t>(i) * 3 + 0);
    mix(0xA1);
    for (int i : anyOf_) mix(static_cast<size_t>(i) * 3 + 1);
    // Equality tells an absent any-of set from an empty one; this marker does the same for the
    // hash.
    mix(hasAnyOf_ ? 0xB2 : 0xB3);
    for (int i : noneOf_) mix(static_cast<size_t>(i) * 3 + 2);
    hash_ = h;
}

Matcher Matcher::AllOf(std::vector<int> indices) {
    Matcher m;
    m.allOf_ = Distinct(std::move(indices));
    m.Update();
    return m;
}

Matcher Matcher::AllOf(std::initializer_list<Matcher> matchers) {
    const std::vector<std::string>* names = nullptr;
    Matcher m = AllOf(Merge(matchers, &names));
    m.names_ = names;
    return m;
}

Matcher Matcher::AnyOf(std::vector<int> indices) {
    Matcher m;
    m.anyOf_ = Distinct(std::move(indices));
    m.hasAnyOf_ = true;
    m.Update();
    return m;
}

Matcher Matcher::AnyOf(std::initializer_list<Matcher> matchers) {
    const std::vector<std::string>* names = nullptr;
    Matcher m = AnyOf(Merge(matchers, &names));
    m.names_ = names;
    return m;
}

Matcher Matcher::WithAnyOf(std::vector<int> indices) const {
    Matcher m = *this;
    m.anyOf_ = Distinct(std::move(indices));
    m.hasAnyOf_ = true;
    // The copied union, single index and hash still describe the old set until this runs.
    m.Update();
    return m;
}

Matcher Matcher::WithAnyOf(std::initializer_list<Matcher> matchers) const {
    const std::vector<std::string>* names = nullptr;
    Matcher m = WithAnyOf(Merge(matchers, &names));
    // This matcher's own table is kept; the merged one fills in only when there was none.
    if (!m.names_) m.names_ = names;
    return m;
}

Matcher Matcher::NoneOf(std::vector<int> indices) const {
    Matcher m = *this;
    m.noneOf_ = Distinct(std::move(indices));
    m.Update();
    return m;
}

Matcher Matcher::NoneOf(std::initializer_list<Matcher> matchers) const {
    const std::vector<std::string>* names = nullptr;
    Matcher m = NoneOf(Merge(matchers, &names));
    if (!m.names_) m.names_ = names;
    return m;
}

std::string Matcher::ToString() const {
    auto part = [this](const char* label, const std::vector<int>& ids) {
        std::string s = label;
        s += "(";
        for (size_t i = 0; i < ids.size(); ++i) {
            if (i) s += ", ";
            const int id = ids[i];
            if (names_ && static_cast<size_t>(id) < names_->size()) s += (*names_)[static_cast<size_t>(id)];
            else s += std::to_string(id);
        }
        return s + ")";
    };
    std::string s;
    // With no set at all this still gives "AllOf()", so the text is never empty.
    if (!allOf_.empty() || (!hasAnyOf_ && noneOf_.empty())) s += part("AllOf", allOf_);
    if (hasAnyOf_) {
        if (!s.empty()) s += ".";
        s += part("AnyOf", anyOf_);
    }
    if (!noneOf_.empty()) {
        if (!s.empty()) s += ".";
        s += part("NoneOf", noneOf_);
    }
    return s;
}

}  // namespace platform::ecs
