/*
 * Answers game-wide questions from two sources: engine preferences and the components held by the
 * contexts. The simple switches go through ReadSwitch and WriteSwitch, while the server choice
 * falls back from preference to configuration root to Production. The tutorial switch alone is
 * cached, in the Contexts it is asked through. StartCoreGame acts on the loader, the window
 * manager and the global UI in turn.
 */
#include "core/flags/ContextsFlags.h"

#include "core/Contexts.h"
#include "core/behaviours/Gameplay.h"
#include "core/ui/UIServices.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Object.h"

namespace game::ContextsFlags {

namespace {

bool ReadSwitch(const char* key) {
    // Exactly 1 means on; a missing key or any other number reads as off.
    return platform::PlayerPrefs::HasKey(key) && platform::PlayerPrefs::GetInt(key) == 1;
}

void WriteSwitch(const char* key, bool value) {
    platform::PlayerPrefs::SetInt(key, value ? 1 : 0);
    platform::PlayerPrefs::Save();
}

// The configuration root's class belongs to the configuration code; it is asked through the
// interface its object implements.
const INetworkServerDefault* ServerDefaultOf(const platform::Handle<ConfigurableRoot>& root) {
    platform::Object* object = platform::detail::LookupObject(root.Index(), root.Generation());
    // The cast gives null for a null object or one without the interface, and CurrentServer then
    // falls through to Production.
    return dynamic_cast<const INetworkServerDefault*>(object);
}

}  // namespace

bool IsDevContent() { return ReadSwitch(DevContentKey); }
void set_IsDevContent(bool value) { WriteSwitch(DevContentKey, value); }

NetworkServer CurrentServer() {
    // Presence is tested, not the value, because a stored 0 is a real choice: Development.
    if (platform::PlayerPrefs::HasKey(Contexts::NetworkServerKey))
        return static_cast<NetworkServer>(platform::PlayerPrefs::GetInt(Contexts::NetworkServerKey));
    AssetsContext& assets = *Contexts::sharedInstance()->assets();
    if (assets.hasConfigurableRoot()) {
        if (const INetworkServerDefault* config = ServerDefaultOf(assets.configurableRoot()->value))
            return config->DefaultServer();
    }
    return NetworkServer::Production;
}

void set_CurrentServer(NetworkServer value) {
    platform::PlayerPrefs::SetInt(Contexts::NetworkServerKey, static_cast<int32_t>(value));
    platform::PlayerPrefs::Save();
}

bool NoCost() { return ReadSwitch(NoCostKey); }
void set_NoCost(bool value) { WriteSwitch(NoCostKey, value); }
bool NoActivities() { return ReadSwitch(NoActivitiesKey); }
void set_NoActivities(bool value) { WriteSwitch(NoActivitiesKey, value); }

bool IsTutorial(Contexts& contexts) {
    SharedContext& shared = *contexts.shared();
    return shared.hasTutorial() && shared.tutorial()->HasActiveTutorial();
}

bool DisabledTutorials(Contexts& contexts) {
    // The cache is empty until the first question. A cached false counts as known too, so later
    // changes made directly to the preference are not seen through this root.
    if (!contexts._isTutorialsDisabled)
        contexts._isTutorialsDisabled = platform::PlayerPrefs::GetInt(Contexts::DisableTutorialsKey, 0) == 1;
    return *contexts._isTutorialsDisabled;
}

void set_DisabledTutorials(Contexts& contexts, bool value) {
    // An empty cache equals neither true nor false, so a set before the first read always writes.
    if (contexts._isTutorialsDisabled == value) return;
    contexts._isTutorialsDisabled = value;
    WriteSwitch(Contexts::DisableTutorialsKey, value);
}

bool IsLoading(Contexts& contexts) {
    SharedContext& shared = *contexts.shared();
    // The order matters: the loading entity is touched only once hasLoading has confirmed it.
    return !shared.hasLoading() || shared.loadingEntity()->isActive();
}

IWindowsController* Windows(Contexts& contexts) { return &*contexts.gameUI()->windowsController()->value; }

void StartCoreGame(Contexts& contexts) {
    // The loading component must already exist here.
    const platform::Ref<ILoading>& loading = contexts.shared()->loading()->value;
    loading->Load(Gameplay::IsMerge() ? SceneNames::Merge : SceneNames::Match3, LoadingScreenType::Default, false);
    Windows(contexts)->HideAllWindows();
    contexts.gameUI()->globalUI()->value->HidePanels();
}

}  // namespace game::ContextsFlags
