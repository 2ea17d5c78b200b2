#pragma once
// The UI's frame work: pointer routing in the input phase (after the input records), and in the
// late phase the queued layout rebuilds, then every canvas sized and its positions synced.

#include <vector>

#include "platform/loop/FrameService.h"
#include "platform/scene/Handle.h"

namespace platform {

class Canvas;
class Component;
class RectTransform;
class Runtime;

class UiService final : public IFrameService {
public:
    UiService();
    ~UiService() override;
    static UiService& Get();
    static bool Exists() noexcept;

    void OnFramePhase(FramePhase phase) override;
    // Scalers, root canvas transforms and positions of every enabled canvas, now.
    void SyncCanvases();
    void QueueRebuild(RectTransform& rt);
    void RunRebuilds();
    int32_t NextRenderOrder() noexcept { return ++renderOrders_; }

private:
    void RoutePointers();
    Runtime* runtime_;
    std::vector<Handle<RectTransform>> rebuilds_;
    int32_t renderOrders_ = 0;
    // The canvas pass's lists, kept with their capacity from frame to frame.
    std::vector<Component*> canvasOrder_;
    std::vector<Handle<Canvas>> canvases_;
};

}  // namespace platform
