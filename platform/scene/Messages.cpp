/*
 * Keeps one process-wide list of named methods; Call runs the first entry that fits a behaviour,
 * and Answers only tests for one.
 */
#include "platform/scene/Messages.h"

#include <vector>

namespace platform::Messages {

namespace {
struct Entry {
    std::string name;
    Accepts accepts;
    Invoker invoker;
};
// Allocated once and never freed, so it stays usable during static destruction.
std::vector<Entry>& Table() {
    static auto* table = new std::vector<Entry>();
    return *table;
}
}  // namespace

void RegisterInvoker(std::string name, Accepts accepts, Invoker invoker) {
    Table().push_back({std::move(name), accepts, std::move(invoker)});
}

bool Call(Behaviour& target, std::string_view name, const std::any& value) {
    bool any = false;
    // Registration order decides: if a base and a subclass both register a name, the earlier entry
    // takes the call.
    for (const Entry& e : Table())
        if (e.name == name && e.invoker(target, value)) {
            any = true;
            break;  // one method per name and receiver, as a method table holds
        }
    return any;
}

bool Answers(const Behaviour& target, std::string_view name) {
    for (const Entry& e : Table())
        if (e.name == name && e.accepts(target)) return true;
    return false;
}

}  // namespace platform::Messages
