#pragma once
// The story's commands over location objects:
//   AnimateWorld(identifier, animation)       every world animator of that identifier plays the
//                                             animation; ends when all have played (at once for none)
//   Instantiate(contentKey, parentName)        a copy of the content under the parent; ends when made
//   SetActiveWithEffect(object = defaultSequencerObject, active = true, magic = false)
//                                             fades and scales the object's sprites in or out over
//                                             animationTime, then sets it active or not

#include <memory>
#include <vector>

#include "platform/base/Ref.h"
#include "platform/dialogue/SequencerCommand.h"
#include "platform/math/Color.h"

namespace platform {
class IDisposable;
class Tween;
}  // namespace platform
namespace platform::dialogue {
struct Subtitle;
}

namespace game {

class SequencerCommandAnimateWorld final : public platform::dialogue::SequencerCommand {
public:
    static constexpr const char* CommandName = "AnimateWorld";
    ~SequencerCommandAnimateWorld() override;

protected:
    void Start() override;
    void OnCutShort() override;

private:
    std::vector<platform::Ref<platform::IDisposable>> subscriptions_;
    int running_ = 0;
};

class SequencerCommandInstantiate final : public platform::dialogue::SequencerCommand {
public:
    static constexpr const char* CommandName = "Instantiate";
    ~SequencerCommandInstantiate() override;

protected:
    void Start() override;

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class SequencerCommandSetActiveWithEffect final : public platform::dialogue::SequencerCommand {
public:
    static constexpr const char* CommandName = "SetActiveWithEffect";
    static constexpr const char* MagicPoolId = "Vexa_magic";
    static constexpr float MagicSeconds = 5.0f;
    // The object named when the first parameter is left out.
    static constexpr const char* DefaultObject = "defaultSequencerObject";

    float animationTime = 0.5f;
    platform::Color activeColor{1.0f, 1.0f, 1.0f, 1.0f};
    platform::Color inActiveColor{1.0f, 1.0f, 1.0f, 0.0f};

    ~SequencerCommandSetActiveWithEffect() override;

protected:
    void Start() override;
    void OnCutShort() override;

private:
    void OnLineEnded(const platform::dialogue::Subtitle& subtitle);
    void Unsubscribe();
    platform::Ref<platform::Tween> sequence_;
    bool subscribed_ = false;
    // The tween may outlive the command when its object goes first.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
