/*
 * Builds a list with one row per server kind and lets a tap choose the server. A tapped row emits
 * its server on its own stream; the list merges these streams into one subscription, stores the
 * choice and quits the application.
 */
#include "services/network/NetworkListView.h"

#include "platform/device/Application.h"
#include "platform/rx/Disposable.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"

namespace game {

void NetworkElementView::Init(NetworkServer server, bool selected) {
    _server = server;
    if (titleText) titleText->set_text(platform::EnumInfo<NetworkServer>::ToString(server));
    RefreshState(selected);
    // Init may run again, or `button` may have changed since, so the listener leaves the button it
    // was really added to; otherwise one tap could emit twice.
    if (_listenedButton) _listenedButton->onClick.RemoveListener(platform::Bind(this, &NetworkElementView::OnTap));
    _listenedButton = button;
    if (_listenedButton) _listenedButton->onClick.AddListener(platform::Bind(this, &NetworkElementView::OnTap));
}

void NetworkElementView::OnTap() { _onSelectNetwork.OnNext(_server); }

void NetworkElementView::RefreshState(bool selected) {
    if (mark) mark->SetActive(selected);
}

void NetworkElementView::OnDestroy() {
    if (_listenedButton) _listenedButton->onClick.RemoveListener(platform::Bind(this, &NetworkElementView::OnTap));
    _listenedButton = {};
    // Completing the stream tells subscribers that this row will emit nothing more.
    _onSelectNetwork.OnCompleted();
}

void NetworkListView::Awake() { Build(); }

void NetworkListView::Build() {
    // A second call would add a duplicate set of rows.
    if (_isInitialized) return;
    _elements.clear();
    std::vector<platform::Observable<NetworkServer>> selections;
    const NetworkServer current = ContextsFlags::CurrentServer();
    for (NetworkServer server : platform::EnumInfo<NetworkServer>::GetValues()) {
        platform::Handle<NetworkElementView> element = platform::Object::Instantiate(defaultElement, root.Get());
        if (!element) continue;
        // With three servers and the second one current, the rows get false, true, false.
        element->Init(server, server == current);
        element->gameObject()->SetActive(true);
        selections.push_back(element->OnSelect());
        _elements.push_back(element);
    }
    _selection = platform::Observable<NetworkServer>::Merge(std::move(selections))
                     .Subscribe([this](const NetworkServer& server) { OnSelectNetwork(server); });
    _isInitialized = true;
}

void NetworkListView::OnDestroy() {
    // The subscription's callback captures `this`, so it must end before the view goes.
    if (_selection) _selection->Dispose();
    _selection = nullptr;
}

void NetworkListView::OnSelectNetwork(NetworkServer server) {
    // Stored before quitting; tapping the current server quits too.
    ContextsFlags::set_CurrentServer(server);
    platform::Application::Quit();
}

}  // namespace game
