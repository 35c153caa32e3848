/*
 * Runs the sweep dialog. The constructor builds an AddressSweeper over the ranges, whose callback
 * sends the session's sweep datagram to each address, and starts a 20 ms timer that polls the
 * sweeper. refresh copies the sweeper's position and count into the address label, the bar and the
 * counter. When the sweep has finished, the dialog accepts if the session's send-failure count has
 * not grown since construction; otherwise it stays open and shows how many sends failed. stopSweep
 * halts the sweeper and the timer and rejects.
 */
#include "app/search.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "address_sweeper.h"
#include "controls/control_id.h"
#include "ids/search_ids.h"
#include "session.h"
#include "settings/address_ranges.h"

namespace norvane::ui {
namespace {

using namespace std::chrono_literals;
using namespace ids::search;

// Often enough to follow the sweep, seldom enough to leave the window's thread to the replies.
constexpr auto kRefreshPeriod = 20ms;
// The bar counts in tens of addresses.
constexpr std::uint64_t kBarStep = 10;

template <typename T>
T* named(T* control, int id) {
    control->setObjectName(controlName(id));
    return control;
}

QString progressText(std::uint64_t sent, std::uint64_t total) {
    return QStringLiteral("%1/%2").arg(sent).arg(total);
}

}  // namespace

search::search(session::Session& session, const std::vector<settings::AddressRange>& ranges, QWidget* parent)
    : QDialog(parent),
      session_(session),
      failuresBefore_(session.link().sendFailures()),
      address_(named(new QLabel, kAddress)),
      progress_(named(new QLabel, kProgress)),
      bar_(named(new QProgressBar, kProgressBar)),
      stop_(named(new QPushButton(QStringLiteral("停止搜索")), kStop)) {
    setWindowTitle(QString());
    // Wide enough for the longest dotted address followed by the failure text, so the label keeps
    // its size as addresses change.
    address_->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("255.255.255.255  发送失败")));
    auto* texts = new QHBoxLayout;
    texts->addWidget(address_, 1);
    texts->addWidget(progress_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bar_);
    layout->addLayout(texts);
    layout->addWidget(stop_, 0, Qt::AlignRight);
    connect(stop_, &QPushButton::clicked, this, &search::stopSweep);

    // The datagram is fetched once and captured by value, so every swept address receives the same
    // datagram, sent through session_.
    sweeper_ = std::make_unique<net::AddressSweeper>(
        ranges, [this, datagram = session.sweepDatagram()](std::uint32_t address) {
            session_.sendSwept(datagram, address);
        });
    // The bar moves in steps of ten addresses: 2560 addresses give a range of 0 to 256, and 1000
    // sent addresses show as 100.
    bar_->setRange(0, static_cast<int>(sweeper_->total() / kBarStep));
    progress_->setText(progressText(0, sweeper_->total()));
    connect(&refresh_, &QTimer::timeout, this, &search::refresh);
    refresh_.start(kRefreshPeriod);
}

search::~search() = default;

std::uint64_t search::total() const {
    return sweeper_->total();
}

void search::refresh() {
    const std::uint64_t sent = sweeper_->sent();
    const std::uint32_t address = sweeper_->current();
    // The address label stays empty until something has been sent. The packed address is split
    // high byte first, so 0xC0A80001 gives 192.168.0.1.
    if (sent > 0)
        address_->setText(QString::fromStdString(
            settings::addressText({std::uint8_t(address >> 24), std::uint8_t(address >> 16),
                                   std::uint8_t(address >> 8), std::uint8_t(address)})));
    bar_->setValue(static_cast<int>(sent / kBarStep));
    progress_->setText(progressText(sent, sweeper_->total()));
    if (!sweeper_->finished()) return;
    refresh_.stop();
    // Only failures from this sweep count: the session's running total minus the value read at
    // construction.
    const std::uint64_t failures = session_.link().sendFailures() - failuresBefore_;
    if (failures == 0) {
        accept();
        return;
    }
    address_->setText(QStringLiteral("发送失败 %1 个").arg(failures));
    stop_->setText(QStringLiteral("关闭"));
}

void search::stopSweep() {
    sweeper_->stop();
    refresh_.stop();
    // The counter is rewritten with the final sent count before the dialog closes, so it shows
    // where the sweep stopped.
    progress_->setText(progressText(sweeper_->sent(), sweeper_->total()));  // what was sent, all of it
    reject();
}

}  // namespace norvane::ui
