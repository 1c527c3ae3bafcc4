#include "grading/bell.h"

#include <gtest/gtest.h>

#if LEXORIN_HAS_THREADS
#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

namespace {

// Runs `work` on a thread of its own and gives whether it ended within a
// generous time: a lost wake-up leaves it waiting for good (it is then left
// behind, so that the test reports the failure instead of hanging).
template <class Work>
bool endsInTime(Work work) {
    std::packaged_task<void()> task(work);
    std::future<void> done = task.get_future();
    std::thread thread(std::move(task));
    if (done.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
        thread.detach();
        return false;
    }
    thread.join();
    return true;
}

}  // namespace

TEST(Bell, ATurnPassedBackAndForthReachesAThreadThatHasGoneToSleep) {
    // Two threads take turns; the one whose turn it is sometimes waits long
    // past the bell's watch before passing it on, so the other sleeps.
    const int kTurns = 400;
    std::atomic<int> turn{0};
    Bell toEven, toOdd;
    auto player = [&](int parity, Bell& mine, Bell& other) {
        for (int k = parity; k < kTurns; k += 2) {
            mine.waitUntil([&] { return turn.load(std::memory_order_acquire) == k; });
            if (k % 3 == 0) std::this_thread::sleep_for(std::chrono::microseconds(300));
            turn.store(k + 1, std::memory_order_release);
            other.ringOne();
        }
    };
    EXPECT_TRUE(endsInTime([&] {
        std::thread odd(player, 1, std::ref(toOdd), std::ref(toEven));
        player(0, toEven, toOdd);
        odd.join();
    }));
    EXPECT_EQ(turn.load(), kTurns);
}

TEST(Bell, RingingAllWakesEverySleeper) {
    std::atomic<bool> open{false};
    std::atomic<int> through{0};
    Bell bell;
    EXPECT_TRUE(endsInTime([&] {
        std::vector<std::thread> waiters;
        for (int k = 0; k < 4; ++k)
            waiters.emplace_back([&] {
                bell.waitUntil([&] { return open.load(std::memory_order_acquire); });
                through.fetch_add(1);
            });
        std::this_thread::sleep_for(std::chrono::milliseconds(5));  // all asleep by now
        open.store(true, std::memory_order_release);
        bell.ringAll();
        for (std::thread& waiter : waiters) waiter.join();
    }));
    EXPECT_EQ(through.load(), 4);
}

#endif
