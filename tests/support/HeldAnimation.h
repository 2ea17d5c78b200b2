#pragma once
// A show or hide animation that ends when the test says, for holding a window mid-opening or
// mid-closing.

#include <string>
#include <utility>

#include "ui/animations/BaseAnimation.h"

namespace testsupport {

class HeldAnimation final : public game::BaseAnimation {
public:
    PostAnimationAction pending;
    void OnStart() override {}
    Result Show(PostAnimationAction action) override { return Hold(std::move(action)); }
    Result Hide(PostAnimationAction action) override { return Hold(std::move(action)); }
    Result Play(const std::string&, PostAnimationAction action) override { return Hold(std::move(action)); }
    void Finish() {
        PostAnimationAction action = std::move(pending);
        pending = PostAnimationAction();
        Run(action);
    }

private:
    Result Hold(PostAnimationAction action) {
        pending = std::move(action);
        return std::nullopt;
    }
};

}  // namespace testsupport
