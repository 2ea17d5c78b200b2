/*
 * Plays scripted finger gestures on the location and prints where the camera ends up: a slow drag,
 * a flick, a pinch, then a tap and a long press on the sample well. InputScript sets the fingers,
 * and stepping the runtime lets the game react. Each gesture starts from the camera the previous
 * one left, so Settle runs between them to keep one movement from leaking into the next. Only the
 * well's tap and long press counters decide the result; the camera, the sounds and the ring are
 * just printed.
 */
#include "app/LocationInput.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "content/world/SampleInput.h"
#include "core/Contexts.h"
#include "core/contexts/InputContext.h"
#include "core/generated/InputEntity.h"
#include "platform/audio/Audio.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/loop/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "ui/config/MetaLinks.h"
#include "core/contexts/MetaDataContext.h"
#include "platform/ui/Graphics.h"
#include "world_ui_audio/ManagerAudio.h"

namespace vexa {

namespace {

using platform::InputScript;
using platform::Vector2;

// An upper limit for a single wait. Settle returns when it is used up, even if the camera still
// moves.
constexpr int SettleFrames = 120;

// Gives the camera's x and y and its orthographic size, such as "(6.00, 3.00), size 5.00"; the
// depth is left out.
std::string Camera(const platform::Camera& camera) {
    const platform::Vector3 at = camera.transform()->position();
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f), size %.2f", at.x, at.y, camera.orthographicSize);
    return text;
}

// Frames until the camera stops moving and sizing.
void Settle(platform::Runtime& runtime, const platform::Camera& camera) {
    platform::Vector3 last = camera.transform()->position();
    float size = camera.orthographicSize;
    for (int frame = 0; frame < SettleFrames; ++frame) {
        runtime.StepFrames(1);
        const platform::Vector3 now = camera.transform()->position();
        // The first four steps cannot end the wait, so a camera that has not yet begun to react is
        // not taken for one that has stopped. From the fifth on, place and size must both differ
        // from the previous frame by less than 0.00001.
        if (frame > 3 && platform::Vector3::Distance(now, last) < 1e-5f && std::fabs(size - camera.orthographicSize) < 1e-5f)
            return;
        last = now;
        size = camera.orthographicSize;
    }
}

}  // namespace

// Each clip name is preceded by a space, so the result can follow a colon directly, as in ": wind
// birds". Sources that are idle or have no clip are skipped.
std::string Playing() {
    const platform::Handle<game::ManagerAudio> audio = game::ManagerAudio::SharedInstance();
    if (!audio) return " none (no audio manager)";
    std::string text;
    for (const auto& source : audio->audioSources)
        if (source && source->isPlaying() && source->clip) text += " " + source->clip->name;
    return text.empty() ? " none" : text;
}

bool PlayLocationInput(game::Contexts& contexts, platform::Runtime& runtime) {
    platform::Handle<platform::Camera> camera = platform::Camera::main();
    platform::Handle<platform::GameObject> wellObject = platform::GameObject::Find(game::samples::SampleWellName);
    game::samples::SampleClickable* well =
        wellObject ? wellObject->GetComponent<game::samples::SampleClickable>().Get() : nullptr;
    // The well is null both when no object has its name and when that object lacks the component,
    // so this one test covers both. The camera entity is needed later to send the camera to the
    // well.
    if (!camera || !well || !contexts.input()->cameraEntity()) {
        platform::Debug::LogError("The location has no camera, camera entity or well to play its gestures on");
        return false;
    }
    std::printf("vexa: the sounds playing on the location:%s\n", Playing().c_str());
    std::printf("vexa: the camera at %s\n", Camera(*camera).c_str());

    // A slow drag: the finger moves 600 pixels west, the camera follows it east.
    InputScript::PressFinger(0, {800.0f, 900.0f});
    runtime.StepFrames(2);
    for (int step = 1; step <= 12; ++step) {
        // Twelve steps of 50 pixels take the finger from 800 to 200, with two frames for each
        // step, or 25 pixels a frame.
        InputScript::MoveFinger(0, {800.0f - 50.0f * static_cast<float>(step), 900.0f});
        runtime.StepFrames(2);
    }
    // The last move has already had its two frames, so the finger rests before it lifts, unlike in
    // the flick below.
    InputScript::ReleaseFinger(0);
    runtime.StepFrames(1);
    Settle(runtime, *camera);
    std::printf("vexa: dragged 600 pixels west: the camera at %s\n", Camera(*camera).c_str());

    // A flick: the finger lets go while still moving, and the camera glides on into the edge.
    InputScript::PressFinger(0, {900.0f, 900.0f});
    runtime.StepFrames(2);
    for (int step = 1; step <= 6; ++step) {
        // Six steps of 120 pixels, one frame each, take the finger from 900 to 180, nearly five
        // times the drag's speed.
        InputScript::MoveFinger(0, {900.0f - 120.0f * static_cast<float>(step), 900.0f});
        // The release falls in the same frame as the last move. A frame in between would let the
        // finger rest and make this a drag's ending.
        if (step == 6) InputScript::ReleaseFinger(0);
        runtime.StepFrames(1);
    }
    // A fixed, short wait instead of Settle, so that the print catches the camera on its way.
    runtime.StepFrames(12);
    std::printf("vexa: flicked west: the camera glides to %s\n", Camera(*camera).c_str());
    Settle(runtime, *camera);
    std::printf("vexa: the glide stopped at the east edge and eased back inside: the camera at %s\n", Camera(*camera).c_str());

    // Two fingers close in: the view widens to its limit, and bounces back once they lift.
    InputScript::PressFinger(0, {300.0f, 900.0f});
    InputScript::PressFinger(1, {780.0f, 900.0f});
    runtime.StepFrames(2);
    for (int step = 1; step <= 10; ++step) {
        // The fingers go from 300 to 400 and from 780 to 680, so the gap between them shrinks from
        // 480 to 280 pixels.
        InputScript::MoveFinger(0, {300.0f + 10.0f * static_cast<float>(step), 900.0f});
        InputScript::MoveFinger(1, {780.0f - 10.0f * static_cast<float>(step), 900.0f});
        runtime.StepFrames(1);
    }
    runtime.StepFrames(1);
    // Printed while both fingers are still down, because lifting them lets the view bounce back.
    std::printf("vexa: pinched out: the camera at %s\n", Camera(*camera).c_str());
    InputScript::ReleaseFinger(0);
    InputScript::ReleaseFinger(1);
    runtime.StepFrames(1);
    Settle(runtime, *camera);
    std::printf("vexa: the fingers lifted and the view bounced back: the camera at %s\n", Camera(*camera).c_str());

    // To the well, which a finger taps, then presses long.
    contexts.input()->cameraEntity()->ReplaceCameraPosition({6.0f, 3.0f, camera->transform()->position().z});
    // The camera has to be at rest before the well is projected to the screen, or the tap would
    // land where the well no longer is.
    Settle(runtime, *camera);
    // This point serves both the tap and the long press, so the camera must not be moved between
    // them.
    const platform::Vector3 screen = camera->WorldToScreenPoint(wellObject->transform()->position());
    InputScript::Tap({screen.x, screen.y});
    runtime.StepFrames(3);
    std::printf("vexa: the camera went to the well, %s; tapped it: %d tap(s); the sounds playing:%s\n",
                Camera(*camera).c_str(), well->clicks, Playing().c_str());
    const game::MetaLinks* links =
        contexts.metaData()->hasMetaLinks() ? dynamic_cast<const game::MetaLinks*>(contexts.metaData()->metaLinks()->links.Get()) : nullptr;
    // Without the links or the image the ring stays empty and is reported as not shown; the run
    // goes on.
    const platform::Handle<platform::Image> ring = links ? links->LongClickImage() : platform::Handle<platform::Image>();
    InputScript::PressFinger(0, {screen.x, screen.y});
    // The press lasts 1.1 s in all, split so that the ring can be looked at after 0.6 s while the
    // finger is still down.
    runtime.StepSeconds(0.6);
    const bool ringShown = ring && ring->gameObject()->activeSelf();
    runtime.StepSeconds(0.5);
    InputScript::ReleaseFinger(0);
    runtime.StepFrames(3);
    std::printf("vexa: pressed the well long: the ring %s after 0.6 s, %d long press(es), %d tap(s)\n",
                ringShown ? "showed" : "did not show", well->longClicks, well->clicks);
    // The counters are totals and are not reset between the two gestures. The long press must have
    // counted exactly once, while more than one tap is accepted.
    if (well->clicks < 1 || well->longClicks != 1) {
        platform::Debug::LogError("The well did not answer its tap and its long press");
        return false;
    }
    return true;
}

}  // namespace vexa
