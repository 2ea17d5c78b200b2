/*
 * Registers a template that builds the event button's object tree, then hands the global UI the
 * same key, so that its event button reference and the template name agree.
 */
#include "content/activities/SampleEvents.h"

#include <string>

#include "activities/events/VoriruredHUDButton.h"
#include "content/ui/SampleParts.h"
#include "platform/content/Content.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Widgets.h"
#include "ui/elements/GlobalUI.h"

namespace game::samples {

namespace {

platform::Handle<platform::GameObject> BuildEventButton() {
    auto root = platform::GameObject::Create(std::string(EventButtonKey), platform::TransformKind::Rect);
    platform::Handle<VoriruredHUDButton> button = root->AddComponent<VoriruredHUDButton>();
    button->button = root->AddComponent<platform::Button>();
    platform::Handle<platform::GameObject> mark = parts::Child(root, "Mark");
    mark->SetActive(false);
    // The label and the mark are handed over together, so the mark has to exist by now; it is
    // already hidden at this point.
    button->SetParts(parts::Label(root, "Timer"), mark);
    return root;
}

}  // namespace

void RegisterSampleEventButton(GlobalUI& global) {
    platform::Content::RegisterTemplate(std::string(EventButtonKey), [] { return BuildEventButton(); });
    global._eventButtonReference.key = std::string(EventButtonKey);
}

}  // namespace game::samples
