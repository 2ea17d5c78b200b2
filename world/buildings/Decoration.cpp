/*
 * Shows one of a building's numbered variants, where the number is both the index into states and
 * the value kept in _currentState. EnableView switches at once; the animated route hides every
 * variant, then plays either a set clip through SetDefault or a loaded effect through
 * SetWithEffect, and ends in Finish, which shows the variant and signals the decoration's world
 * entity. FinishWork shares SetDefault but names another closing operation. The questions about
 * unlocked variants are answered from the saver's record, which ApplyData or set_Data must supply
 * first.
 */
#include "world/buildings/Decoration.h"

#include <string>
#include <any>
#include <utility>

#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/WorldContext.h"
#include "core/generated/WorldMatcher.h"
#include "core/ui/UIServices.h"
#include "platform/content/Content.h"
#include "platform/log/Log.h"
#include "platform/render/Animation.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Messages.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "ui/config/MetaLinks.h"
#include "ui/indicators/IndicatorView.h"
#include "world/buildings/DecorationEffect.h"
#include "world/buildings/DecorationIcon.h"
#include "world/buildings/DecorationSaveData.h"
#include "world/characters/CharacterHelper.h"
#include "world/objects/WorldHelper.h"
#include "world/buildings/DecorationIndicator.h"

namespace game {

namespace {

// For three variants 0, 1 and 2 pass, while -1 and 3 fail. State values are cast to numbers and
// checked here before they index anything.
bool InRange(int32_t n, size_t size) { return n >= 0 && static_cast<size_t>(n) < size; }

// Matches by substring, so "preview" finds a clip called "tree_preview". With no match the part
// itself is returned, which is also the name CheckAnimation gives the clips it adds.
std::string ClipName(platform::Animation* animation, const char* part) {
    if (animation)
        for (const platform::AnimationState& state : animation->States())
            if (state.name.find(part) != std::string::npos) return state.name;
    return part;
}

}  // namespace

Decoration::Decoration() {
    // Set clips end in these by name; the method table is code, registered once.
    static const bool registered = [] {
        // The name has to stay equal to the "Finish" string handed to SetDefault, which reaches
        // the method by this name only.
        platform::Messages::Register("Finish", &Decoration::Finish);
        return true;
    }();
    (void)registered;
}

// _data and _indicator are left out and start empty, so a copy makes its own marker and does not
// answer from the original's record.
Decoration::Decoration(const Decoration& o)
    : ABuilding(o),
      defaultStates(o.defaultStates),
      states(o.states),
      icon(o.icon),
      _hasPreviewAnimation(o._hasPreviewAnimation),
      _indicatorPosition(o._indicatorPosition),
      animationComponent(o.animationComponent) {}

void Decoration::DoAwake() {
    ABuilding::DoAwake();
    if (entity) entity->AddCustomizable(platform::Handle<ICustomizable>(static_cast<ICustomizable*>(this)));
    if (icon) icon->SetID(ID());
}

void Decoration::ApplyData(const BuildingSaveData& data) {
    ABuilding::ApplyData(data);
    // The saver hands its own record, so the decoration keeps reading what others write there.
    _data = dynamic_cast<DecorationSaveData*>(const_cast<BuildingSaveData*>(&data));
    // _data is already set at this point, for a destroyed building too. It is null when the record
    // is of another kind, and the variant queries then answer with an empty list or 0.
    if (data.State == game::BuildingState::Destroyed) return;
    const int32_t n = static_cast<int32_t>(data.State);
    // What to show is settled before anything is switched, so a state that cannot be resolved
    // leaves the present look untouched.
    std::vector<platform::Handle<platform::GameObject>> shown;
    if (InRange(n, states.size()) && !states[static_cast<size_t>(n)].views.empty()) {
        shown = states[static_cast<size_t>(n)].views;
    } else if (n >= 0 && n < transform()->childCount()) {
        // A state without views of its own falls back to the child at the same index: state 2
        // shows the third child.
        shown.emplace_back(transform()->GetChild(n)->gameObject());
    } else {
        platform::Debug::LogError("Decoratae object " + gameObject()->name() + " doesn't contain a state - " +
                                  std::to_string(n));
        return;
    }
    // Switched off before the chosen objects go on, so an object that is in both lists ends up
    // visible.
    for (const platform::Handle<platform::GameObject>& object : defaultStates)
        if (object) object->SetActive(false);
    for (const platform::Handle<platform::GameObject>& object : shown)
        if (object) object->SetActive(true);
    UpdateIcon();
}

void Decoration::UpdateIcon() {
    // Goes by _currentState, not by the variant on show, so previewing does not change whether the
    // icon is visible.
    if (icon) icon->gameObject()->SetActive(_currentState != game::BuildingState::Destroyed);
}

void Decoration::EnableView(int32_t number) {
    for (const platform::Handle<platform::GameObject>& object : defaultStates)
        if (object) object->SetActive(false);
    // With three variants, number 1 gives off, on, off. A number outside the range matches none
    // and hides them all.
    for (size_t i = 0; i < states.size(); ++i) states[i].SetViewsState(static_cast<int32_t>(i) == number);
    UpdateIcon();
}

void Decoration::SetView(int32_t number) {
    // Set before EnableView, whose UpdateIcon reads it.
    _currentState = static_cast<game::BuildingState>(number);
    EnableView(number);
}

// _currentState is left alone: a preview is not a choice, and SetView with the current number
// brings the chosen look back.
void Decoration::SetPreview(int32_t number) {
    EnableView(number);
    if (!_hasPreviewAnimation) return;
    // Has to come before Play, because it points animationComponent at this variant's object
    // instead of the one used last.
    CheckAnimation(number);
    if (animationComponent) animationComponent->Play(ClipName(animationComponent.Get(), "preview"));
}

void Decoration::CheckAnimation(int32_t number) {
    if (!InRange(number, states.size())) return;
    const auto& views = states[static_cast<size_t>(number)].views;
    if (views.empty() || !views[0]) return;
    // Only the variant's first view carries the animation; its other views are just switched on
    // and off.
    platform::GameObject* first = views[0].Get();
    animationComponent = first->GetComponent<platform::Animation>();
    if (!animationComponent) animationComponent = first->AddComponent<platform::Animation>();
    // Two or more clips mean the object is already equipped, either by its designer or by an
    // earlier call, so the shared clips are not added again.
    if (animationComponent->GetClipCount() > 1) return;
    MetaDataContext* metaData = Contexts::sharedInstance()->metaData();
    MetaLinks* links = metaData && metaData->hasMetaLinks() ? dynamic_cast<MetaLinks*>(metaData->metaLinks()->links.Get())
                                                            : nullptr;
    if (!links) return;
    // Both names contain the very parts that ClipName and GetCliPByIndex search for; renaming one
    // here would break those lookups.
    if (links->decorationPreviewAnimation) animationComponent->AddClip(links->decorationPreviewAnimation, "preview");
    if (links->decorationSetAnimation) animationComponent->AddClip(links->decorationSetAnimation, "set");
}

platform::AnimationClip* Decoration::GetCliPByIndex(platform::Animation* animation, int32_t index) {
    // Any other index leaves the part null, and the next line then returns before the search.
    const char* part = index == 0 ? "preview" : index == 1 ? "set" : nullptr;
    if (!animation || !part) return nullptr;
    for (const platform::AnimationState& state : animation->States())
        if (state.name.find(part) != std::string::npos) return state.clip.get();
    return nullptr;
}

void Decoration::SetDefault(int32_t number, const std::string& callback) {
    if (InRange(number, states.size())) states[static_cast<size_t>(number)].SetViewsState(true);
    // Out of range this does nothing, and the code below still sees to it that the callback
    // operation is called.
    CheckAnimation(number);
    platform::AnimationClip* clip = animationComponent ? GetCliPByIndex(animationComponent.Get(), 1) : nullptr;
    if (!clip) {
        // With no clip to wait for, the operation is called straight away, so that whoever waits
        // for it is not held up.
        platform::Messages::Call(*this, callback, std::any());
        return;
    }
    animationComponent->Play(ClipName(animationComponent.Get(), "set"));
    // The delay fits the clip being played, because ClipName and GetCliPByIndex walk the same
    // states in the same order and stop at the same first match. A clip of 0.8 seconds leads to
    // the call 0.8 seconds from now.
    Invoke(callback, clip->length);
}

void Decoration::SetViewWithAnimation(int32_t number) {
    // Stored before anything plays, as Finish later reads it to know which variant to show.
    _currentState = static_cast<game::BuildingState>(number);
    for (const Meta::World::CustomizableState& state : states) state.SetViewsState(false);
    // The range test stands first so that the index is not used unless it is valid. A number
    // outside the variants still reaches Finish through SetDefault.
    if (!InRange(number, states.size()) || !states[static_cast<size_t>(number)].effect.RuntimeKeyIsValid()) {
        SetDefault(number, "Finish");
        return;
    }
    // Loading and playing the effect take time, and the decoration may be destroyed meanwhile; the
    // handle then yields null and nothing is called.
    const platform::Handle<Decoration> self(this);
    SetWithEffect(number, [self] {
        if (Decoration* d = self.Get()) d->Finish();
    });
}

void Decoration::SetWithEffect(int32_t number, std::function<void()> callback) {
    if (!InRange(number, states.size())) return;
    const std::string key = states[static_cast<size_t>(number)].effect.key;
    const platform::Handle<Decoration> self(this);
    // Does not run the callback: SetDefault reaches Finish by name after the set clip. It holds
    // copies of the number and key, since it can run long after this method has returned.
    auto fallBack = [self, number, key](const std::string& why) {
        platform::Debug::LogError("Decoration: the effect \"" + key + "\" " + why + "; the set clip plays instead");
        if (Decoration* d = self.Get()) d->SetDefault(number, "Finish");
    };
    platform::Ref<platform::ContentHandle<platform::GameObject>> handle =
        platform::Content::InstantiateAsync(key, transform());
    handle->OnCompleted([fallBack, callback](platform::AsyncOperation& operation) {
        auto& loaded = static_cast<platform::ContentHandle<platform::GameObject>&>(operation);
        // The result is read only after a successful load; otherwise root stays null and the
        // fallback reports a failed load.
        platform::GameObject* root = loaded.Status() == platform::AsyncOperationStatus::Succeeded ? loaded.Result().Get()
                                                                                                   : nullptr;
        platform::Handle<DecorationEffect> effect = root ? root->GetComponent<DecorationEffect>() : nullptr;
        if (!effect) {
            // The object was loaded but cannot play as an effect, so it is removed before the set
            // clip takes its place.
            if (root) platform::Object::Destroy(platform::Handle<platform::Object>(root));
            fallBack(root ? "has no decoration effect" : "failed to load");
            return;
        }
        // Both events are subscribed before Play, so an end or a failure raised during that call
        // is not missed.
        effect->OnEffectEnd += [callback] {
            if (callback) callback();
        };
        effect->OnEffectFailed += [fallBack] { fallBack("timeline failed"); };
        effect->Play();
    });
}

void Decoration::Finish() {
    // On the effect route this is where the variant first appears, since SetViewWithAnimation hid
    // them all. On the clip route SetDefault has already shown it, and this only repeats that.
    if (InRange(static_cast<int32_t>(_currentState), states.size()))
        states[static_cast<size_t>(_currentState)].SetViewsState(true);
    WorldEntity* target = nullptr;
    // The entity must have both an ID and a customizable component; if none is found, no signal is
    // sent.
    if (WorldHelper::TryToGetWorldEntity(ID(), WorldMatcher::AllOf({WorldMatcher::Customizable(), WorldMatcher::ID()}),
                                         target))
        target->ReplaceDecorationSignal(DecorationSignal::Finish, DecorationSource::None);
}

void Decoration::FinishWork(int32_t state) {
    ABuilding::FinishWork(state);
    _currentState = static_cast<game::BuildingState>(state);
    for (const platform::Handle<platform::GameObject>& object : defaultStates)
        if (object) object->SetActive(false);
    for (const Meta::World::CustomizableState& variant : states) variant.SetViewsState(false);
    // Names a different operation from Finish, so completing the building does not go through the
    // decoration signal sent there.
    SetDefault(state, "AfterFinishAnimationAction");
}

std::vector<bool> Decoration::GetCustomizableStates() { return _data ? _data->CustomizableStates() : std::vector<bool>{}; }

int32_t Decoration::GetUnlockedStates() { return _data ? _data->UnlockedStates(_currentState) : 0; }

// The pointer leads into states, so it holds only as long as that vector is not resized or
// replaced.
const Meta::World::BaseCustomizableState* Decoration::GetState(int32_t number) {
    return InRange(number, states.size()) ? &states[static_cast<size_t>(number)] : nullptr;
}

platform::Sprite* Decoration::GetStateIcon(int32_t stateNumber) {
    const Meta::World::BaseCustomizableState* state = GetState(stateNumber);
    return state ? state->icon.get() : nullptr;
}

bool Decoration::GetIndicator(platform::Handle<IndicatorView>& view) {
    // An indicator made earlier is handed out again, so repeated calls do not pile up markers.
    if (!_indicator) {
        GameUIContext* gameUI = Contexts::sharedInstance()->gameUI();
        platform::Handle<platform::GameObject> object =
            gameUI ? gameUI->CreateIndicator(IndicatorType::Decoration, _indicatorPosition) : nullptr;
        if (object) {
            object->set_name("DecorationIndicator_" + ID());
            _indicator = object->GetComponent<IndicatorView>();
            // The marker starts the decoration of this object when tapped in decoration mode.
            if (auto marker = object->GetComponent<DecorationIndicator>()) marker->SetDecorationEntity(entity);
        }
    }
    view = _indicator;
    return static_cast<bool>(view);
}

bool Decoration::CanLongClick() { return _currentState != game::BuildingState::Destroyed; }

void Decoration::OnLongClick() {
    // Repeats the test of CanLongClick, so a direct call on a destroyed building does not start
    // decoration mode either.
    if (_currentState != game::BuildingState::Destroyed) Contexts::sharedInstance()->world()->StartDecorationMode();
}

// _data is not remapped, because it points to the saver's record and not to a scene object.
void Decoration::OnRemap(platform::ObjectRemap& remap) {
    ABuilding::OnRemap(remap);
    for (platform::Handle<platform::GameObject>& object : defaultStates) remap.Remap(object);
    for (Meta::World::CustomizableState& state : states)
        for (platform::Handle<platform::GameObject>& object : state.views) remap.Remap(object);
    remap.Remap(icon);
    remap.Remap(animationComponent);
    remap.Remap(_indicator);
}

}  // namespace game
