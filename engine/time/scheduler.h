#pragma once
// Keyed timers and per-frame update callbacks, all driven by the director's frame
// delta. A paused target's timers and updates do not advance. Callbacks may
// schedule, unschedule or destroy anything, including themselves.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace eng {

class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned kRepeatForever = 0xfffffffe;

    // Fires `callback` every `interval` seconds (every frame when 0), first after
    // `delay` + `interval`, `repeat` + 1 times in all (or forever). A key already
    // scheduled for the target is replaced.
    void schedule(const void* target, const std::string& key, Callback callback, float interval, unsigned repeat,
                  float delay, bool paused);
    void unschedule(const void* target, const std::string& key);
    bool isScheduled(const void* target, const std::string& key) const;

    void scheduleUpdate(const void* target, Callback callback, bool paused);
    void unscheduleUpdate(const void* target);
    void unscheduleAllForTarget(const void* target);

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // Per-frame updates first (in registration order), then timers (in scheduling order).
    void update(float dt);
    void clear();

private:
    struct Timer {
        const void* target = nullptr;
        std::string key;
        Callback callback;
        double interval = 0.0;
        double delay = 0.0;
        double elapsed = 0.0;
        unsigned repeat = 0;
        unsigned timesFired = 0;
        bool delayDone = false;
        bool cancelled = false;
        bool isUpdate = false;
        std::uint64_t addedInFrame = 0;
    };
    using TimerPtr = std::shared_ptr<Timer>;

    void add(const TimerPtr& timer, bool paused);
    void fire(Timer& timer, float dt);
    void compact();

    std::vector<TimerPtr> _updates;
    std::vector<TimerPtr> _timers;
    std::unordered_set<const void*> _paused;
    std::uint64_t _frame = 0;
    bool _updating = false;
    bool _dirty = false;
};

} // namespace eng
