// The firmware upgrade of a 10 MiB image: the upgrade window sends it over real UDP to a virtual module's
// upgrade port that answers every datagram 500 µs late. Stop and wait can go no faster than one round trip
// per block, so the bound is 10240 × the median round trip of one 1037-byte block against the same module,
// measured first; the target is at most 1.1 × that bound for the blocks. With --drop-every N every Nth answer
// is lost and each loss waits out the 2000 ms repeat. Runs inside a test namespace (scripts/bench starts it
// through scripts/netns-run).
//   upgrade_bench [--delay-us US] [--drop-every N] [--round-trips N]
#include <QAbstractButton>
#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QNetworkDatagram>
#include <QTemporaryDir>
#include <QTimer>
#include <QUdpSocket>
#include <algorithm>
#include <cstdio>

#include "bench_app.h"
#include "controls/control_id.h"
#include "ids/fota_ids.h"
#include "prompts/prompter.h"
#include "sim/sim_server.h"
#include "sim/upgrade_host.h"
#include "upgrade/fota.h"
#include "upgrade/upgrade_datagram.h"

using namespace norvane;

namespace {

constexpr double kTargetRatio = 1.1;
constexpr qint64 kGiveUpMs = 30 * 60 * 1000;
constexpr qint64 kPauseMs = upgrade::UpgradeExchange::kPauseAfterStart.count();
const QHostAddress kModule(QStringLiteral("198.51.100.1"));

// Picks the one image and fails on any message.
class BenchPrompter final : public ui::Prompter {
  public:
    explicit BenchPrompter(QString image) : image_(std::move(image)) {}
    void inform(QWidget*, const QString& text) override {
        std::fprintf(stderr, "upgrade_bench: unexpected message: %s\n", qPrintable(text));
        failed = true;
    }
    bool ask(QWidget*, const QString& text) override {
        std::fprintf(stderr, "unexpected question: %s\n", qPrintable(text));
        failed = true;
        return false;
    }
    QString chooseFile(QWidget*, const QString&, const QString&) override { return image_; }
    bool failed = false;

  private:
    QString image_;
};

// The largest image the modules take: a 20-byte header and 10485740 payload bytes.
QString writeImage(const QTemporaryDir& folder) {
    const std::uint32_t declared = upgrade::kMaxImageFileBytes - upgrade::kImageHeaderBytes;
    Bytes file(15, 0);
    file.push_back(0x5A);
    appendBe32(file, declared);
    for (std::uint32_t i = 0; i < declared; ++i)
        file.push_back(static_cast<std::uint8_t>(i * 2654435761u >> 24));
    const QString path = folder.filePath(QStringLiteral("firmware.bin"));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly)) return {};
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<qint64>(file.size()));
    return path;
}

// The median time from sending a 1037-byte block to its answer; the module answers each repeat of block 0.
double medianRoundTripMs(quint16 port, int trips) {
    upgrade::FirmwareImage image;
    image.declaredLength = 4096;
    image.payload.assign(4096, 0x11);
    QUdpSocket socket;
    socket.bind(QHostAddress(QHostAddress::AnyIPv4), 0);
    const auto exchange = [&](const Bytes& request) {
        QElapsedTimer clock;
        clock.start();
        socket.writeDatagram(reinterpret_cast<const char*>(request.data()),
                             static_cast<qint64>(request.size()), kModule, port);
        if (!socket.waitForReadyRead(2000)) return -1.0;
        while (socket.hasPendingDatagrams()) socket.receiveDatagram();
        return static_cast<double>(clock.nsecsElapsed()) / 1e6;
    };
    exchange(upgrade::startRequest(1));
    exchange(upgrade::lengthRequest(image.declaredLength));
    const Bytes block = upgrade::blockRequest(image, 0, upgrade::Step::Block);
    std::vector<double> times;
    for (int i = 0; i < trips; ++i) times.push_back(exchange(block));
    std::ranges::sort(times);
    return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const auto app = bench::benchApp<QApplication>(argc, argv);
    if (!app) return 1;
    QCommandLineParser parser;
    const QCommandLineOption delay(QStringLiteral("delay-us"), QStringLiteral("Answer delay (default 500)."),
                                   QStringLiteral("US"), QStringLiteral("500"));
    const QCommandLineOption drop(QStringLiteral("drop-every"), QStringLiteral("Lose every Nth answer."),
                                  QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption trips(QStringLiteral("round-trips"),
                                   QStringLiteral("Round trips measured for the bound (default 2000)."),
                                   QStringLiteral("N"), QStringLiteral("2000"));
    parser.addOptions({delay, drop, trips});
    parser.process(*app);

    sim::UpgradeHost host;
    host.faults().delayMicroseconds = parser.value(delay).toLongLong();
    sim::SimServer server(host, {QHostAddress(QHostAddress::AnyIPv4), upgrade::kUpgradePort});
    if (!server.start()) {
        std::fprintf(stderr, "upgrade_bench: %s\n", qPrintable(server.errorString()));
        return 1;
    }
    const double roundTripMs = medianRoundTripMs(server.port(), parser.value(trips).toInt());
    if (roundTripMs <= 0) {
        std::fprintf(stderr, "upgrade_bench: the module did not answer\n");
        return 1;
    }
    const double boundMs = 10240 * roundTripMs;

    QTemporaryDir folder;
    BenchPrompter prompter(writeImage(folder));
    ui::fota window(prompter, kModule.toString(), QHostAddress(QHostAddress::AnyIPv4));
    window.show();
    host.faults().dropEvery = parser.value(drop).toUInt();
    auto* status = ui::findControl<QLabel>(window, ids::fota::kStatus);
    ui::findControl<QAbstractButton>(window, ids::fota::kChooseImage)->click();
    QElapsedTimer clock;
    clock.start();
    ui::findControl<QAbstractButton>(window, ids::fota::kStart)->click();
    // An event loop of its own: a wait that sleeps between looks would hold every answer back.
    QEventLoop loop;
    QTimer look;
    look.setInterval(std::chrono::milliseconds(20));
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (status->text().startsWith(QStringLiteral("升级")) || clock.elapsed() > kGiveUpMs) loop.quit();
    });
    look.start();
    loop.exec();
    const bool done = status->text().startsWith(QStringLiteral("升级"));
    const qint64 totalMs = clock.elapsed();
    const bool intact = host.complete() && host.assembledImage().size() == 10485740;
    // The pause is a fixed wait for the module; the start and length requests add two round trips.
    const double blocksMs = static_cast<double>(totalMs - kPauseMs);

    std::printf("upgrade of a 10 MiB image (10240 blocks), answers %lld us late, every %u-th answer lost\n",
                parser.value(delay).toLongLong(), parser.value(drop).toUInt());
    std::printf("  median round trip of one block: %.3f ms; stop-and-wait bound 10240 x that = %.0f ms\n",
                roundTripMs, boundMs);
    std::printf("  whole upgrade: %lld ms (%.2f x bound), the 800 ms pause after the start included\n",
                static_cast<long long>(totalMs), static_cast<double>(totalMs) / boundMs);
    const std::uint32_t dropEvery = parser.value(drop).toUInt();
    if (dropEvery == 0) {
        std::printf("  without the pause: %.0f ms (%.2f x bound, target <= %.1f)\n", blocksMs,
                    blocksMs / boundMs, kTargetRatio);
    } else {
        // 10242 answers (start, length, every block) and the answers to the repeats themselves.
        const std::uint32_t losses = 10242 / (dropEvery - 1);
        std::printf(
            "  about %u answers lost, each waiting out one 2000 ms repeat: %.0f ms beyond the bound\n",
            losses, static_cast<double>(totalMs) - boundMs);
    }
    std::printf("  result: %s, image %s\n", qPrintable(status->text()), intact ? "intact" : "NOT intact");
    if (!done || !intact || prompter.failed) return 1;
    return 0;
}
