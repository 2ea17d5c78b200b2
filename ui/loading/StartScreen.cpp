/*
 * Runs the start scene: a play click records the session and starts the first loading, Awake
 * registers the screen and settles the language, and a reactive system switches the buttons on
 * login changes. The game-UI context links these parts: the system reaches the screen only through
 * the entry made in Awake, and does nothing once OnDestroy has removed it.
 */
#include "ui/loading/StartScreen.h"

#include <string>

#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/DataTypes.h"
#include "core/data/SessionData.h"
#include "platform/base/Exception.h"
#include "platform/l10n/Localization.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TransformTweens.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "world_ui_audio/TAudio.h"
#include "ui/buttons/ConnectToFacebookButton.h"
#include "ui/loading/Loading.h"

namespace game {

void PlayButton::OnClickAction() {
    BaseButton::OnClickAction();
    if (_startLoadGame) return;
    SharedAudioCalls::PlayAudioClip(TAudio::click_big_button);
    _startLoadGame = true;
    if (const platform::Ref<Contexts>& contexts = Contexts::sharedInstance()) {
        PlayerDataContext& playerData = *contexts->playerData();
        // An existing session record is carried on. A new one is made only when the context has no
        // session entry or the entry holds null.
        platform::Ref<SessionData> session =
            playerData.hasSessionData() && playerData.sessionData()->value ? playerData.sessionData()->value
                                                                            : platform::MakeRef<SessionData>();
        // The order matters: the record is tracked, then put into the context, then saved, because
        // Save is told only the data type and not the record.
        session->TrackSession();
        playerData.ReplaceSessionData(session);
        playerData.Save(DataTypes::Session);
    }
    // Outside the contexts check, so the game also loads when there are no contexts; only the
    // session record is skipped then.
    if (Loading* loading = Loading::Current()) loading->FirstLoading();
    else platform::Debug::LogError("PlayButton: no scene loader to start the game with");
}

void StartScreen::Awake() {
    _contexts = Contexts::sharedInstance();
    if (_contexts) {
        // Both entries refer to this one object, once as the screen and once as the interface that
        // offers UpdateButtons.
        _contexts->gameUI()->ReplaceStartScreen(platform::Handle<StartScreen>(this));
        _contexts->gameUI()->startScreenLogin = platform::Handle<IStartScreenLogin>(this);
    }
    SetLanguage();
}

void StartScreen::OnDestroy() {
    if (!_contexts) return;
    GameUIContext& gameUI = *_contexts->gameUI();
    // Another screen may have registered itself before this one is destroyed. Its entries must
    // stay, so both are cleared only while the context still names this object.
    if (gameUI.hasStartScreen() && gameUI.startScreen()->value.Get() == this) {
        gameUI.RemoveStartScreen();
        gameUI.startScreenLogin = nullptr;
    }
}

void StartScreen::SetLanguage() {
    const std::vector<platform::LanguageData> languages = platform::LocalizationManager::GetAllLanguages();
    // A stored index decides the language; without one, the current language's index is stored for
    // later runs. The index counts in GetAllLanguages order, so a stored 2 picks the third
    // language and reordering that list changes what it means.
    if (platform::PlayerPrefs::HasKey(LanguageKey)) {
        const int index = platform::PlayerPrefs::GetInt(LanguageKey);
        // The sign is tested as well as the size: a stored -1 cast to size_t would index far
        // beyond the list.
        if (index < 0 || index >= static_cast<int>(languages.size())) {
            // A stored index from another build's language list: keep the current language.
            platform::Debug::LogWarning("StartScreen: stored language index " + std::to_string(index) +
                                        " is out of range");
            return;
        }
        const std::string& language = languages[static_cast<size_t>(index)].name;
        platform::LocalizationManager::SetCurrentLanguage(language);
        platform::Debug::Log("GET PREF LANG: " + language);
        platform::Debug::Log("GET PREF LANG INDEX: " + std::to_string(index));
        return;
    }
    const std::string& current = platform::LocalizationManager::CurrentLanguage();
    // Stays -1 when the current language is not in the list. That value is stored too, and the
    // range check above then turns it down on a later call. If a name occurs twice, the last
    // position wins.
    int index = -1;
    for (size_t i = 0; i < languages.size(); ++i)
        if (languages[i].name == current) index = static_cast<int>(i);
    platform::PlayerPrefs::SetInt(LanguageKey, index);
    platform::Debug::Log("SET PREF LANG: " + current);
    platform::Debug::Log("SET PREF LANG INDEX: " + std::to_string(index));
}

void StartScreen::UpdateButtons() {
    platform::GameObject* button = ConnectToFacebookButton ? ConnectToFacebookButton->gameObject() : nullptr;
    if (!button) return;
    // The tween runs for half a second, in which the button may be destroyed with its scene, so
    // the completion callback holds a handle and tests it.
    platform::Handle<platform::GameObject> target(button);
    // The button shrinks to nothing before it is deactivated; deactivating it at once would cut
    // the animation off.
    platform::DOScale(*button->transform(), 0.0f, 0.5f)
        ->SetEase(platform::Ease::InBack)
        .OnComplete([target] {
            if (platform::GameObject* go = target.Get()) go->SetActive(false);
        });
}

void StartScreen::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(PlayButton);
    remap.Remap(ConnectToFacebookButton);
}

namespace {

// The null check sits here because this runs while the base class is being built, before the
// constructor's body could test anything.
platform::Ref<platform::ecs::Collector<SharedEntity>> LoginCollector(const platform::Ref<Contexts>& contexts) {
    if (!contexts) throw platform::ArgumentNullError("contexts");
    // Collects both directions, so a logout wakes the system just as a login does.
    return contexts->shared()->CreateCollector({SharedMatcher::FacebookLoggedIn().AddedOrRemoved()});
}

}  // namespace

// The base is initialised before _contexts, so LoginCollector reads the parameter before it is
// moved from.
UpdateStartScreenSystem::UpdateStartScreenSystem(platform::Ref<Contexts> contexts)
    : ReactiveSystem(LoginCollector(contexts)), _contexts(std::move(contexts)) {}

// The collected entities are only a wake-up: the login flag is read afresh, so after several
// changes in one batch the buttons follow the final state.
void UpdateStartScreenSystem::Execute(std::vector<SharedEntity*>&) {
    GameUIContext& gameUI = *_contexts->gameUI();
    if (!gameUI.hasStartScreen()) return;
    StartScreen* screen = gameUI.startScreen()->value.Get();
    if (!screen) return;
    const bool loggedOut = !_contexts->shared()->isFacebookLoggedIn();
    if (game::PlayButton* play = screen->PlayButton.Get()) play->gameObject()->SetActive(loggedOut);
    if (game::ConnectToFacebookButton* login = screen->ConnectToFacebookButton.Get()) login->gameObject()->SetActive(loggedOut);
}

}  // namespace game
