#pragma once
// The testers' error-report form: an error's name and description, checked in that order, with
// the device and build block of a report. A report is kept on the device, appended to a file in
// the persistent data folder; nothing is sent anywhere.

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class InputField;
class TextLabel;
}  // namespace platform

namespace game::testers {

// The form's hint label.
class ErrorLocal : public platform::Behaviour {
public:
    ErrorLocal() = default;
    ErrorLocal(const ErrorLocal& o) : Behaviour(o), errorText(o.errorText) {}

    platform::Handle<platform::TextLabel> errorText;

    // Without a label nothing happens.
    void ShowError(const std::string& err);
    void OnRemap(platform::ObjectRemap& remap) override;
};

class CustomLogView : public platform::Behaviour {
public:
    static constexpr const char* ReportsFolder = "/ErrorReports";
    static constexpr const char* ReportsFile = "/reports.txt";

    CustomLogView() = default;
    CustomLogView(const CustomLogView& o)
        : Behaviour(o), InputName(o.InputName), InputDesc(o.InputDesc), ErrorHandle(o.ErrorHandle) {}

    platform::Handle<platform::InputField> InputName;
    platform::Handle<platform::InputField> InputDesc;
    platform::Handle<ErrorLocal> ErrorHandle;

    // "Model: …", "OS: …", "Version: …" and, with the "dev_version" resource, "Dev Ver: …".
    static std::string DeviceBlock();
    // The file reports are appended to.
    static std::string ReportsPath();

    // The send button: an empty name is reported first, then an empty description; otherwise
    // the report is appended to the reports file, the form hides and the saving is confirmed.
    // A report that cannot be written keeps the form open with a hint.
    void SendLogs();
    void ShowResultDelivered(const std::string& title, const std::string& desc);

    void OnRemap(platform::ObjectRemap& remap) override;
};

}  // namespace game::testers
