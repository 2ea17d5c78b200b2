/*
 * Registers three small templates for turned fall directions: the extension, its view and the
 * arrow effect. The extension's builder calls the view's builder directly instead of looking the
 * view up, so the order of registration does not matter here. The same view is also registered
 * alone, and a change to its builder shows in both places.
 */
#include "content/board/SampleGravitation.h"

#include "features/topology/AntiGravitation.h"
#include "features/topology/GravitationView.h"
#include "platform/content/Content.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace game::samples {
namespace {

using platform::GameObject;
using platform::Handle;

// A short, small nudge: the chip leans into its lane and springs back.
Handle<GameObject> BuildGravitationView() {
    auto root = GameObject::Create(std::string(GravitationViewName));
    auto view = root->AddComponent<GravitationView>();
    view->_punch.Duration = 0.3f;
    // The punch is equal in x and y and zero in z, so the chip keeps its depth while it shakes.
    view->_punch.Strenght = {0.08f, 0.08f, 0.0f};
    view->_punch.Vibrato = 4;
    return root;
}

// The fall directions come with their view: a level that turns its lanes shows them.
Handle<GameObject> BuildAntiGravitation() {
    auto root = GameObject::Create(std::string(AntiGravitationName));
    root->AddComponent<AntiGravitation>();
    // Each extension owns a newly built view as its child, so two extensions do not share one.
    BuildGravitationView()->transform()->SetParent(root->transform(), false);
    return root;
}

Handle<GameObject> BuildGravitationEffect() {
    auto root = GameObject::Create(std::string(GravitationEffectName));
    root->AddComponent<GravitationEffect>();
    return root;
}

}  // namespace

void RegisterGravitationTemplates() {
    // The extension's name stands for all three templates; a repeated call stops here.
    if (platform::Content::Contains(AntiGravitationName)) return;
    platform::Content::RegisterTemplate(std::string(AntiGravitationName), &BuildAntiGravitation);
    platform::Content::RegisterTemplate(std::string(GravitationViewName), &BuildGravitationView);
    platform::Content::RegisterTemplate(std::string(GravitationEffectName), &BuildGravitationEffect);
}

const std::vector<std::string>& GravitationTemplateNames() {
    static const std::vector<std::string> names = {std::string(AntiGravitationName), std::string(GravitationViewName),
                                                   std::string(GravitationEffectName)};
    return names;
}

}  // namespace game::samples
