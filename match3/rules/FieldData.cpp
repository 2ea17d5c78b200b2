/*
 * Creates the record lazily, so callers always get a reference the session owns.
 */
#include "match3/rules/FieldData.h"

#include "board/session/SessionInfo.h"

namespace game {

FieldData& SearchRecordOf(SessionInfo& session) {
    if (!session.FieldData) session.FieldData = platform::MakeRef<FieldData>();
    return *session.FieldData;
}

}  // namespace game
