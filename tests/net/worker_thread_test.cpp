// The worker thread owner: where and in which order calls run, and what ending it does.
#include "worker_thread.h"

#include <gtest/gtest.h>

#include <QThread>
#include <chrono>
#include <thread>
#include <vector>

namespace norvane::net {
namespace {

using namespace std::chrono_literals;

// What a worker saw, kept outside it so that it can be read after the worker is gone.
struct Log {
    // One entry per record() call, in the order the calls ran.
    std::vector<int> calls;
    std::vector<std::thread::id> threads;  // one for each call
    QString threadName;
    std::thread::id deletedOn;
};

class RecordingWorker final : public QObject {
  public:
    explicit RecordingWorker(Log& log) : log_(log) {}
    // Notes the destroying thread, so the test can compare it with the thread the calls ran on.
    ~RecordingWorker() override { log_.deletedOn = std::this_thread::get_id(); }

    // Returns how many calls have been recorded, this one included; for example the third call
    // returns 3.
    int record(int call) {
        log_.calls.push_back(call);
        log_.threads.push_back(std::this_thread::get_id());
        // Reads the running QThread's objectName, which the test expects to equal the name given
        // to WorkerThread.
        log_.threadName = QThread::currentThread()->objectName();
        return static_cast<int>(log_.calls.size());
    }

  private:
    Log& log_;
};

TEST(WorkerThread, CallsRunOnTheWorkersOwnThreadInTheOrderGiven) {
    Log log;
    WorkerThread<RecordingWorker> worker(QStringLiteral("recording"), log);
    worker.queued([](RecordingWorker& w) { w.record(1); });
    worker.queued([](RecordingWorker& w) { w.record(2); });
    // blocking() returns the callable's result. Getting 3 shows the two queued calls ran before
    // it.
    const int recorded = worker.blocking([](RecordingWorker& w) { return w.record(3); });

    EXPECT_EQ(recorded, 3) << "a blocking call returns its result after the queued ones ran";
    EXPECT_EQ(log.calls, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(log.threads.size(), 3u);
    // Calls must not run on the test's own thread; the next checks put all three calls on one
    // thread.
    EXPECT_NE(log.threads[0], std::this_thread::get_id());
    EXPECT_EQ(log.threadName, QStringLiteral("recording"));
    EXPECT_EQ(log.threads[1], log.threads[0]);
    EXPECT_EQ(log.threads[2], log.threads[0]);
}

TEST(WorkerThread, EndingRunsEveryQueuedCallThenDeletesTheWorkerOnItsThread) {
    Log log;
    {
        WorkerThread<RecordingWorker> worker(QStringLiteral("recording"), log);
        // Each call sleeps 10 ms, so most of the five are still pending when the inner scope ends.
        // The WorkerThread destructor must run them all before the worker is deleted.
        for (int call = 0; call < 5; ++call) {
            worker.queued([call](RecordingWorker& w) {
                std::this_thread::sleep_for(10ms);
                w.record(call);
            });
        }
    }
    EXPECT_EQ(log.calls, (std::vector<int>{0, 1, 2, 3, 4})) << "calls queued before the end were dropped";
    ASSERT_FALSE(log.threads.empty());
    // The first call's thread stands for the worker's thread.
    EXPECT_EQ(log.deletedOn, log.threads.front()) << "the worker was not deleted on its own thread";
}

}  // namespace
}  // namespace norvane::net
