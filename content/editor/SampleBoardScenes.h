#pragma once
// The headless board as its scenes hold it: the board hub, the registry with its slot index, live
// contents, session keeper, field builder, touch control, booster and coins services, and a
// content pool of the sample templates plus the rules: a plain one that runs the shared session
// loop, the match-3 swap rule and the merge rule.
// The board scenes "match3" and "merge" that the level editor loads under its own scene are made
// of it, with the board camera; the merge scene also holds the merge mode's own objects but the
// saver, so that its controller can play a test of the edited design.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/scene/Handle.h"

namespace platform {
class GameObject;
}
namespace game {
class ContentPool;
class InfoPanel;
class LevelSaver;
class MergeController;
class MergeToolsPanel;
class RunTime;
class TutorialManager;
namespace orders {
class OrdersAssistant;
class OrdersPanel;
}  // namespace orders
}  // namespace game

namespace game::samples {

// The template name of the plain rule.
inline constexpr std::string_view PlainRuleName = "PlainRule";
// The template name of the match-3 rule.
inline constexpr std::string_view Match3RuleName = "Match3SwapRule";
// The merge rule as the level rules name it; the pool answers it with its merge rule template.
inline constexpr std::string_view MergeDragRuleName = "MergeDragRule";
// The board scenes, as the level editor names them.
inline constexpr std::string_view Match3SceneName = "match3";
inline constexpr std::string_view MergeSceneName = "merge";
// What the merge scene's first scripted order pays: two grade-2 berries.
inline constexpr int32_t SampleFirstOrderCoins = 25;
// The board camera's object in both board scenes.
inline constexpr std::string_view BoardCameraName = "GameCamera";

struct SampleBoard {
    platform::Handle<game::RunTime> registry;
    platform::Handle<game::ContentPool> pool;

    // Which template "MergeDragRule" reads as: the plain rule (the game's own board runs, whose
    // merge levels name the merge rule template itself) or the merge rule (the editor's scenes).
    enum class MergeDragRuleAs { Plain, Merge };
    // Made in the running scene, or as loose objects outside any scene load.
    static SampleBoard Build(MergeDragRuleAs mergeDragRule = MergeDragRuleAs::Plain);
};

// The merge scene's own objects as the scene holds them (saver, orders panel and assistant,
// discovery, storage, tools, the info panel, the tutorial manager with its lessons and the
// controller, made last as the scene's loop adds it, and the meta events' loop).
struct SampleMergeScene {
    // The editor's scene has no saver: a designer's test play is no player's board, and would
    // be written over the player's merge save.
    enum class PlayerSave { Kept, None };

    std::vector<platform::Handle<platform::GameObject>> objects;
    platform::Handle<game::LevelSaver> saver;
    platform::Handle<game::orders::OrdersPanel> panel;
    platform::Handle<game::orders::OrdersAssistant> orders;
    platform::Handle<game::MergeController> controller;
    platform::Handle<game::InfoPanel> infoPanel;
    platform::Handle<game::MergeToolsPanel> tools;
    // The board's tutorial manager; the lessons are its children.
    platform::Handle<game::TutorialManager> tutorials;

    explicit SampleMergeScene(PlayerSave save = PlayerSave::Kept);
    ~SampleMergeScene();
    SampleMergeScene(const SampleMergeScene&) = delete;
    SampleMergeScene& operator=(const SampleMergeScene&) = delete;
    // The scene's loop, whose systems land fly-ins, save and tick cooldowns while the board plays.
    void AddLoop();
    // Destroys the scene's objects, as unloading the scene does.
    void Unload();

private:
    platform::Handle<platform::GameObject> Object(const char* name);
};

// Registers "match3" and "merge" with the scene manager (again after a runtime reset).
void RegisterSampleBoardScenes();

}  // namespace game::samples
