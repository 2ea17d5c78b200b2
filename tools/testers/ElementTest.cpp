/*
 * Keeps a set of icon-and-number slots, buttons and input fields in step with the merge element
 * that the information panel shows. Update polls that panel and hands a change to SetElement,
 * which stores the element and then runs the refreshes that read it back. The spawner commands
 * cast this stored element to ASpawner, so on another kind of element they change nothing on the
 * board. Grades count from one while icons are indexed from zero, so conversions between the two
 * run through the code. The bubble slot lists grow with the element's grades; the other slot lists
 * keep their size.
 */
#include "tools/testers/ElementTest.h"

#include <algorithm>
#include <functional>

#include "board/engine/ConsequentRandom.h"
#include "board/engine/Utils.h"
#include "board/session/FieldAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "merge/config/MergeItemRecords.h"
#include "merge/contents/AChestSpawner.h"
#include "merge/contents/AMergeContent.h"
#include "merge/contents/ASpawner.h"
#include "merge/contents/Bubbles.h"
#include "merge/contents/BubblesBehaviour.h"
#include "merge/contents/ChestConfiguration.h"
#include "merge/contents/MergeContentConfiguration.h"
#include "merge/contents/SpawnerConfiguration.h"
#include "merge/contents/SpawnerKinds.h"
#include "merge/rule/MergeDragRule.h"
#include "merge_ui/info/InfoPanel.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "platform/text/Number.h"
#include "platform/time/DateTime.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "board/contents/ContentPool.h"

namespace game::testers {

namespace {

// Yields false for an unset field as well as for text that does not parse, so callers use the
// value only after a true result. Reading 64 bits leaves them room to check a range before
// narrowing.
bool ReadWhole(const platform::Handle<platform::InputField>& field, int64_t& value) {
    return field && platform::TryParseInt64(field->text(), value);
}

void Enable(const platform::Handle<platform::Button>& button, bool on) {
    if (button) button->set_interactable(on);
}

}  // namespace

// ---- TestItem ----

void TestItem::Display(const platform::Ref<platform::Sprite>& icon, int32_t count) {
    gameObject()->SetActive(true);
    if (_img) _img->sprite = icon;
    if (_count) _count->set_text(std::to_string(count));
}

// RefreshProbabilities passes its values through a generic lambda, so the type of the
// configuration field decides between this overload and the whole-number one.
void TestItem::Display(const platform::Ref<platform::Sprite>& icon, float probability) {
    gameObject()->SetActive(true);
    if (_img) _img->sprite = icon;
    if (_count) _count->set_text(Utils::FormatText("{0}", probability));
}

void TestItem::Hide() { gameObject()->SetActive(false); }

void TestItem::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(_img);
    remap.Remap(_count);
    remap.Remap(_button);
}

// ---- ElementTest ----

ElementTest::ElementTest(const ElementTest& o)
    : AObject(o), _testButton(o._testButton), _closeButton(o._closeButton),
      _dropSimulationButton(o._dropSimulationButton), _setDropsCountButton(o._setDropsCountButton),
      _runOutButton(o._runOutButton), _dropCountForSimulation(o._dropCountForSimulation),
      _dropCountForSet(o._dropCountForSet), _spawnerIcon(o._spawnerIcon), _noneIcon(o._noneIcon),
      _testPanel(o._testPanel), _setGradeButton(o._setGradeButton), _gradeInput(o._gradeInput),
      _testItems(o._testItems), _probabilities(o._probabilities),
      _resourceBubbleProbabilities(o._resourceBubbleProbabilities),
      _standartBubbleProbabilities(o._standartBubbleProbabilities), _infoPanel(o._infoPanel) {}

// The scene handles remapped here are the same ones the copy constructor copies, so a new handle
// belongs in both places. The tested element is in neither: a copy starts with none and picks one
// up in its own Update.
void ElementTest::OnRemap(platform::ObjectRemap& remap) {
    AObject::OnRemap(remap);
    for (auto* b : {&_testButton, &_closeButton, &_dropSimulationButton, &_setDropsCountButton, &_runOutButton,
                    &_setGradeButton})
        remap.Remap(*b);
    remap.Remap(_dropCountForSimulation);
    remap.Remap(_dropCountForSet);
    remap.Remap(_gradeInput);
    remap.Remap(_spawnerIcon);
    remap.Remap(_noneIcon);
    remap.Remap(_testPanel);
    remap.Remap(_infoPanel);
    for (auto* list : {&_testItems, &_probabilities, &_resourceBubbleProbabilities, &_standartBubbleProbabilities})
        for (auto& item : *list) remap.Remap(item);
}

void ElementTest::Start() {
    // The listeners hold a handle instead of a raw this and test it before the call, so a click
    // that comes after the panel is destroyed is dropped.
    const platform::Handle<ElementTest> self(this);
    const auto bind = [&](const platform::Handle<platform::Button>& button, void (ElementTest::*handler)()) {
        if (button)
            button->onClick.AddListener([self, handler] {
                if (self) (self.Get()->*handler)();
            });
    };
    bind(_testButton, &ElementTest::TestButtonClickedHandler);
    bind(_closeButton, &ElementTest::CloseButtonClickedHandler);
    bind(_dropSimulationButton, &ElementTest::DropSimulationButtonClickedHandler);
    bind(_setDropsCountButton, &ElementTest::SetDropsCountButtonClickedHandler);
    bind(_runOutButton, &ElementTest::RunoutButtonClickedHandler);
    bind(_setGradeButton, &ElementTest::SetGradeButtonClickedHandler);
    // Only the first slot of each bubble list is wired here, for grade index 0. BubbleSlot wires
    // the slots it copies later.
    if (!_resourceBubbleProbabilities.empty() && _resourceBubbleProbabilities[0] &&
        _resourceBubbleProbabilities[0]->_button)
        _resourceBubbleProbabilities[0]->_button->onClick.AddListener([self] {
            if (self) self->DropResourceBubble(0);
        });
    if (!_standartBubbleProbabilities.empty() && _standartBubbleProbabilities[0] &&
        _standartBubbleProbabilities[0]->_button)
        _standartBubbleProbabilities[0]->_button->onClick.AddListener([self] {
            if (self) self->DropStandartBubble(0);
        });
    // Sets the look for no element at once. While the information panel shows nothing, Update sees
    // no change and would not do it.
    RefreshButtons();
}

// Comparing pointers alone would miss a destroyed element: the panel gives null and the stored
// handle reads null too. _hadElement is still true then, so the second test fails and SetElement
// clears the display.
void ElementTest::Update() {
    AMergeContent* shown = _infoPanel ? _infoPanel->CurrentElement() : nullptr;
    // A destroyed element reads as none; so does a panel showing nothing.
    if (shown == _currentTestElement.Get() && (shown != nullptr) == _hadElement) return;
    SetElement(shown);
}

// The handle and the flag are set first because both refreshes read the stored element and not the
// parameter. Simulation results are hidden since they belong to the element shown before.
void ElementTest::SetElement(AMergeContent* element) {
    _currentTestElement = platform::Handle<AMergeContent>(element);
    _hadElement = element != nullptr;
    HideTestItems();
    RefreshProbabilities();
    RefreshButtons();
    if (element && _gradeInput) _gradeInput->SetTextWithoutNotify(std::to_string(element->Layer()));
}

void ElementTest::HideTestItems() {
    for (auto& item : _testItems)
        if (item) item->Hide();
}

// The button that sets the drops count is not switched here: it depends on the kind of spawner, so
// RefreshProbabilities does it.
void ElementTest::RefreshButtons() {
    AMergeContent* element = _currentTestElement.Get();
    Enable(_testButton, element != nullptr);
    Enable(_setGradeButton, element != nullptr);
    if (_spawnerIcon) {
        _spawnerIcon->gameObject()->SetActive(element != nullptr);
        // Layer counts from 1 and GetIcon from 0, so an element of grade 3 shows icon 2.
        _spawnerIcon->sprite = element ? element->GetIcon(element->Layer() - 1) : nullptr;
    }
    if (_noneIcon) _noneIcon->SetActive(element == nullptr);
}

void ElementTest::TestButtonClickedHandler() {
    if (_testPanel) _testPanel->SetActive(true);
    HideTestItems();
    RefreshProbabilities();
}

void ElementTest::CloseButtonClickedHandler() {
    if (_testPanel) _testPanel->SetActive(false);
}

// Splits an id into prefab name and grade and returns that grade's icon: a name followed by 3
// gives icon 2. HasPrefab is asked first, so an unknown name ends in a null icon, as does a
// missing pool.
platform::Ref<platform::Sprite> ElementTest::IconOf(std::string_view fullId) {
    int32_t grade = 0;
    const std::string name = MergeElementData::ParseId(fullId, grade);
    platform::Handle<ContentPool> pool = Content();
    AMergeContent* prefab = pool && pool->HasPrefab(name) ? pool->GetPrefab<AMergeContent>(name) : nullptr;
    return prefab ? prefab->GetIcon(grade - 1) : nullptr;
}

platform::Dictionary<std::string, int32_t> ElementTest::SimulateDrop(SpawnerConfiguration& configuration,
                                                                     int64_t taps, int32_t grade) {
    if (taps > MaxSimulatedTaps) {
        // Logged before the cap is applied, so the message still holds the number asked for. A
        // request for 2500000 taps is reported as such and then runs 1000000.
        platform::Debug::Log(Utils::FormatText("The drop simulation runs {0} taps, not {1}.", MaxSimulatedTaps, taps));
        taps = MaxSimulatedTaps;
    }
    const auto saved = ConsequentRandom::SaveState();
    platform::Dictionary<std::string, int32_t> drawn;
    try {
        // The cap above makes the cast to 32 bits fit, and a negative number of taps is raised to
        // 0.
        drawn = configuration.SimulateDrop(static_cast<int32_t>(std::max<int64_t>(taps, 0)), grade);
    } catch (...) {
        // The random state has to be put back on this path too; otherwise a throw would leave the
        // board drawing from the point the simulation had reached.
        ConsequentRandom::RestoreState(saved);
        throw;
    }
    ConsequentRandom::RestoreState(saved);
    return drawn;
}

void ElementTest::DropSimulationButtonClickedHandler() {
    // Old results go before the input is checked, so a click with unreadable text leaves empty
    // slots and not the numbers of an earlier run.
    HideTestItems();
    auto* spawner = dynamic_cast<ASpawner*>(_currentTestElement.Get());
    int64_t taps = 0;
    if (!spawner || !spawner->Configuration() || !ReadWhole(_dropCountForSimulation, taps)) return;
    const auto drawn = SimulateDrop(*spawner->Configuration(), taps, spawner->Layer());
    size_t slot = 0;
    for (const auto& [id, count] : drawn) {
        // Results beyond the last slot are left out without a message. An unset slot still uses up
        // its result.
        if (slot >= _testItems.size()) break;
        if (_testItems[slot]) _testItems[slot]->Display(IconOf(id), count);
        ++slot;
    }
}

void ElementTest::SetDropsCountButtonClickedHandler() {
    auto* spawner = dynamic_cast<ASpawner*>(_currentTestElement.Get());
    int64_t count = 0;
    // The range test must come before the cast: 3000000000 parses as 64 bits but does not fit 32.
    // Such input is ignored, not clamped.
    if (!spawner || !ReadWhole(_dropCountForSet, count) || count < INT32_MIN || count > INT32_MAX) return;
    spawner->SetDropsCount(static_cast<int32_t>(count));
}

void ElementTest::RunoutButtonClickedHandler() {
    auto* spawner = dynamic_cast<ASpawner*>(_currentTestElement.Get());
    if (!spawner) return;
    // The spawner may have no run data yet, so it is asked to create some, and the pointer is
    // tested again before the writes below.
    if (!spawner->RunData) spawner->ForceSetRunData();
    if (!spawner->RunData) return;
    spawner->RunData->RefreshStartTime = platform::DateTime::Now().Ticks();
    spawner->RunData->DropsLeft = 1;
}

// A grade out of range is clamped, not refused, and the field is rewritten with the grade in use:
// with a maximum of 5, typing 9 gives 5 and typing 0 gives 1.
void ElementTest::SetGradeButtonClickedHandler() {
    auto* spawner = dynamic_cast<ASpawner*>(_currentTestElement.Get());
    int64_t typed = 0;
    if (!spawner || !ReadWhole(_gradeInput, typed)) return;
    auto* chest = dynamic_cast<AChestSpawner*>(spawner);
    // A chest's grades are its drop sets, and a chest without a configuration accepts only grade
    // 1. Other spawners go by their layer count.
    const int64_t maximum = chest ? (chest->ChestConfig() ? chest->ChestConfig()->DropSetsCount() : 1)
                                  : spawner->GetLayerCount();
    int64_t grade = typed;
    // The inner maximum keeps the grade at 1 even when the spawner reports zero grades.
    if (grade < 1) grade = 1;
    else if (grade > maximum) grade = std::max<int64_t>(maximum, 1);
    if (grade != typed && _gradeInput) _gradeInput->SetTextWithoutNotify(std::to_string(grade));
    const auto g = static_cast<int32_t>(grade);
    // The layer is stored before the change is announced and before a chest's drop data is set for
    // it. The refresh comes last because it reads the layer back from the spawner.
    spawner->set_Layer(g);
    spawner->OnChangeLayer(g);
    if (chest) chest->SetDropsRuntimeData(g);
    RefreshProbabilities();
}

// Returns the slot of a grade index, first copying slot 0 until the list is long enough: with one
// slot, index 2 adds two copies. The result is null when there is no first slot or the slot itself
// is unset. The list never shrinks here, so the caller hides what it does not need.
TestItem* ElementTest::BubbleSlot(std::vector<platform::Handle<TestItem>>& list, size_t index, bool resource) {
    if (list.empty() || !list[0]) return nullptr;
    while (list.size() <= index) {
        // Taken before the push, the size is the position this copy will get. The listener keeps
        // it by value, so each copied button drops its own grade.
        const auto gradeIndex = static_cast<int32_t>(list.size());
        platform::Transform* parent = list[0]->transform()->parent();
        platform::Handle<TestItem> copy = platform::Object::Instantiate(list[0], parent);
        if (copy && copy->_button) {
            // Cleared so that a press runs only the command added below, and not also one taken
            // over from slot 0.
            copy->_button->onClick.RemoveAllListeners();
            const platform::Handle<ElementTest> self(this);
            copy->_button->onClick.AddListener([self, gradeIndex, resource] {
                if (self) self->DropBubble(gradeIndex, resource);
            });
        }
        // A failed copy is stored as well, which keeps positions equal to grade indexes and lets
        // the loop end.
        list.push_back(copy);
    }
    return list[index].Get();
}

// Works in two parts: bubble chances for an element of any kind but RewardsSpawner, then the drop
// list for spawners alone. It also switches the button that sets the drops count.
void ElementTest::RefreshProbabilities() {
    AMergeContent* element = _currentTestElement.Get();
    auto* spawner = dynamic_cast<ASpawner*>(element);
    const bool rewards = dynamic_cast<RewardsSpawner*>(element) != nullptr;
    if (element && !rewards) {
        // Display turns slots on again one by one. Going from an element with 5 grades to one with
        // 3 would otherwise leave the last two slots visible.
        for (auto* list : {&_resourceBubbleProbabilities, &_standartBubbleProbabilities})
            for (auto& item : *list)
                if (item) item->Hide();
        SessionInfo* session = Current();
        MergeDragRule* rule = session ? session->MergeRule.Get() : nullptr;
        for (int32_t i = 0; i < element->GetLayerCount(); ++i) {
            const platform::Ref<platform::Sprite> icon = element->GetIcon(i);
            if (TestItem* slot = BubbleSlot(_resourceBubbleProbabilities, static_cast<size_t>(i), true)) {
                // The call needs a place for the lifetime, which matters only to DropBubble. The
                // two chance lookups count differently: for i = 2 the resource call takes grade 3
                // and the standard one index 2.
                int32_t lifetime = 0;
                slot->Display(icon, rule ? rule->BubblesBehaviour().GetResourceBubbleDropChance(i + 1, lifetime) : 0.0f);
            }
            if (TestItem* slot = BubbleSlot(_standartBubbleProbabilities, static_cast<size_t>(i), false)) {
                MergeContentConfiguration* config = element->Configuration();
                slot->Display(icon, config ? config->GetStandartBubbleDropChance(i) : 0.0f);
            }
        }
    }
    for (auto& item : _probabilities)
        if (item) item->Hide();
    if (!spawner || rewards) return;
    size_t shown = 0;
    // Remembered and logged once at the end, not for each entry that finds no slot.
    bool overflow = false;
    const auto show = [&](const std::string& id, auto value) {
        if (shown >= _probabilities.size()) {
            overflow = true;
            return;
        }
        if (_probabilities[shown]) _probabilities[shown]->Display(IconOf(id), value);
        ++shown;
    };
    if (auto* chest = dynamic_cast<AChestSpawner*>(spawner)) {
        Enable(_setDropsCountButton, false);
        ChestConfiguration* config = chest->ChestConfig();
        if (!config) return;
        for (const RestrictedProbabilityData& entry : config->GetProbabilities(chest->Layer())) {
            // The layer goes into the id as it is, whereas the other branch adds 1 to Count: there
            // a Count of 2 gives the id of grade 3.
            const std::string id = entry.Item.Name + std::to_string(entry.Item.Layer);
            // An entry without a positive probability shows its Min instead, so the numbers of one
            // chest can be of two kinds.
            if (entry.Probability > 0) show(id, entry.Probability);
            else show(id, entry.Min);
        }
        const std::string drops = std::to_string(config->GetDropsCount(chest->Layer()));
        if (_dropCountForSimulation) _dropCountForSimulation->SetTextWithoutNotify(drops);
        if (_dropCountForSet) _dropCountForSet->SetTextWithoutNotify(drops);
    } else {
        Enable(_setDropsCountButton, true);
        for (const ElementProbabilityData& entry : spawner->GetCurrentProbability())
            show(entry.Name + std::to_string(entry.Count + 1), entry.Probability);
    }
    if (overflow) platform::Debug::LogError("Failed to display all probabilities");
}

bool ElementTest::DropResourceBubble(int32_t gradeIndex) { return DropBubble(gradeIndex, true); }
bool ElementTest::DropStandartBubble(int32_t gradeIndex) { return DropBubble(gradeIndex, false); }

// Everything needed, a free slot included, is looked up before DropItem, so a false from those
// checks leaves the board as it was.
bool ElementTest::DropBubble(int32_t gradeIndex, bool resource) {
    AMergeContent* element = _currentTestElement.Get();
    SessionInfo* session = Current();
    MergeDragRule* rule = session ? session->MergeRule.Get() : nullptr;
    platform::Handle<game::FieldAssistant> field = FieldAssistant();
    platform::Handle<ContentPool> pool = Content();
    if (!element || !rule || !field || !pool) return false;
    const platform::Vector3 from = element->Position();
    Slot* slot = field->FindNearestSlot({from.x, from.y}, [](Slot* s) { return MergeDragRule::EmptySlotCondition(s); });
    if (!slot) return false;
    AMergeContent* prefab = resource ? static_cast<AMergeContent*>(pool->GetPrefab<ResourceBubble>(std::function<bool(ResourceBubble*)>()))
                                     : static_cast<AMergeContent*>(pool->GetPrefab<StandartBubble>(std::function<bool(StandartBubble*)>()));
    if (!prefab) return false;
    auto* bubble = dynamic_cast<ABubble*>(rule->DropItem(prefab, 1, from, slot));
    if (!bubble) return false;
    int32_t lifetime = StandartBubbleLifetimeSeconds;
    // Called for the lifetime it writes; the returned chance is ignored, so the bubble drops
    // whatever its odds. A standard bubble keeps the 60 seconds set above.
    if (resource) rule->BubblesBehaviour().GetResourceBubbleDropChance(gradeIndex + 1, lifetime);
    // The bubble holds the tested element's name at the slot's grade, not at the element's own:
    // index 0 gives grade 1.
    bubble->SetContent(element->name(), gradeIndex + 1, lifetime);
    return true;
}

}  // namespace game::testers
