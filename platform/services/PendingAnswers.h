#pragma once
// How a fake service answers: never inside the call that asked, always on a later frame. By
// default an answer goes through the runtime's main-thread queue and arrives in the next frame's
// first phase; a test may hold answers instead and release them when it chooses, to decide a
// race. Without a runtime, answers wait for Release().

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::services {

class PendingAnswers {
public:
    PendingAnswers() = default;
    PendingAnswers(const PendingAnswers&) = delete;
    PendingAnswers& operator=(const PendingAnswers&) = delete;
    ~PendingAnswers();

    // Queues an answer; `what` names it for tests ("initialised", "purchase gems_1").
    void Post(std::string what, std::function<void()> answer);

    // While held, answers stay queued here until Release().
    void set_Hold(bool hold) { hold_ = hold; }
    bool Hold() const noexcept { return hold_; }
    // Delivers every held answer now, in the order asked (answers queued meanwhile wait).
    int Release();
    // Delivers the oldest held answer; false when none.
    bool ReleaseOne();
    size_t Count() const noexcept { return held_.size(); }
    // The names of the held answers, oldest first.
    std::vector<std::string> Names() const;

private:
    struct Answer {
        std::string what;
        std::function<void()> fn;
    };
    std::vector<Answer> held_;
    bool hold_ = false;
    // Answers in the runtime's queue are dropped once their fake is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform::services
