/*
 * Plays the construction effect of one building step on a copy of a template. Awake gathers the
 * renderers and skeletons under the designer-set roots, and Initialize then shifts their sorting
 * orders, so it needs those lists filled. After that come StartWork, FinishWork and CompleteWork,
 * which show and hide roots and start fades or fall animations. CompleteWork hands its callback to
 * a shared routine host, and Destroy removes the object.
 */
#include "world/buildings/BuildingEffect.h"

#include <string_view>
#include <utility>

#include "core/helpers/CoroutineHelper.h"
#include "platform/log/Log.h"
#include "platform/render/RenderTweens.h"
#include "platform/render/Renderer.h"
#include "platform/render/Skeleton.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "world/objects/SortingComparator.h"

namespace game {

namespace {
// Five characters. FallName cuts this many from balloon and wall names alike, so both idle
// prefixes in the header must keep the same length.
constexpr size_t IdlePrefixLength = std::string_view("idle-").size();

template <class T>
void Collect(const platform::Handle<platform::GameObject>& root, std::vector<platform::Handle<T>>& into) {
    // An unset root adds nothing. Passing true also takes inactive children, which matters because
    // several roots are switched on only later.
    if (platform::GameObject* object = root.Get())
        for (const platform::Handle<T>& found : object->GetComponentsInChildren<T>(true)) into.push_back(found);
}

// Whether `object` is shown once `top` is: it and every parent up to `top` are active. Read in
// Awake, where the children of a newly made copy are not activated yet.
bool ActiveUnder(const platform::GameObject& object, const platform::GameObject& top) {
    for (const platform::Transform* at = object.transform(); at; at = at->parent()) {
        const platform::GameObject& go = *at->gameObject();
        if (!go.activeSelf()) return false;
        if (&go == &top) return true;
    }
    // Reached when the parents run out before `top` was met; with no inactive parent on the way,
    // the object counts as shown.
    return true;
}

void SetActive(const platform::Handle<platform::GameObject>& object, bool active) {
    if (platform::GameObject* o = object.Get()) o->SetActive(active);
}

void FadeIn(platform::SkeletonAnimation& skeleton) {
    // Alpha drops to 0 at once, so the skeleton does not flash at full strength before the tween
    // raises it to 1.
    skeleton.Skeleton().a = 0.0f;
    platform::DOFade(skeleton, 1.0f, BuildingEffect::FadeInDuration);
}

void PlayNamed(platform::SkeletonAnimation& skeleton, std::string name) {
    // The name is stored even if the skeleton data lacks that animation; in that case the current
    // track keeps playing. The loop flag is read here, so a caller that wants another value sets
    // it first.
    skeleton.AnimationName = std::move(name);
    platform::Ref<platform::SkeletonDataAsset> data = skeleton.skeletonDataAsset();
    if (data && data->FindAnimation(skeleton.AnimationName))
        skeleton.AnimationState().SetAnimation(0, skeleton.AnimationName, skeleton.loop);
}

// The callback is taken by value so that it lives in the routine itself across the wait; a
// reference could outlive its target.
platform::Routine WaitThen(float seconds, platform::Delegate<void()> callback) {
    co_yield platform::WaitForSeconds{seconds};
    if (callback) callback();
}
}  // namespace

void BuildingEffect::Awake() {
    Collect(vfxRoot, _vfxRenderers);
    Collect(objectRoot, _objectRenderers);
    Collect(balloonsRoot, _balloonsSpine);
    Collect(wallsRoot, _wallsSpine);
    if (platform::GameObject* walls = wallsRoot.Get())
        for (const platform::Handle<SortingComparator>& comparator : walls->GetComponentsInChildren<SortingComparator>(true))
            if (ActiveUnder(*comparator->gameObject(), *walls)) _wallsSortingComparators.push_back(comparator);
}

// With minLayer 5 and maxLayer 20, visual effects get 30 and the highlight 21. An object renderer
// at -2 goes to 3 and one at 4 goes to 24, so negative orders stay behind the building and others
// in front. Wall comparators gain 23 on the upper order and 2 on the lower. Object and wall orders
// are added to, not set, so a second call would shift them again.
void BuildingEffect::Initialize(const BuildingEffectorData& effectorData, const BuildingOrderLayer& buildingOrderLayer) {
    _effectData = effectorData;
    for (const platform::Handle<platform::Renderer>& renderer : _vfxRenderers)
        if (renderer) renderer->sortingOrder = buildingOrderLayer.maxLayer + 10;
    if (platform::Renderer* highlight = highLightRender.Get()) highlight->sortingOrder = buildingOrderLayer.maxLayer + 1;
    for (const platform::Handle<platform::Renderer>& renderer : _objectRenderers) {
        if (!renderer) continue;
        const int32_t own = renderer->sortingOrder;
        renderer->sortingOrder = own + (own < 0 ? buildingOrderLayer.minLayer : buildingOrderLayer.maxLayer);
    }
    for (const platform::Handle<SortingComparator>& comparator : _wallsSortingComparators) {
        if (!comparator) continue;
        comparator->sortingOrderUpper += buildingOrderLayer.maxLayer + 3;
        comparator->sortingOrderLower += buildingOrderLayer.minLayer - 3;
    }
}

void BuildingEffect::StartWork() {
    // PrepareWork also leads here, so a step that prepares and then starts would otherwise move
    // the walls twice and restart their fade.
    if (_workIsStarted) return;
    _workIsStarted = true;
    SetActive(objectRoot, true);
    SetActive(dustVfxRoot, true);
    // The offset comes from the data stored by Initialize and is added to the template's own local
    // position.
    if (platform::Transform* r = root.Get()) r->set_localPosition(r->localPosition() + _effectData.wallsPosition);
    for (const platform::Handle<platform::SkeletonAnimation>& walls : _wallsSpine)
        if (walls) FadeIn(*walls);
}

void BuildingEffect::FinishWork() {
    SetActive(balloonsRoot, true);
    for (const platform::Handle<platform::SkeletonAnimation>& balloon : _balloonsSpine)
        if (balloon && balloon->skeletonDataAsset()) FadeIn(*balloon);
}

std::string BuildingEffect::FallName(const std::string& fallName, const std::string& name) {
    // Only the length is tested, not the prefix. "idle" has four characters and is kept, while
    // "idle-" has five and becomes "fall-" with nothing after the dash.
    if (name.size() < IdlePrefixLength) {
        platform::Debug::LogWarning("The animation '" + name + "' is too short for a fall name; it is kept");
        return name;
    }
    return fallName + "-" + name.substr(IdlePrefixLength);
}

void BuildingEffect::CompleteWork(platform::Delegate<void()> callback) {
    SetActive(dustVfxRoot, false);
    SetActive(successFvxRoot, true);
    for (const platform::Handle<platform::SkeletonAnimation>& balloon : _balloonsSpine) {
        if (!balloon) continue;
        // Set before PlayNamed, which passes the flag on to the track; a looping fall would start
        // over. The walls below keep the loop setting they have.
        balloon->loop = false;
        PlayNamed(*balloon, FallName(BalloonFallAnimationName, balloon->AnimationName));
    }
    for (const platform::Handle<platform::SkeletonAnimation>& walls : _wallsSpine)
        if (walls) PlayNamed(*walls, FallName(ConstructionFallAnimationName, walls->AnimationName));
    // On the shared host, so that the callback comes even when the effect is destroyed first.
    CoroutineHelper* host = CoroutineHelper::Instance();
    if (!host) {
        platform::Debug::LogWarning("The routine host is gone; the walls effect ends at once", this);
        if (callback) callback();
        return;
    }
    host->StartCoroutine(WaitThen(CompleteWorkDuration, std::move(callback)));
}

void BuildingEffect::Destroy() {
    // Hides the walls right away, whatever the moment at which the object itself is removed.
    SetActive(wallsRoot, false);
    platform::Object::Destroy(platform::Handle<platform::Object>(gameObject()));
}

platform::Vector3 BuildingEffect::Position() const { return transform()->position(); }

// Covers the designer-set handles. The gathered lists are left out because the copy constructor
// leaves them empty and Awake fills them from the copy's own roots.
void BuildingEffect::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(root);
    remap.Remap(balloonsRoot);
    remap.Remap(wallsRoot);
    remap.Remap(objectRoot);
    remap.Remap(vfxRoot);
    remap.Remap(dustVfxRoot);
    remap.Remap(successFvxRoot);
    remap.Remap(highLightRender);
}

}  // namespace game
