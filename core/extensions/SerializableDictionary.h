#pragma once
// The game's saved dictionary: two parallel arrays "keys" and "values" in enumeration order.
// A key stored twice keeps its first value and is logged, so one damaged entry does not cost the
// whole record; the stored form is unchanged.

#include <cstddef>

#include "core/log/Log.h"
#include "platform/json/SerializableDictionary.h"

namespace game {

namespace detail {
void LogDuplicateKey(const std::string& key);
}  // namespace detail

template <class K, class V>
class SerializableDictionary : public platform::SerializableDictionary<K, V, platform::GameDictionaryNames> {
    using Base = platform::SerializableDictionary<K, V, platform::GameDictionaryNames>;

public:
    using Base::Base;

    // Fewer values than keys is an ArgumentOutOfRangeError; extra values are ignored.
    void OnAfterDeserialize() {
        this->Clear();
        for (size_t i = 0; i < this->keys.size(); ++i) {
            if (i >= this->values.size())
                throw platform::ArgumentOutOfRangeError(
                    "index", "Index was out of range. Must be non-negative and less than the size of the collection.");
            if (!this->TryAdd(this->keys[i], this->values[i])) detail::LogDuplicateKey(LogText(this->keys[i]));
        }
    }

    using PlatRecordSelf = SerializableDictionary;
    template <class PlatV, class PlatS>
    static void PlatRecordVisit(PlatV& v, PlatS& s) {
        Base::PlatRecordVisit(v, s);
    }
};

}  // namespace game
