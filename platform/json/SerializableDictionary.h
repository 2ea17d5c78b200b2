#pragma once
// A dictionary that plain-record JSON can hold: written as two parallel arrays of keys and values
// in the dictionary's enumeration order, read back pair by pair. The game's own form names the
// arrays "keys" and "values"; the dialogue system's names them "m_Keys" and "m_Values".

#include <cstddef>
#include <vector>

#include "platform/base/Dictionary.h"
#include "platform/base/Exception.h"
#include "platform/json/Record.h"

namespace platform {

struct GameDictionaryNames {
    static constexpr const char* keys = "keys";
    static constexpr const char* values = "values";
};

struct DialogueDictionaryNames {
    static constexpr const char* keys = "m_Keys";
    static constexpr const char* values = "m_Values";
};

template <class K, class V, class Names = GameDictionaryNames>
class SerializableDictionary : public Dictionary<K, V> {
public:
    // Only for saving: refilled before each write, read into before the rebuild, and otherwise
    // left as they are.
    std::vector<K> keys;
    std::vector<V> values;

    using Dictionary<K, V>::Dictionary;

    void OnBeforeSerialize() {
        keys.clear();
        values.clear();
        for (const auto& p : *this) {
            keys.push_back(p.Key);
            values.push_back(p.Value);
        }
    }

    // A repeated key throws ArgumentError and fewer values than keys ArgumentOutOfRangeError,
    // which stops the read of the record holding the dictionary; extra values are ignored.
    void OnAfterDeserialize() {
        this->Clear();
        for (size_t i = 0; i < keys.size(); ++i) {
            if (i >= values.size()) throw ArgumentOutOfRangeError("index", "Index was out of range. Must be non-negative and less than the size of the collection.");
            this->Add(keys[i], values[i]);
        }
    }

    using PlatRecordSelf = SerializableDictionary;
    template <class PlatV, class PlatS>
    static void PlatRecordVisit(PlatV& v, PlatS& s) {
        v.Field(Names::keys, s.keys);
        v.Field(Names::values, s.values);
    }
};

}  // namespace platform
