#pragma once
// The world icon of a decoration: a tap opens its choice.

#include <string>

#include "platform/scene/Component.h"

namespace game {

class DecorationIcon : public platform::Behaviour {
public:
    std::string decorationID;

    void SetID(const std::string& id) { decorationID = id; }
    virtual void OnClick();
    virtual void OnLongClick() {}
    virtual bool CanLongClick() { return true; }
};

}  // namespace game
