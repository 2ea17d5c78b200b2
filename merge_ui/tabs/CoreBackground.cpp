/*
 * Picks a random background for the player's chapter each time the component is enabled, loads it
 * asynchronously and puts it on the image. The load handle in _loading owns the picture, so it is
 * kept while the picture is shown and released on disable or before the next load.
 */
#include "merge_ui/tabs/CoreBackground.h"

#include "core/Contexts.h"
#include "core/contexts/CharacterContext.h"
#include "core/extensions/ICollectionExtensions.h"
#include "board/engine/LevelEditorLink.h"
#include "platform/log/Log.h"
#include "platform/render/Texture.h"
#include "platform/text/Strings.h"
#include "platform/ui/Graphics.h"

namespace game {

// The editor's location takes precedence; without a player or chapter the name is empty.
std::string CoreBackground::LocationName() {
    if (LevelEditorLink::Instance()) return EditorLocation;
    std::string chapter;
    if (const auto& contexts = Contexts::sharedInstance())
        if (CharacterEntity* player = contexts->character()->GetPlayer(); player && player->hasChapter())
            chapter = player->chapter()->value;
    return platform::Strings::ToLowerInvariant(chapter);
}

// The location must already be in lower case, as only the chapter side is converted here. When no
// chapter matches, every background is a candidate. The pointers refer into _backs and last only
// while that list is unchanged.
std::vector<const BackgroundData*> CoreBackground::Candidates(const std::string& location) const {
    std::vector<const BackgroundData*> matching;
    for (const BackgroundData& back : _backs)
        if (platform::Strings::ToLowerInvariant(back.Chapter) == location) matching.push_back(&back);
    if (!matching.empty()) return matching;
    for (const BackgroundData& back : _backs) matching.push_back(&back);
    return matching;
}

void CoreBackground::OnEnable() {
    const std::vector<const BackgroundData*> candidates = Candidates(LocationName());
    const BackgroundData* chosen = ICollectionExtensions::GetRandom(candidates);
    if (!chosen) {
        platform::Debug::LogWarning("The board background has no pictures to choose from.", gameObject());
        return;
    }
    Release();
    // The handle is stored before the callback is attached, because OnLoaded compares against it.
    _loading = chosen->Background.LoadAssetAsync<platform::Sprite>();
    _loading->OnCompleted(platform::Bind(this, &CoreBackground::OnLoaded));
}

void CoreBackground::OnLoaded(platform::AsyncOperation& operation) {
    // A completion from a load that has since been replaced is ignored.
    if (&operation != _loading.get()) return;
    _currentBack = _loading->Result();
    if (!_currentBack) platform::Debug::LogWarning("The board background did not load: " + _loading->key(), gameObject());
    if (_backImage) _backImage->sprite = _currentBack;
}

void CoreBackground::OnDisable() {
    // The image lets go of the sprite before the asset behind it is released.
    if (_backImage) _backImage->sprite = nullptr;
    Release();
}

void CoreBackground::Release() {
    if (_loading) {
        // Unhooking first keeps a released load from calling back.
        _loading->completed -= platform::Bind(this, &CoreBackground::OnLoaded);
        platform::Content::Release(_loading);
    }
    _loading = nullptr;
    _currentBack = nullptr;
}

void CoreBackground::OnRemap(platform::ObjectRemap& remap) {
    platform::Behaviour::OnRemap(remap);
    remap.Remap(_backImage);
}

}  // namespace game
