#pragma once
// Slides the whole field in from one side in one second; bound to scene animations, nothing in
// the program calls it.

#include <string_view>

#include "board/engine/ComponentSingleton.h"

namespace game {

class FieldAnimator : public ComponentSingleton<FieldAnimator> {
public:
    static constexpr std::string_view FullTypeName = "FieldAnimator";

    void ShowFieldFromRight() { SlideFrom(10.0f); }
    void ShowFieldFromLeft() { SlideFrom(-10.0f); }

private:
    void SlideFrom(float x);
};

}  // namespace game
