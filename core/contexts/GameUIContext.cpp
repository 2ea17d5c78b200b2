/*
 * Gathers the UI operations that other code asks of the context: message boxes, world indicators,
 * reward windows and registration. The first three depend on things put in place earlier, namely a
 * windows controller, a global UI with indicator settings plus the meta links, and a builder
 * factory. CreateIndicator checks its needs and returns an empty handle, CreateRewardWindow
 * throws, and FailConnectDialog uses the controller without a check, so it must be registered
 * first.
 */
#include "core/contexts/GameUIContext.h"

#include "core/Contexts.h"
#include "core/localization/LocalizationHelper.h"
#include "platform/base/Exception.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

namespace game {

GameUIEntity* GameUIContext::GetEntityWithUIActivator(const std::string& key) {
    return ContextsExtensions::GetEntityWithUIActivator(*this, key);
}

void GameUIContext::FailConnectDialog() {
    std::string title = LocalizationHelper::GetStringByToken("gui/network_problem_title");
    std::string body = LocalizationHelper::GetStringByToken("gui/network_problem_body");
    std::string button = LocalizationHelper::GetStringByToken("gui/NetworkProblemButton");
    // The texts are moved into the callback, which therefore owns them and does not depend on this
    // call's locals when the window controller runs it.
    windowsController()->value->Show(
        WindowType::MessageBoxWindow,
        [title = std::move(title), body = std::move(body), button = std::move(button)](IWindow* window) {
            auto* box = dynamic_cast<IMessageBoxWindow*>(window);
            // A window of another kind under this type is a setup error, so it is raised and not
            // skipped.
            if (!box) throw platform::InvalidCastError("The message box window is not a message box.");
            box->SetMessage(title, body, button, nullptr, true);
        },
        WindowSource::Default);
}

platform::Handle<platform::GameObject> GameUIContext::CreateIndicator(IndicatorType indicatorType,
                                                                      platform::Vector3 initPosition) {
    // Both tests are needed: the component can be present while the handle in it is empty.
    if (!hasGlobalUI() || !globalUI()->value) {
        platform::Debug::LogError("CreateIndicator: no global UI holds the indicator settings.");
        return {};
    }
    IndicatorSetting setting;
    if (!globalUI()->value->IndicatorsData().TryToGetSetting(indicatorType, setting)) return {};
    // The template is checked for a view before anything is created, because the view found on the
    // new object is used below without a null check.
    if (!setting.Prefab || !setting.Prefab->GetComponent<IIndicatorView>()) {
        platform::Debug::LogError("CreateIndicator: the setting for " +
                                  platform::EnumInfo<IndicatorType>::ToString(indicatorType) +
                                  " has no template with an indicator view.");
        return {};
    }
    MetaDataContext& metaData = *Contexts::sharedInstance()->metaData();
    platform::Transform* parent =
        metaData.hasMetaLinks() && metaData.metaLinks()->links ? metaData.metaLinks()->links->interactiveCanvas() : nullptr;
    // Tested before Instantiate, so this failure leaves no stray object in the scene.
    if (!parent) {
        platform::Debug::LogError("CreateIndicator: the location has no interactive canvas.");
        return {};
    }
    // The marker registers its own entity when it wakes, inside Instantiate.
    platform::Handle<platform::GameObject> indicator = platform::Object::Instantiate(setting.Prefab, parent, false);
    platform::Handle<IIndicatorView> view = indicator->GetComponent<IIndicatorView>();
    // Anchor and parent are set first, and only then is the view asked for its position, which is
    // applied as the last step.
    view->SetAnchor(initPosition);
    view->SetParent(parent);
    platform::Vector3 position;
    view->GetPositionForIndicator(position);
    view->SetPosition(position);
    return indicator;
}

platform::Ref<IRewardWindowBuilder> GameUIContext::CreateRewardWindow(const ResourceList& resourceList) {
    // Calling an empty std::function would throw a bad_function_call; this check gives an error
    // that names the cause.
    if (!rewardWindowBuilderFactory)
        throw platform::InvalidOperationError("No reward window builder factory is installed on the gameUI context.");
    return rewardWindowBuilderFactory(resourceList);
}

void GameUIContext::RegisterGlobalUI(platform::Handle<IGlobalUI> globalUI, platform::Handle<HUD> hud,
                                     platform::Handle<platform::Canvas> canvas) {
    // A disable and enable of the same object must not fail on its own registration.
    if (!(hasGlobalUI() && this->globalUI()->value == globalUI && globalUI)) SetGlobalUI(globalUI);
    // The HUD and canvas are replaced on each call, even when the global UI itself was already
    // registered.
    ReplaceHUD(hud);
    ReplaceCommonCanvas(canvas);
}

void GameUIContext::RegisterWindowsController(platform::Handle<IWindowsController> windowsController) {
    // Skips the set only for the same, non-empty handle; an empty one still goes through to
    // SetWindowsController.
    if (hasWindowsController() && this->windowsController()->value == windowsController && windowsController) return;
    SetWindowsController(windowsController);
}

}  // namespace game
