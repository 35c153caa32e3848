// The program's options: its defaults, every option taken, and a clear refusal of what does not fit.

#include "sim/sim_options.h"

#include <gtest/gtest.h>

namespace norvane::sim {
namespace {

using namespace std::chrono_literals;
using Outcome = CommandLine::Outcome;

// Puts a program name in front, as the first argument of a real command line, so the tests list
// only the options.
CommandLine parse(QStringList arguments) {
    arguments.prepend(QStringLiteral("norvane-module-sim"));
    return parseCommandLine(arguments);
}

TEST(SimOptions, NoOptionsMeanThreeQuietModulesOnPort1111OfEveryAddress) {
    const CommandLine line = parse({});
    ASSERT_EQ(line.outcome, Outcome::Run) << line.message.toStdString();
    EXPECT_EQ(line.options.modules, 3u);
    EXPECT_EQ(line.options.firstModule, 0u);
    // The default link speed is 100'000'000 bits per second; "--link-mbit 0" below yields 0.
    EXPECT_EQ(line.options.linkBitsPerSecond, 100'000'000u);
    EXPECT_EQ(line.options.endpoint.address, QHostAddress(QHostAddress::AnyIPv4));
    EXPECT_EQ(line.options.endpoint.port, 1111);
    EXPECT_EQ(line.options.upgradePort, 1110);
    EXPECT_FALSE(line.options.lock);
    const FaultSettings& f = line.options.faults;
    // One check covers all three fault flags being off.
    EXPECT_FALSE(f.silent || f.ackFromOtherMac || f.ackWithoutApplying);
    EXPECT_FALSE(line.options.mqttConnectionFails);
    EXPECT_EQ(f.replyDelay, 0ms);
    EXPECT_EQ(f.dropEvery, 0u);
    EXPECT_EQ(line.options.debugPort, 1112);
    EXPECT_EQ(line.options.debugFloodPerSecond, 0u);
}

// Every option is given a value other than its default. Zero is accepted for --port and
// --link-mbit here, unlike --debug-port, which is refused at 0 below.
TEST(SimOptions, EveryOptionIsTaken) {
    const CommandLine line = parse({QStringLiteral("--modules"),
                                    QStringLiteral("512"),
                                    QStringLiteral("--first-module"),
                                    QStringLiteral("7"),
                                    QStringLiteral("--link-mbit"),
                                    QStringLiteral("0"),
                                    QStringLiteral("--bind"),
                                    QStringLiteral("198.51.100.1"),
                                    QStringLiteral("--port"),
                                    QStringLiteral("0"),
                                    QStringLiteral("--upgrade-port"),
                                    QStringLiteral("41110"),
                                    QStringLiteral("--lock"),
                                    QStringLiteral("op:pa:ss"),
                                    QStringLiteral("--silent"),
                                    QStringLiteral("--mqtt-fails"),
                                    QStringLiteral("--delay"),
                                    QStringLiteral("1500"),
                                    QStringLiteral("--drop-every"),
                                    QStringLiteral("4"),
                                    QStringLiteral("--ack-from-other-mac"),
                                    QStringLiteral("--ack-without-applying"),
                                    QStringLiteral("--debug-port"),
                                    QStringLiteral("40112"),
                                    QStringLiteral("--debug-flood"),
                                    QStringLiteral("1000")});
    ASSERT_EQ(line.outcome, Outcome::Run) << line.message.toStdString();
    EXPECT_EQ(line.options.modules, 512u);
    EXPECT_EQ(line.options.firstModule, 7u);
    EXPECT_EQ(line.options.linkBitsPerSecond, 0u);
    EXPECT_EQ(line.options.endpoint.address, QHostAddress(QStringLiteral("198.51.100.1")));
    EXPECT_EQ(line.options.endpoint.port, 0);
    EXPECT_EQ(line.options.upgradePort, 41110);
    ASSERT_TRUE(line.options.lock);
    // The split is at the first colon, so "op:pa:ss" gives user "op" and password "pa:ss".
    EXPECT_EQ(*line.options.lock, (protocol::LockCredentials{"op", "pa:ss"})) << "the first colon divides";
    const FaultSettings& f = line.options.faults;
    EXPECT_TRUE(f.silent && f.ackFromOtherMac && f.ackWithoutApplying);
    EXPECT_TRUE(line.options.mqttConnectionFails);
    EXPECT_EQ(f.replyDelay, 1500ms);
    EXPECT_EQ(f.dropEvery, 4u);
    EXPECT_EQ(line.options.debugPort, 40112);
    EXPECT_EQ(line.options.debugFloodPerSecond, 1000u);
}

// Non-ASCII user and password text is split at the colon like ASCII and stored as the exact GBK
// bytes expected below.
TEST(SimOptions, ChineseCredentialsAreKeptAsGbk) {
    const CommandLine line = parse({QStringLiteral("--lock"), QStringLiteral("管理:密码")});
    ASSERT_TRUE(line.options.lock);
    EXPECT_EQ(line.options.lock->user, "\xB9\xDC\xC0\xED");
    EXPECT_EQ(line.options.lock->password, "\xC3\xDC\xC2\xEB");
}

// One refused command line and the text its error message must contain.
struct Refused {
    QStringList arguments;
    const char* mentions;
};

class SimOptionsRefuse : public ::testing::TestWithParam<Refused> {};

// Every refused line must give the Error outcome and a message naming the option.
TEST_P(SimOptionsRefuse, WithAMessageNamingTheOption) {
    const CommandLine line = parse(GetParam().arguments);
    EXPECT_EQ(line.outcome, Outcome::Error);
    EXPECT_TRUE(line.message.contains(QLatin1String(GetParam().mentions))) << line.message.toStdString();
}

// Values just outside what is accepted: --modules 512 is taken above, while 0 and 513 are refused.
// Ports stop at 65535. --bind takes no IPv6 address or host name. --lock needs a colon and a
// non-empty user, and a 64-character password is refused. --debug-flood refuses 0 and 100001 (1000
// is taken above). An option given without its value, an unknown option and a stray word are
// refused too.
INSTANTIATE_TEST_SUITE_P(
    Arguments, SimOptionsRefuse,
    ::testing::Values(
        Refused{{QStringLiteral("--modules"), QStringLiteral("0")}, "--modules"},
        Refused{{QStringLiteral("--modules"), QStringLiteral("513")}, "--modules"},
        Refused{{QStringLiteral("--modules"), QStringLiteral("three")}, "--modules"},
        Refused{{QStringLiteral("--modules"), QStringLiteral("-1")}, "--modules"},
        Refused{{QStringLiteral("--modules")}, "modules"},
        Refused{{QStringLiteral("--port"), QStringLiteral("65536")}, "--port"},
        Refused{{QStringLiteral("--upgrade-port"), QStringLiteral("65536")}, "--upgrade-port"},
        Refused{{QStringLiteral("--bind"), QStringLiteral("::1")}, "--bind"},
        Refused{{QStringLiteral("--bind"), QStringLiteral("host.example")}, "--bind"},
        Refused{{QStringLiteral("--lock"), QStringLiteral("nocolon")}, "--lock"},
        Refused{{QStringLiteral("--lock"), QStringLiteral(":password")}, "--lock"},
        Refused{{QStringLiteral("--lock"), QStringLiteral("u:") + QString(64, QLatin1Char('p'))}, "--lock"},
        Refused{{QStringLiteral("--delay"), QStringLiteral("-5")}, "--delay"},
        Refused{{QStringLiteral("--drop-every"), QStringLiteral("0")}, "--drop-every"},
        Refused{{QStringLiteral("--link-mbit"), QStringLiteral("-1")}, "--link-mbit"},
        Refused{{QStringLiteral("--first-module"), QStringLiteral("65535")}, "--first-module"},
        Refused{{QStringLiteral("--debug-port"), QStringLiteral("0")}, "--debug-port"},
        Refused{{QStringLiteral("--debug-flood"), QStringLiteral("0")}, "--debug-flood"},
        Refused{{QStringLiteral("--debug-flood"), QStringLiteral("100001")}, "--debug-flood"},
        Refused{{QStringLiteral("--bogus")}, "bogus"}, Refused{{QStringLiteral("stray")}, "stray"}));

}  // namespace
}  // namespace norvane::sim
