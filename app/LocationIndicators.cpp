/*
 * Exercises the world's markers in two passes and prints their state after each change. First the
 * camera is moved sideways and put back, with each place written both to its transform and to the
 * input context; then a long click on the statue opens decoration mode, which is closed again
 * through its own button. Markers turns the live views into text, and the final result is read
 * from that text, so its wording matters. The camera's place and zoom are both put back along the
 * way.
 */
#include "app/LocationIndicators.h"

#include <cstdio>
#include <string>

#include "core/Contexts.h"
#include "content/world/SampleDecorations.h"
#include "core/contexts/InputContext.h"
#include "core/contexts/WorldContext.h"
#include "core/flags/ContextsFlags.h"
#include "core/generated/WorldMatcher.h"
#include "core/ui/UIServices.h"
#include "core/generated/InputEntity.h"
#include "platform/base/EnumInfo.h"
#include "platform/log/Log.h"
#include "platform/loop/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Widgets.h"
#include "ui/indicators/IndicatorView.h"
#include "ui/indicators/IndicatorsView.h"
#include "world/buildings/Decoration.h"
#include "world/objects/IndicatorUpdateSystem.h"
#include "world/objects/WorldHelper.h"
#include "world_ui/decorations/DecorationStateWindow.h"

namespace vexa {

namespace {

// The camera's place as the gestures report it, on the input context's camera entity.
void ReportCamera(game::Contexts& contexts, platform::Vector3 position) {
    // Without a camera entity the report is dropped silently, and only the transform has moved.
    if (game::InputEntity* camera = contexts.input()->cameraEntity()) camera->ReplaceCameraPosition(position);
}

// A view without a root counts as shown. Otherwise the root object's own active flag decides.
bool Shown(const game::IndicatorView& view) { return !view.root || view.root->gameObject()->activeSelf(); }

// Each marker: its kind, where it stands on the canvas, and whether it shows.
std::string Markers(game::IndicatorsView& markers, bool withPlaces) {
    // The wording is relied on at the end of PlayLocationIndicators, which searches for "Task,
    // shown" and "Decoration, shown". Those match only without places: with them a line reads
    // "Task at (120, 40), shown".
    std::string text;
    for (const platform::Handle<game::IndicatorView>& view : markers.Indicators()) {
        if (!view) continue;
        text += "\n  " + platform::EnumInfo<game::IndicatorType>::ToString(view->GetIndicatorType());
        if (withPlaces) {
            // A marker whose transform is not a RectTransform is still listed, with the place (0,
            // 0).
            const auto* rect = dynamic_cast<const platform::RectTransform*>(view->transform());
            char at[48];
            std::snprintf(at, sizeof at, " at (%.0f, %.0f)", rect ? rect->anchoredPosition.x : 0.0f,
                          rect ? rect->anchoredPosition.y : 0.0f);
            text += at;
        }
        text += Shown(*view) ? ", shown" : ", hidden";
    }
    return text.empty() ? " none" : text;
}

}  // namespace

bool PlayLocationIndicators(game::Contexts& contexts, platform::Runtime& runtime) {
    game::IndicatorsView* markers = game::IndicatorUpdateSystem::LocationIndicatorsView(contexts);
    platform::Handle<platform::Camera> camera = platform::Camera::main();
    if (!markers || !camera) {
        platform::Debug::LogError("The location has no markers view or no camera");
        return false;
    }
    platform::Transform& view = *camera->transform();
    const platform::Vector3 home = view.position();
    // The camera as the gestures move it: its place goes into the input context every frame.
    for (const float x : {home.x, home.x - 4.0f, home.x + 4.0f}) {
        // With home.x at 10 the camera visits 10, 6 and 14, while y and z stay as they were.
        view.set_position({x, home.y, home.z});
        ReportCamera(contexts, view.position());
        // The markers are read only after the loop has run with the new place; reading them at
        // once would show where they stood before the move.
        runtime.StepFrames(2);
        std::printf("vexa: the camera at (%.1f, %.1f); the markers:%s\n", x, home.y, Markers(*markers, true).c_str());
    }
    // Put back before the second pass, so decoration mode is entered from the place where the run
    // began.
    view.set_position(home);
    ReportCamera(contexts, home);
    runtime.StepFrames(2);

    // Decoration mode is the location's important window: only decoration markers show under it,
    // and once it is left they hide and the others come back.
    game::WorldEntity* entity = nullptr;
    game::IWindowsController* windows = game::ContextsFlags::Windows(contexts);
    if (!game::WorldHelper::TryToGetWorldEntity(game::samples::StatueId, game::WorldMatcher::ID(), entity) || !entity->hasView() ||
        !windows) {
        platform::Debug::LogError("The location has no Statue to enter decoration mode from");
        return false;
    }
    platform::Handle<game::Decoration> statue = entity->view()->value->GetComponent<game::Decoration>();
    if (!statue) return false;
    // Saved before the long click, because decoration mode changes the camera's size and the old
    // value could not be read afterwards.
    const float zoom = camera->orthographicSize;
    statue->OnLongClick();
    runtime.StepSeconds(1.0);
    // Kept as text while the window is still open, since the views themselves change once it is
    // closed. The places are left out so that the search at the end can match.
    const std::string under = Markers(*markers, false);
    // The window on top has to be the decoration one, and its close button is needed to leave the
    // mode again.
    auto* mode = dynamic_cast<game::DecorationStateWindow*>(windows->GetTopWindow());
    if (!mode || !mode->closeButton) {
        platform::Debug::LogError("The long click on the Statue opened no decoration mode window");
        return false;
    }
    mode->closeButton->Press();
    runtime.StepSeconds(1.0);
    std::printf("vexa: in decoration mode the markers:%s\nvexa: once it was left:%s\n", under.c_str(),
                Markers(*markers, false).c_str());
    // The mode zoomed out; the player zooms back in.
    std::printf("vexa: the camera zoomed out to %.1f for decoration mode and back in to %.1f\n",
                static_cast<double>(camera->orthographicSize), static_cast<double>(zoom));
    // The zoom goes through the input context, like the camera's place, and not straight into the
    // camera; the frames after it let the change be taken up.
    if (game::InputEntity* input = contexts.input()->cameraEntity()) input->ReplaceCameraZoom(zoom);
    runtime.StepFrames(2);
    // Judged only on the text taken inside decoration mode: no task marker may show and at least
    // one decoration marker must. A location without task markers meets the first half as well.
    // What the markers do after the mode is left is printed but does not affect the result.
    return under.find("Task, shown") == std::string::npos && under.find("Decoration, shown") != std::string::npos;
}

}  // namespace vexa
