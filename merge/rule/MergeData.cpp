/*
 * Turns a merge entry's templates into pairs for comparison; an unset template gives an empty
 * name.
 */
#include "merge/rule/MergeData.h"

#include <string>

#include "merge/contents/AMergeContent.h"

namespace game {

game::Pair<std::string> MergeData::Pair() const {
    return {First ? First->name() : std::string(), Second ? Second->name() : std::string()};
}

game::Pair<platform::Handle<AMergeContent>> MergeData::RefPair() const { return {First, Second}; }

}  // namespace game
