/*
 * Reports that something was skipped, with its type, conversation, entry number and bark flag. The
 * static Send builds a temporary record, and BaseToDictionary boxes the four values as given, with
 * no checks.
 */
#include "services/analytics/SkipActionAnalyticData.h"

#include <utility>

namespace game {

// Both strings are taken by value and moved, so the record owns its text.
SkipActionAnalyticData::SkipActionAnalyticData(std::string type, std::string conversation, int32_t entryId, bool isBark)
    : AnalyticData(AnalyticsEvents::skip_action),
      _type(std::move(type)),
      _conversation(std::move(conversation)),
      _entryId(entryId),
      _isBark(isBark) {}

AnalyticParameters SkipActionAnalyticData::BaseToDictionary() const {
    AnalyticParameters parameters;
    parameters.Add(KeySkipType, platform::Boxed(_type));
    parameters.Add(KeyConversation, platform::Boxed(_conversation));
    parameters.Add(KeyEntry, platform::Boxed(_entryId));
    parameters.Add(KeyBark, platform::Boxed(_isBark));
    return parameters;
}

void SkipActionAnalyticData::Send(const std::string& type, const std::string& conversation, int32_t entryId,
                                  bool isBark) {
    // The four-argument static Send hides the base's one, hence the qualifier; false skips the
    // flush.
    SkipActionAnalyticData(type, conversation, entryId, isBark).AnalyticData::Send(false);
}

}  // namespace game
