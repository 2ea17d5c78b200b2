#include "app/LocationIndicators.h"

#include <cstdio>
#include <string>

#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/InputContext.h"
#include "core/generated/InputEntity.h"
#include "platform/base/EnumInfo.h"
#include "platform/log/Log.h"
#include "platform/loop/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "ui/indicators/IndicatorView.h"
#include "ui/indicators/IndicatorsView.h"
#include "world/objects/IndicatorUpdateSystem.h"

namespace vexa {

namespace {

// The camera's place as the gestures report it, on the input context's camera entity.
void ReportCamera(game::Contexts& contexts, platform::Vector3 position) {
    if (game::InputEntity* camera = contexts.input()->cameraEntity()) camera->ReplaceCameraPosition(position);
}

bool Shown(const game::IndicatorView& view) { return !view.root || view.root->gameObject()->activeSelf(); }

// Each marker: its kind, where it stands on the canvas, and whether it shows.
std::string Markers(game::IndicatorsView& markers, bool withPlaces) {
    std::string text;
    for (const platform::Handle<game::IndicatorView>& view : markers.Indicators()) {
        if (!view) continue;
        text += "\n  " + platform::EnumInfo<game::IndicatorType>::ToString(view->GetIndicatorType());
        if (withPlaces) {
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
        view.set_position({x, home.y, home.z});
        ReportCamera(contexts, view.position());
        runtime.StepFrames(2);
        std::printf("vexa: the camera at (%.1f, %.1f); the markers:%s\n", x, home.y, Markers(*markers, true).c_str());
    }
    view.set_position(home);
    ReportCamera(contexts, home);
    runtime.StepFrames(2);

    // An important window opens over the location, and closes.
    contexts.gameUI()->ReplaceImportantWindow(true, game::IndicatorType::None);
    runtime.StepFrames(2);
    const std::string under = Markers(*markers, false);
    contexts.gameUI()->ReplaceImportantWindow(false, game::IndicatorType::None);
    runtime.StepFrames(2);
    std::printf("vexa: under an important window the markers:%s\nvexa: once it closed:%s\n", under.c_str(),
                Markers(*markers, false).c_str());
    return under.find(", shown") == std::string::npos;
}

}  // namespace vexa
