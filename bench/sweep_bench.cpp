// The range sweep across a router (netns-run --topology router): 10,000 addresses of 198.18.0.0/15, routed
// to the module segment, where a receiver notes when each search arrives. Prints the rate (aim: 1000 a
// second), the most frames in any 10 ms, the sweep thread's CPU time, the stop latency of a 65,536-address
// sweep and how late an event posted to the window's thread every 10 ms is handled (aim: within 100 ms).
//   scripts/netns-run --topology router -- build-bench/bench/sweep_bench
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "address_sweeper.h"
#include "app/search.h"
#include "bench_app.h"
#include "controls/control_id.h"
#include "ids/search_ids.h"
#include "namespace_scope.h"
#include "session.h"

using namespace norvane;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

namespace {

bool ip(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral("ip"), arguments);
    return process.waitForFinished() && process.exitCode() == 0;
}

// A UDP socket in the module segment's namespace that notes the arrival time of every datagram.
class Receiver final {
  public:
    explicit Receiver(const std::string& space) {
        const test::NamespaceScope inside(space);
        fd_ = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in any{};
        any.sin_family = AF_INET;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&any), sizeof any);
        socklen_t length = sizeof any;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&any), &length);
        port_ = ntohs(any.sin_port);
        timeval wait{0, 50000};
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        // The kernel's arrival time, so that a receiving thread that runs late does not bunch the arrivals.
        const int on = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_TIMESTAMPNS, &on, sizeof on);
        thread_ = std::thread([this] {
            char buffer[2048];
            char control[256];
            while (!stop_) {
                iovec data{buffer, sizeof buffer};
                msghdr message{};
                message.msg_iov = &data;
                message.msg_iovlen = 1;
                message.msg_control = control;
                message.msg_controllen = sizeof control;
                if (::recvmsg(fd_, &message, 0) <= 0) continue;
                const std::lock_guard guard(mutex_);
                arrivals_.push_back(arrival(message));
            }
        });
    }
    ~Receiver() {
        stop_ = true;
        thread_.join();
        ::close(fd_);
    }
    quint16 port() const { return port_; }
    std::vector<Clock::time_point> take() {
        const std::lock_guard guard(mutex_);
        return std::exchange(arrivals_, {});
    }

  private:
    // The datagram's kernel time stamp (CLOCK_REALTIME) moved onto the steady clock.
    static Clock::time_point arrival(msghdr& message) {
        for (cmsghdr* c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c)) {
            if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SCM_TIMESTAMPNS) continue;
            timespec stamp{};
            std::memcpy(&stamp, CMSG_DATA(c), sizeof stamp);
            const auto wall = std::chrono::system_clock::time_point(
                std::chrono::duration_cast<std::chrono::system_clock::duration>(
                    std::chrono::seconds(stamp.tv_sec) + std::chrono::nanoseconds(stamp.tv_nsec)));
            return Clock::now() -
                   std::chrono::duration_cast<Clock::duration>(std::chrono::system_clock::now() - wall);
        }
        return Clock::now();
    }

    int fd_ = -1;
    quint16 port_ = 0;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::vector<Clock::time_point> arrivals_;
    std::thread thread_;
};

// The sweep thread's CPU time so far, in ms, from /proc; -1 when it is not running.
double sweepThreadCpuMs() {
    for (const QString& task :
         QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(task));
        if (!comm.open(QIODevice::ReadOnly) || comm.readAll().trimmed() != net::AddressSweeper::kThreadName)
            continue;
        QFile stat(QStringLiteral("/proc/self/task/%1/stat").arg(task));
        if (!stat.open(QIODevice::ReadOnly)) return -1;
        const QList<QByteArray> fields = stat.readAll().split(')').last().trimmed().split(' ');
        const double ticks = fields.at(11).toDouble() + fields.at(12).toDouble();  // utime, stime
        return ticks * 1000.0 / static_cast<double>(::sysconf(_SC_CLK_TCK));
    }
    return -1;
}

// Posts an event to the window's thread every 10 ms from another thread and keeps the longest wait.
class Responsiveness final {
  public:
    Responsiveness() {
        thread_ = std::thread([this] {
            while (!stop_) {
                const Clock::time_point posted = Clock::now();
                QMetaObject::invokeMethod(
                    qApp,
                    [this, posted] {
                        const auto late =
                            std::chrono::duration<double, std::milli>(Clock::now() - posted).count();
                        double known = worst_.load();
                        while (late > known && !worst_.compare_exchange_weak(known, late)) {
                        }
                    },
                    Qt::QueuedConnection);
                std::this_thread::sleep_for(10ms);
            }
        });
    }
    ~Responsiveness() {
        stop_ = true;
        thread_.join();
        QCoreApplication::processEvents();  // the events still posted need this object
    }
    double worstMs() const { return worst_.load(); }
    void reset() { worst_ = 0; }

  private:
    std::atomic<bool> stop_{false};
    std::atomic<double> worst_{0};
    std::thread thread_;
};

settings::AddressRange rangeOf(std::uint32_t first, std::uint32_t count) {
    const std::uint32_t last = first + count - 1;
    const auto octets = [](std::uint32_t a) {
        return std::array<std::uint8_t, 4>{std::uint8_t(a >> 24), std::uint8_t(a >> 16), std::uint8_t(a >> 8),
                                           std::uint8_t(a)};
    };
    return {octets(first), octets(last)};
}

}  // namespace

int main(int argc, char** argv) {
    const auto app = bench::benchApp<QApplication>(argc, argv);
    if (!app) return 1;
    const char* router = std::getenv("NVT_NS_ROUTER");
    const char* moduleSegment = std::getenv("NVT_NS_HOST_B");
    if (!router || !moduleSegment) {
        std::fprintf(stderr, "sweep_bench: run it with scripts/netns-run --topology router\n");
        return 1;
    }
    // The benchmarking range, routed to the module segment, where every address of it is local.
    if (!ip({QStringLiteral("-n"), QLatin1String(router), QStringLiteral("route"), QStringLiteral("replace"),
             QStringLiteral("198.18.0.0/15"), QStringLiteral("via"), QStringLiteral("203.0.113.2")}) ||
        !ip({QStringLiteral("-n"), QLatin1String(moduleSegment), QStringLiteral("route"),
             QStringLiteral("replace"), QStringLiteral("local"), QStringLiteral("198.18.0.0/15"),
             QStringLiteral("dev"), QStringLiteral("lo")})) {
        std::fprintf(stderr, "sweep_bench: cannot route 198.18.0.0/15 to the module segment\n");
        return 1;
    }
    Receiver receiver(moduleSegment);
    session::Session session(session::Session::Options{.link = {.modulePort = receiver.port()}});
    constexpr std::uint32_t kBenchStart = 198u << 24 | 18u << 16;

    // 10,000 addresses, to the end.
    double cpuMs = -1;
    {
        Responsiveness responsiveness;
        ui::search window(session, {rangeOf(kBenchStart, 10000)});
        QTimer cpu;
        QObject::connect(&cpu, &QTimer::timeout, [&] { cpuMs = std::max(cpuMs, sweepThreadCpuMs()); });
        cpu.start(50);
        double firstPaintMs = 0;
        QTimer::singleShot(300, [&] {
            firstPaintMs = responsiveness.worstMs();
            responsiveness.reset();
        });
        window.exec();
        const double worstMs = responsiveness.worstMs();
        QThread::msleep(200);  // the last frames on their way
        const std::vector<Clock::time_point> arrivals = receiver.take();
        if (arrivals.size() < 2) {
            std::fprintf(stderr, "sweep_bench: %zu frames arrived\n", arrivals.size());
            return 1;
        }
        const double seconds = std::chrono::duration<double>(arrivals.back() - arrivals.front()).count();
        // The most frames in any 10 ms, and how many frames arrived with more than 12 in the 10 ms before.
        std::size_t most = 0;
        std::size_t crowded = 0;
        for (std::size_t i = 0, j = 0; j < arrivals.size(); ++j) {
            while (arrivals[j] - arrivals[i] >= 10ms) ++i;
            most = std::max(most, j - i + 1);
            if (j - i + 1 > 12) ++crowded;
        }
        std::printf(
            "sweep of 10000 addresses across the router: %zu frames arrived in %.3f s, %.1f frames/s\n",
            arrivals.size(), seconds, static_cast<double>(arrivals.size() - 1) / seconds);
        std::printf("most frames in any 10 ms: %zu; frames with more than 12 in the 10 ms before them: %zu\n",
                    most, crowded);
        std::printf("sweep thread CPU: %.0f ms (sampled every 50 ms while it ran)\n", cpuMs);
        std::printf(
            "window thread: an event posted every 10 ms waited at most %.1f ms while the sweep ran "
            "(%.1f ms in the first 300 ms, as the window first paints)\n",
            worstMs, firstPaintMs);
    }

    // 65,536 addresses, stopped after half a second.
    {
        ui::search window(session, {rangeOf(kBenchStart, 65536)});
        Clock::time_point pressed;
        QTimer::singleShot(500, [&] {
            pressed = Clock::now();
            ui::findControl<QPushButton>(window, ids::search::kStop)->click();
        });
        window.exec();
        const Clock::time_point closed = Clock::now();
        QThread::msleep(300);
        const std::vector<Clock::time_point> arrivals = receiver.take();
        const double closeMs = std::chrono::duration<double, std::milli>(closed - pressed).count();
        const double lastFrameMs =
            arrivals.empty() ? 0
                             : std::chrono::duration<double, std::milli>(arrivals.back() - pressed).count();
        std::printf(
            "stop of a 65536-address sweep: window closed %.2f ms after 停止搜索; last frame arrived "
            "%.2f ms after it; %zu frames sent\n",
            closeMs, lastFrameMs, arrivals.size());
    }
    return 0;
}
