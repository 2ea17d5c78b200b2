/*
 * Checks the error form, appends a report to a text file and confirms it in a message box.
 * SendLogs drives this: it reads both fields, stops at the first empty one with a hint through
 * ErrorLocal, adds DeviceBlock and writes to ReportsPath. The form hides only after the write has
 * succeeded. The confirmation needs the window controller, but a report stays saved without it.
 */
#include "tools/testers/CustomLogView.h"

#include <fstream>

#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/helpers/BuildInfo.h"
#include "core/ui/UIServices.h"
#include "platform/base/Exception.h"
#include "platform/content/Content.h"
#include "platform/device/Application.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"

namespace game::testers {

void ErrorLocal::ShowError(const std::string& err) {
    if (!errorText) return;
    errorText->set_text(err);
    // Activated after the text is set, so the hint does not come up with its previous message.
    gameObject()->SetActive(true);
}

void ErrorLocal::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(errorText);
}

std::string CustomLogView::DeviceBlock() {
    std::string block = "Model: " + platform::SystemInfo::deviceModel() +
                        "\n\nOS: " + platform::SystemInfo::operatingSystem() +
                        "\n\nVersion: " + platform::Application::version() + "\n\n";
    // The resource serves only as a marker: its text is not used, and the number comes from
    // DevHelper.
    if (platform::Resources::LoadText(DevVerInfo::fileName))
        block += "Dev Ver: " + std::to_string(DevHelper::GetAppVersion()) + "\n\n";
    return block;
}

std::string CustomLogView::ReportsPath() {
    return platform::Application::persistentDataPath() + ReportsFolder + ReportsFile;
}

void CustomLogView::SendLogs() {
    const std::string name = InputName ? InputName->text() : std::string();
    const std::string desc = InputDesc ? InputDesc->text() : std::string();
    if (name.empty()) {
        if (ErrorHandle) ErrorHandle->ShowError("Error name cannot be empty");
        return;
    }
    if (desc.empty()) {
        if (ErrorHandle) ErrorHandle->ShowError("Error description cannot be empty");
        return;
    }
    const std::string report =
        "Name: " + name + "\n\nDescription: " + desc + "\n\n" + DeviceBlock() + "----\n\n";
    bool saved = false;
    try {
        // An exception here skips the write and leaves `saved` false, so it ends in the same hint
        // as a failed write.
        platform::Directory::CreateDirectory(platform::Application::persistentDataPath() + ReportsFolder);
        // Append mode keeps the earlier reports; binary mode writes the line breaks unchanged.
        std::ofstream out(ReportsPath(), std::ios::binary | std::ios::app);
        out << report;
        // Flushed before the stream is tested, as buffered text could otherwise fail after `saved`
        // was already true.
        out.flush();
        saved = static_cast<bool>(out);
    } catch (const platform::Exception& e) {
        platform::Debug::LogError("Error report not saved: " + e.Message());
    }
    if (!saved) {
        // The form stays open with its text, so the tester loses nothing and can try again.
        platform::Debug::LogError("Error report not saved to " + ReportsPath());
        if (ErrorHandle) ErrorHandle->ShowError("Error report could not be saved");
        return;
    }
    gameObject()->SetActive(false);
    ShowResultDelivered("Report saved", "The error report was saved on this device.");
}

void CustomLogView::ShowResultDelivered(const std::string& title, const std::string& desc) {
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    GameUIContext* ui = contexts ? contexts->gameUI() : nullptr;
    if (!ui || !ui->hasWindowsController() || !ui->windowsController()->value) {
        platform::Debug::LogWarning("No window manager to confirm the error report");
        return;
    }
    // The callback captures both texts by value, so it does not depend on the caller's strings
    // when the window runs it.
    ui->windowsController()->value->Show(
        WindowType::MessageBoxWindow,
        [title, desc](IWindow* window) {
            if (auto* box = dynamic_cast<IMessageBoxWindow*>(window))
                box->SetMessage(
                    title, desc, "ok", [] {}, true);
        },
        WindowSource::Default);
}

void CustomLogView::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(InputName);
    remap.Remap(InputDesc);
    remap.Remap(ErrorHandle);
}

}  // namespace game::testers
