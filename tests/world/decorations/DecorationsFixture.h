/*
 * Builds a small game around the decoration choice system and lets tests drive it by signals.
 * SetUp prepares the contexts, the window controller and then the system; a test makes a
 * decoration, puts signals or states on its entity and calls Frame to let them take effect.
 * Results are read back from the views, the saver's record, the counted actions and a log shared
 * by the whole process, into which the fake window writes. That log and the addressables flag are
 * static, so SetUp and TearDown must reset them between tests.
 */
#pragma once
// A decoration "Fountain" with three variants (one view each) and its saver, the sample HUD, a
// window manager holding scripted fake decoration and decoration-state windows, and the choice
// system driven frame by frame.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ui/SampleHud.h"
#include "core/Contexts.h"
#include "core/contexts/CharacterContext.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/generated/SharedContext.h"
#include "core/generated/SharedEntity.h"
#include "core/contexts/WorldContext.h"
#include "core/generated/PlayerDataEntity.h"
#include "core/generated/PlayerDataMatcher.h"
#include "core/generated/WorldEntity.h"
#include "platform/content/Content.h"
#include "platform/scene/Object.h"
#include "platform/ecs/Group.h"
#include "platform/harness/TestRuntime.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "ui/hud/HUD.h"
#include "ui/windows/BaseWindow.h"
#include "ui/windows/WindowProperties.h"
#include "ui/windows/WindowsController.h"
#include "world/buildings/Decoration.h"
#include "world/buildings/DecorationSaver.h"
#include "world/buildings/DecorationsControlSystem.h"
#include "world/buildings/IDecorationsWindow.h"

namespace decorations_test {

using game::BuildingState;
using game::DecorationSignal;
using game::DecorationSource;
using platform::Handle;

// What the fake decoration window was told, across its copies.
struct WindowLog {
    std::vector<std::string> calls;
    // One log for the process, since tests hold no handle to the window that a template creates.
    static WindowLog& Get() {
        static WindowLog log;
        return log;
    }
};

class FakeDecorationsWindow : public game::BaseWindow, public game::IDecorationsWindow {
public:
    void SetData(const std::string& id, int32_t state, const game::DecorationPriceConfig::DecorationElement* prices,
                 DecorationSource source) override {
        // The line reads id, state, whether a price table was passed, and the source as its
        // number: "SetData Fountain 0 unpriced 1" is variant 0, a null price pointer and
        // Indicator. Tests compare these strings whole, so a change of format breaks them.
        WindowLog::Get().calls.push_back("SetData " + id + " " + std::to_string(state) + (prices ? " priced" : " unpriced") +
                                         " " + std::to_string(static_cast<int>(source)));
    }
    void SetInitialState() override { WindowLog::Get().calls.push_back("SetInitialState"); }
    void HideUI() override { WindowLog::Get().calls.push_back("HideUI"); }
};

// The name becomes the window's ID, which tests compare with the top window. Only the decoration
// window gets the logging class; the other is a plain BaseWindow and leaves no trace in the log.
inline Handle<platform::GameObject> FakeWindowObject(const std::string& name, bool decorations) {
    auto root = platform::GameObject::Create(name, platform::TransformKind::Rect);
    if (decorations)
        root->AddComponent<FakeDecorationsWindow>()->ID = name;
    else
        root->AddComponent<game::BaseWindow>()->ID = name;
    return root;
}

inline game::WindowProperties FakeWindow(const std::string& name, game::WindowType type) {
    game::WindowProperties p;
    p.name = name;
    p.type = type;
    // The asset key must equal the string under which Config registers the template.
    p.assetReference.key = name;
    p.priority = 1;
    return p;
}

class DecorationsFixture : public ::testing::Test {
protected:
    DecorationsFixture() : t(Config()) {}

    static platform::harness::HarnessConfig Config() {
        platform::harness::HarnessConfig config;
        config.onStart = [] {
            platform::Content::RegisterTemplate("DecorationWindow", [] { return FakeWindowObject("DecorationWindow", true); });
            platform::Content::RegisterTemplate("DecorationStateWindow",
                                                [] { return FakeWindowObject("DecorationStateWindow", false); });
        };
        return config;
    }

    void SetUp() override {
        // The log outlives the fixture; calls left from an earlier test would break comparisons of
        // the whole list.
        WindowLog::Get().calls.clear();
        game::Contexts::set_IsAddressablesInitialized(true);
        R().shared()->SetLoading(nullptr)->set_isActive(false);
        hud = game::samples::BuildSampleHud(game::Contexts::sharedInstance()).hud;
        R().character()->Init();
        R().playerData()->Init();
        game::WindowsConfig config;
        config.windows.push_back(FakeWindow("DecorationWindow", game::WindowType::DecorationWindow));
        config.windows.push_back(FakeWindow("DecorationStateWindow", game::WindowType::DecorationStateWindow));
        controller = game::WindowsController::Create(std::move(config));
        system = platform::MakeRef<game::DecorationsControlSystem>(game::Contexts::sharedInstance());
    }
    void TearDown() override { game::Contexts::set_IsAddressablesInitialized(false); }

    static game::Contexts& R() { return *game::Contexts::sharedInstance(); }

    // A decoration with `variants` variants of one view each, a default object, and its saver.
    Handle<game::Decoration> MakeDecoration(const std::string& id = "Fountain", int variants = 3) {
        auto object = platform::GameObject::Create(id);
        // Inactive while id, states and saver are put on, so that the activation at the end meets
        // a complete decoration.
        object->SetActive(false);
        auto decoration = object->AddComponent<game::Decoration>();
        decoration->set_ID(id);
        // Created before the variants to be child 0, which puts variant i at child i + 1. Three
        // variants give four children, a count that tests rely on.
        auto defaultObject = platform::GameObject::Create("Default");
        defaultObject->transform()->SetParent(object->transform());
        decoration->defaultStates.push_back(defaultObject);
        for (int i = 0; i < variants; ++i) {
            auto view = platform::GameObject::Create("Variant" + std::to_string(i));
            view->transform()->SetParent(object->transform());
            view->SetActive(false);  // a variant shows only once chosen
            game::Meta::World::CustomizableState state;
            state.title = "Variant" + std::to_string(i);
            state.views.push_back(view);
            decoration->states.push_back(state);
        }
        object->AddComponent<game::DecorationSaver>();
        object->SetActive(true);
        return decoration;
    }

    // Dereferences the lookup unchecked: the decoration must carry its saver on the same object,
    // as MakeDecoration arranges.
    static game::DecorationSaver& SaverOf(game::Decoration& d) { return *d.gameObject()->GetComponent<game::DecorationSaver>(); }

    // Default, variant 0, variant 1 ... active.
    static std::vector<bool> Shown(const game::Decoration& d) {
        // Needs a default object and at least one view in each state. With three variants, {false,
        // false, true, false} means that variant 1 shows and the default is hidden.
        std::vector<bool> shown{d.defaultStates[0]->activeSelf()};
        for (const auto& state : d.states) shown.push_back(state.views[0]->activeSelf());
        return shown;
    }

    // One frame of the game, then the choice system.
    void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // The game steps first, so a signal raised during the step is already there when the
            // system executes. Whatever the system starts gets its next game step in the following
            // round, hence the calls with several frames.
            t.StepFrames(1);
            system->Execute();
        }
    }

    int ActionCount(game::ActionType type) {
        int count = 0;
        for (game::PlayerDataEntity* e : R().playerData()->GetGroup(game::PlayerDataMatcher::Action())->GetEntities())
            if (e->action()->type == type) count += e->action()->data.Count;
        return count;
    }

    bool DecorationWindowOpen() {
        Handle<game::BaseWindow> window;
        // True only while the decoration window is on top; beneath another window it counts as not
        // open.
        return controller->GetTopWindow(window) && window->ID == "DecorationWindow";
    }

    // Declared first, so the runtime is constructed before the handles below and destroyed after
    // them.
    platform::harness::TestRuntime t;
    Handle<game::HUD> hud;
    Handle<game::WindowsController> controller;
    platform::Ref<game::DecorationsControlSystem> system;
};

}  // namespace decorations_test
