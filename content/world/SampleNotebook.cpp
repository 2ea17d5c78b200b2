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
#include "world_ui/notebook/CollectionMergeView.h"
#include "world_ui/notebook/NotebookCollectionView.h"
#include "world_ui/notebook/NotebookPages.h"
#include "world_ui/notebook/NotebookWindow.h"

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

Handle<GameObject> BuildNotebook() {
    Handle<GameObject> root = GameObject::Create(NotebookWindowName, platform::TransformKind::Rect);
    Handle<NotebookWindow> window = root->AddComponent<NotebookWindow>();
    window->ID = NotebookWindowName;
    window->_closableByBack = true;
    window->closeButton = Child(root, "Close")->AddComponent<platform::Button>();
    Handle<GameObject> tabs = Child(root, "Tabs");
    AddPage<NotebookQuestView>(*window, root, tabs, "Quests");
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
