#pragma once
// Forward declarations of the scene module's types.

namespace platform {
class Behaviour;
class Component;
class GameObject;
class Object;
class ObjectRemap;
class RectTransform;
class SceneManager;
class SceneWorld;
class Transform;
struct Scene;
template <class T>
class Handle;
enum class LoadSceneMode;
enum class SendMessageOptions;
enum class TransformKind;
}  // namespace platform
