#pragma once
// The settings entry of the tutorial dialogue extension. For now it only keeps the extension's
// level record; the dialogue editing itself arrives with the tutorial editor.

#include "platform/base/Ref.h"
#include "platform/scene/Component.h"

namespace game {
class LevelExtensionInfo;
}

namespace game::editor {

class DialogueSettingsEntry : public platform::Behaviour {
public:
    DialogueSettingsEntry() = default;
    DialogueSettingsEntry(const DialogueSettingsEntry& o) : Behaviour(o) {}

    void Init(platform::Ref<LevelExtensionInfo> info) { _info = std::move(info); }
    const platform::Ref<LevelExtensionInfo>& Info() const { return _info; }

private:
    platform::Ref<LevelExtensionInfo> _info;
};

}  // namespace game::editor
