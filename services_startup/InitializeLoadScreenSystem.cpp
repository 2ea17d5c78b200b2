#include "services_startup/InitializeLoadScreenSystem.h"

#include <utility>

#include "core/Contexts.h"
#include "core/generated/SharedContext.h"
#include "platform/base/Exception.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "ui/loading/Loading.h"
#include "ui/loading/LoadingScreen.h"

namespace game {

InitializeLoadScreenSystem::InitializeLoadScreenSystem(platform::Ref<Contexts> contexts,
                                                       platform::Handle<LoadingScreen> loadingScreen)
    : _contexts(std::move(contexts)), _loadingScreen(std::move(loadingScreen)) {
    if (!_contexts) throw platform::ArgumentNullError("contexts");
}

void InitializeLoadScreenSystem::Initialize() {
    if (_contexts->shared()->hasLoading()) return;
    if (!_loadingScreen) {
        // A scene run on its own (a board opened directly, a test) has none; scene changes then
        // go straight to the scene manager as they do before any loader exists.
        platform::Debug::LogWarning("The scene has no loading-screen template; no scene loader is made");
        return;
    }
    Loading::Create(_contexts, platform::Object::Instantiate(_loadingScreen));
}

}  // namespace game
