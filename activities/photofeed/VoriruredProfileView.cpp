/*
 * Keeps the profile's name and avatar in step between the widgets, the player data and the server.
 * Init loads both and makes up a name when none is stored; typed and generated names go through
 * UpdateUserName, which cleans, shows, stores and syncs them. The name and icon windows report
 * back through callbacks that look the view up again by Handle, so a view that is gone by then is
 * left alone. A result is taken once per opening, because its handler detaches itself.
 */
#include "activities/photofeed/VoriruredProfileView.h"

#include <algorithm>
#include <string>

#include "activities/photofeed/AvatarsConfig.h"
#include "activities/photofeed/IconSelectWindow.h"
#include "activities/photofeed/PhotoFeedCommon.h"
#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/flags/ContextsFlags.h"
#include "core/localization/LocalizationHelper.h"
#include "platform/random/EngineRandom.h"
#include "platform/rx/Disposable.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Format.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "services/network/Authorization.h"
#include "ui/windows/InputNameWindow.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "world_ui_audio/TAudio.h"

namespace game {

namespace {

IWindowsController* Windows() {
    Contexts* contexts = PhotoFeed::ContextsOr(nullptr);
    return contexts ? ContextsFlags::Windows(*contexts) : nullptr;
}

// Controls are gone before trimming, so a space is the only blank left.
bool IsBlank(unsigned char c) { return c == ' '; }

// The length of the well-formed UTF-8 sequence at `at`; 0 when the bytes there form none
// (a stray continuation, a truncated, overlong or surrogate sequence).
size_t SequenceLength(std::string_view text, size_t at) {
    // The position must lie inside the text: the lead byte is read before any length check.
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the second byte's range
    if (lead < 0x80) return 1;
    // Leads 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII
    // characters.
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // After 0xE0 a second byte below 0xA0 would be overlong; after 0xED one above 0x9F would
        // encode a surrogate.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // After 0xF0 a second byte below 0x90 would be overlong; after 0xF4 one above 0x8F would
        // go past U+10FFFF.
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // This has to precede the reads below, which would run past the end for a cut sequence such as
    // a final 0xE2 0x82.
    if (at + length > text.size()) return 0;
    if (byte(1) < low || byte(1) > high) return 0;
    for (size_t i = 2; i < length; ++i)
        if ((byte(i) & 0xC0) != 0x80) return 0;
    return length;
}

}  // namespace

VoriruredProfileView::~VoriruredProfileView() { EndNameSubscription(); }

void VoriruredProfileView::Start() {
    // A repeated Start would otherwise add the listeners again and handle one click twice. The
    // copy constructor leaves _bound false, so a copied view binds its own buttons.
    if (_bound) return;
    _bound = true;
    if (selectIcons) selectIcons->onClick.AddListener(platform::Bind(this, &VoriruredProfileView::ShowIconSelectWindow));
    if (nameChangeButton)
        nameChangeButton->onClick.AddListener(platform::Bind(this, &VoriruredProfileView::OpenInputWindow));
    if (subsButton) subsButton->onClick.AddListener(platform::Bind(this, &VoriruredProfileView::OpenSubs));
}

void VoriruredProfileView::Init(VoriruredWindow& rootWindow) {
    VoriruredBaseView::Init(rootWindow);
    Contexts* contexts = PhotoFeed::ContextsOr(nullptr);
    _configIcons = PhotoFeed::Avatars(contexts);
    _currentIconId = PhotoFeed::PlayerIconId(contexts);
    PlayerDataContext* data = contexts ? contexts->playerData() : nullptr;
    std::string shown;
    if (data && data->hasPlayerName()) shown = data->playerName()->value;
    if (nameField) nameField->set_text(shown);
    // An empty stored name counts as none: the generated one is stored and replaces the empty
    // label set just above.
    if (shown.empty()) UpdateUserName(GenerateName());
    if (profileImage && _configIcons) profileImage->sprite = _configIcons->GetDataById(_currentIconId).sprite;
    SyncUserInfo();
}

std::string VoriruredProfileView::GenerateName() {
    const int32_t first = platform::EngineRandom::Range(1, _randomNamesCount + 1);
    const int32_t second = platform::EngineRandom::Range(1, _randomSurnamesCount + 1);
    // Numbering starts at 1: with first = 2 the token is "gui/EventFirstName_2", and the surname
    // token is built the same way.
    const std::string firstToken = platform::Format("{0}{1}{2}", _localizationKey, _localizationFirstNameKey, first);
    const std::string secondToken =
        platform::Format("{0}{1}{2}", _localizationKey, _localizationSecondNameKey, second);
    return LocalizationHelper::GetStringByToken(firstToken) + " " + LocalizationHelper::GetStringByToken(secondToken);
}

std::string VoriruredProfileView::CleanName(std::string_view typed) {
    // Controls (tabs and line breaks too) and broken bytes go first, then the spaces around the
    // name; only then is the length counted, so leading blanks never cost the name its end.
    std::string kept;
    for (size_t i = 0; i < typed.size();) {
        const auto lead = static_cast<unsigned char>(typed[i]);
        const size_t length = SequenceLength(typed, i);
        // Only one byte is skipped, so the scan picks up at the next valid character: 0xE2
        // followed by "A" loses the 0xE2 and keeps the "A".
        if (length == 0) {
            ++i;
            continue;
        }
        const std::string_view character = typed.substr(i, length);
        i += length;
        if (length == 1 && (lead < 0x20 || lead == 0x7F)) continue;
        // C1 controls (U+0080 to U+009F) are two bytes, 0xC2 then 0x80 to 0x9F.
        if (length == 2 && lead == 0xC2 && static_cast<unsigned char>(character[1]) <= 0x9F) continue;
        kept += character;
    }
    auto trim = [](std::string& text) {
        size_t begin = 0, end = text.size();
        while (begin < end && IsBlank(static_cast<unsigned char>(text[begin]))) ++begin;
        while (end > begin && IsBlank(static_cast<unsigned char>(text[end - 1]))) --end;
        text = text.substr(begin, end - begin);
    };
    trim(kept);
    std::string capped;
    size_t units = 0;
    for (size_t i = 0; i < kept.size();) {
        const size_t length = std::max<size_t>(1, SequenceLength(kept, i));  // kept holds only whole characters
        const size_t characterUnits = length == 4 ? 2 : 1;
        // A four-byte character takes two units, so after 23 units it is left out whole instead of
        // being split. The name ends there, even if a shorter character follows.
        if (units + characterUnits > MaxNameLength) break;
        units += characterUnits;
        capped += kept.substr(i, length);
        i += length;
    }
    // The cap can fall right after a space: 23 letters, a space and another word are cut to 24
    // units, and this second trim leaves the 23 letters.
    trim(capped);
    return capped;
}

void VoriruredProfileView::GenerateRandomName() { UpdateUserName(GenerateName()); }

void VoriruredProfileView::OpenInputWindow() {
    SharedAudioCalls::PlayAudioClip(TAudio::click);
    IWindowsController* windows = Windows();
    if (!windows) return;
    const platform::Handle<VoriruredProfileView> self(this);
    windows->Show(
        WindowType::InputNameWindow,
        [self](IWindow* shown) {
            VoriruredProfileView* view = self.Get();
            auto* window = dynamic_cast<InputNameWindow*>(shown);
            if (!view || !window) return;
            // A window closed without a new name leaves its subscription behind; ending it here
            // keeps the view to one at a time.
            view->EndNameSubscription();
            view->_inputName = platform::Handle<InputNameWindow>(window);
            Contexts* contexts = PhotoFeed::ContextsOr(nullptr);
            PlayerDataContext* data = contexts ? contexts->playerData() : nullptr;
            const std::string current = data && data->hasPlayerName() ? data->playerName()->value : std::string();
            if (window->InputField) window->InputField->set_text(current);
            view->_changeNickSubscription = window->OnChangeNickname().Subscribe([self](const std::string& name) {
                if (VoriruredProfileView* target = self.Get()) target->UpdateUserName(name);
            });
            if (window->InputField) window->InputField->ActivateInputField();
        },
        WindowSource::Default);
}

void VoriruredProfileView::UpdateUserName(const std::string& nickname) {
    std::string name = CleanName(nickname);
    // Input with nothing usable in it, such as spaces alone, becomes a generated name, which is
    // held to the same length limit.
    if (name.empty()) name = CleanName(GenerateName());
    if (nameField) nameField->set_text(name);
    Contexts* contexts = PhotoFeed::ContextsOr(nullptr);
    if (PlayerDataContext* data = contexts ? contexts->playerData() : nullptr) data->ReplacePlayerName(name);
    // This also runs inside the nickname callback, so one opening of the window yields at most one
    // name. The nickname argument is not read past this point, as ending the subscription could
    // release what it refers to.
    EndNameSubscription();
    SyncUserInfo();
}

void VoriruredProfileView::OpenSubs() {
    SharedAudioCalls::PlayAudioClip(TAudio::click);
    if (_rootWindow) _rootWindow->SetSubsActive();
}

void VoriruredProfileView::ShowIconSelectWindow() {
    SharedAudioCalls::PlayAudioClip(TAudio::click);
    IWindowsController* windows = Windows();
    if (!windows) return;
    const platform::Handle<VoriruredProfileView> self(this);
    windows->Show(
        WindowType::IconSelectWindow,
        [self](IWindow* shown) {
            VoriruredProfileView* view = self.Get();
            auto* window = dynamic_cast<IconSelectWindow*>(shown);
            if (!view || !window) return;
            view->_iconWindow = platform::Handle<IconSelectWindow>(window);
            window->Init(view->_currentIconId, view->_configIcons);
            // Removing before adding keeps a single handler when the window is opened again after
            // no choice was confirmed.
            window->OnIconConfirmed -= platform::Bind(view, &VoriruredProfileView::UpdateMainIcon);
            window->OnIconConfirmed += platform::Bind(view, &VoriruredProfileView::UpdateMainIcon);
        },
        WindowSource::Default);
}

void VoriruredProfileView::UpdateMainIcon(int32_t id) {
    _currentIconId = id;
    if (profileImage && _configIcons) profileImage->sprite = _configIcons->GetDataById(id).sprite;
    // The window may be gone, or may never have been opened, hence the lookup through the handle.
    if (IconSelectWindow* window = _iconWindow.Get())
        window->OnIconConfirmed -= platform::Bind(this, &VoriruredProfileView::UpdateMainIcon);
    SyncUserInfo();
}

void VoriruredProfileView::EndNameSubscription() {
    if (_changeNickSubscription) _changeNickSubscription->Dispose();
    // Dropping the reference makes a repeated call do nothing, which lets the destructor and
    // UpdateUserName call this without checking.
    _changeNickSubscription = nullptr;
}

void VoriruredProfileView::SyncUserInfo() const {
    if (platform::Ref<Authorization> login = PhotoFeed::Login(nullptr)) login->SyncUserInfo();
}

void VoriruredProfileView::OnRemap(platform::ObjectRemap& remap) {
    VoriruredBaseView::OnRemap(remap);
    // These are the five handles the copy constructor copies, so a new widget handle belongs in
    // both places.
    remap.Remap(selectIcons);
    remap.Remap(nameChangeButton);
    remap.Remap(subsButton);
    remap.Remap(profileImage);
    remap.Remap(nameField);
}

}  // namespace game
