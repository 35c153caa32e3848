#pragma once

#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QThread>
#include <type_traits>
#include <utility>

namespace norvane::net {

// A thread of its own for one worker object, where waiting is the worker's job (draining a socket): the
// worker is made here, moved onto the thread, and every call on it runs there, so whatever it owns (a
// socket, which is not thread-safe) is touched by that thread alone. The thread ends with this object.
template <typename Worker>
class WorkerThread final {
  public:
    template <typename... Arguments>
    explicit WorkerThread(const QString& name, Arguments&&... workerArguments)
        : worker_(new Worker(std::forward<Arguments>(workerArguments)...)) {
        worker_->moveToThread(&thread_);
        // Deleted on its own thread as the thread ends, and whatever it owns with it.
        QObject::connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
        thread_.setObjectName(name);
        thread_.start();
    }

    // Every call queued before still runs (a last frame sent just before the owner goes still leaves); then
    // the thread ends and the worker with it.
    ~WorkerThread() {
        blocking([](Worker&) {});
        thread_.quit();
        thread_.wait();
    }

    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Runs `call(worker)` on the worker's thread after every call queued before it, waits for it and returns
    // what it returns. Never from the worker's own thread.
    template <typename Call>
    std::invoke_result_t<Call&, Worker&> blocking(Call call) {
        using Result = std::invoke_result_t<Call&, Worker&>;
        if constexpr (std::is_void_v<Result>) {
            QMetaObject::invokeMethod(
                worker_, [&] { call(*worker_); }, Qt::BlockingQueuedConnection);
        } else {
            Result result{};
            QMetaObject::invokeMethod(
                worker_, [&] { result = call(*worker_); }, Qt::BlockingQueuedConnection);
            return result;
        }
    }

    // Queues `call(worker)` to run on the worker's thread after every call queued before it; returns at once.
    template <typename Call>
    void queued(Call call) {
        QMetaObject::invokeMethod(
            worker_, [worker = worker_, call = std::move(call)]() mutable { call(*worker); },
            Qt::QueuedConnection);
    }

  private:
    QThread thread_;
    Worker* worker_;
};

}  // namespace norvane::net
