#pragma once
// The board dialogue a level's design put on the field, as the tutorial tests look it up.

#include "board/engine/RunTime.h"
#include "board/session/FieldAssistant.h"
#include "merge_ui/Dialogue.h"

namespace testkit {

// The field's dialogue extension; none while the field has none.
inline game::Dialogue* FieldDialogue(game::RunTime& registry) {
    for (const auto& extension : registry.FieldAssistant->Extensions)
        if (auto* dialogue = dynamic_cast<game::Dialogue*>(extension.Get())) return dialogue;
    return nullptr;
}

}  // namespace testkit
