#pragma once
// What the scene-change markers ask of the button on a marker: it keeps the neighbour's entry,
// shows that neighbour's sprite and, when tapped, leaves for it.

namespace game::Meta::World {
struct NextScene;
}

namespace game {

class IChangeSceneButton {
public:
    virtual ~IChangeSceneButton() = default;
    virtual void SetData(const Meta::World::NextScene& data) = 0;
};

}  // namespace game
