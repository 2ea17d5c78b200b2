/*
 * Lets code name these UI types in pointers, references and signatures without including their
 * full headers.
 */
#pragma once
// Forward declarations of the UI element model.

#include <cstdint>

namespace platform {
class Button;
class Canvas;
class CanvasGroup;
class CanvasScaler;
class ContentSizeFitter;
class Dropdown;
class EventSystem;
class Graphic;
class GraphicRaycaster;
class GridLayoutGroup;
class HorizontalLayoutGroup;
class ILayoutElement;
class Image;
class InputField;
class LayoutElement;
class LayoutGroup;
class PointerEventData;
class RawImage;
class ScrollRect;
class Selectable;
class Slider;
class TextLabel;
class Toggle;
class ToggleGroup;
class Typewriter;
class UiService;
class VerticalLayoutGroup;
struct RaycastResult;
template <class... A>
class UiEvent;
// The fixed underlying type lets the enum be used by value here; its full definition must repeat
// int32_t to compile.
enum class RenderMode : int32_t;
}  // namespace platform
