#pragma once
// The scene behaviour that says which board game the meta layer starts and holds the dialogue
// database. One instance is registered at a time; a second one destroys its own object.

#include <cstdint>

#include "platform/base/EnumInfo.h"
#include "platform/base/Ref.h"
#include "platform/scene/Component.h"

namespace platform::dialogue {
class DialogueDatabase;
}

namespace game {

enum class GameplayType : int32_t { Merge = 0, Match3 = 1 };
PLATFORM_ENUM(GameplayType, Merge, Match3)

class Gameplay : public platform::Behaviour {
public:
    // Designer values.
    GameplayType _type = GameplayType::Merge;
    platform::Ref<platform::dialogue::DialogueDatabase> _dialogueData;

    // The registered instance's game mode is merge; with none registered the type's default
    // (Merge) answers.
    static bool IsMerge();
    // The registered instance's database; none without an instance.
    static platform::Ref<platform::dialogue::DialogueDatabase> GetDialogueData();

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
