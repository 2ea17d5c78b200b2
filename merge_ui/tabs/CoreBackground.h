#pragma once
// The board's background picture, chosen by the player's chapter ("garden" in the level
// editor) among the scene's list, loaded when enabled and released when disabled.

#include <string>
#include <vector>

#include "platform/base/Ref.h"
#include "platform/content/Content.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class Image;
class Sprite;
}  // namespace platform

namespace game {

struct BackgroundData {
    std::string Chapter;
    platform::AssetReference Background;
};

class CoreBackground : public platform::Behaviour {
public:
    static constexpr const char* EditorLocation = "garden";

    platform::Handle<platform::Image> _backImage;
    std::vector<BackgroundData> _backs;
    platform::Ref<platform::Sprite> _currentBack;

    void OnEnable() override;
    void OnDisable() override;
    void OnRemap(platform::ObjectRemap& remap) override;

    // "garden" in the level editor, else the player's chapter; lower-cased.
    static std::string LocationName();
    // The entries of that chapter, or all of them when it has none.
    std::vector<const BackgroundData*> Candidates(const std::string& location) const;

private:
    void OnLoaded(platform::AsyncOperation& operation);
    void Release();

    platform::Ref<platform::ContentHandle<platform::Sprite>> _loading;
};

}  // namespace game
