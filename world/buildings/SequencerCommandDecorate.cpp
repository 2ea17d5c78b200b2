/*
 * Raises a Start signal with the CutScene source on the world entity matching the given id, then
 * checks on each Update whether a decoration window instance exists and stops once it does.
 */
#include "world/buildings/SequencerCommandDecorate.h"

#include <string>

#include "core/Contexts.h"
#include "core/flags/ContextsFlags.h"
#include "core/generated/WorldEntity.h"
#include "core/generated/WorldMatcher.h"
#include "core/ui/UIServices.h"
#include "platform/dialogue/Sequencer.h"
#include "ui/windows/BaseWindow.h"
#include "ui/windows/WindowsController.h"
#include "world/objects/WorldHelper.h"

namespace game {

void SequencerCommandDecorate::Register() {
    platform::dialogue::SequencerCommands::Register<SequencerCommandDecorate>(CommandName);
}

void SequencerCommandDecorate::Start() {
    const std::string id = GetParameter(0, "default");
    WorldEntity* entity = nullptr;
    // The entity must carry both Customizable and ID to match, so a plain world object with the
    // same id is not signalled.
    if (WorldHelper::TryToGetWorldEntity(id, WorldMatcher::AllOf({WorldMatcher::Customizable(), WorldMatcher::ID()}),
                                         entity))
        entity->ReplaceDecorationSignal(DecorationSignal::Start, DecorationSource::CutScene);
}

void SequencerCommandDecorate::Update() {
    // The cast yields null when the service is not a WindowsController; the command then simply
    // keeps running.
    auto* windows = dynamic_cast<WindowsController*>(ContextsFlags::Windows(*Contexts::sharedInstance()));
    platform::Handle<BaseWindow> instance;
    if (windows && windows->GetWindowInstance(WindowType::DecorationWindow, instance)) Stop();
}

}  // namespace game
