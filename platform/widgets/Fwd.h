/*
 * Lets headers name the widget types in pointers, references and handles without including their
 * definitions.
 */
#pragma once
// Forward declarations of the list widgets.

#include <cstdint>

namespace platform {
class IconPicker;
class IListViewDropTarget;
class IScrollerDelegate;
class ITreeDropTarget;
class FolderPicker;
class ListViewDropIndicator;
class ListViewIcons;
class ListViewIconsDragSupport;
class ListViewIconsDropSupport;
class ListViewIconsItemComponent;
class Scroller;
class ScrollerCellView;
class TreeNodeBase;
class TreeNodeList;
class TreeViewBase;
class TreeViewComponentBase;
class TreeViewDropIndicator;
class TreeViewDropSupport;
class TreeViewNodeDragSupport;
class TreeViewNodeDropSupport;
struct ListViewDragData;
struct ListViewIconsItemDescription;
struct TreeDragData;
template <class TItem>
class TreeNode;
template <class TComponent, class TItem>
class TreeView;
// An enum can be declared ahead only with its underlying type, which must match the definition;
// int32_t here agrees with DropPosition.h. Such an enum can already be passed by value.
enum class LoopJumpDirection : int32_t;
enum class NearestDropPosition : int32_t;
enum class ScrollDirection : int32_t;
enum class TreeNodeDropPosition : int32_t;
}  // namespace platform
