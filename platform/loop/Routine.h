#pragma once
// Per-frame routines as C++20 coroutines:
//
//     Routine Blink(Handle<GameObject> go) {
//         while (true) { go->SetActive(!go->activeSelf()); co_yield WaitForSeconds{0.5f}; }
//     }
//
// `co_yield nullptr` waits a frame; the wait records below wait as their names say; yielding a
// Routine runs it nested (it starts at once, and its parent resumes right after it ends, in the
// same phase); yielding any other value hands it to a hand-driver through Current(), and the
// engine waits a frame on it. A routine is lazy: it runs when started (RoutineScheduler::Start,
// Behaviour::StartCoroutine) or driven by hand with MoveNext().

#include <any>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

#include "platform/base/Ref.h"
#include "platform/loop/AsyncOperation.h"
#include "platform/loop/FramePool.h"

namespace platform {

struct WaitForSeconds {
    float seconds;  // scaled time
};
struct WaitForSecondsRealtime {
    float seconds;  // unscaled time
};
struct WaitForFixedUpdate {};
struct WaitForEndOfFrame {};
// Name a predicate that captures by value before yielding it (auto done = [h] {...};
// co_yield WaitUntil(done);): GCC 12 destroys a closure temporary written inside co_yield once
// more than it makes it, releasing a reference nobody holds.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
};
struct WaitWhile {
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
};
// A wait of the game's own: the routine waits while keepWaiting() is true.
class CustomYieldInstruction {
public:
    virtual ~CustomYieldInstruction() = default;
    virtual bool keepWaiting() = 0;
};

// Identifies a started routine; reads as false once it has ended or was stopped.
struct Coroutine {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 = none
    explicit operator bool() const noexcept;
    friend bool operator==(const Coroutine&, const Coroutine&) = default;
};

// What a routine yielded last.
struct YieldValue {
    enum class Kind : uint8_t {
        None, NextFrame, Seconds, SecondsRealtime, FixedUpdate, EndOfFrame,
        Until, While, Custom, Nested, Async, Routine, Value
    };
    Kind kind = Kind::None;
    float seconds = 0;
    std::function<bool()> predicate;
    Ref<CustomYieldInstruction> custom;
    Ref<AsyncOperation> async;
    Coroutine coroutine;
    std::any value;

    // The game value yielded, or null when another kind or type was yielded.
    template <class T>
    const T* As() const noexcept { return kind == Kind::Value ? std::any_cast<T>(&value) : nullptr; }
    void Clear() noexcept;
};

class Routine;

namespace detail {
template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type {};
template <class T>
inline constexpr bool kEngineYield =
    std::is_same_v<T, std::nullptr_t> || std::is_same_v<T, WaitForSeconds> || std::is_same_v<T, WaitForSecondsRealtime> ||
    std::is_same_v<T, WaitForFixedUpdate> || std::is_same_v<T, WaitForEndOfFrame> || std::is_same_v<T, WaitUntil> ||
    std::is_same_v<T, WaitWhile> || std::is_same_v<T, Coroutine> || std::is_same_v<T, Routine> || IsRef<T>::value;
}  // namespace detail

class Routine {
public:
    struct promise_type {
        YieldValue current;
        std::coroutine_handle<promise_type> child;  // running nested routine, owned
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        std::suspend_always yield_value(std::nullptr_t) noexcept { current.kind = YieldValue::Kind::NextFrame; return {}; }
        std::suspend_always yield_value(WaitForSeconds w) noexcept { current.kind = YieldValue::Kind::Seconds; current.seconds = w.seconds; return {}; }
        std::suspend_always yield_value(WaitForSecondsRealtime w) noexcept { current.kind = YieldValue::Kind::SecondsRealtime; current.seconds = w.seconds; return {}; }
        std::suspend_always yield_value(WaitForFixedUpdate) noexcept { current.kind = YieldValue::Kind::FixedUpdate; return {}; }
        std::suspend_always yield_value(WaitForEndOfFrame) noexcept { current.kind = YieldValue::Kind::EndOfFrame; return {}; }
        std::suspend_always yield_value(WaitUntil w) noexcept { current.kind = YieldValue::Kind::Until; current.predicate = std::move(w.predicate); return {}; }
        std::suspend_always yield_value(WaitWhile w) noexcept { current.kind = YieldValue::Kind::While; current.predicate = std::move(w.predicate); return {}; }
        std::suspend_always yield_value(Ref<CustomYieldInstruction> c) noexcept { current.kind = YieldValue::Kind::Custom; current.custom = std::move(c); return {}; }
        template <class T>
            requires std::is_base_of_v<CustomYieldInstruction, T>
        std::suspend_always yield_value(Ref<T> c) noexcept { return yield_value(Ref<CustomYieldInstruction>(std::move(c))); }
        std::suspend_always yield_value(Ref<AsyncOperation> op) noexcept { current.kind = YieldValue::Kind::Async; current.async = std::move(op); return {}; }
        template <class T>
            requires(std::is_base_of_v<AsyncOperation, T> && !std::is_same_v<T, AsyncOperation>)
        std::suspend_always yield_value(Ref<T> op) noexcept { return yield_value(Ref<AsyncOperation>(std::move(op))); }
        std::suspend_always yield_value(Routine&& nested) noexcept {
            current.kind = YieldValue::Kind::Nested;
            child = std::exchange(nested.h_, {});
            return {};
        }
        std::suspend_always yield_value(Coroutine c) noexcept { current.kind = YieldValue::Kind::Routine; current.coroutine = c; return {}; }
        template <class T>
            requires(!detail::kEngineYield<std::decay_t<T>>)
        std::suspend_always yield_value(T&& v) {
            current.kind = YieldValue::Kind::Value;
            current.value = std::forward<T>(v);
            return {};
        }

        static void* operator new(std::size_t n) { return FramePool::Allocate(n); }
        static void operator delete(void* p, std::size_t n) noexcept { FramePool::Free(p, n); }
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    // Runs to the next yield of the innermost nested routine; unwinds finished nested routines into
    // their parents in the same call. False once finished. A routine's exception propagates.
    bool MoveNext();
    // The innermost routine's last yield.
    const YieldValue& Current() const;
    bool Done() const noexcept { return !h_ || h_.done(); }
    explicit operator bool() const noexcept { return static_cast<bool>(h_); }
    // For a scheduler about to resume many routines in turn: starts loading the frame's state.
    void PrefetchFrame() const noexcept {
        if (!h_) return;
        const char* at = static_cast<const char*>(h_.address());
        __builtin_prefetch(at);
        __builtin_prefetch(at + 64);
    }

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : h_(h) {}
    void Reset() noexcept;
    static bool Step(std::coroutine_handle<promise_type> h);
    static void Destroy(std::coroutine_handle<promise_type> h) noexcept;

    std::coroutine_handle<promise_type> h_;
};

// Waits n fixed steps, n = Time::SecondsAsFixedFrames(seconds): board timing follows the
// physics step, not the drawing rate.
Routine WaitForSecondsAsFixedFrames(float seconds);
// Waits until the next fixed step, once.
Routine WaitFixedFrame();

}  // namespace platform
