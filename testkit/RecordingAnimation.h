#pragma once
// A panel animation that ends every show, hide and clip at once and keeps the clips it was asked
// to play, in order.

#include <string>
#include <vector>

#include "ui/animations/BaseAnimation.h"

namespace testkit {

struct RecordingAnimation : game::BaseAnimation {
    void OnStart() override {}
    Result Show(PostAnimationAction action) override { return Done(action); }
    Result Hide(PostAnimationAction action) override { return Done(action); }
    Result Play(const std::string& name, PostAnimationAction action) override {
        played.push_back(name);
        return Done(action);
    }
    static Result Done(const PostAnimationAction& action) {
        Run(action);
        return std::nullopt;
    }
    std::vector<std::string> played;
};

}  // namespace testkit
