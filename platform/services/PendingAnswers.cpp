/*
 * Sends each answer either to the runtime's queue or to a held list; the choice is made in Post,
 * so changing hold later moves nothing.
 */
#include "platform/services/PendingAnswers.h"

#include <memory>
#include <utility>

#include "platform/loop/Guarded.h"
#include "platform/loop/Runtime.h"

namespace platform::services {

PendingAnswers::~PendingAnswers() = default;

void PendingAnswers::Post(std::string what, std::function<void()> answer) {
    Runtime* runtime = Runtime::TryCurrent();
    if (hold_ || !runtime) {
        held_.push_back({std::move(what), std::move(answer)});
        return;
    }
    runtime->PostToMainThread([alive = std::weak_ptr<bool>(alive_), fn = std::move(answer)] {
        if (alive.lock()) fn();
    });
}

int PendingAnswers::Release() {
    std::vector<Answer> due;
    // The list is emptied before any answer runs, so an answer that posts again cannot invalidate
    // the loop: two held and one reposted while holding returns 2 and leaves 1.
    due.swap(held_);
    for (Answer& a : due) Guarded(a.fn);
    return static_cast<int>(due.size());
}

bool PendingAnswers::ReleaseOne() {
    if (held_.empty()) return false;
    Answer a = std::move(held_.front());
    held_.erase(held_.begin());
    Guarded(a.fn);
    return true;
}

std::vector<std::string> PendingAnswers::Names() const {
    std::vector<std::string> names;
    names.reserve(held_.size());
    for (const Answer& a : held_) names.push_back(a.what);
    return names;
}

}  // namespace platform::services
