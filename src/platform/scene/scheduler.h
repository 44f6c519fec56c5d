#pragma once
/// Runs routines: owns their frames and the queues of their waits. Steady waiting allocates nothing.

#include "platform/base/life.h"
#include "platform/scene/routine.h"

#include <coroutine>
#include <exception>
#include <memory>
#include <vector>

namespace Platform {

class Component;
struct Time;

struct RoutineState {
    uint32_t generation = 1;
    uint32_t index = 0;
    bool used = false;
    bool dropQueued = false;
    bool stopped = false;
    bool finished = false;
    bool running = false;
    /// Tied to its object's activity (StartRoutine) rather than only to its owner's life (StartTask).
    bool tiedToActivity = false;
    ResumeAt resumeAt = ResumeAt::Update;
    Component* owner = nullptr;
    LifeHandle ownerLife;
    CancellationToken token;
    bool hasToken = false;
    std::coroutine_handle<Detail::Promise<void>> root;
};

class Scheduler {
public:
    explicit Scheduler(const Time& time);
    ~Scheduler();

    RoutineHandle Start(Task<> task, Component* owner, bool tiedToActivity, CancellationToken* token,
                        ResumeAt resumeAt);
    void Stop(RoutineHandle routine);
    void StopAllOf(const Component* owner);
    /// Stops every routine tied to the activity of `owner`.
    void StopTiedTo(const Component* owner);
    bool Running(RoutineHandle routine) const;

    /// Registers the routine being resumed right now as waiting; called by the awaiters.
    void Wait(std::coroutine_handle<> handle, const WaitAwaiter& awaiter);

    void ResumeFrameStart();
    void ResumeUpdate();
    void ResumeFixed();
    void ResumeEndOfFrame();
    /// Frees the frames of routines that were dropped; never one that is running.
    void ReleaseDropped();
    void DestroyAll();

    int WaitingCount() const;
    static Scheduler* Current();

private:
    struct Entry {
        std::coroutine_handle<> handle;
        uint32_t routine = 0;
        uint32_t generation = 0;
        WaitKind kind = WaitKind::NextFrame;
        bool invert = false;
        int64_t frame = 0;
        double until = 0.0;
        const std::function<bool()>* condition = nullptr;
        const std::function<bool()>* abandon = nullptr;
    };

    RoutineState* State(uint32_t index, uint32_t generation);
    RoutineState* StateOf(RoutineHandle routine) const;
    enum class Verdict { Wait, Resume, Drop };

    bool Ready(const Entry& entry) const;
    bool Dead(const RoutineState& state) const;
    /// What becomes of a waiting routine at this test; a condition that throws drops it, logged.
    Verdict Judge(const Entry& entry, RoutineState& state) const;
    void LogFault(const RoutineState& state, std::exception_ptr error) const;
    void Resume(const Entry& entry, RoutineState& state);
    void ProcessQueue(std::vector<Entry>& queue);
    void Drop(RoutineState& state);
    void Free(uint32_t index);

    const Time& time;
    std::vector<std::unique_ptr<RoutineState>> states;
    std::vector<uint32_t> freeStates;
    std::vector<uint32_t> dropped;
    std::vector<Entry> updateQueue;
    std::vector<Entry> frameStartQueue;
    std::vector<Entry> fixedQueue;
    std::vector<Entry> endOfFrameQueue;
    uint32_t current = 0;
};

} // namespace Platform
