#pragma once
// The developer panel that lists the server kinds with a mark on the current one. Choosing a kind
// stores it as the current kind and quits, so the next start connects to that deployment.

#include <vector>

#include "core/flags/ContextsFlags.h"
#include "platform/base/Ref.h"
#include "platform/rx/Subject.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class Button;
class IDisposable;
class TextLabel;
class Transform;
}  // namespace platform

namespace game {

// One server kind of the list.
class NetworkElementView : public platform::Behaviour {
public:
    platform::Handle<platform::TextLabel> titleText;
    platform::Handle<platform::Button> button;
    platform::Handle<platform::GameObject> mark;  // shown while this kind is the current one

    NetworkElementView() = default;
    // A copy gets a selection stream of its own.
    NetworkElementView(const NetworkElementView& o)
        : Behaviour(o), titleText(o.titleText), button(o.button), mark(o.mark), _server(o._server) {}

    // Shows the kind's name and the mark; clicks of the button select the kind until the view is
    // destroyed.
    void Init(NetworkServer server, bool selected);
    // Publishes the element's kind.
    void OnTap();
    platform::Observable<NetworkServer> OnSelect() const { return _onSelectNetwork.AsObservable(); }
    void RefreshState(bool selected);
    NetworkServer Server() const noexcept { return _server; }

    void OnDestroy() override;
    void OnRemap(platform::ObjectRemap& remap) override {
        remap.Remap(titleText);
        remap.Remap(button);
        remap.Remap(mark);
    }

private:
    platform::Subject<NetworkServer> _onSelectNetwork;
    NetworkServer _server = NetworkServer::Development;
    platform::Handle<platform::Button> _listenedButton;
};

// Builds one element per kind, in enumeration order, when it wakes.
class NetworkListView : public platform::Behaviour {
public:
    platform::Handle<NetworkElementView> defaultElement;  // the template
    platform::Handle<platform::Transform> root;           // parent of the created elements

    NetworkListView() = default;
    NetworkListView(const NetworkListView& o) : Behaviour(o), defaultElement(o.defaultElement), root(o.root) {}

    void Awake() override;
    void OnDestroy() override;
    // Stores the kind as the current one and quits the application.
    void OnSelectNetwork(NetworkServer server);

    const std::vector<platform::Handle<NetworkElementView>>& Elements() const noexcept { return _elements; }
    bool IsInitialized() const noexcept { return _isInitialized; }

    void OnRemap(platform::ObjectRemap& remap) override {
        remap.Remap(defaultElement);
        remap.Remap(root);
    }

private:
    void Build();

    std::vector<platform::Handle<NetworkElementView>> _elements;
    bool _isInitialized = false;
    platform::Ref<platform::IDisposable> _selection;
};

}  // namespace game
