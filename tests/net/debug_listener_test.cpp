// The debug listener stamps each datagram with the clock it is given, over real UDP in the test namespace.
#include "debug_listener.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QUdpSocket>
#include <atomic>
#include <thread>

namespace norvane::net {
namespace {

TEST(DebugListenerClock, StampsEachDatagramOnTheWorkerThreadWithTheClockGiven) {
    // A pinned clock that moves one second a reading, so that each stamp shows which reading it got.
    const QDateTime pinned(QDate(2024, 2, 29), QTime(23, 59, 59, 998));
    std::atomic<int> readings = 0;
    std::atomic<bool> readOnOwnersThread = false;
    const auto ownersThread = std::this_thread::get_id();
    DebugListener listener({.port = 0, .clock = [&] {
                                if (std::this_thread::get_id() == ownersThread) readOnOwnersThread = true;
                                return pinned.addSecs(readings++);
                            }});
    ASSERT_TRUE(listener.listening());
    std::vector<DebugDatagram> received;
    QObject::connect(&listener, &DebugListener::datagramsArrived, [&] {
        for (DebugDatagram& d : listener.takeReceived()) received.push_back(std::move(d));
    });

    QUdpSocket sender;
    for (const QByteArray& text : {QByteArray("one"), QByteArray("two")})
        ASSERT_EQ(sender.writeDatagram(text, QHostAddress::LocalHost, listener.port()), text.size());
    ASSERT_TRUE(QTest::qWaitFor([&] { return received.size() == 2; }));

    EXPECT_EQ(received[0].bytes, (Bytes{'o', 'n', 'e'}));
    EXPECT_EQ(received[0].arrivedMs, pinned.toMSecsSinceEpoch());
    EXPECT_EQ(received[1].bytes, (Bytes{'t', 'w', 'o'}));
    EXPECT_EQ(received[1].arrivedMs, pinned.addSecs(1).toMSecsSinceEpoch());
    EXPECT_FALSE(readOnOwnersThread);
}

}  // namespace
}  // namespace norvane::net
