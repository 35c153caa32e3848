// Virtual modules in the test namespace answer the tool's search: each reply carries the card it came in by.
#include <gtest/gtest.h>

#include <QNetworkInterface>
#include <QTest>

#include "device_link.h"
#include "protocol/requests.h"
#include "record/reply_handler.h"
#include "sim/module_host.h"
#include "sim/plausible_record.h"
#include "sim/sim_server.h"

namespace norvane::net {
namespace {

// The server binds every IPv4 address on an ephemeral port, and the link opens without a card
// list. Every reply handled before the device list holds both modules must carry nvt0's index.
TEST(ReplyCard, EveryReplyToASearchCarriesTheIndexOfTheCardItArrivedBy) {
    const int nvt0 = QNetworkInterface::interfaceIndexFromName(QStringLiteral("nvt0"));
    ASSERT_GT(nvt0, 0);
    // Two records, so list.count() reaching 2 means a reply from each module was handled.
    sim::ModuleHost host(sim::plausibleRecords(2));
    sim::SimServer server(host, sim::Endpoint{QHostAddress(QHostAddress::AnyIPv4), 0});
    ASSERT_TRUE(server.start()) << qPrintable(server.errorString());
    DeviceLink link({.modulePort = server.port()});
    ASSERT_TRUE(link.open());

    record::DeviceList list;
    record::ReplyHandler handler(list);
    std::vector<int> cards;
    QObject::connect(&link, &DeviceLink::datagramsArrived, [&] {
        for (const ReceivedDatagram& d : link.takeReceived()) {
            cards.push_back(d.card);
            handler.handle(d.source, d.bytes);
        }
    });
    link.send(protocol::searchFrame(protocol::Route::Local));
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.count() == 2; }));

    // The count equals the size only when every recorded card index is nvt0's.
    EXPECT_EQ(std::ranges::count(cards, nvt0), std::ssize(cards))
        << "cards seen: " << testing::PrintToString(cards);
}

}  // namespace
}  // namespace norvane::net
