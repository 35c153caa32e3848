// The batch queue between a producing thread and its owner's thread, with real threads and no socket.
#include "batch_queue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <chrono>
#include <numeric>
#include <thread>

namespace norvane::net {
namespace {

using namespace std::chrono_literals;

std::vector<int> firstNumbers(int count) {
    std::vector<int> numbers(static_cast<std::size_t>(count));
    std::iota(numbers.begin(), numbers.end(), 0);
    return numbers;
}

// An owner on the test's thread that counts the notices it gets.
class BatchQueueTest : public testing::Test {
  protected:
    void pushFromAnotherThread(const std::vector<int>& items) {
        std::thread([&] {
            for (const int item : items) queue.push(item);
        }).join();
    }

    QObject owner;
    int notices = 0;
    BatchQueue<int> queue{&owner, [this] { ++notices; }};
};

TEST_F(BatchQueueTest, ABatchBringsOneNoticeOnTheOwnersThreadAndIsTakenWholeInArrivalOrder) {
    pushFromAnotherThread(firstNumbers(1000));
    EXPECT_EQ(notices, 0) << "the notice comes through the owner's event loop, not the pusher's thread";
    QCoreApplication::processEvents();
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(queue.take(), firstNumbers(1000));
    EXPECT_THAT(queue.take(), testing::IsEmpty());

    // Once taken, the next item starts a new batch with a notice of its own.
    pushFromAnotherThread({1000, 1001});
    QCoreApplication::processEvents();
    EXPECT_EQ(notices, 2);
    EXPECT_EQ(queue.take(), (std::vector<int>{1000, 1001}));
}

TEST(BatchQueue, AnOwnerBusyWhileItemsKeepComingLosesNoneAndEveryNoticeFindsABatch) {
    constexpr int kCount = 20000;
    QObject owner;
    std::vector<int> taken;
    int emptyTakes = 0;
    BatchQueue<int> fed(&owner, [&] {
        auto batch = fed.take();
        if (batch.empty()) ++emptyTakes;
        taken.insert(taken.end(), batch.begin(), batch.end());
    });
    std::thread producer([&] {
        for (int i = 0; i < kCount; ++i) {
            fed.push(i);
            if (i % 500 == 0) std::this_thread::sleep_for(1ms);
        }
    });
    // Busy, as a window drawing a large list is: nothing is taken meanwhile.
    std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(QTest::qWaitFor([&] { return taken.size() == kCount; }, 10000)) << taken.size() << " taken";
    producer.join();
    QCoreApplication::processEvents();
    EXPECT_EQ(taken, firstNumbers(kCount));
    EXPECT_EQ(emptyTakes, 0) << "a notice came for a batch already taken";
}

}  // namespace
}  // namespace norvane::net
