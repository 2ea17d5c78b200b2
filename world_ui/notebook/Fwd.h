#pragma once
// Forward declarations of the notebook window, its tab bases and its pages.

namespace game {
class SelectableTabView;
class NotebookBaseView;
class CollectionBaseView;
class NotebookWindow;
class NotebookCollectionView;
class NotebookQuestView;
class NotebookHistoryView;
class NotebookHistoryItem;
class NotebookProgressView;
class NotebookTaskItem;
class PromoTaskItem;
class RatingsView;
class CollectionCardsView;
class CollectionMergeView;
}  // namespace game
