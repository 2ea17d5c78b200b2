#pragma once
// One cross merge of the rule's list: two item templates and the template they become.

#include <string>

#include "board/engine/Pair.h"
#include "platform/scene/Handle.h"

namespace game {

class AMergeContent;

struct MergeData {
    platform::Handle<AMergeContent> First;
    platform::Handle<AMergeContent> Second;
    // None makes the pair an ordinary merge: the item dropped on rises one grade.
    platform::Handle<AMergeContent> Result;

    // The template names, equal in either order.
    game::Pair<std::string> Pair() const;
    game::Pair<platform::Handle<AMergeContent>> RefPair() const;
};

}  // namespace game
