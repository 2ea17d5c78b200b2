/*
 * Lets a story sequence open windows, grant rewards, record contacts and start or replay parts of
 * the game. A plain command does its work in Start and stops there; a waiting window and a reward
 * stay running until a window callback stops them. Those callbacks hold a weak pointer to alive_
 * and test it before touching the command, which may be gone. Grants are saved from callbacks that
 * hold the contexts weakly, so saving does not depend on the command still running. The
 * conversation replay runs as a separate coroutine for the same reason.
 */
#include "world/sequencer/SequencerFlowCommands.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <vector>

#include "core/Contexts.h"
#include "core/contexts/CharacterContext.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/DataTypes.h"
#include "core/data/Resource.h"
#include "core/data/ResourceCollectTarget.h"
#include "core/flags/ContextsFlags.h"
#include "core/generated/CharacterEntity.h"
#include "core/generated/CharacterMatcher.h"
#include "core/helpers/CoroutineHelper.h"
#include "core/resources/ContextsResources.h"
#include "core/ui/IRewardWindowBuilder.h"
#include "platform/base/EnumInfo.h"
#include "platform/base/Exception.h"
#include "platform/device/Application.h"
#include "platform/dialogue/ConversationController.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/loop/Routine.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/text/Number.h"
#include "platform/text/Strings.h"
#include "services/saves/SavesHelper.h"
#include "ui/elements/BasePanel.h"
#include "ui/config/ObjectView.h"
#include "ui/elements/GlobalUI.h"
#include "ui/hud/DarkPanel.h"
#include "ui/windows/WindowsController.h"
#include "world/sequencer/NotebookContacts.h"
#include "world/sequencer/SequencerWorldSupport.h"

namespace game {

namespace {

// Null when either the global UI or its panel is absent; the callers log that and end normally, so
// a sequence is not held up.
DarkPanel* GlobalDarkPanel() {
    GlobalUI* global = SequencerWorldSupport::Global();
    return global ? global->darkPanel.Get() : nullptr;
}

}  // namespace

// ---- OpenWindow ----

SequencerCommandOpenWindow::~SequencerCommandOpenWindow() {
    *alive_ = false;
    // The window can outlive the command, so its hidden event has to let go of this object here.
    Unsubscribe();
}

void SequencerCommandOpenWindow::Start() {
    const std::string name = GetParameter(0, "default");
    const bool wait = GetParameterAsBool(1, true);
    Contexts& contexts = *Contexts::sharedInstance();
    IWindowsController* windows =
        contexts.gameUI()->hasWindowsController() ? contexts.gameUI()->windowsController()->value.Get() : nullptr;
    if (!windows) {
        platform::Debug::LogWarning("OpenWindow: there is no window manager; \"" + name + "\" is not shown.");
        Stop();
        return;
    }
    // A name the manager cannot make would never hide, and a waiting command would wait for ever.
    if (auto* controller = dynamic_cast<WindowsController*>(windows)) {
        WindowInstance* instance = nullptr;
        // The lookup serves as a test of the name; the instance it fills in is not used. Another
        // kind of window manager skips the test.
        if (!controller->factory().GetWindow(name, instance)) {
            platform::Debug::LogWarning("OpenWindow: no window is called \"" + name + "\".");
            Stop();
            return;
        }
    }
    if (!wait) {
        // With no wait there is nothing to listen for, so the callback is empty and the command
        // ends without knowing when the window appears.
        windows->Show(name, std::function<void(IWindow*)>(), WindowSource::Default);
        Stop();
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    windows->Show(
        name,
        [this, alive](IWindow* window) {
            // The window may be shown after the command was skipped or destroyed; subscribing then
            // would leave a listener that nobody removes.
            if (alive.expired() || stopped()) return;
            auto* panel = dynamic_cast<BasePanel*>(window);
            // The hidden event belongs to BasePanel. For any other window there would be no signal
            // to wait for, so the command ends now.
            if (!panel) {
                Stop();
                return;
            }
            window_ = platform::Handle<BasePanel>(panel);
            window_->OnHiddenAction += platform::Bind(this, &SequencerCommandOpenWindow::OnWindowHidden);
        },
        WindowSource::Default);
}

void SequencerCommandOpenWindow::OnWindowHidden() {
    // Unsubscribing first keeps a later hiding of the same window from reaching this command
    // again.
    Unsubscribe();
    Stop();
}

void SequencerCommandOpenWindow::Unsubscribe() {
    // The removal relies on a binding of the same object and method matching the one added.
    // Clearing the handle afterwards makes a repeated call harmless, as when the destructor
    // follows OnWindowHidden or a skip.
    if (window_) window_->OnHiddenAction -= platform::Bind(this, &SequencerCommandOpenWindow::OnWindowHidden);
    window_ = {};
}

// A skip stops listening but leaves the window as it is; it does not hide it.
void SequencerCommandOpenWindow::OnCutShort() { Unsubscribe(); }

// ---- panels ----

void SequencerCommandShowPanel::Start() {
    if (DarkPanel* panel = GlobalDarkPanel())
        panel->Show(true, true);
    else
        platform::Debug::LogWarning("ShowPanel: the global UI has no dark panel.");
    Stop();
}

void SequencerCommandHidePanel::Start() {
    if (DarkPanel* panel = GlobalDarkPanel())
        panel->Hide(true, true);
    else
        platform::Debug::LogWarning("HidePanel: the global UI has no dark panel.");
    Stop();
}

// ---- AddResource ----

void SequencerCommandAddResource::Start() {
    const std::string typeName = GetParameter(0);
    ResourceType type{};
    // An unknown type name ends the command here, before the default value of type could be
    // granted by mistake.
    if (!platform::EnumInfo<ResourceType>::TryParse(typeName, type)) {
        platform::Debug::LogWarning("AddResource: \"" + typeName + "\" is not a resource type; nothing is granted.");
        Stop();
        return;
    }
    const int32_t amount = GetParameterAsInt(1, 1);
    platform::Vector3 from;
    // The starting point falls back in two steps: to the main camera's position when the parameter
    // gives no point, then to a default vector when there is no camera either.
    if (!SequencerWorldSupport::TryGetPoint(GetParameter(2), from)) {
        platform::Handle<platform::Camera> camera = platform::Camera::main();
        from = camera ? camera->transform()->position() : platform::Vector3{};
    }
    platform::Ref<Contexts> contexts = Contexts::sharedInstance();
    // Held weakly: the flight is kept by the contexts themselves until it lands.
    const platform::WeakRef<Contexts> weak = contexts;
    // The landing callback captures no command, because Stop below runs without waiting for the
    // flight. Resources are saved in that callback rather than here.
    ContextsResources::AddAnimatedResource(
        *contexts, Resource(type, amount), ResourceInfoChange::Create(ResourceInfoCategory::Rewards, "CutScene"),
        ResourceCollectTarget::FromWorldPosition(from), [weak] {
            if (const platform::Ref<Contexts> alive = weak.lock()) alive->playerData()->Save(DataTypes::Resources);
        });
    Stop();
}

// ---- AddReward ----

SequencerCommandAddReward::~SequencerCommandAddReward() { *alive_ = false; }

namespace {

// Sequences split parameters at commas outside brackets, so a list of several is written in
// brackets: "(apple_1, pear_2)".
std::string ListText(const std::string& parameter) {
    std::string text = platform::Strings::Trim(parameter);
    // The size test comes first because front() and back() need a non-empty string. One outer pair
    // is removed and the inside trimmed again: "( apple_1, pear_2 )" becomes "apple_1, pear_2".
    if (text.size() >= 2 && text.front() == '(' && text.back() == ')') text = text.substr(1, text.size() - 2);
    return platform::Strings::Trim(text);
}

}  // namespace

void SequencerCommandAddReward::Start() {
    const std::string items = ListText(GetParameter(0));
    const std::string pairs = ListText(GetParameter(1));
    // Either list alone is a reward: a cut-scene may grant only resources.
    if (items.empty() && pairs.empty()) {
        Stop();
        return;
    }
    ResourceList list;
    for (const std::string& raw : platform::Strings::Split(items, ',')) {
        const std::string id = platform::Strings::Trim(raw);
        // Items carry no amount, so each one counts as 1; to grant two of the same, the sequence
        // names it twice. Blank entries, as in "apple_1,,pear_2", are dropped.
        if (!id.empty()) list.elements.emplace_back(ResourceType::MergeElement, id, 1.0);
    }
    for (const std::string& raw : platform::Strings::Split(pairs, ',')) {
        const std::string pair = platform::Strings::Trim(raw);
        if (pair.empty()) continue;
        const std::vector<std::string> parts = platform::Strings::Split(pair, '|');
        ResourceType type{};
        int32_t amount = 0;
        // The count is tested first so that parts[1] exists when it is read. "Coin|5" passes,
        // while "Coin" and "Coin|5|1" have the wrong number of parts. A bad pair is skipped alone
        // and the rest of the reward is kept.
        if (parts.size() != 2 ||
            !platform::EnumInfo<ResourceType>::TryParse(platform::Strings::Trim(parts[0]), type) ||
            !platform::TryParseInt32(platform::Strings::Trim(parts[1]), amount)) {
            platform::Debug::LogWarning("AddReward: \"" + pair + "\" is not Type|integer; it is skipped.");
            continue;
        }
        list.elements.emplace_back(type, amount);
    }
    // Parameters that held text can still yield nothing, for instance when every pair was
    // malformed; no empty window is opened then.
    if (list.elements.empty()) {
        Stop();
        return;
    }
    platform::Ref<Contexts> contexts = Contexts::sharedInstance();
    GameUIContext& ui = *contexts->gameUI();
    if (!ui.rewardWindowBuilderFactory) {
        platform::Debug::LogWarning("AddReward: there is no reward window; nothing is granted.");
        Stop();
        return;
    }
    // Kept in a member so that the command holds the builder while it waits for the window.
    builder_ = ui.CreateRewardWindow(list);
    if (!builder_) {
        Stop();
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    builder_->AddToken("gui/PersonalRewardTitle")
        .AddWindowType(WindowType::RewardWindow)
        .AddCallback([this, alive, weak = platform::WeakRef<Contexts>(contexts)] {
            // Saving comes before the alive test and does not depend on it: a reward completed
            // after a skip is still written. Both flags are combined because the list may mix
            // plain resources with merge elements.
            if (const platform::Ref<Contexts> held = weak.lock())
                held->playerData()->Save(static_cast<DataTypes>(static_cast<int32_t>(DataTypes::Resources) |
                                                                static_cast<int32_t>(DataTypes::Merge)));
            if (!alive.expired() && !stopped()) Stop();
        })
        // A window that ends without granting must not hold the sequence for ever.
        .AddOnDropped([this, alive] {
            // Completion and dropping lead to the same Stop; the stopped() test lets the first to
            // arrive end the command and makes the other do nothing.
            if (!alive.expired() && !stopped()) Stop();
        });
    // Opened last, once both callbacks are attached, so that no ending can be missed.
    builder_->Open();
}

// ---- AddContact ----

void SequencerCommandAddContact::Start() {
    const std::string location = GetParameter(0);
    const int32_t value = GetParameterAsInt(1, 0);
    if (location.empty()) {
        Stop();
        return;
    }
    PlayerDataContext& data = *Contexts::sharedInstance()->playerData();
    const std::string text = data.GetStringValue(NotebookContacts::Key, "");
    NotebookContacts record;
    // Empty text means nothing was saved yet, which is normal and logs nothing.
    if (!text.empty()) {
        // Stays empty both when parsing throws and when it yields no value, so the two failures
        // share one warning and neither stops the new contact from being counted.
        std::optional<NotebookContacts> read;
        try {
            read = platform::JsonUtility::FromJson<NotebookContacts>(text);
        } catch (const platform::JsonError&) {
            read.reset();
        }
        if (read)
            record = std::move(*read);
        else
            platform::Debug::LogWarning("AddContact: the saved contacts do not read; they start again.");
    }
    // Runs for a first use, for unreadable data and for a saved record with an empty list. Without
    // these entries the loop below would find no location to add to.
    if (record.contacts.empty()) record.contacts = {{"Garden", 0}, {"Mansion", 0}, {"Beach", 0}};
    // The notebook counts the contacts a location's cut-scenes made, so each command adds its own.
    // The stored count is outside data: the sum stays within the count's range.
    for (NotebookContact& contact : record.contacts) {
        if (contact.location != location) continue;
        // Added in 64 bits so the sum itself cannot overflow: 2147483640 + 10 gives 2147483650,
        // which is then clamped to 2147483647.
        const int64_t sum = static_cast<int64_t>(contact.value) + value;
        contact.value = static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                                  std::numeric_limits<int32_t>::max()));
        // The first entry for a location takes the count; a duplicate further on would stay
        // unchanged.
        break;
    }
    // A location that is not in the list is not added to it, but the record is written back all
    // the same, including any entries just seeded.
    data.SetStringValue(NotebookContacts::Key, platform::JsonUtility::ToJson(record));
    Stop();
}

// ---- PlayMatch3 ----

void SequencerCommandPlayMatch3::Start() {
    Contexts& contexts = *Contexts::sharedInstance();
    // During the automatic test the board is not started, yet the command still ends, so the
    // sequence goes on.
    if (!contexts.metaData()->IsAutoTest()) ContextsFlags::StartCoreGame(contexts);
    Stop();
}

// ---- LoadConversation ----

namespace {

#if defined(MORV_DEVELOPER_BUILD) && MORV_DEVELOPER_BUILD
// The replay overwrites the player's save files, so it exists only in developer builds.
constexpr bool ReplayBuiltIn = true;
#else
constexpr bool ReplayBuiltIn = false;
#endif

// Returns a reference to one static value, so the getter and the setter share it. It starts as the
// build allows and lasts for the whole run.
bool& DeveloperBuild() {
    static bool value = ReplayBuiltIn;
    return value;
}

#if defined(MORV_DEVELOPER_BUILD) && MORV_DEVELOPER_BUILD
// Runs over several frames after the command has ended. The strings are taken by value so that the
// coroutine owns them; references to locals of Start would dangle at the first wait.
platform::Routine ReplayConversation(std::string folder, std::string title) {
    Contexts& contexts = *Contexts::sharedInstance();
    try {
        // Copying comes before anything is torn down: if it throws, the replay gives up with the
        // running characters and location still in place.
        SavesHelper::CopySavesFrom(folder);
    } catch (const std::exception& e) {
        platform::Debug::LogError("LoadConversation: the saves of \"" + title + "\" could not be copied: " + e.what());
        co_return;
    }
    PlayerDataContext& data = *contexts.playerData();
    if (data.hasSyncVersion()) data.RemoveSyncVersion();
    CharacterContext& characters = *contexts.character();
    // The loop walks its own list, because destroying an entity changes the group it was taken
    // from.
    std::vector<CharacterEntity*> named = characters.GetGroup(CharacterMatcher::Name())->GetEntities();
    for (CharacterEntity* character : named) {
        // The view's object has to be reached while the entity still holds it, so it is destroyed
        // before the entity.
        if (character->hasView() && character->view()->view)
            platform::Object::Destroy(character->view()->view->gameObject());
        character->Destroy();
    }
    co_yield platform::WaitForSeconds{3.0f};
    // The reload comes first and the waits after it, so the important actions are cleared on the
    // reloaded location and the conversation starts once it has settled.
    if (contexts.gameUI()->hasWindowsController())
        if (IWindowsController* windows = contexts.gameUI()->windowsController()->value.Get()) windows->HideAllWindows();
    if (contexts.shared()->hasLoading() && contexts.shared()->loading()->value) {
        const std::string location =
            data.hasActiveLocation() ? data.activeLocation()->value : std::string(SceneNames::Mansion);
        contexts.shared()->loading()->value->Load(location, LoadingScreenType::Default, false);
    }
    // If the loading state were not up yet, the wait below would pass at once; the short pause
    // gives the load time to begin. The half second afterwards lets the location settle.
    co_yield platform::WaitForSeconds{0.1f};
    co_yield platform::WaitWhile([] { return ContextsFlags::IsLoading(*Contexts::sharedInstance()); });
    co_yield platform::WaitForSeconds{0.5f};
    // The contexts are fetched anew after the waits. The old actions are cleared one fixed update
    // before the new one is added, and the conversation waits one more.
    Contexts::sharedInstance()->metaData()->RemoveAllImportantActions();
    co_yield platform::WaitForFixedUpdate{};
    Contexts::sharedInstance()->metaData()->AddImportantAction("cs");
    co_yield platform::WaitForFixedUpdate{};
    if (platform::Handle<platform::dialogue::ConversationController> controller =
            platform::dialogue::ConversationController::Instance())
        controller->StartConversation(title);
}
#endif

}  // namespace

bool SequencerCommandLoadConversation::developerBuild() { return DeveloperBuild(); }
// Outside developer builds there is no replay to switch on.
void SequencerCommandLoadConversation::set_developerBuild(bool value) { DeveloperBuild() = value && ReplayBuiltIn; }

std::string SequencerCommandLoadConversation::SaveSetFolder(const std::string& title) {
    // Refuses whatever could make the title more than one folder name: separators, "..", a colon
    // as in a drive prefix, and a NUL, which would cut the path short where it is read as a C
    // string.
    if (title.empty() || title.find('/') != std::string::npos || title.find('\\') != std::string::npos ||
        title.find("..") != std::string::npos || title.find(':') != std::string::npos ||
        title.find('\0') != std::string::npos)
        return {};
    const std::string& root = platform::Application::persistentDataPath();
    if (root.empty()) return {};
    namespace fs = std::filesystem;
    // Base and folder are both normalized, so the relative path compares like with like. This
    // works on text alone and does not look at the disk, so a returned folder may not exist.
    const fs::path base = fs::path(root).lexically_normal();
    const fs::path folder = (base / "Saves" / title).lexically_normal();
    // The title is one plain name, but the check is what keeps the copy inside the data folder.
    const fs::path relative = folder.lexically_relative(base);
    // With base "/data" and title "cs" the relative path is "Saves/cs" and is accepted; one that
    // begins with ".." would lie outside base.
    if (relative.empty() || *relative.begin() == ".." || relative.is_absolute()) return {};
    std::string text = folder.generic_string();
    // Callers get exactly one trailing slash added when it is lacking: "/data/Saves/cs" is
    // returned as "/data/Saves/cs/".
    if (text.empty() || text.back() != '/') text += '/';
    return text;
}

void SequencerCommandLoadConversation::Start() {
    const std::string title = GetParameter(0, DefaultTitle);
    // Tested before the folder is worked out, so other builds log the title and end without
    // touching any save path.
    if (!developerBuild()) {
        platform::Debug::Log("LoadConversation: a developer command; \"" + title + "\" is not replayed in this build.");
        Stop();
        return;
    }
    const std::string folder = SaveSetFolder(title);
    if (folder.empty()) {
        platform::Debug::LogWarning("LoadConversation: \"" + title +
                                    "\" does not name a stored save set; nothing is copied.");
        Stop();
        return;
    }
#if defined(MORV_DEVELOPER_BUILD) && MORV_DEVELOPER_BUILD
    // The helper hosts the replay because this command stops right below, while the replay still
    // has seconds to run. Without a helper nothing is replayed, and the command ends just the
    // same.
    if (CoroutineHelper* host = CoroutineHelper::Instance())
        host->StartCoroutine(ReplayConversation(folder, title));
#endif
    Stop();
}

}  // namespace game
