#pragma once
// The registry of the UI pieces that live for the whole run. It registers itself with the gameUI
// context once, when first enabled, and is never removed, so its object must outlive every scene.

#include <vector>

#include "core/ui/UIServices.h"
#include "platform/content/Content.h"
#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "ui/buttons/TasksData.h"

namespace platform {
class Canvas;
class ParticleSystem;
}  // namespace platform

namespace game {

class BasePanel;
class DarkPanel;
class HUD;
enum class QuestType : int32_t;

// What the global UI asks of the meta tutorial's panel.
class ITutorialPanel {
public:
    virtual ~ITutorialPanel() = default;
    virtual void HideFull() = 0;
};

// The indicator templates by type.
class IndicatorsData : public IIndicatorsData {
public:
    std::vector<IndicatorSetting> _settings;
    // False, logged, and an empty setting when no setting has that type.
    bool TryToGetSetting(IndicatorType indicatorType, IndicatorSetting& setting) override;
};

class GlobalUI : public platform::Behaviour, public IGlobalUI {
public:
    platform::Handle<platform::GameObject> fPSCounter;
    platform::Handle<ITutorialPanel> tutorialPanel;
    platform::Handle<platform::Canvas> tutorialCanvas;
    platform::Handle<BasePanel> _hintPanel;
    platform::Handle<platform::GameObject> _questHintArrow;  // the live arrow, made on first use
    platform::Handle<platform::Canvas> canvas;
    platform::Handle<platform::GameObject> questHintArrowPrefab;
    platform::Handle<BasePanel> _locationhintPanel;
    platform::Handle<game::DarkPanel> darkPanel;
    platform::Handle<HUD> hud;
    platform::Handle<platform::ParticleSystem> clickEffect;
    platform::AssetReference _eventButtonReference;
    game::IndicatorsData IndicatorsData_;
    game::TasksData TasksData;

    const platform::Handle<platform::GameObject>& FPSCounter() const { return fPSCounter; }
    const platform::Handle<ITutorialPanel>& TutorialPanel() const { return tutorialPanel; }
    const platform::Handle<platform::Canvas>& TutorialCanvas() const { return tutorialCanvas; }
    const platform::Handle<BasePanel>& HintPanel() const { return _hintPanel; }
    const platform::Handle<BasePanel>& LocationHintPanel() const { return _locationhintPanel; }
    const platform::Handle<game::DarkPanel>& DarkPanel() const { return darkPanel; }
    const platform::Handle<platform::ParticleSystem>& ClickEffect() const { return clickEffect; }
    const platform::AssetReference& EventButtonReference() const { return _eventButtonReference; }
    // The live arrow; made from its template under the window manager when there is one, else none.
    platform::Handle<platform::GameObject> QuestHintArrow();

    void SetActiveHud(bool isActive);

    game::IIndicatorsData& IndicatorsData() override { return IndicatorsData_; }
    // The tutorial panel fully, then the location hint panel, then the quest hint panel.
    void HidePanels() override;

    void OnEnable() override;
    void OnRemap(platform::ObjectRemap& remap) override;
};

}  // namespace game
