#include "session.h"

#include <algorithm>
#include <utility>

#include "protocol/tags.h"
#include "readout/clock_text.h"
#include "readout/displayed_item_text.h"
#include "readout/network_test_text.h"

namespace norvane::session {
namespace {

using namespace std::chrono_literals;

constexpr auto kBroadcastDelay = 200ms;
constexpr auto kTakeDelay = 10ms;

QString utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

Session::Session(Options options, QObject* parent)
    : QObject(parent), options_(std::move(options)), cards_(options_.cards()), link_(options_.link) {
    // Replies are taken a few milliseconds after the first of a burst arrives, so a burst is handled, and
    // its views redrawn, in a few large batches rather than one per datagram.
    takeTimer_.setSingleShot(true);
    takeTimer_.setTimerType(Qt::PreciseTimer);
    connect(&takeTimer_, &QTimer::timeout, this, &Session::takeReplies);
    connect(&link_, &net::DeviceLink::datagramsArrived, this, [this] {
        if (!takeTimer_.isActive()) takeTimer_.start(kTakeDelay);
    });
    searchBroadcast_.setSingleShot(true);
    connect(&searchBroadcast_, &QTimer::timeout, this, &Session::broadcastSearch);
    operationTimeout_.setSingleShot(true);
    // A coarse timer may fire 5 % early; a time-out of 3 s means 3 s.
    operationTimeout_.setTimerType(Qt::PreciseTimer);
    connect(&operationTimeout_, &QTimer::timeout, this, [this] {
        const operation::Operation failed = pending_.current();
        apply(pending_.timeout(), Ending{failed, false});
    });
    chooseCard(0);
}

Session::~Session() = default;

bool Session::chooseCard(int entry) {
    if (entry <= 0 || std::cmp_greater(entry, cards_.size())) {
        // Unbound, and a search leaves once by every card, so it reaches the modules behind each.
        std::vector<int> every;
        for (const net::NetworkCard& card : cards_)
            if (std::ranges::find(every, card.interfaceIndex) == every.end())
                every.push_back(card.interfaceIndex);
        return link_.open({}, std::move(every));
    }
    const net::NetworkCard& card = cards_[static_cast<std::size_t>(entry - 1)];
    return link_.open(card.address, {card.interfaceIndex});
}

void Session::setLock(std::optional<protocol::LockCredentials> lock) {
    lock_ = lock;
    link_.setLock(std::move(lock));
}

Bytes Session::sweepDatagram() const {
    return protocol::searchFrame(protocol::Route::CrossRouter, lock_ ? &*lock_ : nullptr);
}

void Session::sendSwept(ByteView datagram, std::uint32_t address) {
    link_.sendNow(datagram, address);
}

std::optional<std::size_t> Session::find(const MacAddress& mac) const {
    const int index = devices_.find(mac);
    if (index < 0) return std::nullopt;
    return static_cast<std::size_t>(index);
}

void Session::startSearch() {
    clearDevices();
    searchBroadcast_.start(kBroadcastDelay);
}

void Session::clearDevices() {
    devices_.clear();
    announced_ = 0;
    cardOfModule_.clear();
    Q_EMIT listCleared();
}

void Session::broadcastSearch() {
    link_.send(protocol::searchFrame(protocol::Route::Local));
}

QHostAddress Session::destinationOf(std::size_t module) const {
    if (!crossRouter_) return {};
    const auto a = devices_[module].sourceAddress();
    return QHostAddress(quint32{a[0]} << 24 | quint32{a[1]} << 16 | quint32{a[2]} << 8 | a[3]);
}

protocol::Route Session::route() const {
    return crossRouter_ ? protocol::Route::CrossRouter : protocol::Route::Local;
}

int Session::cardOf(std::size_t module) const {
    const auto it = cardOfModule_.find(devices_[module].mac());
    return it == cardOfModule_.end() ? 0 : it->second;
}

void Session::send(std::size_t module, ByteView frame) {
    send(module, frame, destinationOf(module));
}

void Session::send(std::size_t module, ByteView frame, const QHostAddress& destination) {
    link_.send(frame, destination, cardOf(module));
}

void Session::takeReplies() {
    // Handled one by one from the session's own queue, so that a message box a view opens for a reply, whose
    // loop handles the next ones, keeps them in arrival order.
    for (net::ReceivedDatagram& datagram : link_.takeReceived()) queued_.push_back(std::move(datagram));
    while (!queued_.empty()) {
        const net::ReceivedDatagram datagram = std::move(queued_.front());
        queued_.pop_front();
        handle(datagram);
    }
    if (devices_.count() > announced_) {
        const std::size_t first = std::exchange(announced_, devices_.count());
        Q_EMIT modulesListed(first, announced_ - first);
    }
}

void Session::handle(const net::ReceivedDatagram& datagram) {
    std::optional<std::array<std::uint8_t, 8>> clock;
    std::vector<std::string> messages;
    std::optional<std::string> networkTest;
    std::vector<std::uint8_t> storedTags;
    const record::ReplyOutcome outcome = replies_.handle(
        datagram.source, datagram.bytes,
        [&](const record::DeviceRecord& record, const protocol::ConfigItem& item, bool stored) {
            liveState_.afterItem(record, item, stored);
            if (stored) storedTags.push_back(item.tag);
            if (stored && item.tag == protocol::tag::kClock && item.value.size() == 8)
                std::ranges::copy(item.value, clock.emplace().begin());
            // An answer that runs past its datagram is no answer.
            if (item.tag == protocol::tag::kNetworkTest && item.complete)
                networkTest = readout::networkTestText(item.value);
            if (auto text = readout::displayedItemText(item.tag, item.value, stored))
                messages.push_back(std::move(*text));
        });
    using Kind = record::ReplyOutcome::Kind;
    switch (outcome.kind) {
        case Kind::Listed:
        case Kind::Read:
            if (clock) readout::normalizeWeekday(devices_[outcome.index]);
            cardOfModule_[outcome.mac] = datagram.card;
            Q_EMIT moduleChanged(outcome.index, outcome.kind == Kind::Listed);
            Q_EMIT moduleAnswered(outcome.mac, storedTags);
            break;
        case Kind::ReadUnlisted:
            Q_EMIT moduleAnswered(outcome.mac, storedTags);
            break;
        case Kind::Acknowledged:
            Q_EMIT acknowledged(outcome.code, outcome.mac);
            if (const operation::Operation waiting = pending_.current();
                const auto step = pending_.acknowledge(outcome.code, outcome.mac))
                apply(*step, Ending{waiting, true});
            break;
        case Kind::Dropped:
        case Kind::ListFull:
            break;
    }
    // Whichever module sent them, listed or not.
    if (clock) Q_EMIT clockRead(utf8(readout::clockText(*clock)));
    if (networkTest) Q_EMIT networkTestAnswered(utf8(*networkTest));
    for (const std::string& text : messages) Q_EMIT itemMessage(utf8(text));
}

}  // namespace norvane::session
