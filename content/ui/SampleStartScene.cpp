/*
 * Registers a loading-screen template and the builder of the start scene, which runs when the
 * scene is loaded. The builder first makes the configuration root if the shared assets context has
 * no live one, then the start screen with its two buttons, the progress panel and the loop that
 * drives them. The loop's loading screen is looked up by template name, so the template has to be
 * registered before the scene is built. The root and the loop are filled while inactive and
 * switched on last, so that their components wake with their fields set.
 */
#include "content/ui/SampleStartScene.h"

#include "ui/config/SubscriptionsConfig.h"
#include "content/activities/SamplePhotoFeed.h"
#include "content/shop/SampleBankWindow.h"
#include "content/ui/SampleScenes.h"
#include "content/world/SampleCollections.h"
#include "content/world/SampleLocation.h"
#include "core/Contexts.h"
#include "core/data/GameProductManager.h"
#include "core/generated/AssetsContext.h"
#include "core/ui/UIServices.h"
#include "platform/content/Content.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "services/config/RemoteConfigs.h"
#include "services_startup/StartScreenLoop.h"
#include "ui/buttons/ConnectToFacebookButton.h"
#include "services/config/ConfigurableRoot.h"
#include "services/config/QuestsDataConfig.h"
#include "services/config/NetworkConfig.h"
#include "ui/loading/LoadingProgressPanel.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/loading/StartScreen.h"

namespace game::samples {

namespace {

platform::Handle<platform::GameObject> Child(const char* name, platform::GameObject& parent) {
    platform::Handle<platform::GameObject> child = platform::GameObject::Create(name);
    child->transform()->SetParent(parent.transform(), false);
    return child;
}

// Needs both a registered entry and a non-empty handle in it: the first test keeps the second from
// reading an entry that isn't there, and an entry with an empty handle counts as no root.
bool HasLiveRoot() {
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    AssetsContext& assets = *contexts->assets();
    return assets.hasConfigurableRoot() && assets.configurableRoot()->value;
}

// Kept for the run, as the designer asset it stands for would be.
void BuildRoot(const SampleStartOptions& options) {
    platform::Handle<platform::GameObject> object = platform::GameObject::Create("ConfigurableRoot");
    // Inactive before the component is added, so the root wakes only at the SetActive(true) below,
    // when its configurations are in place. A field set after that call would come too late for
    // the wake.
    object->SetActive(false);
    platform::Handle<ConfigurableRoot> root = object->AddComponent<ConfigurableRoot>();
    root->NetworkConfig = options.network;
    // Without tables from the caller the root gets a fresh, empty object in place of a null
    // reference; the network configuration above is passed on as it is, null included.
    root->RemoteConfigs = options.remoteConfigs ? options.remoteConfigs : platform::MakeRef<RemoteConfigs>();
    root->QuestsDataConfig = BuildSampleLocationQuestsData();
    root->CustomTriggers = BuildSampleLocationTriggers();
    InstallSampleNotebookCollection(*root);
    // The photo feed's subscribers, which completed orders are counted by.
    root->SubscribersData = BuildSampleSubscriptions();
    root->GameProductManagerConfig = SampleGameProductManager();
    platform::Object::DontDestroyOnLoad(platform::Handle<platform::Object>(object.Get()));
    object->SetActive(true);
}

void BuildStartScene(const SampleStartOptions& options) {
    // A root left from an earlier load is reused as it stands, so on a second load the network and
    // remote tables in the options are not applied again.
    if (!HasLiveRoot()) BuildRoot(options);

    platform::Handle<platform::GameObject> screenObject = platform::GameObject::Create("StartScreen");
    // Each with the engine button its clicks come from, added first so the game's button finds it.
    platform::Handle<platform::GameObject> playObject = Child("PlayButton", *screenObject);
    playObject->AddComponent<platform::Button>();
    platform::Handle<PlayButton> play = playObject->AddComponent<PlayButton>();
    platform::Handle<platform::GameObject> loginObject = Child("ConnectToFacebookButton", *screenObject);
    loginObject->AddComponent<platform::Button>();
    platform::Handle<ConnectToFacebookButton> login = loginObject->AddComponent<ConnectToFacebookButton>();
    platform::Handle<StartScreen> screen = screenObject->AddComponent<StartScreen>();
    screen->PlayButton = play;
    screen->ConnectToFacebookButton = login;

    platform::Handle<platform::GameObject> panelObject = Child("LoadingProgressPanel", *screenObject);
    // The panel is still inactive when the builder ends; the loop receives its handle below.
    panelObject->SetActive(false);
    platform::Handle<LoadingProgressPanel> panel = panelObject->AddComponent<LoadingProgressPanel>();
    panel->progressTitle = Child("Title", *panelObject)->AddComponent<platform::TextLabel>();
    panel->progressTextView = Child("Percent", *panelObject)->AddComponent<platform::TextLabel>();
    panel->progressImageView = Child("Bar", *panelObject)->AddComponent<platform::Image>();

    platform::Handle<platform::GameObject> loopObject = platform::GameObject::Create("StartScreenLoop");
    loopObject->SetActive(false);
    platform::Handle<StartScreenLoop> loop = loopObject->AddComponent<StartScreenLoop>();
    // With no template under this name the loop's LoadingScreen is left as it was, and the rest of
    // the scene is still built.
    if (platform::Handle<platform::GameObject> screenTemplate = platform::Content::GetTemplate(SampleLoadingScreenTemplate))
        loop->LoadingScreen = screenTemplate->GetComponent<LoadingScreen>();
    loop->loadingProgressPanel = panel;
    // Last on purpose: the loop wakes with the loading screen and the progress panel already
    // assigned.
    loopObject->SetActive(true);
}

}  // namespace

void RegisterSampleStartScene(SampleStartOptions options) {
    // Copied out so that the template's builder holds just the number and not the whole options
    // with their references.
    const double seconds = options.loadingViewSeconds;
    platform::Content::RegisterTemplate(SampleLoadingScreenTemplate, [seconds] {
        platform::Handle<LoadingScreen> screen = BuildSampleLoadingScreen(seconds);
        return platform::Handle<platform::GameObject>(screen->gameObject());
    });
    // The builder keeps its own copy of the options, so the caller's may go away before the scene
    // is loaded. Call this after RegisterSampleScenes(), which registers the same scene name and
    // would otherwise take the place of this one.
    platform::SceneManager::RegisterScene(SceneNames::Menu, [options] { BuildStartScene(options); });
}

}  // namespace game::samples
