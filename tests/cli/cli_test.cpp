// norvane-cli as a user runs it: the real program against virtual modules on the modules' own port, inside
// the test's namespace.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>
#include <QUdpSocket>
#include <memory>

#include "record/layout.h"
#include "sim/module_host.h"
#include "sim/plausible_record.h"
#include "sim/sim_server.h"
#include "text/gbk.h"

namespace norvane::cli {
namespace {

// The port the virtual modules listen on; AnUnknownVerbIsAUsageErrorAndSendsNothing binds it
// itself to catch any datagram the program sends.
constexpr quint16 kModulePort = 1111;

// exitCode stays -1 unless filled from the process; ms is the wall time from start to end of the
// run, which the time-out test bounds.
struct Outcome {
    int exitCode = -1;
    QString out;
    QString err;
    qint64 ms = 0;
};

// Runs the program to its end (at most 20 s) while the modules answer on their own thread.
Outcome cli(const QStringList& arguments) {
    QProcess process;
    QElapsedTimer clock;
    clock.start();
    // NORVANE_CLI is a macro naming the program's path; the arguments are passed without a shell,
    // so no quoting is needed.
    process.start(QStringLiteral(NORVANE_CLI), arguments);
    // A run past 20 s fails the test, but the function still returns whatever exit code and output
    // QProcess then holds.
    EXPECT_TRUE(process.waitForFinished(20000)) << "norvane-cli did not end";
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError()), clock.elapsed()};
}

// A parse error or a document that is no array fails the test, yet an array (possibly empty) is
// still returned so the caller's checks go on running.
QJsonArray jsonArray(const Outcome& run) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(run.out.toUtf8(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << qPrintable(error.errorString());
    EXPECT_TRUE(document.isArray());
    return document.array();
}

class Cli : public testing::Test {
  protected:
    // The server answers on every IPv4 address at kModulePort; ASSERT inside this void helper only
    // leaves the helper, so a test whose server failed to start goes on without one.
    void startModules(std::vector<record::DeviceRecord> records) {
        host = std::make_unique<sim::ModuleHost>(std::move(records));
        server = std::make_unique<sim::SimServer>(
            *host, sim::Endpoint{QHostAddress(QHostAddress::AnyIPv4), kModulePort});
        ASSERT_TRUE(server->start()) << qPrintable(server->errorString());
    }

    // Members are destroyed in reverse order, so server, which was built on *host, goes before
    // host does.
    std::unique_ptr<sim::ModuleHost> host;
    std::unique_ptr<sim::SimServer> server;
};

// Three modules, with the second and third given names the JSON writer and the GBK decoder must
// cope with.
TEST_F(Cli, SearchListsEveryModuleAsJson) {
    std::vector<record::DeviceRecord> records = sim::plausibleRecords(3);
    // Quotes, backslashes and Chinese in one name; bytes that are no GBK in another.
    const std::string awkward = R"(车间 "A" \ 东)";
    records[1].setText(record::offset::kDeviceName, record::offset::kTextWidth, text::utf8ToGbk(awkward));
    // Two raw bytes written straight into the name field, not encoded from UTF-8.
    records[2].setText(record::offset::kDeviceName, record::offset::kTextWidth, "\xff\xfe");
    startModules(records);

    const Outcome run = cli({QStringLiteral("search"), QStringLiteral("--json")});
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.err);
    const QJsonArray listed = jsonArray(run);
    ASSERT_EQ(listed.size(), 3);
    // Expected names in record order: the first keeps its plausible name, the second round-trips
    // through GBK, and each byte of the third that is no GBK becomes U+FFFD.
    const QStringList names{QStringLiteral("一号车间"), QString::fromStdString(awkward),
                            QStringLiteral("\uFFFD\uFFFD")};
    for (qsizetype i = 0; i < 3; ++i) {
        const QJsonObject module = listed[i].toObject();
        // Modules are numbered from 1, so index i carries a MAC ending in 0i+1; the single-digit
        // %1 holds because there are three.
        EXPECT_EQ(module[u"mac"].toString(), QStringLiteral("02-4E-56-00-00-0%1").arg(i + 1));
        EXPECT_EQ(module[u"address"].toString(), QStringLiteral("198.51.100.1"));
        EXPECT_EQ(module[u"firmware"].toString(), i == 1 ? u"V10030" : u"V10020");
        EXPECT_EQ(module[u"model"].toString(), QStringList({u"NV-3232"_qs, u"NV-1616"_qs, u"NV-0808"_qs})[i]);
        EXPECT_EQ(module[u"name"].toString(), names[i]) << i;
    }
}

// 512 modules answering one search must all be listed; a single lost answer changes the count.
TEST_F(Cli, SearchFindsAFullSegment) {
    startModules(sim::plausibleRecords(512));
    const Outcome run = cli({QStringLiteral("search"), QStringLiteral("--json")});
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.err);
    EXPECT_EQ(jsonArray(run).size(), 512);
}

// No modules are started, so nothing answers; --wait 300 keeps the run short. In JSON the result
// is [], and in plain form nothing at all is printed.
TEST_F(Cli, SearchWithNoModuleIsAnEmptyList) {
    const Outcome run = cli({QStringLiteral("search"), QStringLiteral("--json"), QStringLiteral("--wait"),
                             QStringLiteral("300")});
    EXPECT_EQ(run.exitCode, 0) << qPrintable(run.err);
    EXPECT_EQ(jsonArray(run).size(), 0);
    const Outcome plain = cli({QStringLiteral("search"), QStringLiteral("--wait"), QStringLiteral("300")});
    EXPECT_EQ(plain.exitCode, 0);
    EXPECT_TRUE(plain.out.isEmpty()) << qPrintable(plain.out);
}

// Module 2 is given a password; the default show must mask it as ****** and the secret must appear
// nowhere in stdout.
TEST_F(Cli, ShowPrintsTheFieldsAsTheWindowShowsThem) {
    std::vector<record::DeviceRecord> records = sim::plausibleRecords(2);
    records[1].setText(record::offset::kPassword, record::offset::kTextWidth, "s3cret");
    startModules(records);
    const Outcome run = cli({QStringLiteral("show"), QStringLiteral("02-4e-56-00-00-02")});
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.err);
    // Lines are compared whole, so each expected "label: value" must be one line of its own.
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const char* line : {"IP类型: 静态", "波特率: 9600", "校验位: NONE", "数据位: 8", "停止位: 1",
                             "MAC: 02-4E-56-00-00-02", "密码: ******"})
        EXPECT_TRUE(lines.contains(QString::fromUtf8(line))) << line << "\n" << qPrintable(run.out);
    EXPECT_FALSE(run.out.contains(QStringLiteral("s3cret")));

    // The colon form of the MAC, with JSON output and the password shown.
    const Outcome shown = cli({QStringLiteral("show"), QStringLiteral("02:4E:56:00:00:02"),
                               QStringLiteral("--json"), QStringLiteral("--show-password")});
    ASSERT_EQ(shown.exitCode, 0) << qPrintable(shown.err);
    bool found = false;
    // Each array element is an object with "field" and "value"; found ends up reflecting the last
    // 密码 entry seen.
    for (const QJsonValue& field : jsonArray(shown))
        if (field[u"field"].toString() == u"密码") found = field[u"value"].toString() == u"s3cret";
    EXPECT_TRUE(found) << qPrintable(shown.out);
}

// Only module 01 exists, so showing 09 must exit with 1 and name the MAC on stderr.
TEST_F(Cli, ShowOfAModuleNobodyHasFails) {
    startModules(sim::plausibleRecords(1));
    const Outcome run = cli({QStringLiteral("show"), QStringLiteral("02-4E-56-00-00-09")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("02-4E-56-00-00-09"))) << qPrintable(run.err);
}

// Exit 0 and the single line 重启成功 only once the addressed module has acknowledged.
TEST_F(Cli, RebootWaitsForTheModulesAcknowledgement) {
    startModules(sim::plausibleRecords(2));
    const Outcome run = cli({QStringLiteral("reboot"), QStringLiteral("02-4E-56-00-00-02")});
    EXPECT_EQ(run.exitCode, 0) << qPrintable(run.err);
    EXPECT_EQ(run.out.trimmed(), QStringLiteral("重启成功"));
}

TEST_F(Cli, ARebootNobodyAcknowledgesFailsWithinTheTimeOut) {
    startModules(sim::plausibleRecords(1));
    // Acknowledgements now come from a MAC other than the one addressed, and the test expects the
    // program to fail with 重启失败 rather than accept them.
    host->faults().setAckFromOtherMac(true);
    const Outcome run = cli({QStringLiteral("reboot"), QStringLiteral("02-4E-56-00-00-01")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("重启失败"))) << qPrintable(run.err);
    // The search, the 500 ms pause and the operation's time-out, with room for a loaded machine.
    EXPECT_LT(run.ms, 1000 + 500 + 3000 + 2500);
}

// Exit code 2 marks a usage error; the empty argument list and a MAC of "x" are refused the same
// way as an unknown verb.
TEST_F(Cli, AnUnknownVerbIsAUsageErrorAndSendsNothing) {
    QUdpSocket modulePort;
    // No server is started; this socket takes the module port so any datagram the program sends
    // would queue here.
    ASSERT_TRUE(modulePort.bind(QHostAddress(QHostAddress::AnyIPv4), kModulePort));
    for (const QStringList& arguments :
         {QStringList{QStringLiteral("frobnicate")},
          QStringList{QStringLiteral("reboot"), QStringLiteral("x")}, QStringList{}}) {
        const Outcome run = cli(arguments);
        EXPECT_EQ(run.exitCode, 2) << qPrintable(arguments.join(u' '));
        EXPECT_TRUE(run.err.contains(QStringLiteral("usage:"))) << qPrintable(run.err);
    }
    // Gives a stray datagram 200 ms to arrive before the port is checked for pending data.
    QTest::qWait(200);
    EXPECT_FALSE(modulePort.hasPendingDatagrams());
}

// Exit code 3 is expected when --card names an address the test expects no local card to have, and
// stderr must name that address.
TEST_F(Cli, AnAddressNoCardHasCannotBeSearchedBy) {
    const Outcome run =
        cli({QStringLiteral("search"), QStringLiteral("--card"), QStringLiteral("203.0.113.99")});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_TRUE(run.err.contains(QStringLiteral("203.0.113.99"))) << qPrintable(run.err);
}

}  // namespace
}  // namespace norvane::cli
