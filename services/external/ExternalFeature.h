#pragma once
// The location loop's group of the systems that talk to the outside: the frame-rate reports and
// the store review prompt.

#include <string_view>

#include "platform/base/Ref.h"
#include "core/SystemsTree.h"

namespace game {

class Contexts;

class ExternalFeature final : public SystemsTree {
public:
    ExternalFeature(const platform::Ref<Contexts>& contexts, std::string_view name);
};

}  // namespace game
