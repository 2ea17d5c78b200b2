/*
 * Fills a reward or requirement slot and answers a tap on it with a popup. Initialize stores the
 * resource and its ready flag, then redraws through the virtual UpdateVisual, so a RequiredElement
 * adds its met or unmet look on top of the shared one. SetDefaultIcon puts the slot in a second
 * state that has no resource, and the tap handler tells the two apart by _isDefault. The popups
 * and the loot-box table arrive through SetPopup and SetLootBox, and a slot without them still
 * draws.
 */
#include "world_ui/tasks/ResourceElement.h"

#include "core/Contexts.h"
#include "core/localization/LocalizationHelper.h"
#include "core/resources/ContextsResources.h"
#include "platform/log/Log.h"
#include "platform/math/Numerics.h"
#include "platform/random/EngineRandom.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/text/Format.h"
#include "platform/text/Number.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Widgets.h"
#include "ui/config/LootBoxConfig.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "world_ui_audio/TAudio.h"
#include "world_ui/tasks/LootBoxInfoPopup.h"
#include "world_ui/tasks/TaskThinksPopup.h"

namespace game {

namespace {

void SetActive(platform::Component* component, bool value) {
    if (component) component->gameObject()->SetActive(value);
}

}  // namespace

ResourceElement::ResourceElement(const ResourceElement& o) = default;
ResourceElement::~ResourceElement() = default;

void ResourceElement::Awake() {
    if (button) button->onClick.AddListener(platform::Bind(this, &ResourceElement::OnClick));
}

void ResourceElement::OnDestroy() {
    // The engine button may outlive this component.
    if (button) button->onClick.RemoveListener(platform::Bind(this, &ResourceElement::OnClick));
}

void ResourceElement::Initialize(const Resource& value, bool ready) {
    resource = value;
    isReady = ready;
    // Leaves the default state, or a tap would still give the default slot's remark although a
    // resource is now set.
    _isDefault = false;
    UpdateVisual();
}

void ResourceElement::SetPopup(platform::Handle<TaskThinksPopup> value) { popup = std::move(value); }

void ResourceElement::SetLootBox(platform::Handle<LootBoxInfoPopup> value, platform::Ref<LootBoxConfigData> config) {
    lootBoxPopup = std::move(value);
    lootBoxConfigData = std::move(config);
}

// Without a resource only the button is touched, so the slot keeps whatever it drew before.
void ResourceElement::UpdateVisual() {
    if (button) button->set_interactable(true);
    if (!resource) return;
    // The fraction is dropped before the comparison: 1.9 becomes 1 and hides the counter unless
    // showLowCounter is set, while 2.0 shows "2". Souls never show a count, whatever the flag
    // says.
    const int32_t count = platform::TruncToInt32(resource->value);
    if ((count <= 1 && !showLowCounter) || resource->type == ResourceType::Souls) {
        SetActive(countElement.Get(), false);
        if (imageLayout) imageLayout->priority = 0;
    } else {
        if (imageLayout) imageLayout->priority = 1;
        SetActive(countElement.Get(), true);
        if (countElement) {
            countElement->set_text(platform::ToString(count));
            // The preferred width depends on the text, so it is read only after the new text is
            // set; the height stays as it was.
            if (textRect) textRect->sizeDelta = {countElement->preferredWidth(), textRect->sizeDelta.y};
        }
    }
    if (icon) icon->sprite = ContextsResources::ResourceIcon(Contexts::sharedInstance().get(), *resource);
    if (background) background->sprite = defaultBackgroundSprite;
    gameObject()->SetActive(true);
}

void ResourceElement::SetDefaultIcon() {
    gameObject()->SetActive(true);
    SetActive(countElement.Get(), false);
    if (icon) {
        icon->gameObject()->SetActive(true);
        icon->sprite = defaultIconSprite;
    }
    if (background) background->sprite = defaultBackgroundSprite;
    resource.reset();
    _isDefault = true;
}

// The default slot is tested first, which also keeps the switch from reading an empty resource.
// With the stock key and r = 3 the result is "gui/minigame_description_3"; a ready merge element
// with r = 2 gives "gui/quest_item_description_on_2".
std::string ResourceElement::RemarkToken(int32_t r) const {
    if (_isDefault || !resource) return platform::Format("gui/{0}{1}", popupDefaultKey, r);
    switch (resource->type) {
        case ResourceType::Coin: return platform::Format("gui/gold_coins_description_{0}", r);
        case ResourceType::Mignon:
            return isReady ? platform::Format("gui/not_busy_minion_description_{0}", r)
                           : platform::Format("gui/busy_minion_description_{0}", r);
        case ResourceType::Gem: return platform::Format("gui/gem_item_description_{0}", r);
        case ResourceType::MergeElement:
            return platform::Format("gui/quest_item_description_{0}{1}", isReady ? "on_" : "", r);
        case ResourceType::Experience: return platform::Format("gui/exp_stars_description_{0}", r);
        case ResourceType::Souls: return platform::Format("gui/soul_description_{0}", r);
        case ResourceType::DecorationObjectState: return platform::Format("gui/decor_reward_description_{0}", r);
        default: return std::string();
    }
}

void ResourceElement::OnClick() {
    // A slot that was never filled has nothing to say, so it makes no sound either. Past this line
    // a slot that is not default must hold a resource, which the dereferences below rely on.
    if (!resource && !_isDefault) return;
    SharedAudioCalls::PlayAudioClip(TAudio::click);
    // Drawn per tap, so the same slot can say something else each time.
    const int32_t r = platform::EngineRandom::Range(1, 4);
    // Closed on every answered tap, so contents opened by an earlier tap do not stay up beside the
    // new popup.
    if (lootBoxPopup && lootBoxPopup->IsShown()) lootBoxPopup->Close();

    if (!_isDefault && resource->type == ResourceType::LootBox) {
        if (popup) popup->Hide();
        // The resource id is the key into the table; without a table the lookup counts as a miss
        // and ends in the warning.
        const LootBox* box = lootBoxConfigData ? lootBoxConfigData->Boxes.Find(resource->id) : nullptr;
        if (!box) {
            platform::Debug::LogWarning("No loot box " + resource->id + " in the loot-box table");
            return;
        }
        if (lootBoxPopup) lootBoxPopup->SetData(*box);
        return;
    }

    if (!popup) return;
    const std::string token = RemarkToken(r);
    // Only a ready merge element passes its localised name along, as the value for "item_name"; an
    // unmet one gets the plain remark.
    if (!_isDefault && resource->type == ResourceType::MergeElement && isReady) {
        popup->SetData(token, "item_name", LocalizationHelper::GetStringByToken("merge/info_name_" + resource->id));
        return;
    }
    popup->SetData(token);
}

// Covers the handles only; the sprites and the loot-box table are held by Ref and are left as they
// are.
void ResourceElement::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(button);
    remap.Remap(countElement);
    remap.Remap(icon);
    remap.Remap(background);
    remap.Remap(textRect);
    remap.Remap(imageLayout);
    remap.Remap(popup);
    remap.Remap(lootBoxPopup);
}

void RequiredElement::UpdateVisual() {
    // The base runs first because it sets the default background, which the next line replaces for
    // a met requirement. It may return early without a resource, and the lines below still run
    // then.
    ResourceElement::UpdateVisual();
    if (background) background->sprite = isReady ? readyBackgroundSprite : defaultBackgroundSprite;
    SetActive(_checker.Get(), isReady);
    if (countElement) countElement->fontSharedMaterial = isReady ? _textReadyMat : _textnotReadyMat;
    // Only a lacking minion stands out; every other unmet slot keeps a plain background.
    const bool lackingMinion = resource && resource->type == ResourceType::Mignon && !isReady;
    if (background) background->color = lackingMinion ? _mignonNotReadyColor : platform::Color::white();
}

void RequiredElement::OnRemap(platform::ObjectRemap& remap) {
    ResourceElement::OnRemap(remap);
    remap.Remap(_checker);
}

void DailyTaskRequirementElement::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(TitleTextElement);
    remap.Remap(CountTextElement);
    remap.Remap(TimeTextElement);
}

}  // namespace game
