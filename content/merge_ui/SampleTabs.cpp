/*
 * Assembles the resource counters of the board screen in code and hands out live copies of them,
 * along with a background, a merge button and audio toggles. The counter builders are reached
 * through the content registry: one builds an object tree, fills in the component's references and
 * returns the root as a template. Registration has to come before lookup, because the tabs fetch
 * the flying icon and the coins element by name, so the functions that need the templates register
 * them first. The background, the merge button and the audio toggles are built directly, without a
 * template.
 */
#include "content/merge_ui/SampleTabs.h"

#include <string>

#include "board/contents/ContentPool.h"
#include "content/merge/SampleMergeTemplates.h"
#include "content/ui/SampleParts.h"
#include "board/contents/effects/CollectionEffect.h"
#include "merge_ui/tabs/AudioButtons.h"
#include "merge_ui/tabs/CoreBackground.h"
#include "merge_ui/tabs/MergeButton.h"
#include "merge_ui/tabs/ResourceTabs.h"
#include "platform/content/Content.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"

namespace game::samples {

namespace {

using parts::ButtonIn;
using parts::Child;
using parts::Label;
using platform::GameObject;
using platform::Handle;

Handle<GameObject> BuildEffect() {
    auto root = GameObject::Create(std::string(TabCollectionEffectName));
    auto effect = root->AddComponent<CollectionEffect>();
    // No pop before the flight, and a short flight, so a scripted run sees the icons land within
    // a few frames of their launch.
    effect->_prepareDelay = 0.0f;
    effect->speed = {5.0f, 5.0f};
    // The icon sits on a child, so the renderer has a transform of its own below the effect's
    // root.
    auto icon = GameObject::Create("Icon");
    icon->transform()->SetParent(root->transform(), false);
    effect->Icon = icon->AddComponent<platform::SpriteRenderer>();
    effect->Icon->sprite = platform::Sprite::Named("tab_icon");
    return root;
}

// Shared part of the four tab builders. The concrete tab type comes from the handle passed in,
// which also carries the new component back, so the caller can set what only its own tab has. The
// returned root is what the registry keeps as the template.
template <class Tab>
Handle<GameObject> BuildTab(std::string_view name, ResourceType type, Handle<Tab>& tab) {
    auto root = GameObject::Create(std::string(name));
    tab = root->template AddComponent<Tab>();
    tab->_resourceType = type;
    tab->_counter = Label(root, "Counter");
    tab->_icon = Child(root, "Icon")->AddComponent<platform::Image>();
    tab->_progress = Child(root, "Progress")->AddComponent<platform::Image>();
    tab->_progress->type = platform::Image::Type::Filled;
    tab->_buyBitton = ButtonIn(root, "BuyButton");
    // The effect is looked up by name, so its template must be registered by the time a tab is
    // built; otherwise the tab is left without a collection effect.
    if (Handle<GameObject> effect = platform::Content::GetTemplate(TabCollectionEffectName))
        tab->_collectionEffect = effect->GetComponent<CollectionEffect>();
    return root;
}

Handle<GameObject> BuildCoinsTab() {
    Handle<BoardScreen::CoinsTab> tab;
    Handle<GameObject> root = BuildTab(CoinsTabName, ResourceType::Coin, tab);
    // The tab refers to the template's own content component, not to a copy. When the coins
    // element is not registered, the reference stays unset and the tab is still built.
    if (Handle<GameObject> coins = platform::Content::GetTemplate(CoinsElementName))
        tab->_resource = coins->GetComponent<ALiveContent>();
    tab->_collectCountsMap = SampleCoinsCollectCounts;
    return root;
}

Handle<GameObject> BuildGemTab() {
    Handle<BoardScreen::GemTab> tab;
    Handle<GameObject> root = BuildTab(GemTabName, ResourceType::Gem, tab);
    tab->_collectCountsMap = {1, 1, 2, 3};
    return root;
}

Handle<GameObject> BuildEnergyTab() {
    Handle<BoardScreen::EnergyTab> tab;
    Handle<GameObject> root = BuildTab(EnergyTabName, ResourceType::Energy, tab);
    tab->_collectCountsMap = {1, 2, 3, 4};
    tab->_timerObj = Child(root, "Timer");
    // The text hangs under the timer object rather than the root, so switching that object off
    // hides the whole timer.
    tab->_timerText = Label(tab->_timerObj, "TimerText");
    return root;
}

Handle<GameObject> BuildExperienceTab() {
    Handle<BoardScreen::ExperienceTab> tab;
    Handle<GameObject> root = BuildTab(ExperienceTabName, ResourceType::Experience, tab);
    tab->_collectCountsMap = {1, 2, 3};
    tab->_level = Label(root, "Level");
    return root;
}

// Instantiates the named template under the parent and returns the tab component of the copy, or
// an empty handle when no copy was made. The template itself stays untouched.
template <class Tab>
Handle<Tab> CopyUnder(std::string_view name, const Handle<GameObject>& parent) {
    Handle<GameObject> copy = platform::Object::Instantiate(platform::Content::GetTemplate(name), parent->transform());
    return copy ? copy->GetComponent<Tab>() : Handle<Tab>();
}

// Makes the named sprite and registers it under the same key, so that an asset reference holding
// only the key can find it.
platform::Ref<platform::Sprite> RegisteredSprite(const std::string& key) {
    auto sprite = platform::Sprite::Named(key);
    platform::Content::RegisterAsset(key, sprite);
    return sprite;
}

}  // namespace

void RegisterSampleTabTemplates() {
    // The coins tab stands for the whole set: if it is present, the others are taken to be
    // registered as well. A template added below is therefore skipped too until the registry has
    // been emptied.
    if (platform::Content::Contains(CoinsTabName)) return;
    RegisterSampleMergeTemplates();
    // The effect goes in ahead of the tabs, whose builder looks it up by name.
    platform::Content::RegisterTemplate(std::string(TabCollectionEffectName), &BuildEffect);
    platform::Content::RegisterTemplate(std::string(CoinsTabName), &BuildCoinsTab);
    platform::Content::RegisterTemplate(std::string(GemTabName), &BuildGemTab);
    platform::Content::RegisterTemplate(std::string(EnergyTabName), &BuildEnergyTab);
    platform::Content::RegisterTemplate(std::string(ExperienceTabName), &BuildExperienceTab);
}

void AddSampleTabEffects(ContentPool& pool) {
    RegisterSampleTabTemplates();
    // The pool entry points at the template's content component. Each call appends another entry,
    // so one call per pool is enough; the refresh afterwards lets the pool take in the longer
    // list.
    if (Handle<GameObject> effect = platform::Content::GetTemplate(TabCollectionEffectName))
        pool.Items.push_back({effect->GetComponent<ALiveContent>(), ""});
    pool.RefreshContents();
}

SampleBoardTabs BuildSampleBoardTabs() {
    RegisterSampleTabTemplates();
    auto root = GameObject::Create("MergeTabs");
    SampleBoardTabs tabs;
    tabs.coins = CopyUnder<BoardScreen::CoinsTab>(CoinsTabName, root);
    tabs.gems = CopyUnder<BoardScreen::GemTab>(GemTabName, root);
    tabs.energy = CopyUnder<BoardScreen::EnergyTab>(EnergyTabName, root);
    tabs.experience = CopyUnder<BoardScreen::ExperienceTab>(ExperienceTabName, root);
    // A row above the board, so the icons have a way to fly.
    float x = -3.0f;
    // The handles have different types, so the loop goes through the common base. The tabs land at
    // x = -3, -1, 1 and 3. The step is taken even for a missing tab, so the remaining ones keep
    // their places.
    for (BoardScreen::AResourceTab* tab : {static_cast<BoardScreen::AResourceTab*>(tabs.coins.Get()),
                                           static_cast<BoardScreen::AResourceTab*>(tabs.gems.Get()),
                                           static_cast<BoardScreen::AResourceTab*>(tabs.energy.Get()),
                                           static_cast<BoardScreen::AResourceTab*>(tabs.experience.Get())}) {
        if (tab) tab->transform()->set_position({x, 8.0f, 0.0f});
        x += 2.0f;
    }
    return tabs;
}

// The object is handed back still inactive, unlike the merge button and the audio toggles, so
// activating it is left to the caller.
Handle<CoreBackground> BuildSampleBackground(const std::vector<std::string_view>& chapters) {
    auto root = GameObject::Create("CoreBackground");
    root->SetActive(false);
    auto background = root->AddComponent<CoreBackground>();
    background->_backImage = root->AddComponent<platform::Image>();
    // Registers the picture before listing it, since the list holds just the key and not the
    // sprite.
    auto add = [&](std::string chapter, const std::string& key) {
        RegisteredSprite(key);
        background->_backs.push_back({std::move(chapter), platform::AssetReference{key}});
    };
    add("Garden", "back_garden");
    // A chapter "Forest" gets the key "back_Forest". The chapter name is used as it stands, so
    // upper and lower case matter.
    for (std::string_view chapter : chapters) add(std::string(chapter), "back_" + std::string(chapter));
    return background;
}

Handle<MergeButton> BuildSampleMergeButton() {
    auto root = GameObject::Create("MergeButton");
    // Inactive while it is put together, so the component does not wake before its button and
    // label are set.
    root->SetActive(false);
    auto button = root->AddComponent<MergeButton>();
    button->button = root->AddComponent<platform::Button>();
    button->textElement = Label(root, "Label");
    root->SetActive(true);
    return button;
}

Handle<AudioButtons> BuildSampleAudioButtons() {
    auto root = GameObject::Create("AudioButtons");
    // Both toggles, their icons and the four state sprites have to be in place before activation,
    // for the same reason as in the merge button.
    root->SetActive(false);
    auto buttons = root->AddComponent<AudioButtons>();
    buttons->Music = Child(root, "Music")->AddComponent<platform::Toggle>();
    buttons->Sound = Child(root, "Sound")->AddComponent<platform::Toggle>();
    buttons->targetMusic = Child(root, "MusicIcon")->AddComponent<platform::Image>();
    buttons->targetSound = Child(root, "SoundIcon")->AddComponent<platform::Image>();
    buttons->targetMusicSpriteEnabled = platform::Sprite::Named("music_on");
    buttons->targetMusicSpriteDisabled = platform::Sprite::Named("music_off");
    buttons->targetSoundSpriteEnabled = platform::Sprite::Named("sound_on");
    buttons->targetSoundSpriteDisabled = platform::Sprite::Named("sound_off");
    root->SetActive(true);
    return buttons;
}

}  // namespace game::samples
