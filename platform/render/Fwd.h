/*
 * Lets headers refer to the rendering types without including their definitions; code that uses
 * their members still needs the defining header.
 */
#pragma once
// Forward declarations of the rendering stand-ins.

#include <cstdint>

namespace platform {
class Animation;
class AnimatorController;
class Animator;
class Camera;
class IStandIn;
class Light2D;
class LightingManager2D;
class LineRenderer;
class Material;
class MeshRenderer;
class ParticleSystem;
class ParticleSystemRenderer;
class PlayableDirector;
class RenderTexture;
class Renderer;
class SkeletonAnimation;
class Skeleton;
class SortingGroup;
class SpineAnimationState;
class Sprite;
class SpriteMask;
class SpriteRenderer;
class StandInService;
class StateMachineBehaviour;
class Texture;
class Texture2D;
class TrackEntry;
class TrailRenderer;
struct AnimationClip;
struct AnimationEvent;
struct AnimationState;
struct AnimatorStateInfo;
struct LayerMask;
struct PlayableAsset;
struct SkeletonDataAsset;
// An enum can be declared ahead only with its underlying type, and the definition must name the
// same one.
enum class ScreenOrientation : int32_t;
}  // namespace platform
