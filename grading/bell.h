// Bell: where threads wait until a condition on atomics holds, and where the
// thread that changes them rings. A waiter first watches the condition for a
// short while without sleeping: a thread that sleeps gives up its processor,
// and on a machine busy with other work it may wait for one again for
// milliseconds once woken, while the pieces of a text come and go every few
// tens of microseconds. Only then does it sleep on a condition variable.
// Ringing costs one atomic add of nothing while nobody sleeps.
#pragma once

#include "os/threads.h"
#include "text/builtins.h"

#if LEXORIN_HAS_THREADS
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

class Bell {
public:
    // Returns once ready() holds. ready() reads only atomics, which the
    // ringing thread changes before it rings.
    template <class Ready>
    void waitUntil(const Ready& ready) {
        if (!m_watches) {
            if (!ready()) sleepUntil(ready);
            return;
        }
        const auto kWatch = std::chrono::microseconds(50);
        auto start = std::chrono::steady_clock::now();
        for (unsigned turn = 1; !ready(); ++turn) {
            if (turn % 64 == 0 && std::chrono::steady_clock::now() - start > kWatch) {
                sleepUntil(ready);
                return;
            }
            relax();
        }
    }

    // Whether a waiter watches before it sleeps (at first it does). Where
    // the threads that wait outnumber the processors, a watching thread
    // keeps a processor that a thread with work would have.
    void watch(bool watches) { m_watches = watches; }

    void ringOne() { ring(false); }
    void ringAll() { ring(true); }

private:
    template <class Ready>
    void sleepUntil(const Ready& ready) {
        std::unique_lock<std::mutex> guard(m_lock);
        // Both this and the ringer's look at the sleepers change them, so
        // one comes after the other: either the ringer sees this sleeper, or
        // ready() below sees what the ringer changed before it rang.
        m_sleepers.fetch_add(1, std::memory_order_acq_rel);
        while (!ready()) m_rung.wait(guard);
        m_sleepers.fetch_sub(1, std::memory_order_relaxed);
    }

    void ring(bool all) {
        if (m_sleepers.fetch_add(0, std::memory_order_acq_rel) == 0) return;
        std::lock_guard<std::mutex> guard(m_lock);
        if (all)
            m_rung.notify_all();
        else
            m_rung.notify_one();
    }

    static void relax() { spinPause(); }

    std::mutex m_lock;
    std::condition_variable m_rung;
    std::atomic<unsigned> m_sleepers{0};
    bool m_watches = true;
};
#endif
