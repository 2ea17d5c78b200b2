#pragma once
// The start scene's screen: the play button and the social login button. It stands in the
// game-UI context while it lives, and sets the language from the stored preference.

#include <vector>

#include "core/generated/SharedEntity.h"
#include "platform/base/Ref.h"
#include "platform/ecs/Systems.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "ui/buttons/BaseButton.h"

namespace game {

class ConnectToFacebookButton;
class Contexts;

// Starts the game from the start screen; only its first click counts.
class PlayButton final : public BaseButton {
public:
    // The base click; the first time also the big-button sound, a new session record, its save
    // and the first loading.
    void OnClickAction() override;
    bool StartLoadGame() const noexcept { return _startLoadGame; }

private:
    bool _startLoadGame = false;
};

class StartScreen final : public platform::Behaviour, public IStartScreenLogin {
public:
    static constexpr const char* LanguageKey = "Language";

    platform::Handle<game::PlayButton> PlayButton;
    platform::Handle<game::ConnectToFacebookButton> ConnectToFacebookButton;

    void UpdateButtons() override;

    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetLanguage();
    platform::Ref<Contexts> _contexts;
};

// Keeps the start screen's buttons in step with the social login: the play button is active and
// the login button shown exactly while the player is not logged in.
class UpdateStartScreenSystem final : public platform::ecs::ReactiveSystem<SharedEntity> {
public:
    explicit UpdateStartScreenSystem(platform::Ref<Contexts> contexts);
    using ReactiveSystem::Execute;

protected:
    bool Filter(SharedEntity* entity) override {
        (void)entity;
        return true;
    }
    void Execute(std::vector<SharedEntity*>& entities) override;

private:
    platform::Ref<Contexts> _contexts;
};

}  // namespace game
