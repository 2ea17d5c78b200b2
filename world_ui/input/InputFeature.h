#pragma once
// The location's input feature: the gesture systems, the camera systems, the back key and the
// camera focus, in a fixed order. The order is behaviour: a pan is applied in its own frame, a
// zoom or a glide step in the next.

#include <string_view>

#include "platform/base/Ref.h"
#include "platform/scene/Handle.h"
#include "core/SystemsTree.h"

namespace game {

class Contexts;
class CustomInputModule;

class InputFeature final : public SystemsTree {
public:
    InputFeature(const platform::Ref<Contexts>& contexts, platform::Handle<CustomInputModule> input, std::string_view name);
};

}  // namespace game
