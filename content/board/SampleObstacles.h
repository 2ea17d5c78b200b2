#pragma once
// The sample templates of the match-3 obstacles and the plain chip, with their effect templates,
// and the field and booster-panel shakes.
// Each group registers its builders with the content registry once and names the templates it
// adds, which the board's sample set appends to its own.

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/Ref.h"
#include "platform/content/Content.h"
#include "platform/render/Fwd.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"

namespace game {
class NativeContentAnimator;
class ParticleEffect;
struct SlotBorders;
}

namespace game::samples {

// The component of kind T on the registered template of that name; none without one.
template <class T>
platform::Handle<T> TemplateComponent(std::string_view name) {
    platform::Handle<platform::GameObject> root = platform::Content::GetTemplate(name);
    return root ? root->GetComponent<T>() : platform::Handle<T>();
}

// A chip template's animator: an idle state, each trigger (name and clip length in seconds)
// leading to its own state from any state, and the mover's flags while the chip falls.
platform::Handle<NativeContentAnimator> AddChipAnimator(
    const platform::Handle<platform::GameObject>& root, std::string_view controllerName,
    std::initializer_list<std::pair<const char*, float>> triggers);

// A picture part of a template under `parent`, showing the named picture when one is given.
platform::Handle<platform::SpriteRenderer> Renderer(const platform::Handle<platform::GameObject>& parent,
                                                    const std::string& name, const char* picture = nullptr);
// The pictures stem + "0" ... stem + (count - 1).
std::vector<platform::Ref<platform::Sprite>> Pictures(const std::string& stem, int count);

// A short burst of particles under `parent`, inactive until played: a block's break or layer effect.
platform::Handle<ParticleEffect> HiddenParticles(const platform::Handle<platform::GameObject>& parent,
                                                 const std::string& name);

// The outline pieces of a slot's or a carpet's borders, made hidden under `parent` and named
// "left_0" ... "leftBottom". Given a picture prefix, each piece shows the picture named by the
// prefix and its own name.
void AddBorderPieces(SlotBorders& borders, const platform::Handle<platform::GameObject>& parent,
                     std::string_view picturePrefix = {});

// The ordinary slot template under `name`: the cell with its view, borders, touch area, middle,
// overlay and grade mark. Slot templates of special levels build on it.
platform::Handle<platform::GameObject> BuildPlainSlot(std::string_view name);

inline constexpr std::string_view SimpleChipName = "SimpleChip";
inline constexpr std::string_view WoodenBoxName = "WoodenBox";
inline constexpr std::string_view LockName = "LockBlock";
inline constexpr std::string_view CrateName = "CrateBlock";
inline constexpr std::string_view ChainsName = "Chains";
inline constexpr std::string_view GlassName = "Glass";
inline constexpr std::string_view CurtainName = "Curtain";
inline constexpr std::string_view ShakeFieldName = "ShakeFieldEffect";
inline constexpr std::string_view ShakeCameraName = "ShakeCameraEffect";

// The plain coloured chip and its death effects.
void RegisterSimpleChipTemplates();
const std::vector<std::string>& SimpleChipTemplateNames();
// The wooden box and the lock with the lock's destroy effects.
void RegisterLayeredBlockTemplates();
const std::vector<std::string>& LayeredBlockTemplateNames();
// The crate with its break effects, the chains and the glass.
void RegisterCrateChainsGlassTemplates();
const std::vector<std::string>& CrateChainsGlassTemplateNames();
// The curtain with its tape part.
void RegisterCurtainTemplates();
const std::vector<std::string>& CurtainTemplateNames();
// The field shake and the booster panel's shake that brings one along.
void RegisterShakeTemplates();
const std::vector<std::string>& ShakeTemplateNames();

}  // namespace game::samples
