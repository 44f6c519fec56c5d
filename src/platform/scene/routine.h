#pragma once
/// Frame-spanning work as C++20 coroutines. A `Task<T>` reads top to bottom and waits with `co_await`:
///
///     Task<> Curtain::Blink(float holdSeconds) {
///         co_await TweenAlpha(*group, 1.0f, fadeSeconds);
///         co_await Seconds(holdSeconds);
///         Open();
///     }
///
/// A task starts when it is awaited or handed to `StartRoutine`/`StartTask`, and runs inside its starter up
/// to its first wait. Waits resume in the order they began. A stopped routine runs on to its next wait and
/// is dropped there; a running frame is never freed. An exception ends that routine alone and is logged.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace Platform {

class Scheduler;
struct RoutineState;

/// Identifies a started routine; reads as finished once the routine has ended for any reason.
struct RoutineHandle {
    uint32_t index = 0;
    uint32_t generation = 0;

    bool Running() const;
    explicit operator bool() const { return index != 0; }
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

/// A shared flag that ends the tasks started with it.
class CancellationToken {
public:
    CancellationToken() : flag(std::make_shared<bool>(false)) {}
    void Cancel() const { *flag = true; }
    bool Cancelled() const { return *flag; }

private:
    std::shared_ptr<bool> flag;
};

namespace Detail {

struct PromiseBase {
    std::coroutine_handle<> continuation;
    std::exception_ptr exception;

    std::suspend_always initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class Promise>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> handle) noexcept {
            std::coroutine_handle<> next = handle.promise().continuation;
            return next ? next : std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };

    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { exception = std::current_exception(); }
};

template <class T>
struct Promise;

} // namespace Detail

template <class T = void>
class [[nodiscard]] Task {
public:
    using promise_type = Detail::Promise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle handle) : handle(handle) {}
    Task(Task&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Reset();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle); }
    /// Hands the coroutine frame over; the caller now owns it.
    Handle Release() { return std::exchange(handle, {}); }

    bool await_ready() const noexcept { return !handle || handle.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept {
        handle.promise().continuation = awaiting;
        return handle;
    }
    T await_resume() {
        if (!handle) {
            if constexpr (!std::is_void_v<T>) {
                return T{};
            } else {
                return;
            }
        }
        if (handle.promise().exception) {
            std::rethrow_exception(handle.promise().exception);
        }
        if constexpr (!std::is_void_v<T>) {
            // A routine that finished without throwing has returned its value.
            return std::move(*handle.promise().value); // NOLINT(bugprone-unchecked-optional-access)
        }
    }

private:
    void Reset() {
        if (handle) {
            handle.destroy();
            handle = {};
        }
    }
    Handle handle;
};

namespace Detail {

template <class T>
struct Promise : PromiseBase {
    std::optional<T> value;
    Task<T> get_return_object() { return Task<T>(std::coroutine_handle<Promise>::from_promise(*this)); }
    template <class U>
    void return_value(U&& result) {
        value.emplace(std::forward<U>(result));
    }
};

template <>
struct Promise<void> : PromiseBase {
    Task<void> get_return_object() { return Task<void>(std::coroutine_handle<Promise>::from_promise(*this)); }
    void return_void() {}
};

} // namespace Detail

/// Where a routine's waits resume: in the update phase, or at the very start of the frame.
enum class ResumeAt { Update, FrameStart };

// ---- Waits ---------------------------------------------------------------------------------------

enum class WaitKind : uint8_t {
    NextFrame,
    Frames,
    FixedStep,
    EndOfFrame,
    Seconds,
    UnscaledSeconds,
    Condition
};

/// The common part of every wait: it registers the awaiting coroutine with the scheduler.
struct WaitAwaiter {
    WaitKind kind = WaitKind::NextFrame;
    double amount = 0.0;
    std::function<bool()> condition;
    bool invert = false;
    /// When this holds at a test, the waiting routine is dropped instead of resumed.
    std::function<bool()> abandon;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle);
    void await_resume() const noexcept {}
};

/// Resumes in the next frame's update phase.
WaitAwaiter NextFrame();
/// Resumes after `count` frames (at least one).
WaitAwaiter Frames(int count);
/// Resumes after the next fixed step.
WaitAwaiter FixedStep();
/// Resumes at the end of this frame, or of the next when already in the end-of-frame phase.
WaitAwaiter EndOfFrame();
/// Scaled seconds: stops while the time scale is 0. A wait of 0 still yields a frame.
WaitAwaiter Seconds(double seconds);
WaitAwaiter UnscaledSeconds(double seconds);
/// Tests first on the next frame, then once a frame, until `condition` holds.
WaitAwaiter WaitUntil(std::function<bool()> condition);
WaitAwaiter WaitWhile(std::function<bool()> condition);

/// A task-style delay in milliseconds: 0 goes on at once, anything else waits like `Seconds`.
struct DelayAwaiter : WaitAwaiter {
    bool immediate = false;
    bool await_ready() const noexcept { return immediate; }
};
DelayAwaiter Delay(int milliseconds, bool unscaled = false);

/// Waits for another routine to end; one already ended goes on at once.
struct RoutineAwaiter : WaitAwaiter {
    RoutineHandle target;
    bool await_ready() const noexcept { return !target.Running(); }
};
RoutineAwaiter WaitFor(RoutineHandle routine);

} // namespace Platform
