#pragma once
// Every call from the layer into game code goes through here: an exception is logged as an
// exception entry and the caller goes on (the frame continues, a routine ends, a task faults).

#include <exception>

#include "platform/log/Log.h"

namespace platform {

// False when the call threw (and was logged).
template <class Fn>
bool Guarded(Fn&& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        Debug::LogException(e);
        return false;
    }
}

// Logs a stored exception (a task's fault, a stream's unhandled error).
inline void LogExceptionPtr(const std::exception_ptr& e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        Debug::LogException(ex);
    } catch (...) {
        Debug::LogError("Unknown exception.");
    }
}

}  // namespace platform
