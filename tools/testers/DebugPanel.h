#pragma once
// The developers' on-screen console: named lines grouped in coloured categories that can be shown
// or hidden one by one, action buttons added by name, a frame-rate line, and lock, clear,
// show-all, hide-all and close controls. A line is keyed by name and category, so logging the
// same name again rewrites it in place: the console shows the latest value of what it watches.
// While a console lives it also takes the engine's log, filed by kind.

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "platform/base/Dictionary.h"
#include "platform/log/Log.h"
#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class Button;
class CanvasGroup;
class GameObject;
class TextLabel;
class Transform;
}  // namespace platform

namespace game::testers {

class DebugPanel : public platform::Behaviour {
public:
    struct Message {
        std::string name;
        std::string category;
        std::string text;
        platform::Handle<platform::TextLabel> display;
    };
    struct Category {
        std::string name;
        bool state = true;  // its lines are shown
        platform::Handle<platform::Button> button;
    };

    static constexpr platform::Color systemColor{0.4f, 1.0f, 0.6f, 1.0f};
    static constexpr platform::Color warningColor{0.9f, 0.9f, 0.4f, 1.0f};
    static constexpr platform::Color errorColor{1.0f, 0.4f, 0.4f, 1.0f};
    static constexpr const char* delegatesCategory = "Delegates";
    // The engine log can write unique lines without end; past this many lines the oldest
    // engine-log line goes (the oldest line of all when there is none), and a line's text is cut
    // to kMaxTextBytes.
    static constexpr size_t kMaxLines = 1000;
    static constexpr size_t kMaxTextBytes = 8 * 1024;

    DebugPanel() = default;
    DebugPanel(const DebugPanel& o);

    // The console that woke last, or none.
    static platform::Handle<DebugPanel> main();
    // A console exists and its object is active.
    static bool IsActive();

    bool lockOnStart = true;
    bool ignoreDefLogOnStart = true;
    bool hideNewCategories = true;
    bool ignoreDefLog = false;
    bool locked = false;
    // A line is a label; action and category buttons carry a label among their children, and a
    // category button's own image takes the category colour.
    platform::Handle<platform::TextLabel> textItemPrefab;
    platform::Handle<platform::Button> buttonItemPrefab;
    platform::Handle<platform::Button> categoryItemPrefab;
    platform::Handle<platform::Transform> logContent;
    platform::Handle<platform::Transform> categoryContent;
    platform::Handle<platform::GameObject> controlPanel;
    platform::Handle<platform::Button> lockButton, unlockButton, clearButton, deflogButton, showAllButton,
        hideAllButton, closeButton;
    platform::Handle<platform::CanvasGroup> group;
    platform::Handle<platform::GameObject> unlockPanel;
    platform::Dictionary<std::string, Category> categories;
    platform::Dictionary<std::string, Message> messages;
    platform::Dictionary<std::string, platform::Handle<platform::Button>> buttons;
    float fpsUpdateDelay = 0.5f;
    float fpsTime = 0.0f;
    int32_t FPSCounter = 0;

    // Nothing while no console exists.
    static void Log(const std::string& name, const std::string& category, const std::string& message);
    static void Log(const std::string& name, const std::string& category, const std::string& stacktrace,
                    const std::string& message);
    static void Log(const std::string& name, const std::string& message);
    // The engine-log intake, in the shape of the engine's log callback.
    static void HandleLog(const std::string& logString, const std::string& stackTrace,
                          platform::LogType type);
    static void AddDelegate(const std::string& name, std::function<void()> action);
    static void Clear();

    // The colour of a category's labels and button.
    static platform::Color ColorOf(const std::string& category);
    // The line name of an engine-log entry: a stable hash of the stack trace, then the text.
    static std::string EngineLineName(const std::string& logString, const std::string& stackTrace);

    // The controls, as wired on wake.
    void Lock();
    void Unlock();
    void SwitchDefLog();
    void ShowAll();
    void HideAll();
    void Close();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    void Write(const std::string& name, const std::string& category, std::string text, bool fromEngine);
    Category& RegisterCategory(const std::string& name);
    void ToggleCategory(const std::string& name);
    void ApplyCategoryState(const Category& category);
    void SetButtonAlpha(const Category& category);
    void RemoveLine(const std::string& key);
    void RecolourDefLogButton();

    struct Order {
        std::string key;
        bool fromEngine;
    };
    // Line keys oldest first, for the cap.
    std::deque<Order> order_;
    bool woke_ = false;
};

}  // namespace game::testers
