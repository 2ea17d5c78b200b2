/*
 * Logs a repeated key when OnAfterDeserialize finds that TryAdd refused it.
 */
#include "core/extensions/SerializableDictionary.h"

namespace game::detail {

void LogDuplicateKey(const std::string& key) {
    Log::MessageError("SerializableDictionary: the key " + key + " is stored twice; the first value is kept");
}

}  // namespace game::detail
