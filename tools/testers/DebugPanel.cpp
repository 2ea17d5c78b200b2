/*
 * Shows log lines, category toggles and action buttons on an in-game console. The static calls and
 * the engine's log callback go to `main`, the console that woke last, and are dropped without one.
 * Write keeps one line per name and category, rewrites it on repeats and removes an old line when
 * the limit is reached. `messages` holds the lines and `order_` their order of creation, so both
 * must change together. Category states decide what is visible, and Lock and Unlock switch the
 * console between display and control.
 */
#include "tools/testers/DebugPanel.h"

#include <algorithm>
#include <utility>

#include "platform/base/StaticState.h"
#include "platform/device/Application.h"
#include "platform/loop/Time.h"
#include "platform/math/Numerics.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"

namespace game::testers {

using platform::Handle;

namespace {

// Process-wide state shared by the consoles: which one receives lines, and whether the log
// callback is attached.
struct Shared {
    Handle<DebugPanel> main;
    // Consoles that have woken and are not destroyed; the engine log is taken while any lives.
    int32_t live = 0;
    bool hooked = false;
};

Shared& S() {
    return platform::StaticState<Shared>::Get();
}

// A plain function, so that OnDestroy can detach the very pointer that Awake attached.
void OnEngineLog(const std::string& text, const std::string& stackTrace, platform::LogType type) {
    DebugPanel::HandleLog(text, stackTrace, type);
}

// Cut to at most `max` bytes without splitting a UTF-8 sequence.
std::string Capped(std::string text, size_t max) {
    if (text.size() <= max) return text;
    // A byte of the form 10xxxxxx continues a character, so the cut moves back to where that
    // character starts. With `max` 4, "abcé" has 5 bytes and byte 4 is the second half of "é", so
    // the result is "abc".
    size_t end = max;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
    return text;
}

void SetActive(const Handle<platform::GameObject>& object, bool value) {
    if (object) object->SetActive(value);
}

// For components, whose game object is switched; a handle to a GameObject picks the overload
// above.
template <class T>
void SetActive(const Handle<T>& component, bool value) {
    if (component) component->gameObject()->SetActive(value);
}

}  // namespace

// Copies the settings and object references only. Lines, categories, action buttons, `order_` and
// `woke_` are not taken over, so a copy does not touch the original's lines and is counted by its
// own Awake.
DebugPanel::DebugPanel(const DebugPanel& o)
    : Behaviour(o),
      lockOnStart(o.lockOnStart),
      ignoreDefLogOnStart(o.ignoreDefLogOnStart),
      hideNewCategories(o.hideNewCategories),
      ignoreDefLog(o.ignoreDefLog),
      textItemPrefab(o.textItemPrefab),
      buttonItemPrefab(o.buttonItemPrefab),
      categoryItemPrefab(o.categoryItemPrefab),
      logContent(o.logContent),
      categoryContent(o.categoryContent),
      controlPanel(o.controlPanel),
      lockButton(o.lockButton),
      unlockButton(o.unlockButton),
      clearButton(o.clearButton),
      deflogButton(o.deflogButton),
      showAllButton(o.showAllButton),
      hideAllButton(o.hideAllButton),
      closeButton(o.closeButton),
      group(o.group),
      unlockPanel(o.unlockPanel),
      fpsUpdateDelay(o.fpsUpdateDelay) {}

Handle<DebugPanel> DebugPanel::main() {
    return S().main;
}

bool DebugPanel::IsActive() {
    const Handle<DebugPanel>& console = S().main;
    return console && console->gameObject()->activeInHierarchy();
}

// The match is exact and case-sensitive; other names, such as "Log" and "N/A", come out white.
platform::Color DebugPanel::ColorOf(const std::string& category) {
    if (category == "System") return systemColor;
    if (category == "Warning") return warningColor;
    if (category == "Error") return errorColor;
    return platform::Color::white();
}

std::string DebugPanel::EngineLineName(const std::string& logString, const std::string& stackTrace) {
    // FNV-1a over the trace's bytes: the same place gives the same name in every run.
    uint32_t hash = 2166136261u;
    for (const char c : stackTrace) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    // The signed form can start with a minus: an empty trace gives -2128831035 before the text. As
    // the text is part of the name, different messages from one place get separate lines, while an
    // exact repeat reuses its line.
    return std::to_string(static_cast<int32_t>(hash)) + Capped(logString, kMaxTextBytes);
}

// Direct calls are not affected by `ignoreDefLog`, which only HandleLog tests.
void DebugPanel::Log(const std::string& name, const std::string& category, const std::string& message) {
    const Handle<DebugPanel>& console = S().main;
    if (!console) return;
    console->Write(name, category, message, false);
}

// The trace comes before the message in the parameters but after it in the line. All four are
// strings, so swapped arguments still compile.
void DebugPanel::Log(const std::string& name, const std::string& category, const std::string& stacktrace,
                     const std::string& message) {
    Log(name, category, message + "\n" + stacktrace);
}

void DebugPanel::Log(const std::string& name, const std::string& message) {
    Log(name, "N/A", message);
}

// Errors and exceptions share the "Error" category. Only errors, exceptions and warnings carry
// their trace into the text; the other types show the message alone.
void DebugPanel::HandleLog(const std::string& logString, const std::string& stackTrace,
                           platform::LogType type) {
    const Handle<DebugPanel>& console = S().main;
    if (!console || console->ignoreDefLog) return;
    const std::string name = EngineLineName(logString, stackTrace);
    switch (type) {
        case platform::LogType::Error:
        case platform::LogType::Exception:
            console->Write(name, "Error", logString + "\n" + stackTrace, true);
            break;
        case platform::LogType::Warning:
            console->Write(name, "Warning", logString + "\n" + stackTrace, true);
            break;
        default:
            console->Write(name, "Log", logString, true);
            break;
    }
}

// The key joins name and category, so "FPS" in "System" is stored as "FPS_System" and each new
// reading replaces the last. The same name in another category is a separate line.
void DebugPanel::Write(const std::string& name, const std::string& category, std::string text,
                       bool fromEngine) {
    const std::string key = name + "_" + category;
    text = Capped(std::move(text), kMaxTextBytes);
    Message* message = messages.Find(key);
    if (!message) {
        // Makes room before the new line is added. The earliest engine line goes first, and only
        // when there is none does the earliest direct line go. Age counts from creation, as a
        // rewrite does not move the entry in `order_`.
        if (static_cast<size_t>(messages.Count()) >= kMaxLines && !order_.empty()) {
            auto oldest =
                std::find_if(order_.begin(), order_.end(), [](const Order& o) { return o.fromEngine; });
            if (oldest == order_.end()) oldest = order_.begin();
            RemoveLine(oldest->key);
        }
        Message created;
        created.name = name;
        created.category = category;
        if (textItemPrefab) {
            created.display = platform::Object::Instantiate(textItemPrefab, logContent.Get());
            created.display->transform()->set_localScale({1.0f, 1.0f, 1.0f});
            created.display->color = ColorOf(category);
        }
        // Must come before the lookup of the category's state below, which expects an entry.
        if (!categories.ContainsKey(category)) RegisterCategory(category);
        messages.Add(key, std::move(created));
        order_.push_back({key, fromEngine});
        // `created` has been moved into the map, so the stored line is looked up again for the
        // common part below.
        message = messages.Find(key);
    }
    message->text = std::move(text);
    if (message->display) {
        // Capped a second time because the name and ": " add to a text that may already be at the
        // limit.
        message->display->set_text(Capped(name + ": " + message->text, kMaxTextBytes));
        // Set on every write, so a line takes on its category's current state when it is logged
        // again, even after ShowAll or HideAll.
        message->display->gameObject()->SetActive(categories.At(category).state);
    }
}

void DebugPanel::RemoveLine(const std::string& key) {
    if (Message* message = messages.Find(key)) {
        if (message->display)
            platform::Object::Destroy(Handle<platform::Object>(message->display->gameObject()));
        messages.Remove(key);
    }
    // `key` may refer to the very entry erased here, as when Write passes `oldest->key`, so it
    // must not be read after the erase.
    auto it = std::find_if(order_.begin(), order_.end(), [&](const Order& o) { return o.key == key; });
    if (it != order_.end()) order_.erase(it);
}

// Removes the lines of `main` only; categories with their states and the action buttons stay.
void DebugPanel::Clear() {
    const Handle<DebugPanel>& console = S().main;
    if (!console) return;
    for (auto& entry : console->messages)
        if (entry.Value.display)
            platform::Object::Destroy(Handle<platform::Object>(entry.Value.display->gameObject()));
    console->messages.Clear();
    console->order_.clear();
}

// The name must not be registered yet; both callers check first. Without a prefab the category
// still exists and keeps its state, just with no button.
DebugPanel::Category& DebugPanel::RegisterCategory(const std::string& name) {
    Category category;
    category.name = name;
    category.state = !hideNewCategories;
    if (categoryItemPrefab) {
        category.button = platform::Object::Instantiate(categoryItemPrefab, categoryContent.Get());
        category.button->transform()->set_localScale({1.0f, 1.0f, 1.0f});
        if (Handle<platform::TextLabel> label =
                category.button->GetComponentInChildren<platform::TextLabel>(true))
            label->set_text(name);
        // The listener holds a handle and its own copy of the name, so a click after the console
        // is destroyed does nothing.
        const Handle<DebugPanel> self(this);
        category.button->onClick.AddListener([self, name] {
            if (self) self->ToggleCategory(name);
        });
    }
    categories.Add(name, std::move(category));
    Category& stored = categories.At(name);
    // Done on the stored entry, since `category` was moved from.
    SetButtonAlpha(stored);
    return stored;
}

void DebugPanel::SetButtonAlpha(const Category& category) {
    if (!category.button) return;
    if (Handle<platform::Image> image = category.button->GetComponent<platform::Image>()) {
        platform::Color color = ColorOf(category.name);
        color.a = category.state ? 1.0f : 0.5f;
        image->color = color;
    }
}

// Flips the state first, as both the button's look and the visibility of the lines are derived
// from it.
void DebugPanel::ToggleCategory(const std::string& name) {
    Category* category = categories.Find(name);
    if (!category) return;
    category->state = !category->state;
    SetButtonAlpha(*category);
    ApplyCategoryState(*category);
}

void DebugPanel::ApplyCategoryState(const Category& category) {
    // This category stands for the action buttons, so its state switches those and leaves the
    // lines alone.
    if (category.name == delegatesCategory) {
        for (auto& entry : buttons) SetActive(entry.Value, category.state);
        return;
    }
    for (auto& entry : messages)
        if (entry.Value.category == category.name) SetActive(entry.Value.display, category.state);
}

// A repeated name adds its action to the existing button, so one click runs them all. Without a
// button prefab an empty handle is stored under the name and the action is dropped.
void DebugPanel::AddDelegate(const std::string& name, std::function<void()> action) {
    const Handle<DebugPanel>& console = S().main;
    if (!console) return;
    DebugPanel& self = *console;
    Handle<platform::Button>* button = self.buttons.Find(name);
    if (!button) {
        Handle<platform::Button> made;
        if (self.buttonItemPrefab) {
            made = platform::Object::Instantiate(self.buttonItemPrefab, self.logContent.Get());
            made->transform()->set_localScale({1.0f, 1.0f, 1.0f});
            if (Handle<platform::TextLabel> label = made->GetComponentInChildren<platform::TextLabel>(true))
                label->set_text(name);
        }
        if (!self.categories.ContainsKey(delegatesCategory)) self.RegisterCategory(delegatesCategory);
        self.buttons.Add(name, made);
        // A button added while the console is locked stays hidden until Unlock, which then follows
        // the category's state.
        SetActive(made, !self.locked && self.categories.At(delegatesCategory).state);
        button = self.buttons.Find(name);
    }
    if (*button && action) (*button)->onClick.AddListener(std::move(action));
}

void DebugPanel::Lock() {
    locked = true;
    SetActive(controlPanel, false);
    SetActive(categoryContent, false);
    SetActive(unlockPanel, true);
    if (group) {
        group->alpha = 0.5f;
        // Lets taps pass through the half-transparent console to what lies behind it.
        group->blocksRaycasts = false;
    }
    for (auto& entry : buttons) SetActive(entry.Value, false);
}

void DebugPanel::Unlock() {
    locked = false;
    SetActive(controlPanel, true);
    SetActive(categoryContent, true);
    SetActive(unlockPanel, false);
    if (group) {
        group->alpha = 1.0f;
        group->blocksRaycasts = true;
    }
    // Only the category's state decides here, so buttons the tester had switched off before
    // locking stay off.
    if (const Category* delegates = categories.Find(delegatesCategory))
        for (auto& entry : buttons) SetActive(entry.Value, delegates->state);
}

void DebugPanel::RecolourDefLogButton() {
    if (!deflogButton) return;
    if (Handle<platform::Image> image = deflogButton->GetComponent<platform::Image>()) {
        // Green while engine lines are ignored, (0, 1, 0), and white while they are taken, (1, 1,
        // 1).
        const float x = ignoreDefLog ? 0.0f : 1.0f;
        image->color = platform::Color(x, 1.0f, x, 1.0f);
    }
}

void DebugPanel::SwitchDefLog() {
    ignoreDefLog = !ignoreDefLog;
    RecolourDefLogButton();
}

// Lines keep what they show until they are logged again or their category is toggled.
void DebugPanel::ShowAll() {
    for (auto& entry : categories) {
        entry.Value.state = true;
        SetButtonAlpha(entry.Value);
    }
}

void DebugPanel::HideAll() {
    for (auto& entry : categories) {
        entry.Value.state = false;
        SetButtonAlpha(entry.Value);
    }
}

// Hides the console but leaves it as `main`, so logged lines are still stored while it is closed.
void DebugPanel::Close() {
    if (const Handle<DebugPanel>& console = S().main) console->gameObject()->SetActive(false);
}

void DebugPanel::Awake() {
    Shared& shared = S();
    shared.main = Handle<DebugPanel>(this);
    // `woke_` makes each console count once, which OnDestroy relies on to find the last one.
    if (!woke_) ++shared.live;
    woke_ = true;
    // Attached once for all consoles; a second attachment would handle each engine line twice.
    if (!shared.hooked) {
        platform::Debug::logMessageReceived() += &OnEngineLog;
        shared.hooked = true;
    }

    const Handle<DebugPanel> self(this);
    // The listeners outlive this call, so they copy the handle and the member pointer and test the
    // handle on each click.
    auto wire = [&](const Handle<platform::Button>& button, void (DebugPanel::*control)()) {
        if (button)
            button->onClick.AddListener([self, control] {
                if (self) (self.Get()->*control)();
            });
    };
    wire(lockButton, &DebugPanel::Lock);
    wire(unlockButton, &DebugPanel::Unlock);
    // Clear is static and does not fit the member pointer that `wire` takes, hence its own
    // listener.
    if (clearButton) clearButton->onClick.AddListener([] { DebugPanel::Clear(); });
    RecolourDefLogButton();
    wire(deflogButton, &DebugPanel::SwitchDefLog);
    wire(showAllButton, &DebugPanel::ShowAll);
    wire(hideAllButton, &DebugPanel::HideAll);
    wire(closeButton, &DebugPanel::Close);

    if (lockOnStart) Lock();
    if (ignoreDefLogOnStart && platform::Application::isEditor()) SwitchDefLog();
    if (group) group->gameObject()->SetActive(true);
    SetActive(unlockPanel, false);
}

void DebugPanel::Update() {
    if (!IsActive()) return;
    ++FPSCounter;
    // Unscaled time keeps the reading independent of the game's time scale.
    const float now = platform::Time::unscaledTime();
    if (now > fpsTime + fpsUpdateDelay) {
        // Divides by the time really elapsed, not by the nominal delay: 31 frames in 0.52 seconds
        // give 59.6, shown as 60. A half goes to the even number, so 60.5 is shown as 60 too.
        const double reading = static_cast<double>(FPSCounter) / static_cast<double>(now - fpsTime);
        Log("FPS", "System", std::to_string(platform::TruncToInt32(platform::RoundHalfEven(reading))));
        fpsTime = now;
        FPSCounter = 0;
    }
}

void DebugPanel::OnDestroy() {
    Shared& shared = S();
    // Only the current console gives up the role, so destroying an older one leaves the newer in
    // place.
    if (shared.main.Get() == this) shared.main = nullptr;
    // A console destroyed after the class-wide state was reset (the runtime's end) finds a fresh
    // state with nothing to undo.
    if (woke_ && shared.live > 0) --shared.live;
    woke_ = false;
    // The log callback is detached with the last console, and `hooked` is cleared so that a later
    // Awake attaches it again.
    if (shared.live == 0 && shared.hooked) {
        platform::Debug::logMessageReceived() -= &OnEngineLog;
        shared.hooked = false;
    }
}

// Covers the references set up on the object; the lines and buttons created at run time are not
// passed on.
void DebugPanel::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(textItemPrefab);
    remap.Remap(buttonItemPrefab);
    remap.Remap(categoryItemPrefab);
    remap.Remap(logContent);
    remap.Remap(categoryContent);
    remap.Remap(controlPanel);
    remap.Remap(lockButton);
    remap.Remap(unlockButton);
    remap.Remap(clearButton);
    remap.Remap(deflogButton);
    remap.Remap(showAllButton);
    remap.Remap(hideAllButton);
    remap.Remap(closeButton);
    remap.Remap(group);
    remap.Remap(unlockPanel);
}

}  // namespace game::testers
