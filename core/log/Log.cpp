/*
 * Forwards each log call to the engine's debug log, passing any context along unchanged. The
 * header's templates turn their values into text first and then call the Write functions here, so
 * a change to those functions reaches the templated calls as well.
 */
#include "core/log/Log.h"

#include <string>

#include "platform/log/Log.h"

namespace game {

namespace Log {

bool IsRemote() { return false; }
void Init() {}

void MessageImportant(std::string_view message) { platform::Debug::Log(message); }
void WriteMessage(std::string_view message, LogContext context) { platform::Debug::Log(message, context); }
void WriteError(std::string_view message, LogContext context) { platform::Debug::LogError(message, context); }
void WriteWarning(std::string_view message, LogContext context) { platform::Debug::LogWarning(message, context); }

void MessageException(const std::exception& ex, LogContext context) { platform::Debug::LogException(ex, context); }

}  // namespace Log

RemoteDebuggerManager& RemoteDebuggerManager::GetInstance() {
    static RemoteDebuggerManager instance;  // stateless, so it need not reset with the runtime
    return instance;
}

}  // namespace game
