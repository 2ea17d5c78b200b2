#pragma once
// Testers' panel on the merge board for the element the information panel shows: for a spawner,
// what one tap can drop and a simulation of many taps, its grade and its drops left; for any
// element, the per-grade chances that a merge drops a bubble, with buttons that drop one next
// to the element.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "board/engine/AObject.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class Button;
class GameObject;
class Image;
class InputField;
class Sprite;
class TextLabel;
}  // namespace platform

namespace game {
class AMergeContent;
class InfoPanel;
class SpawnerConfiguration;
}  // namespace game

namespace game::testers {

// One result slot: an icon and a number.
class TestItem : public platform::Behaviour {
public:
    TestItem() = default;
    TestItem(const TestItem& o) : Behaviour(o), _img(o._img), _count(o._count), _button(o._button) {}

    platform::Handle<platform::Image> _img;
    platform::Handle<platform::TextLabel> _count;
    // The bubble slots' drop command; none on the other slots.
    platform::Handle<platform::Button> _button;

    // Activates the slot; counts as whole numbers, probabilities as decimals.
    void Display(const platform::Ref<platform::Sprite>& icon, int32_t count);
    void Display(const platform::Ref<platform::Sprite>& icon, float probability);
    void Hide();
    void OnRemap(platform::ObjectRemap& remap) override;
};

class ElementTest : public AObject {
public:
    // More simulated taps are not run: a typo must not hold the board for minutes.
    static constexpr int32_t MaxSimulatedTaps = 1000000;
    static constexpr int32_t StandartBubbleLifetimeSeconds = 60;

    ElementTest() = default;
    ElementTest(const ElementTest& o);

    platform::Handle<platform::Button> _testButton, _closeButton, _dropSimulationButton, _setDropsCountButton,
        _runOutButton;
    platform::Handle<platform::InputField> _dropCountForSimulation, _dropCountForSet;
    platform::Handle<platform::Image> _spawnerIcon;
    platform::Handle<platform::GameObject> _noneIcon;
    platform::Handle<platform::GameObject> _testPanel;
    platform::Handle<platform::Button> _setGradeButton;
    platform::Handle<platform::InputField> _gradeInput;
    std::vector<platform::Handle<TestItem>> _testItems;
    std::vector<platform::Handle<TestItem>> _probabilities;
    // At least one each; slots for further grades are copied from the first.
    std::vector<platform::Handle<TestItem>> _resourceBubbleProbabilities;
    std::vector<platform::Handle<TestItem>> _standartBubbleProbabilities;
    // The board's information panel whose element is tested.
    platform::Handle<InfoPanel> _infoPanel;

    AMergeContent* CurrentTestElement() const { return _currentTestElement.Get(); }

    void Start() override;
    void Update() override;
    void OnRemap(platform::ObjectRemap& remap) override;

    void TestButtonClickedHandler();
    void CloseButtonClickedHandler();
    void DropSimulationButtonClickedHandler();
    void SetDropsCountButtonClickedHandler();
    void RunoutButtonClickedHandler();
    void SetGradeButtonClickedHandler();
    // False when there is no empty slot (nothing dropped).
    bool DropResourceBubble(int32_t gradeIndex);
    bool DropStandartBubble(int32_t gradeIndex);
    void RefreshProbabilities();

    // The configuration's drop simulation with the logic stream left as it was, so that a
    // tester's look does not change the board's later drops. Taps are capped at MaxSimulatedTaps
    // (logged).
    static platform::Dictionary<std::string, int32_t> SimulateDrop(SpawnerConfiguration& configuration,
                                                                   int64_t taps, int32_t grade);

private:
    void SetElement(AMergeContent* element);
    void RefreshButtons();
    void HideTestItems();
    platform::Ref<platform::Sprite> IconOf(std::string_view fullId);
    TestItem* BubbleSlot(std::vector<platform::Handle<TestItem>>& list, size_t index, bool resource);
    bool DropBubble(int32_t gradeIndex, bool resource);

    platform::Handle<AMergeContent> _currentTestElement;
    bool _hadElement = false;
};

}  // namespace game::testers
