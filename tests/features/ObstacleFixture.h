#pragma once
// The board of the obstacle tests: the playing 5-by-5 hit scene, the board's sound calls
// recorded, and obstacles placed from their level data as the field builder places them.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "board/data/SlotSettings.h"
#include "board/engine/Project.h"
#include "tests/board/hits/HitsFixture.h"

namespace obstacles_test {

using hits_test::HitReason;
using hits_test::ItemColor;
using hits_test::Vector2Int;

class ObstacleScene : public hits_test::HitScene {
protected:
    void SetUp() override {
        HitScene::SetUp();
        game::Project::SoundCall() += recordSound;
    }
    void TearDown() override {
        game::Project::SoundCall() -= recordSound;
        HitScene::TearDown();
    }

    // The level data of one content, with the "layer" and "color" texts given.
    static game::SlotContent Info(std::string_view name, game::SlotContent::Type type, const std::string& layer,
                                  const char* color = nullptr) {
        game::SlotContent info(std::string(name), type);
        if (!layer.empty()) info.Item("layer")->Text = layer;
        if (color) info.Item("color")->Text = color;
        return info;
    }
    // A copy of the template in the cell, set up from the level data.
    template <class T>
    T* Place(std::string_view templateName, const char* shortName, Vector2Int at, game::SlotContent info) {
        auto* content = Make<T>(templateName, shortName);
        content->Setup(SlotAt(at.x, at.y), {1, 1});
        content->ApplyContentSettings(SlotAt(at.x, at.y), &info);
        return content;
    }

    // The sounds the scene keeps; by default all but the contents' awakening.
    std::function<bool(const std::string&)> keepSound = [](const std::string& id) {
        return !id.ends_with("_awake") && !id.ends_with("_Awake");
    };
    std::vector<std::string> sounds;
    platform::Delegate<void(const std::string&)> recordSound = [this](const std::string& id) {
        if (keepSound(id)) sounds.push_back(id);
    };
};

}  // namespace obstacles_test
