/*
 * Shows the selected board item, its name, level and description, and the actions it allows. Hub
 * events lead to UpdateInfoFor, which sets the current item, writes the texts and picks a panel
 * size; the buttons come back through UpdateButtons once that size is reached. Update then keeps
 * prices and ad buttons current between events. The rule methods such as CanSell and CanWatch read
 * the current item instead of taking one, so it must be set before they are asked. A just removed
 * item is remembered apart, which keeps the panel from being cleared under the restore button.
 */
#include "merge_ui/info/InfoPanel.h"

#include <cmath>
#include <string>

#include "board/contents/ContentPool.h"
#include "board/engine/Project.h"
#include "board/engine/RunTime.h"
#include "board/session/FieldAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "core/Contexts.h"
#include "core/contexts/MetaDataContext.h"
#include "core/flags/ContextsFlags.h"
#include "core/localization/LocalizationHelper.h"
#include "merge/config/MergeConfigTables.h"
#include "merge/contents/AChestSpawner.h"
#include "merge/contents/AMergeContent.h"
#include "merge/contents/ASpawner.h"
#include "merge/contents/Bubbles.h"
#include "merge/contents/MergeElements.h"
#include "merge/contents/SpawnerKinds.h"
#include "merge/contents/Storage.h"
#include "merge/contents/ToolsLogic.h"
#include "merge/discovery/CollectionsManager.h"
#include "merge/rule/MergeDragRule.h"
#include "merge/rule/MergeTools.h"
#include "board/engine/LevelEditorLink.h"
#include "core/contexts/GameUIContext.h"
#include "merge_ui/TutorialManager.h"
#include "ui/elements/GlobalUI.h"
#include "ui/tutorial/TutorialPanel.h"
#include "merge_ui/info/InfoPanelParts.h"
#include "merge_ui/info/InfoPanelState.h"
#include "merge_ui/info/ToolInfo.h"
#include "platform/base/Exception.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "services/config/RemoteConfigs.h"

namespace game {

namespace {

// This tutorial must be complete before the partial speed-up tutorial may start.
constexpr const char* SrfTutorial = "srf";

// Null without a runtime or a current session; the callers treat that as "no ads" or "no rule".
SessionInfo* Session() {
    platform::Handle<RunTime> runtime = RunTime::SharedInstance();
    return runtime ? runtime->Current() : nullptr;
}

MergeDragRule* Rule() {
    SessionInfo* session = Session();
    return session ? session->MergeRule.Get() : nullptr;
}

TutorialManager* Tutorials() {
    platform::Handle<RunTime> runtime = RunTime::SharedInstance();
    return runtime ? TutorialManagerOf(*runtime).Get() : nullptr;
}

// Searching backwards from position 0 can match only at the very start, so this is a prefix test
// that does not scan the whole text.
bool StartsWith(const std::string& text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }

// The grade of a stored content, or 0 if the parameter is absent or cannot be read as a number.
// With 0 such a content never stands in for a spawner of grade 1 or higher in CanSell.
int32_t GradeOf(const SlotContent& content) {
    if (!content.HasParameter(SlotContent::LayerKey)) return 0;
    try {
        return const_cast<SlotContent&>(content).Item(SlotContent::LayerKey)->Int();
    } catch (const platform::Exception&) {
        return 0;
    }
}

}  // namespace

// Only layout references and tuning values are taken. The current item, the subscription state and
// the running tween stay with the source, so the copy starts and subscribes for itself.
InfoPanel::InfoPanel(const InfoPanel& o)
    : BasePanel(o),
      ItemInfoRect(o.ItemInfoRect),
      _icon(o._icon),
      _infoButton(o._infoButton),
      _singleRemoveButton(o._singleRemoveButton),
      _singleCoinsButton(o._singleCoinsButton),
      _singleCoinsPrice(o._singleCoinsPrice),
      _singleCoinsTransform(o._singleCoinsTransform),
      _singleRestoreButton(o._singleRestoreButton),
      _singleGemsButton(o._singleGemsButton),
      _singleGemsPrice(o._singleGemsPrice),
      _singleSpeedUpTutorialButton(o._singleSpeedUpTutorialButton),
      _speedUpTutorial(o._speedUpTutorial),
      _speedupTutorialLabel(o._speedupTutorialLabel),
      _singleBurstButton(o._singleBurstButton),
      _singleBurstPrice(o._singleBurstPrice),
      _singleWatchButton(o._singleWatchButton),
      _singleWatchPartialSpeedupButton(o._singleWatchPartialSpeedupButton),
      _watchSpeedupPercent(o._watchSpeedupPercent),
      _elementName(o._elementName),
      _description(o._description),
      _firstToolInfo(o._firstToolInfo),
      _secondToolInfo(o._secondToolInfo),
      elementOffset(o.elementOffset),
      time(o.time) {}

// The size tween's completion callback captures this panel, so it must not outlive it.
InfoPanel::~InfoPanel() {
    if (_panelSizeTween) _panelSizeTween->KillSilently();
}

// Lists the same scene references as the copy constructor; a new handle member belongs in both.
// elementOffset and time are plain values and need no remapping.
void InfoPanel::OnRemap(platform::ObjectRemap& remap) {
    BasePanel::OnRemap(remap);
    remap.Remap(ItemInfoRect);
    remap.Remap(_icon);
    remap.Remap(_infoButton);
    remap.Remap(_singleRemoveButton);
    remap.Remap(_singleCoinsButton);
    remap.Remap(_singleCoinsPrice);
    remap.Remap(_singleCoinsTransform);
    remap.Remap(_singleRestoreButton);
    remap.Remap(_singleGemsButton);
    remap.Remap(_singleGemsPrice);
    remap.Remap(_singleSpeedUpTutorialButton);
    remap.Remap(_speedUpTutorial);
    remap.Remap(_speedupTutorialLabel);
    remap.Remap(_singleBurstButton);
    remap.Remap(_singleBurstPrice);
    remap.Remap(_singleWatchButton);
    remap.Remap(_singleWatchPartialSpeedupButton);
    remap.Remap(_watchSpeedupPercent);
    remap.Remap(_elementName);
    remap.Remap(_description);
    remap.Remap(_firstToolInfo);
    remap.Remap(_secondToolInfo);
}

AMergeContent* InfoPanel::CurrentElement() const { return _current.Get(); }
// Changes the reference alone. Texts, size and buttons follow with the next UpdateInfoFor.
void InfoPanel::set_CurrentElement(AMergeContent* element) { _current = element; }

// While this holds, UpdateInfoFor returns at once and Update does nothing for a spawner but wait
// for its speed-up to end.
bool InfoPanel::IsSpeedUpTutorialShown() const { return _speedUpTutorial && _speedUpTutorial->activeSelf(); }

// ---- life cycle ----

void InfoPanel::OnAwakeAction() { BasePanel::OnAwakeAction(); }

void InfoPanel::OnEnableAction() {
    BasePanel::OnEnableAction();
    if (!_started) {
        // The first start: the layout's size is the default one.
        _started = true;
        // Must be read before ResetPanel, which animates the panel towards defaultItemInfoSize.
        if (ItemInfoRect) defaultItemInfoSize = lastPanelSize = ItemInfoRect->sizeDelta;
        WireButtons(true);
        ResetPanel();
    }
    // Subscriptions follow enable and disable, while the button listeners live from the first
    // enable to destruction.
    Subscribe(true);
    // Fetched anew on each enable. If it cannot be had it stays null, and CanWatch then answers
    // no.
    _mergeConfig = nullptr;
    platform::Ref<MergeConfigData> config;
    if (RemoteConfigs::TryGetConfigByType(ConfigType::Merge, config)) _mergeConfig = config;
    InfoPanelState::Get().panel = this;
}

void InfoPanel::OnDisableAction() {
    Subscribe(false);
    // Unregisters only itself, since another panel may have registered in the meantime. Exists()
    // is asked first so that Get() is not called once the state is gone.
    if (platform::StaticState<InfoPanelState>::Exists() && InfoPanelState::Get().panel.Get() == this) InfoPanelState::Get().panel = nullptr;
    BasePanel::OnDisableAction();
}

void InfoPanel::OnDestroyAction() {
    // Does nothing if the panel was disabled before, thanks to the flag in Subscribe.
    Subscribe(false);
    WireButtons(false);
    if (_panelSizeTween) _panelSizeTween->KillSilently();
    _panelSizeTween = nullptr;
    BasePanel::OnDestroyAction();
}

void InfoPanel::Subscribe(bool on) {
    // Makes repeated calls harmless: a handler added twice would refresh twice and leave one
    // subscription behind after a single removal.
    if (on == _subscribed) return;
    _subscribed = on;
    auto selection = platform::Bind(this, &InfoPanel::OnSlotSelected);
    auto destroyed = platform::Bind(this, &InfoPanel::OnContentDestroyed);
    auto runOut = platform::Bind(this, &InfoPanel::OnSpawnerRunOut);
    auto changed = platform::Bind(this, &InfoPanel::OnDataChanged);
    if (on) {
        // Selecting and pressing share a handler, so pressing a slot refreshes the panel as
        // selecting it does.
        Project::OnSlotSelection() += selection;
        Project::OnSlotPress() += selection;
        Project::OnSlotContentDestroyed() += destroyed;
        Project::OnSpawnerRunOut() += runOut;
        Project::DataChanged() += changed;
    } else {
        Project::OnSlotSelection() -= selection;
        Project::OnSlotPress() -= selection;
        Project::OnSlotContentDestroyed() -= destroyed;
        Project::OnSpawnerRunOut() -= runOut;
        Project::DataChanged() -= changed;
    }
}

// Adds or removes all button listeners from one table, so that both directions cover the same
// pairs. Sell and remove share a handler, as do the two watch buttons.
void InfoPanel::WireButtons(bool on) {
    struct Wire {
        const platform::Handle<platform::Button>* button;
        void (InfoPanel::*handler)();
    };
    const Wire wires[] = {
        {&_infoButton, &InfoPanel::InfoButtonClickedHandler},
        {&_singleCoinsButton, &InfoPanel::SellButtonClickedHandler},
        {&_singleRemoveButton, &InfoPanel::SellButtonClickedHandler},
        {&_singleGemsButton, &InfoPanel::GemsButtonClickedHandler},
        {&_singleBurstButton, &InfoPanel::BurstButtonClickedHandler},
        {&_singleWatchButton, &InfoPanel::WatchButtonClickedHandler},
        {&_singleWatchPartialSpeedupButton, &InfoPanel::WatchButtonClickedHandler},
        {&_singleRestoreButton, &InfoPanel::RestoreElement},
        {&_singleSpeedUpTutorialButton, &InfoPanel::SpeedUpTutorialButtonClickedHandler},
    };
    for (const Wire& wire : wires) {
        // A layout may leave buttons out; those are passed over.
        if (!*wire.button) continue;
        auto listener = platform::Bind(this, wire.handler);
        if (on) (*wire.button)->onClick.AddListener(listener);
        else (*wire.button)->onClick.RemoveListener(listener);
    }
}

// ---- hub listeners ----

void InfoPanel::OnContentDestroyed(ASlotContent* content) {
    AMergeContent* current = CurrentElement();
    if (!content || !current) return;
    // The item just sold leaves its slot: the panel keeps its name and the restore button.
    if (content == current && IsJustSold(current)) return;
    // Slots are compared, not contents: when something else is destroyed on the slot where the
    // current item last stood, the panel is refilled from what the slot holds now, or reset if
    // that is nothing.
    Slot* last = content->LastSlot();
    Slot* mine = current->LastSlot();
    if (last && last == mine) UpdateInfoFor(last);
}

void InfoPanel::OnSpawnerRunOut(ABlock* block) {
    auto* spawner = dynamic_cast<ASpawner*>(block);
    // Other spawners do not concern the panel, and a pending free speed-up tutorial callback keeps
    // it as it is.
    if (!spawner || spawner != CurrentElement() || _speedupForFreeTutorialCompleteCallback) return;
    UpdateInfoFor(spawner->LastSlot());
}

// Any data change refreshes the current item, as prices and counts may depend on it; the changed
// object itself is not examined. An item without a last slot is left alone.
void InfoPanel::OnDataChanged(AObject*) {
    if (AMergeContent* current = CurrentElement())
        if (Slot* slot = current->LastSlot()) UpdateInfoFor(slot);
}

// ---- texts ----

std::string InfoPanel::GetElementName(const std::string& name, int32_t layer, bool ignoreLayer) {
    // With name Foo and layer 3 the token is merge/info_name_Foo3, and merge/info_name_Foo when
    // the layer is ignored.
    return LocalizationHelper::GetStringByToken("merge/info_name_" + name + (ignoreLayer ? "" : std::to_string(layer)));
}

std::string InfoPanel::GetElementLevel(int32_t level) const {
    // Chests have no level text. The check looks at the current item, not at an argument.
    if (dynamic_cast<AChestSpawner*>(CurrentElement())) return "";
    return LocalizationHelper::GetStringByToken("merge/info_level", "number", std::to_string(level));
}

// An item is final at its highest grade unless a merge rule pairs its name with itself. At grade 5
// of 5, a rule for A with A makes A not final, while a rule for A with B changes nothing.
bool InfoPanel::IsFinal(AMergeContent* content) const {
    if (!content || content->Layer() != content->GetLayerCount()) return false;
    if (MergeDragRule* rule = Rule())
        for (const MergeData& merge : rule->Merges)
            if (merge.First && merge.Second && merge.First->name() == content->name() &&
                merge.Second->name() == content->name())
                return false;
    return true;
}

// The first matching type decides the text, so the order counts: reward spawners and chests are
// tested before spawners in general, and resource bubbles before other bubbles. Covered items are
// not handled here; UpdateInfoFor gives them the locked text.
std::string InfoPanel::GetDescription() const {
    AMergeContent* content = CurrentElement();
    if (!content) return LocalizationHelper::GetStringByToken("merge/info_description_empty");
    auto text = [](const std::string& suffix) { return LocalizationHelper::GetStringByToken("merge/" + suffix); };
    const bool final = IsFinal(content);
    if (dynamic_cast<RewardsSpawner*>(content)) return text("info_description_rewardspawner");
    if (auto* chest = dynamic_cast<AChestSpawner*>(content)) {
        if (chest->IsWaiting()) return text("info_description_chest_waiting");
        // A chest that is not waiting but still has a speed-up price is opening; without a price
        // it is ready.
        if (SpeedUpPriceOf(chest) > 0) return text("info_description_chest_opening");
        return text("info_description_chest_ready");
    }
    if (auto* spawner = dynamic_cast<ASpawner*>(content)) {
        // A price below 1 means there is nothing to speed up, so the spawner gets its ordinary
        // text, and an auto-dropping one gets no main text at all.
        const int32_t price = SpeedUpPriceOf(spawner);
        std::string main;
        if (price < 1) {
            if (!spawner->IsAutoDrop())
                main = text(final ? "info_description_maxlevel_spawner" : "info_description_spawner");
        } else {
            // This one spawner has its own speed-up token,
            // merge/info_description_lamp_spawner_speedup.
            const std::string lamp = content->name() == "LightingDeviceSpawner" ? "_lamp" : "";
            main = LocalizationHelper::GetStringByToken(
                "merge/info_description" + lamp + "_spawner_speedup", "name",
                GetElementName(content->name(), content->Layer(), false));
        }
        if (!spawner->IsAutoDrop()) return main;
        return main + "\n" + text("info_description_spawner_autodrop") + "\n" +
               (final ? text("info_description_maxlevel_element") : std::string());
    }
    if (auto* resource = dynamic_cast<AResource*>(content)) {
        // Here the highest grade alone counts, without the merge rules that IsFinal looks at.
        const bool top = content->Layer() == content->GetLayerCount();
        const std::string& name = content->name();
        std::string kind;
        if (name == "ExpElement") kind = "exp";
        else if (name == "EnergyElement") kind = "energy";
        else if (name == "CrystalsElement") kind = "gems";
        else if (name == "CoinsElement") kind = "coin";
        // A resource outside these four names gets an empty description. For CoinsElement at its
        // top grade with amount 50 the token is merge/info_description_maxlevel_coin, and 50 is
        // filled in.
        if (kind.empty()) return "";
        return LocalizationHelper::GetStringByToken(
            "merge/info_description_" + std::string(top ? "maxlevel_" : "") + kind, "amount",
            std::to_string(resource->Amount()));
    }
    if (auto* bubble = dynamic_cast<ResourceBubble*>(content))
        return LocalizationHelper::GetStringByToken("merge/info_description_resourcebubble", "name",
                                                    GetElementName(bubble->ContentName(), bubble->ContentLayer(), false));
    if (dynamic_cast<ABubble*>(content)) return text("info_description_bubble");
    return text(final ? "info_description_maxlevel_element" : "info_description_element");
}

std::string InfoPanel::PartialSpeedupText() const {
    auto* spawner = dynamic_cast<ASpawner*>(CurrentElement());
    if (!spawner) return "";
    // Without grade data the text names an amount of 0.
    const SpawnData* data = spawner->ActualGradeData();
    return LocalizationHelper::GetStringByToken("tutorial_merge/info_button_spawner_partialspeedup", "amount",
                                                std::to_string(data ? data->RestoreDropsCountForAds : 0));
}

// ---- rules ----

int32_t InfoPanel::SpeedUpPriceOf(AMergeContent* content) const {
    // Null and anything that is not a spawner cost 0, which lets callers pass the current item
    // unchecked.
    auto* spawner = dynamic_cast<ASpawner*>(content);
    return spawner ? spawner->SpeedUpPrice() : 0;
}

// Decides whether the current item may be sold or removed. Resources, bubbles, storage contents
// and items under cover may not, ordinary elements may, and a simple spawner may only if an equal
// or better one remains.
bool InfoPanel::CanSell() const {
    AMergeContent* content = CurrentElement();
    if (!content || content->IsUnderCover()) return false;
    // A prefix test, so names that continue after MerchantsVan are refused too.
    if (dynamic_cast<AResource*>(content) || StartsWith(content->name(), "MerchantsVan")) return false;
    if (dynamic_cast<SimpleSpawner*>(content)) {
        if (content->name() == "PiggyBankSpawner") return false;
        if (platform::Handle<RunTime> runtime = RunTime::SharedInstance(); runtime && runtime->SlotManager)
            for (Slot* slot : runtime->SlotManager->GetAll()) {
                auto* other = dynamic_cast<AMergeContent*>(slot->Block());
                // A replacement has the same name and at least the same grade, is uncovered and is
                // not being destroyed. With grades 3 and 4 on the board, the 3 can be sold because
                // of the 4, but the 4 cannot because of the 3.
                if (other && other != content && !other->IsDestroying() && other->name() == content->name() &&
                    !other->IsUnderCover() && other->Layer() >= content->Layer())
                    return true;
            }
        // A stored spawner counts as a replacement as well, by the same name and grade rule.
        if (Storage* storage = Storage::SharedInstance())
            for (const platform::Ref<SlotContent>& stored : storage->GetActualData().Contents)
                if (stored && stored->name == content->name() && GradeOf(*stored) >= content->Layer()) return true;
        return false;
    }
    // Simple spawners have been answered above, so this refuses the remaining spawner kinds.
    if (dynamic_cast<ASpawner*>(content) || dynamic_cast<ABubble*>(content) ||
        dynamic_cast<StorageSlotContent*>(content))
        return false;
    return true;
}

bool InfoPanel::CanSpeedUp() const {
    AMergeContent* content = CurrentElement();
    return content && !content->IsUnderCover() && dynamic_cast<ASpawner*>(content) && SpeedUpPriceOf(content) > 0;
}

bool InfoPanel::AdsAvailable() const {
    SessionInfo* session = Session();
    return session && session->IsAdsAvailable;
}

// Decides whether an ad can be offered for the current item. Ads must be available, or the level
// editor linked, and the merge configuration loaded, since it holds the price limit for bubbles.
bool InfoPanel::CanWatch() const {
    AMergeContent* content = CurrentElement();
    if (!content) return false;
    if ((!AdsAvailable() && !LevelEditorLink::Instance()) || !_mergeConfig) return false;
    if (dynamic_cast<AChestSpawner*>(content)) return false;
    auto* bubble = dynamic_cast<ABubble*>(content);
    if (!bubble) {
        auto* spawner = dynamic_cast<ASpawner*>(content);
        // For a spawner an ad gives a partial speed-up, so there must be something left to speed
        // up and the spawner must accept a part of it.
        return spawner && CanSpeedUp() && spawner->CanSpeedupPartial();
    }
    if (dynamic_cast<ResourceBubble*>(bubble)) return true;
    // The limit is inclusive: with a maximum of 10, a bubble priced 10 offers an ad and one priced
    // 11 does not.
    if (dynamic_cast<StandartBubble*>(bubble))
        return bubble->GetBurstPrice() <= _mergeConfig->MaxPriceForStandartBubbleAds;
    return false;
}

// ---- refresh ----

void InfoPanel::HideActionButtons() {
    // The info button is not in this list, because it stays visible as long as an item is shown;
    // ResetPanel hides it.
    for (const auto* button : {&_singleRemoveButton, &_singleCoinsButton, &_singleGemsButton, &_singleBurstButton,
                               &_singleWatchButton, &_singleWatchPartialSpeedupButton, &_singleRestoreButton})
        info_panel::ShowButton(*button, false);
    if (_firstToolInfo) _firstToolInfo->Toggle(false);
    if (_secondToolInfo) _secondToolInfo->Toggle(false);
}

// Returns to the empty state: no item, no restorable item, the hint text and the default size.
// Dropping _removedContent also makes IsJustSold answer no from here on.
void InfoPanel::ResetPanel() {
    _current = nullptr;
    _removedContent = nullptr;
    info_panel::SetLabel(_description, LocalizationHelper::GetStringByToken("merge/info_description_empty"));
    if (_icon) _icon->gameObject()->SetActive(false);
    info_panel::SetLabel(_elementName, "");
    info_panel::ShowButton(_infoButton, false);
    HideActionButtons();
    if (_panelSizeTween) _panelSizeTween->Kill();
    _panelSizeTween = nullptr;
    if (!ItemInfoRect) return;
    _panelSizeTween = platform::DOSizeDelta(*ItemInfoRect, defaultItemInfoSize, time);
    // The default size is recorded only when the tween ends. Until then lastPanelSize holds the
    // earlier target, so an item selected midway that needs this earlier size gets it at once.
    _panelSizeTween->OnComplete([this] { lastPanelSize = defaultItemInfoSize; });
}

// Rebuilds the whole panel for what stands in the slot. A null slot, an empty one or one with an
// item being destroyed resets it.
void InfoPanel::UpdateInfoFor(Slot* slot) {
    if (IsSpeedUpTutorialShown()) return;
    // A refresh for any item ends the restore state of the one removed before.
    _removedContent = nullptr;
    _current = slot ? dynamic_cast<AMergeContent*>(slot->Block()) : nullptr;
    AMergeContent* content = CurrentElement();
    if (!content || content->IsDestroying()) {
        ResetPanel();
        return;
    }
    // A bubble is presented as what it contains: name, layer, icon and collection number come from
    // inside, while the actions still belong to the bubble.
    auto* bubble = dynamic_cast<ABubble*>(content);
    const std::string name = bubble ? bubble->ContentName() : content->name();
    const int32_t layer = bubble ? bubble->ContentLayer() : content->Layer();
    int32_t number = 0;
    if (MergeDragRule* rule = Rule())
        if (CollectionsManager* collections = rule->GetCollectionsManager()) {
            bool isLast = false;
            number = collections->GetNumberInCollection(name, layer, isLast);
        }
    _mergeElementInfo = MergeElementInfo{content, name, layer};

    // Buttons vanish before the size changes and return through UpdateButtons, so none of the old
    // item's actions can be pressed during the tween.
    HideActionButtons();
    if (_icon) {
        _icon->gameObject()->SetActive(true);
        _icon->sprite = bubble ? bubble->ContentIcon() : content->GetIcon(content->Layer());
    }
    const bool chest = dynamic_cast<AChestSpawner*>(content) != nullptr;
    // A name without a collection has no number to show.
    const std::string level = number > 0 ? GetElementLevel(number) : std::string();
    info_panel::SetLabel(_elementName, GetElementName(name, layer, chest) + " " + level);
    info_panel::ShowButton(_infoButton, true);

    // These read the current item, which was set above.
    const bool canSell = CanSell();
    const bool canSpeedUp = CanSpeedUp();
    const bool canWatch = CanWatch();
    bool amplified = false, freeDrops = false;
    if (auto* spawner = dynamic_cast<ASpawner*>(content); spawner && spawner->ToolsLogic()) {
        amplified = spawner->ToolsLogic()->IsAmplified();
        freeDrops = spawner->ToolsLogic()->HasFreeDrops();
    }
    auto* standart = dynamic_cast<StandartBubble*>(content);
    // The panel grows by elementOffset when more has to fit than one button. Speed-up with one
    // active tool gives one offset, speed-up with both tools gives two, and a single button or a
    // single tool gives none.
    platform::Vector2 target = defaultItemInfoSize;
    if ((canSell && canSpeedUp) || (standart && standart->GetBurstPrice() > 0 && canWatch) ||
        ((canSell || canSpeedUp) && (amplified || freeDrops)))
        target = target + elementOffset;
    if (amplified && freeDrops) target = target + elementOffset;

    // The previous tween has to go first, or both would write sizeDelta.
    if (_panelSizeTween) _panelSizeTween->Kill();
    _panelSizeTween = nullptr;
    // With an unchanged target there is nothing to animate. The size is still written, because the
    // tween just killed may have left the panel halfway.
    if (!ItemInfoRect || target == lastPanelSize) {
        if (ItemInfoRect) ItemInfoRect->sizeDelta = target;
        UpdateButtons();
    } else {
        // Recorded at the start of the tween, unlike in ResetPanel. A second refresh for the same
        // item during the animation therefore finds its target equal, jumps to the final size and
        // shows the buttons at once.
        lastPanelSize = target;
        _panelSizeTween = platform::DOSizeDelta(*ItemInfoRect, target, time);
        _panelSizeTween->OnComplete([this] { UpdateButtons(); });
    }
    info_panel::SetLabel(_description, content->IsUnderCover() ? LocalizationHelper::GetStringByToken("merge/info_description_locked")
                                                   : GetDescription());
}

void InfoPanel::UpdateButtons() {
    AMergeContent* content = CurrentElement();
    // Checked again because the item may have been destroyed while the size tween ran.
    if (!content || content->IsDestroying()) return;
    const bool canSell = CanSell();
    const int32_t price = content->Price();
    // A positive price shows the sell button and a price of exactly 0 the remove button, so the
    // two never appear together.
    info_panel::ShowButton(_singleCoinsButton, canSell && price > 0);
    if (canSell && price > 0) info_panel::SetLabel(_singleCoinsPrice, std::to_string(price));
    info_panel::ShowButton(_singleRemoveButton, canSell && price == 0);
    const bool canSpeedUp = CanSpeedUp();
    info_panel::ShowButton(_singleGemsButton, canSpeedUp);
    if (canSpeedUp) info_panel::SetLabel(_singleGemsPrice, std::to_string(SpeedUpPriceOf(content)));
    // The counters shown beside the tools live in RunData, so both it and the tool logic are
    // required.
    if (auto* spawner = dynamic_cast<ASpawner*>(content); spawner && spawner->ToolsLogic() && spawner->RunData) {
        platform::Handle<RunTime> runtime = RunTime::SharedInstance();
        // Takes a tool's icon from its pooled prefab; the result is null if the runtime, the pool
        // or the prefab is absent or the prefab is no merge tool.
        auto icon = [&](std::string_view tool) -> platform::Ref<platform::Sprite> {
            ContentPool* pool = runtime ? runtime->Content.Get() : nullptr;
            ALiveContent* prefab = pool ? pool->GetPrefab(tool) : nullptr;
            auto* mergeTool = dynamic_cast<AMergeTool*>(prefab);
            return mergeTool ? mergeTool->GetIcon(-1) : nullptr;
        };
        // The tool blocks are only switched on here; this relies on HideActionButtons having
        // switched them off before.
        if (_firstToolInfo && spawner->ToolsLogic()->IsAmplified()) {
            _firstToolInfo->Toggle(true);
            _firstToolInfo->UpdateVisual(icon("AmplifierTool"), std::to_string(spawner->RunData->AmplifiedDrops),
                                         "AmplifierTool");
        }
        if (_secondToolInfo && spawner->ToolsLogic()->HasFreeDrops()) {
            _secondToolInfo->Toggle(true);
            _secondToolInfo->UpdateVisual(icon("ChargerTool"), std::to_string(spawner->RunData->FreeDrops),
                                          "ChargerTool");
        }
    }
    UpdateAdsAvailability();
}

// Sets the burst and watch buttons from the present state. It is kept apart from UpdateButtons
// because Update calls it frame by frame: ads can become available or run out while the item stays
// selected.
void InfoPanel::UpdateAdsAvailability() {
    AMergeContent* content = CurrentElement();
    auto* standart = dynamic_cast<StandartBubble*>(content);
    info_panel::ShowButton(_singleBurstButton, standart && standart->GetBurstPrice() > 0);
    if (standart && standart->GetBurstPrice() > 0) info_panel::SetLabel(_singleBurstPrice, std::to_string(standart->GetBurstPrice()));
    if (content && CanWatch()) {
        const bool spawner = dynamic_cast<ASpawner*>(content) != nullptr;
        // A watchable spawner gets the partial speed-up button and anything else watchable the
        // plain one, so one is always hidden when the other shows.
        info_panel::ShowButton(_singleWatchButton, !spawner);
        info_panel::ShowButton(_singleWatchPartialSpeedupButton, spawner);
        if (spawner) {
            info_panel::SetLabel(_watchSpeedupPercent, PartialSpeedupText());
            TryStartPartialSpeedupTutorial();
        }
    } else {
        info_panel::ShowButton(_singleWatchButton, false);
        info_panel::ShowButton(_singleWatchPartialSpeedupButton, false);
    }
}

// Starts the partial speed-up tutorial once its button is visible. It may be called on many
// frames, so each condition that is not met simply returns and is tried again later.
void InfoPanel::TryStartPartialSpeedupTutorial() {
    TutorialManager* tutorials = Tutorials();
    // With the level editor linked the tutorial is marked complete instead of being played.
    if (LevelEditorLink::Instance()) {
        if (tutorials && !tutorials->IsTutorialComplete(PartialSpeedupTutorialKey))
            tutorials->CompleteTutorial(PartialSpeedupTutorialKey);
        return;
    }
    if (_partialSpeedupTutorialStarted || !tutorials || !tutorials->IsTutorialComplete(SrfTutorial)) return;
    if (_speedupForFreeTutorialCompleteCallback || tutorials->IsTutorialComplete(PartialSpeedupTutorialKey)) return;
    Contexts* contexts = Contexts::sharedInstance().get();
    if (!contexts || ContextsFlags::IsTutorial(*contexts)) return;
    // Set only after the conditions have passed. Completion comes much later than the start, so
    // without this flag the following frames would add further tutorial steps.
    _partialSpeedupTutorialStarted = true;
    GameUIContext* ui = contexts->gameUI();
    auto* global = ui && ui->hasGlobalUI() ? dynamic_cast<GlobalUI*>(ui->globalUI()->value.Get()) : nullptr;
    // The text is built now and captured by value, so a later change of the selected item does not
    // alter the tutorial's wording. It is set before the step is created below.
    if (auto* panel = global ? dynamic_cast<TutorialPanel*>(global->TutorialPanel().Get()) : nullptr)
        panel->OverrideDescription(PartialSpeedupTutorialKey, [text = PartialSpeedupText()] { return text; });
    contexts->metaData()->CreateEntity()->AddTutorialStep(PartialSpeedupTutorialKey);
}

// ---- every frame ----

void InfoPanel::Update() {
    // Waiting for the size tween matters: UpdateAdsAvailability below would otherwise show buttons
    // before the panel has room for them.
    if (!RunTime::IsRunning() || (_panelSizeTween && _panelSizeTween->IsPlaying())) return;
    // What was visible is noted before the ad buttons are refreshed, so the price step below
    // touches only buttons that were already on.
    const bool gems = info_panel::Shown(_singleGemsButton), burst = info_panel::Shown(_singleBurstButton);
    const bool watch = info_panel::Shown(_singleWatchButton) || info_panel::Shown(_singleWatchPartialSpeedupButton);
    AMergeContent* content = CurrentElement();
    if (!content || content->IsUnderCover()) return;
    if (content->IsDestroying()) {
        // An item just sold is also being destroyed, but its panel has to stay for the restore
        // button.
        if (!IsJustSold(content)) ResetPanel();
        return;
    }
    auto* spawner = dynamic_cast<ASpawner*>(content);
    if (spawner && IsSpeedUpTutorialShown()) {
        // The tutorial ends as soon as there is nothing left to speed up, whichever way that came
        // about.
        if (SpeedUpPriceOf(spawner) < 1) CompleteSpeedUpTutorial();
        return;
    }
    // With no priced or ad button visible and no ads to offer, nothing can change. Available ads
    // alone are enough to go on, since a watch button may have to appear.
    if (!gems && !burst && !watch && !AdsAvailable()) return;
    int32_t price = 0;
    if (spawner) price = SpeedUpPriceOf(spawner);
    else if (auto* bubble = dynamic_cast<ABubble*>(content)) price = bubble->GetBurstPrice();
    UpdateAdsAvailability();
    // Prices are written anew as they change. At 0 there is nothing left to buy, and the buttons
    // go without waiting for an event.
    if (price > 0) {
        if (gems) info_panel::SetLabel(_singleGemsPrice, std::to_string(price));
        if (burst) info_panel::SetLabel(_singleBurstPrice, std::to_string(price));
    } else {
        if (gems) info_panel::ShowButton(_singleGemsButton, false);
        if (burst) info_panel::ShowButton(_singleBurstButton, false);
    }
}

// Sets the size at once, without a tween; a running one is killed first, as it would overwrite the
// new value.
void InfoPanel::AnimateSize(platform::Vector2 target) {
    if (_panelSizeTween) _panelSizeTween->Kill();
    _panelSizeTween = nullptr;
    if (ItemInfoRect) ItemInfoRect->sizeDelta = target;
}

void InfoPanel::RefreshForLastSlot(AMergeContent* content) {
    // A content without a last slot passes null on, which resets the panel; a null content changes
    // nothing.
    if (content) UpdateInfoFor(content->LastSlot());
}

// Describes the visible panel as text: a name line, a description line and the buttons that are
// on, each with its label in brackets if it has one. The last line may read "buttons: info
// sell(25)".
std::string InfoPanel::StateText() const {
    std::string text = "name: " + (_elementName ? _elementName->text() : std::string()) + "\n";
    text += "description: " + (_description ? _description->text() : std::string()) + "\n";
    text += "buttons:";
    auto add = [&](const platform::Handle<platform::Button>& button, const char* name,
                   const platform::Handle<platform::TextLabel>& label) {
        if (!info_panel::Shown(button)) return;
        text += std::string(" ") + name;
        if (label) text += "(" + label->text() + ")";
    };
    // An empty handle stands for "no label", so these buttons are listed by name alone.
    const platform::Handle<platform::TextLabel> none;
    add(_infoButton, "info", none);
    add(_singleCoinsButton, "sell", _singleCoinsPrice);
    add(_singleRemoveButton, "remove", none);
    add(_singleRestoreButton, "restore", none);
    add(_singleGemsButton, "gems", _singleGemsPrice);
    add(_singleBurstButton, "burst", _singleBurstPrice);
    add(_singleWatchButton, "watch", none);
    add(_singleWatchPartialSpeedupButton, "watch_speedup", _watchSpeedupPercent);
    if (_firstToolInfo && _firstToolInfo->IsOn()) text += " amplifier";
    if (_secondToolInfo && _secondToolInfo->IsOn()) text += " charger";
    return text;
}

// Recognises the item by place: it counts as just sold if its last slot has the coordinates stored
// with the removed content. Without a removed content, a last slot or stored coordinates the
// answer is no.
bool InfoPanel::IsJustSold(AMergeContent* content) const {
    Slot* last = content ? content->LastSlot() : nullptr;
    return _removedContent && last && _removedContent->HasParameter("coord") &&
           _removedContent->Item("coord")->Coord() == last->Coord();
}

// True if the content still occupies the given cell. The slot's block is compared too, because the
// last slot may by now be empty or hold something else.
bool InfoPanel::StillStands(AMergeContent* content, platform::Vector2Int coord) const {
    if (!content || content->IsDestroying()) return false;
    Slot* slot = content->LastSlot();
    return slot && slot->Coord() == coord && slot->Block() == content;
}

}  // namespace game
