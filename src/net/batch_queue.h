#pragma once

#include <QMetaObject>
#include <QObject>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace norvane::net {

// Items one thread hands to another, taken in batches. push() may come from any thread; the first item of a
// batch posts one notice to the owner's thread, and take() there returns everything queued so far, in
// arrival order. An owner that is busy for a while loses nothing: the items wait, however many, until it
// takes them.
template <typename Item>
class BatchQueue final {
  public:
    // `notice` runs on the thread of `owner`, through its event loop, once for each batch; a notice still
    // on its way when the owner goes is dropped with it. The queue lives as long as its owner (a member).
    BatchQueue(QObject* owner, std::function<void()> notice) : owner_(owner), notice_(std::move(notice)) {}
    BatchQueue(const BatchQueue&) = delete;
    BatchQueue& operator=(const BatchQueue&) = delete;

    void push(Item item) {
        bool first = false;
        {
            std::lock_guard lock(mutex_);
            first = items_.empty();
            items_.push_back(std::move(item));
        }
        if (first)
            QMetaObject::invokeMethod(
                owner_, [this] { notice_(); }, Qt::QueuedConnection);
    }

    // Everything queued, oldest first; empty when an earlier take() already had it.
    std::vector<Item> take() {
        std::lock_guard lock(mutex_);
        return std::exchange(items_, {});
    }

  private:
    QObject* owner_;
    std::function<void()> notice_;
    std::mutex mutex_;
    std::vector<Item> items_;
};

}  // namespace norvane::net
