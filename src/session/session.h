#pragma once

#include <QHostAddress>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "device_link.h"
#include "live/live_state_mirror.h"
#include "local_clock.h"
#include "network_cards.h"
#include "operation/pending_operation.h"
#include "protocol/requests.h"
#include "record/reply_handler.h"

namespace norvane::session {

struct SessionOptions {
    net::DeviceLink::Options link;
    // The PC's local time, read when the clock calibration leaves; tests pin it.
    net::LocalClock clock = net::systemLocalTime;
    // The network cards offered; by default the system's.
    std::function<std::vector<net::NetworkCard>()> cards = net::networkCards;
};

// The conversation with the modules, without a window: the one device link, the device list, the reply
// handler, the live-state mirror and the one operation that waits for an acknowledgement. It lives on the
// thread that uses it and handles every reply there, one at a time, in arrival order; what happened reaches
// its views (the windows, the command line) through its signals. Every frame leaves through send(), by the
// destination rule, with the access lock's prefix while the lock is in use.
class Session final : public QObject {
    Q_OBJECT
  public:
    using Options = SessionOptions;

    explicit Session(Options options = {}, QObject* parent = nullptr);
    ~Session() override;

    // The cards a search can leave by, in the order the card list offers them after its default entry.
    const std::vector<net::NetworkCard>& cards() const { return cards_; }
    // Opens the socket for a card-list entry: 0 is the default (unbound; a search leaves by every card), n
    // binds cards()[n - 1]. False when the bind failed; the socket then works unbound.
    bool chooseCard(int entry);

    // "跨路由器搜": commands go to the address a module answered from, and carry the cross-router route flag.
    void setCrossRouter(bool on) { crossRouter_ = on; }
    bool crossRouter() const { return crossRouter_; }
    void setLock(std::optional<protocol::LockCredentials> lock);

    // The range sweep's datagram: the discovery search with the cross-router route flag and, while the lock
    // is in use, its prefix built in, so that sendSwept() sends it unchanged.
    Bytes sweepDatagram() const;
    // Sends a prepared sweep datagram to the module port of an address (a number, first octet highest) on the
    // link's socket, from the calling thread (the sweep's), so replies come back to the link's receiver like
    // any search reply.
    void sendSwept(ByteView datagram, std::uint32_t address);

    record::DeviceList& devices() { return devices_; }
    const record::DeviceList& devices() const { return devices_; }
    std::optional<std::size_t> find(const MacAddress& mac) const;
    // The status of the module whose control panel was opened last, kept up to date by its replies.
    live::LiveStateMirror& liveState() { return liveState_; }
    net::DeviceLink& link() { return link_; }

    // "搜索设备": empties the list now and broadcasts the search 200 ms later.
    void startSearch();
    // Empties the list (listCleared) without searching, as a search across routers starts.
    void clearDevices();
    // The discovery search, broadcast at once by every card of the chosen entry.
    void broadcastSearch();

    // Sends a frame for a listed module by the destination rule: to the address it last answered from while
    // "跨路由器搜" is on, else broadcast once, by the card its reply came in on.
    void send(std::size_t module, ByteView frame);
    // The address the destination rule gives a module now (the null address for the broadcast), and a send
    // to an address taken earlier: a window that queries its module fixes the address when it opens.
    QHostAddress destinationOf(std::size_t module) const;
    void send(std::size_t module, ByteView frame, const QHostAddress& destination);

    // The commands that wait for the module's acknowledgement: each starts the one pending operation (taking
    // over one still waiting) and sends after its pause, so replies keep being handled meanwhile.
    // The configuration save of the module's record as it is now; the reason (UTF-8) when the module cannot
    // take it, and then nothing is sent and whatever waits goes on waiting.
    std::optional<QString> save(std::size_t module);
    void reboot(std::size_t module);
    void factoryReset(std::size_t module, bool deep);
    // Sends the record's debug-mode flag.
    void debugMode(std::size_t module);
    void calibrateClock(std::size_t module);
    // Queries that answer without an operation.
    void networkTest(std::size_t module);
    void trafficQuery(std::size_t module);
    void pollClock(std::size_t module);

  Q_SIGNALS:
    void listCleared();
    // Modules new to the list since the last notice, once per batch of replies: [first, first + count).
    void modulesListed(std::size_t first, std::size_t count);
    // A listed module's record changed; `searchReply` when a search reply (or a later piece of one) did it.
    void moduleChanged(std::size_t index, bool searchReply);
    // A module answered: its MAC and the tags of the items stored, whether it is listed or not.
    void moduleAnswered(const MacAddress& mac, const std::vector<std::uint8_t>& storedTags);
    void acknowledged(std::uint8_t code, const MacAddress& mac);
    // The module clock item, as the window shows it.
    void clockRead(const QString& text);
    // A step of the pending operation: its new status text (when it has one) and the buttons it locks.
    void operationStepped(const QString& status, bool hasStatus, const operation::LockedButtons& locked);
    // The pending operation ended by its acknowledgement (`succeeded`) or its time-out, with the status text.
    void operationFinished(operation::Operation operation, bool succeeded, const QString& status);
    // The answer to the external-network test: its result text, or "测试失败" when empty.
    void networkTestAnswered(const QString& text);
    // A reply item that says something as soon as it is handled (calibration status and values, traffic).
    void itemMessage(const QString& text);

  private:
    protocol::Route route() const;
    int cardOf(std::size_t module) const;
    void takeReplies();
    void handle(const net::ReceivedDatagram& datagram);
    void start(operation::Operation operation, std::size_t module, std::chrono::milliseconds pause,
               std::function<std::vector<Bytes>()> build);
    // The operation a step ends, and how.
    struct Ending {
        operation::Operation operation;
        bool succeeded;
    };
    void apply(const operation::OperationStep& step, std::optional<Ending> ending = std::nullopt);

    Options options_;
    std::vector<net::NetworkCard> cards_;
    net::DeviceLink link_;
    record::DeviceList devices_;
    record::ReplyHandler replies_{devices_};
    live::LiveStateMirror liveState_;
    operation::PendingOperation pending_;
    std::deque<net::ReceivedDatagram> queued_;
    std::size_t announced_ = 0;
    // The card each module's last reply arrived by, so its broadcasts leave once, by that card.
    std::map<MacAddress, int> cardOfModule_;
    bool crossRouter_ = false;
    std::optional<protocol::LockCredentials> lock_;

    QTimer takeTimer_;        // takes the replies of a burst 10 ms after its first one
    QTimer searchBroadcast_;  // the broadcast 200 ms after a search starts
    QTimer operationTimeout_;
};

}  // namespace norvane::session
