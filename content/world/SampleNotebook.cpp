#include "content/world/SampleNotebook.h"

#include <string>

#include "content/ui/SampleParts.h"
#include "platform/content/Content.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "ui/elements/BasePanel.h"
#include "ui/hud/AResourceTab.h"
#include "ui/windows/WindowProperties.h"
#include "world_ui/notebook/CollectionCardsView.h"
#include "world_ui/notebook/DailyTaskItem.h"
#include "world_ui/notebook/DailyTasksNotebookView.h"
#include "world_ui/notebook/CollectionMergeView.h"
#include "world_ui/notebook/NotebookCollectionView.h"
#include "world_ui/notebook/NotebookHistoryView.h"
#include "world_ui/notebook/NotebookQuestView.h"
#include "world_ui/notebook/NotebookWindow.h"
#include "world_ui/notebook/RatingsView.h"
#include "world_ui/tasks/DailyTaskRewardButton.h"

namespace game::samples {

namespace {

using parts::Child;
using parts::Label;
using platform::GameObject;
using platform::Handle;

// A tab's button, look and title; the title of the selected tab rises a little.
template <class Tab>
void FillTab(Tab& tab, const Handle<GameObject>& tabs, const std::string& name) {
    Handle<GameObject> button = Child(tabs, name + "Tab");
    tab.tabButton = button->AddComponent<platform::Button>();
    tab.buttonImage = button->AddComponent<platform::Image>();
    tab.enabledSprite = platform::Sprite::Named("tab_on");
    tab.disabledSprite = platform::Sprite::Named("tab_off");
    tab.enabledFontPreset = parts::NamedMaterial("tab_text_on");
    tab.disabledFontPreset = parts::NamedMaterial("tab_text_off");
    tab.title = Label(button, "Title");
    tab.title->set_text(name);
    tab.isNeedMove = true;
    tab.newPos = {0.0f, 12.0f, 0.0f};
}

template <class Page>
Handle<Page> AddPage(NotebookWindow& window, const Handle<GameObject>& root, const Handle<GameObject>& tabs,
                     const std::string& name) {
    Handle<GameObject> page = Child(root, name + "Page");
    Handle<Page> view = page->AddComponent<Page>();
    FillTab(*view, tabs, name);
    view->root = Child(page, "Content");
    view->root->SetActive(false);
    window.views.push_back(Handle<NotebookBaseView>(view.Get()));
    return view;
}

template <class Sub>
Handle<Sub> AddSubTab(const Handle<GameObject>& page, const std::string& name) {
    Handle<GameObject> object = Child(page, name);
    Handle<Sub> sub = object->AddComponent<Sub>();
    FillTab(*sub, object, name);
    Handle<GameObject> content = Child(object, "Content");
    content->SetActive(false);
    sub->root = Handle<platform::Transform>(content->transform());
    return sub;
}

// More rows than the sample day has chores: the rows past the day's stay hidden.
constexpr int DailyTaskRows = 5;

// The day's chores on the quests page: a row per chore, the time left, and the common reward's
// souls and button once every chore is done.
void AddDailyTasks(const Handle<GameObject>& page) {
    Handle<GameObject> section = Child(page, "DailyTasks");
    Handle<DailyTasksNotebookView> view = section->AddComponent<DailyTasksNotebookView>();
    view->_view = Child(section, "View");
    Label(view->_view, "Title")->set_text("Today's chores");
    view->_timer = Label(view->_view, "Timer");
    Handle<GameObject> rows = Child(view->_view, "Rows");
    for (int i = 0; i < DailyTaskRows; ++i) {
        Handle<GameObject> object = Child(rows, "Row" + std::to_string(i));
        object->AddComponent<platform::Button>();
        Handle<DailyTaskItem> row = object->AddComponent<DailyTaskItem>();
        row->_button = object->GetComponent<platform::Button>();
        row->_back = object->AddComponent<platform::Image>();
        row->_backSprite = platform::Sprite::Named("chore_back");
        row->_backSpriteCompleted = platform::Sprite::Named("chore_back_done");
        row->_icon = Child(object, "Icon")->AddComponent<platform::Image>();
        row->_mark = Child(object, "Mark")->AddComponent<platform::Image>();
        row->_title = Label(object, "Title");
        row->_progress = Label(object, "Progress");
        row->_colorCompleted = platform::Color(0.5f, 0.9f, 0.4f, 1.0f);
        row->_colorNoneCompleted = platform::Color(1.0f, 1.0f, 1.0f, 1.0f);
        view->_items.push_back(row);
    }
    Handle<GameObject> reward = Child(view->_view, "Reward");
    reward->AddComponent<platform::Button>();
    view->_rewardButton = reward->AddComponent<DailyTaskRewardButton>();
    view->_rewardCounter = Label(reward, "Souls");
}

Handle<GameObject> BuildNotebook() {
    Handle<GameObject> root = GameObject::Create(NotebookWindowName, platform::TransformKind::Rect);
    Handle<NotebookWindow> window = root->AddComponent<NotebookWindow>();
    window->ID = NotebookWindowName;
    window->_closableByBack = true;
    window->closeButton = Child(root, "Close")->AddComponent<platform::Button>();
    Handle<GameObject> tabs = Child(root, "Tabs");
    Handle<NotebookQuestView> quests = AddPage<NotebookQuestView>(*window, root, tabs, "Quests");
    AddDailyTasks(quests->root);
    AddPage<NotebookHistoryView>(*window, root, tabs, "History");
    Handle<NotebookCollectionView> collections = AddPage<NotebookCollectionView>(*window, root, tabs, "Collections");
    Handle<GameObject> collectionPage(collections->gameObject());
    collections->collectionCards = AddSubTab<CollectionCardsView>(collectionPage, "Cards");
    collections->collectionMerge = AddSubTab<CollectionMergeView>(collectionPage, "Merge");
    AddPage<RatingsView>(*window, root, tabs, "Journal");
    return root;
}

}  // namespace

void RegisterSampleNotebook() {
    platform::Content::RegisterTemplate(NotebookWindowName, [] { return BuildNotebook(); });
}

void AddSampleNotebook(WindowsConfig& config) {
    WindowProperties p;
    p.name = NotebookWindowName;
    p.type = WindowType::NotebookWindow;
    p.assetReference.key = NotebookWindowName;
    // It remembers its last tab between showings.
    p.IsCached = true;
    // The coin tab stays in sight to follow the pages.
    p.IsHideHUD = false;
    config.windows.push_back(p);
}

void AddSampleCoinTabMoves(AResourceTab& coinTab) {
    GameObject& object = *coinTab.gameObject();
    Handle<SampleCoinTabMoves> moves = object.AddComponent<SampleCoinTabMoves>();
    Handle<BasePanel> panel = object.AddComponent<BasePanel>();
    panel->animationElement = Handle<BaseAnimation>(moves.Get());
}

}  // namespace game::samples
