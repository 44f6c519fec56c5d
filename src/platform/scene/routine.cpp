/*
 * Keeps coroutines suspended across frames and resumes them once their wait is over. Start moves a
 * task's frame into a pooled slot and runs it to its first wait; the awaiter then calls Wait,
 * which queues an entry for the phase that will test it. Each Resume call made by the runtime
 * passes one queue through ProcessQueue. Ending takes two steps: Drop only lists a slot, and
 * ReleaseDropped frees it later, leaving frames still executing. A slot's generation ties handles
 * and queued entries to one routine.
 */
#include "platform/scene/routine.h"

#include "platform/base/log.h"
#include "platform/scene/component.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/scheduler.h"

#include <algorithm>

namespace Platform {
namespace {
Scheduler* currentScheduler = nullptr;
} // namespace

bool RoutineHandle::Running() const {
    Scheduler* scheduler = Scheduler::Current();
    return scheduler && scheduler->Running(*this);
}

void WaitAwaiter::await_suspend(std::coroutine_handle<> handle) {
    Scheduler* scheduler = Scheduler::Current();
    if (!scheduler) {
        Log::Error("A routine waited with no runtime to resume it");
        return;
    }
    scheduler->Wait(handle, *this);
}

WaitAwaiter NextFrame() {
    return {WaitKind::NextFrame};
}
WaitAwaiter Frames(int count) {
    // A count below 1 becomes 1, because an entry due in the current frame could resume in the
    // very frame it was made: Frames(0) begun in frame 10 is due in frame 11.
    return {WaitKind::Frames, static_cast<double>(std::max(count, 1))};
}
WaitAwaiter FixedStep() {
    return {WaitKind::FixedStep};
}
WaitAwaiter EndOfFrame() {
    return {WaitKind::EndOfFrame};
}
WaitAwaiter Seconds(double seconds) {
    return {WaitKind::Seconds, seconds};
}
WaitAwaiter UnscaledSeconds(double seconds) {
    return {WaitKind::UnscaledSeconds, seconds};
}
WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {WaitKind::Condition, 0.0, std::move(condition)};
}

WaitAwaiter WaitWhile(std::function<bool()> condition) {
    return {WaitKind::Condition, 0.0, std::move(condition), true};
}

DelayAwaiter Delay(int milliseconds, bool unscaled) {
    DelayAwaiter awaiter;
    awaiter.kind = unscaled ? WaitKind::UnscaledSeconds : WaitKind::Seconds;
    awaiter.amount = milliseconds / 1000.0;
    // With 0 or less, `await_ready` is true and the coroutine never suspends, so no entry is made;
    // 1500 gives an amount of 1.5 and waits.
    awaiter.immediate = milliseconds <= 0;
    return awaiter;
}

RoutineAwaiter WaitFor(RoutineHandle routine) {
    RoutineAwaiter awaiter;
    awaiter.kind = WaitKind::Condition;
    awaiter.target = routine;
    awaiter.condition = [routine] {
        return !routine.Running();
    };
    return awaiter;
}

Scheduler::Scheduler(const Time& time) : time(time) {
    states.push_back(std::make_unique<RoutineState>()); // index 0 is "no routine"
    currentScheduler = this;
}

Scheduler::~Scheduler() {
    DestroyAll();
    if (currentScheduler == this) {
        currentScheduler = nullptr;
    }
}

Scheduler* Scheduler::Current() {
    return currentScheduler;
}

// Resolves a slot only for the routine it was issued to. Free raises the generation, so a handle
// {4, 2} finds nothing once slot 4 is at generation 3, even if a new routine lives there.
RoutineState* Scheduler::State(uint32_t index, uint32_t generation) {
    if (index == 0 || index >= states.size()) {
        return nullptr;
    }
    RoutineState* state = states[index].get();
    return state->used && state->generation == generation ? state : nullptr;
}

RoutineState* Scheduler::StateOf(RoutineHandle routine) const {
    return const_cast<Scheduler*>(this)->State(routine.index, routine.generation);
}

bool Scheduler::Running(RoutineHandle routine) const {
    RoutineState* state = StateOf(routine);
    return state && !state->finished && !state->stopped;
}

RoutineHandle Scheduler::Start(Task<> task, Component* owner, bool tiedToActivity, CancellationToken* token,
                               ResumeAt resumeAt) {
    if (!task.Valid()) {
        return {};
    }
    uint32_t index = 0;
    if (!freeStates.empty()) {
        index = freeStates.back();
        freeStates.pop_back();
    } else {
        index = static_cast<uint32_t>(states.size());
        states.push_back(std::make_unique<RoutineState>());
    }
    RoutineState& state = *states[index];
    // The reset below would also wipe the generation; carrying it over keeps handles to the slot's
    // former routine from matching the new one.
    uint32_t generation = state.generation;
    state = RoutineState{};
    state.generation = generation;
    state.index = index;
    state.used = true;
    state.owner = owner;
    state.ownerLife = owner ? owner->Life() : LifeHandle{};
    state.tiedToActivity = tiedToActivity;
    state.resumeAt = resumeAt;
    if (token) {
        state.token = *token;
        state.hasToken = true;
    }
    state.root = task.Release();
    RoutineHandle handle{index, generation};

    // A routine runs inside its starter up to its first wait.
    Entry entry;
    entry.handle = state.root;
    entry.routine = index;
    entry.generation = generation;
    Resume(entry, state);
    return handle;
}

bool Scheduler::Dead(const RoutineState& state) const {
    if (state.stopped || state.finished) {
        return true;
    }
    // The life handle is asked, not the pointer, which may dangle once the owner is gone. A
    // routine without an owner skips this test.
    if (state.owner && !state.ownerLife.Alive()) {
        return true;
    }
    if (state.hasToken && state.token.Cancelled()) {
        return true;
    }
    return false;
}

void Scheduler::LogFault(const RoutineState& state, std::exception_ptr error) const {
    std::string owner = state.owner && state.ownerLife.Alive() && state.owner->OwnerPointer()
                            ? state.owner->Owner().name
                            : std::string("no owner");
    try {
        std::rethrow_exception(std::move(error));
    } catch (const std::exception& exception) {
        Log::Write(LogLevel::Error, fmt::format("A routine ended with an exception: {}", exception.what()),
                   owner);
    } catch (...) {
        Log::Write(LogLevel::Error, "A routine ended with an unknown exception", owner);
    }
}

void Scheduler::Resume(const Entry& entry, RoutineState& state) {
    // Resumes nest when a routine starts another: saving the outer index lets the outer routine's
    // next wait be booked to it and not to the inner one.
    uint32_t previous = current;
    current = entry.routine;
    state.running = true;
    entry.handle.resume();
    // The state may have moved if a routine started inside this one grew the pool.
    RoutineState& after = *states[entry.routine];
    after.running = false;
    current = previous;
    // The handle resumed may be a task awaited deep inside, but the routine ends only when its
    // root frame does. An inner exception is rethrown into whoever awaits that task, so only what
    // escapes the root is logged.
    if (after.root.done()) {
        after.finished = true;
        if (std::exception_ptr error = after.root.promise().exception) {
            LogFault(after, error);
        }
        Drop(after);
    }
}

// Only queues the slot, since the caller may still be on this frame's stack or iterating over the
// slots. The flag keeps a slot from being listed twice.
void Scheduler::Drop(RoutineState& state) {
    if (!state.used || state.dropQueued) {
        return;
    }
    state.dropQueued = true;
    dropped.push_back(state.index);
}

void Scheduler::Wait(std::coroutine_handle<> handle, const WaitAwaiter& awaiter) {
    // `current` names the started routine even when the waiting coroutine is a task nested in it,
    // so `handle` may differ from the slot's root.
    RoutineState* state = current ? states[current].get() : nullptr;
    if (!state) {
        Log::Error("A task waited outside a started routine; start it with StartRoutine or StartTask");
        return;
    }
    if (Dead(*state)) {
        // A stopped routine is dropped at its next wait.
        state->stopped = true;
        Drop(*state);
        return;
    }
    Entry entry;
    entry.handle = handle;
    entry.routine = current;
    entry.generation = state->generation;
    entry.kind = awaiter.kind;
    entry.invert = awaiter.invert;
    entry.frame = time.frameCount;
    // Points into the awaiter, which lives in the suspended coroutine's frame. The pointer holds
    // while that frame exists; entries of freed slots are thrown out by generation before it is
    // read.
    entry.condition = awaiter.condition ? &awaiter.condition : nullptr;
    entry.abandon = awaiter.abandon ? &awaiter.abandon : nullptr;
    switch (awaiter.kind) {
    case WaitKind::Frames:
        entry.frame = time.frameCount + static_cast<int64_t>(awaiter.amount);
        break;
    case WaitKind::Seconds:
        entry.until = time.time + awaiter.amount;
        break;
    case WaitKind::UnscaledSeconds:
        entry.until = time.unscaledTime + awaiter.amount;
        break;
    default:
        break;
    }
    switch (awaiter.kind) {
    case WaitKind::FixedStep:
        fixedQueue.push_back(entry);
        break;
    case WaitKind::EndOfFrame: {
        // Begun during the end-of-frame phase: the next frame's.
        Runtime* runtime = Runtime::Exists() ? &Runtime::Current() : nullptr;
        // Ready accepts an equal frame number, so a wait begun earlier in frame 10 resumes at that
        // frame's end, and one begun inside the phase is due in frame 11.
        entry.frame = runtime && runtime->InEndOfFrame() ? time.frameCount + 1 : time.frameCount;
        endOfFrameQueue.push_back(entry);
        break;
    }
    default:
        (state->resumeAt == ResumeAt::FrameStart ? frameStartQueue : updateQueue).push_back(entry);
        break;
    }
}

bool Scheduler::Ready(const Entry& entry) const {
    switch (entry.kind) {
    case WaitKind::NextFrame:
        return time.frameCount > entry.frame;
    case WaitKind::Frames:
        return time.frameCount >= entry.frame;
    case WaitKind::Seconds:
        // The strict frame test makes a wait of 0 seconds yield: its deadline is met at once, yet
        // it resumes no sooner than the next frame.
        return time.frameCount > entry.frame && time.time >= entry.until;
    case WaitKind::UnscaledSeconds:
        return time.frameCount > entry.frame && time.unscaledTime >= entry.until;
    case WaitKind::Condition: {
        if (time.frameCount <= entry.frame) {
            return false;
        }
        bool value = entry.condition ? (*entry.condition)() : true;
        return entry.invert ? !value : value;
    }
    case WaitKind::EndOfFrame:
        return time.frameCount >= entry.frame;
    case WaitKind::FixedStep:
        // No due time is needed: waits queued during a pass lie beyond the count that ProcessQueue
        // took, so they are left for the next fixed step.
        return true;
    }
    return true;
}

Scheduler::Verdict Scheduler::Judge(const Entry& entry, RoutineState& state) const {
    // Tested first, so that no condition of a stopped routine runs; it could touch an owner that
    // is already dead.
    if (Dead(state)) {
        return Verdict::Drop;
    }
    // A condition is the routine's own code: what it throws ends that routine, not the frame.
    try {
        if (entry.abandon && (*entry.abandon)()) {
            return Verdict::Drop;
        }
        return Ready(entry) ? Verdict::Resume : Verdict::Wait;
    } catch (...) {
        LogFault(state, std::current_exception());
        return Verdict::Drop;
    }
}

void Scheduler::ProcessQueue(std::vector<Entry>& queue) {
    // Waits resume in the order they began. Those not yet ready close up in place, ahead of the waits begun
    // during this pass, which land at the end and are first looked at in the next one. Nothing allocates
    // once the queue has grown to its working size.
    size_t count = queue.size();
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
        // Copied, because a resumed routine may begin a new wait, and that push can reallocate the
        // queue.
        Entry entry = queue[i];
        RoutineState* state = State(entry.routine, entry.generation);
        if (!state) {
            continue;
        }
        switch (Judge(entry, *state)) {
        case Verdict::Wait:
            // With three entries of which only the second resumes, the first and third end up at
            // the front and `kept` is 2; the erase then removes the one leftover place ahead of
            // any new waits.
            queue[kept++] = entry;
            break;
        case Verdict::Drop:
            state->stopped = true;
            Drop(*state);
            break;
        case Verdict::Resume:
            Resume(entry, *state);
            break;
        }
    }
    queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(kept),
                queue.begin() + static_cast<std::ptrdiff_t>(count));
}

void Scheduler::ResumeFrameStart() {
    ProcessQueue(frameStartQueue);
}
void Scheduler::ResumeUpdate() {
    ProcessQueue(updateQueue);
}
void Scheduler::ResumeFixed() {
    ProcessQueue(fixedQueue);
}
void Scheduler::ResumeEndOfFrame() {
    ProcessQueue(endOfFrameQueue);
}

void Scheduler::Stop(RoutineHandle routine) {
    if (RoutineState* state = StateOf(routine)) {
        state->stopped = true;
        // A routine stopping itself is still on the stack: it is left to reach its next wait,
        // where Wait drops it, or to finish, where Resume does.
        if (!state->running) {
            Drop(*state);
        }
    }
}

void Scheduler::StopAllOf(const Component* owner) {
    for (size_t i = 1; i < states.size(); ++i) {
        RoutineState& state = *states[i];
        if (state.used && state.owner == owner && !state.finished) {
            state.stopped = true;
            if (!state.running) {
                Drop(state);
            }
        }
    }
}

void Scheduler::StopTiedTo(const Component* owner) {
    for (size_t i = 1; i < states.size(); ++i) {
        RoutineState& state = *states[i];
        if (state.used && state.owner == owner && state.tiedToActivity && !state.finished) {
            state.stopped = true;
            if (!state.running) {
                Drop(state);
            }
        }
    }
}

void Scheduler::ReleaseDropped() {
    // Destroying a frame can run destructors that stop more routines, so take the list first.
    while (!dropped.empty()) {
        std::vector<uint32_t> batch;
        batch.swap(dropped);
        for (uint32_t index : batch) {
            RoutineState& state = *states[index];
            if (!state.used || state.running) {
                if (state.running) {
                    // Destroying a coroutine that is not suspended is undefined, so it is put
                    // back. With {3, 5} listed and 5 running, 3 is freed, 5 stays listed and the
                    // check below ends the loop.
                    dropped.push_back(index);
                }
                continue;
            }
            Free(index);
        }
        if (!dropped.empty() && std::all_of(dropped.begin(), dropped.end(),
                                            [this](uint32_t index) { return states[index]->running; })) {
            break;
        }
    }
}

// The slot is fully retired before the frame is destroyed: destructors in the frame then see its
// handle as ended, and may start a routine that takes this very slot.
void Scheduler::Free(uint32_t index) {
    RoutineState& state = *states[index];
    auto root = state.root;
    state.root = {};
    state.used = false;
    state.dropQueued = false;
    ++state.generation;
    state.owner = nullptr;
    state.token = CancellationToken();
    state.hasToken = false;
    freeStates.push_back(index);
    if (root) {
        root.destroy();
    }
}

void Scheduler::DestroyAll() {
    for (size_t i = 1; i < states.size(); ++i) {
        if (states[i]->used && !states[i]->running) {
            Free(static_cast<uint32_t>(i));
        }
    }
    dropped.clear();
    updateQueue.clear();
    frameStartQueue.clear();
    fixedQueue.clear();
    endOfFrameQueue.clear();
}

int Scheduler::WaitingCount() const {
    // Includes entries of stopped routines that no pass has swept out yet.
    return static_cast<int>(updateQueue.size() + frameStartQueue.size() + fixedQueue.size() +
                            endOfFrameQueue.size());
}

} // namespace Platform
