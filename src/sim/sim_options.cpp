/*
 * Turns the program's argument list into a CommandLine: a run with checked SimOptions, the help
 * text, or one error message. Every option is registered with QCommandLineParser, the list is
 * parsed, help takes precedence over every check, and then each value is range-checked in turn.
 * The first bad value ends the parse with a message naming the option and its range. Numbers go
 * through numberIn and the lock through credentials. Options with a default value are always
 * checked, while flags and value options without a default are checked only when given, and the
 * fault settings land in options.faults.
 */
#include "sim/sim_options.h"

#include <QCommandLineParser>

#include "sim/module_host.h"
#include "text/gbk.h"

namespace norvane::sim {
namespace {

// The module reports its user name and password as texts of at most 63 bytes.
constexpr std::size_t kCredentialLimit = 63;

// Parses the whole text with toLongLong, which fails on trailing text or an empty string: "12ms"
// and "" both give nullopt, as does 600001 against a high of 600000. Both bounds are inclusive.
std::optional<qint64> numberIn(const QString& text, qint64 low, qint64 high) {
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok || value < low || value > high) return std::nullopt;
    return value;
}

// Splits at the first colon, so the password may itself contain colons: "admin:a:b" gives user
// "admin" and password "a:b". An empty password, as in "admin:", is accepted.
std::optional<protocol::LockCredentials> credentials(const QString& text) {
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    // indexOf gives -1 when there is no colon and 0 when the user name is empty (":pw"); both are
    // refused.
    if (colon <= 0) return std::nullopt;
    protocol::LockCredentials lock{text::utf8ToGbk(text.left(colon).toStdString()),
                                   text::utf8ToGbk(text.mid(colon + 1).toStdString())};
    // The limit counts GBK bytes after conversion, not characters. Each Chinese character takes
    // two bytes, so a user name of 32 Chinese characters (64 bytes) is refused, while one of 31
    // (62 bytes) passes.
    if (lock.user.size() > kCredentialLimit || lock.password.size() > kCredentialLimit) return std::nullopt;
    return lock;
}

}  // namespace

CommandLine parseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Virtual relay and I/O modules that answer the configuration tool on UDP."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption modules(QStringLiteral("modules"),
                                     QStringLiteral("How many modules answer, 1 to 512 (default 3)."),
                                     QStringLiteral("N"), QStringLiteral("3"));
    const QCommandLineOption first(QStringLiteral("first-module"),
                                   QStringLiteral("The first module's number, for distinct MACs across hosts "
                                                  "(default 0)."),
                                   QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption link(
        QStringLiteral("link-mbit"),
        QStringLiteral("Send replies at the rate of a link of this many Mbit/s, as a "
                       "real segment delivers them; 0 for no limit (default 100)."),
        QStringLiteral("MBIT"), QStringLiteral("100"));
    const QCommandLineOption bind(
        QStringLiteral("bind"),
        QStringLiteral("Listen on this IPv4 address only (default: every local address)."),
        QStringLiteral("ADDR"));
    const QCommandLineOption port(QStringLiteral("port"),
                                  QStringLiteral("The UDP port, 0 for any free one (default 1111)."),
                                  QStringLiteral("P"), QStringLiteral("1111"));
    const QCommandLineOption upgradePort(
        QStringLiteral("upgrade-port"),
        QStringLiteral("The firmware upgrade's UDP port, 0 for any free one (default 1110)."),
        QStringLiteral("P"), QStringLiteral("1110"));
    const QCommandLineOption lock(QStringLiteral("lock"),
                                  QStringLiteral("Lock every module with these credentials."),
                                  QStringLiteral("USER:PASSWORD"));
    const QCommandLineOption silent(QStringLiteral("silent"), QStringLiteral("Answer nothing."));
    const QCommandLineOption mqttFails(
        QStringLiteral("mqtt-fails"),
        QStringLiteral("The modules' MQTT clients report a failed connection."));
    const QCommandLineOption delay(QStringLiteral("delay"),
                                   QStringLiteral("Delay every reply by MS milliseconds."),
                                   QStringLiteral("MS"));
    const QCommandLineOption dropEvery(QStringLiteral("drop-every"),
                                       QStringLiteral("Lose every Nth reply datagram."), QStringLiteral("N"));
    const QCommandLineOption otherMac(QStringLiteral("ack-from-other-mac"),
                                      QStringLiteral("Acknowledge with a MAC that is not the module's."));
    const QCommandLineOption withoutApplying(
        QStringLiteral("ack-without-applying"),
        QStringLiteral("Acknowledge writes, resets and reboots without applying them."));
    const QCommandLineOption debugPort(
        QStringLiteral("debug-port"),
        QStringLiteral("The port modules in debug mode copy their traffic to (default 1112)."),
        QStringLiteral("P"), QStringLiteral("1112"));
    const QCommandLineOption debugFlood(
        QStringLiteral("debug-flood"),
        QStringLiteral("Each module in debug mode also sends N debug datagrams a second."),
        QStringLiteral("N"));
    // An option that carries a default returns it from value() when absent. So --modules,
    // --first-module, --link-mbit, --port, --upgrade-port and --debug-port are always validated
    // below.
    parser.addOptions({modules, first, link, bind, port, upgradePort, lock, silent, mqttFails, delay,
                       dropEvery, otherMac, withoutApplying, debugPort, debugFlood});

    CommandLine result;
    // Returns a copy of result marked as an error. Options already filled stay in it, but main
    // exits on Error without using them.
    const auto fail = [&result](const QString& message) {
        result.outcome = CommandLine::Outcome::Error;
        result.message = message;
        return result;
    };
    // parse refuses unknown options and an option missing its value, and errorText says which one.
    if (!parser.parse(arguments)) return fail(parser.errorText());
    // Help is checked before any value, so --help together with a bad --port still prints help and
    // exits 0.
    if (parser.isSet(help)) {
        result.outcome = CommandLine::Outcome::ShowHelp;
        result.message = parser.helpText();
        return result;
    }
    // Positional arguments are refused; the first argument, the program's name, is not counted as
    // one.
    if (!parser.positionalArguments().isEmpty())
        return fail(QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first()));

    SimOptions& options = result.options;
    const auto count = numberIn(parser.value(modules), 1, ModuleHost::kMaxModules);
    if (!count)
        return fail(
            QStringLiteral("--modules takes a number from 1 to 512, not '%1'").arg(parser.value(modules)));
    options.modules = static_cast<std::size_t>(*count);
    // The upper bound keeps module numbers within 16 bits, since plausibleRecord makes each number
    // index + 1 as a uint16. With kMaxModules at 512, as the message says, the first module may be
    // 65023; the last of 512 modules is then index 65534, number 65535.
    const auto firstNumber = numberIn(parser.value(first), 0, 65535 - ModuleHost::kMaxModules);
    if (!firstNumber)
        return fail(QStringLiteral("--first-module takes a number from 0 to %1, not '%2'")
                        .arg(65535 - ModuleHost::kMaxModules)
                        .arg(parser.value(first)));
    options.firstModule = static_cast<std::size_t>(*firstNumber);
    const auto mbit = numberIn(parser.value(link), 0, 100000);
    if (!mbit)
        return fail(
            QStringLiteral("--link-mbit takes a number from 0 to 100000, not '%1'").arg(parser.value(link)));
    // Converts megabits to bits per second: 100 gives 100,000,000, and 0 stays 0, which the help
    // text calls no limit. The largest value, 100000, gives 1e11, which fits in 64 bits.
    options.linkBitsPerSecond = static_cast<std::uint64_t>(*mbit) * 1'000'000;

    if (parser.isSet(bind)) {
        QHostAddress address;
        // setAddress also accepts IPv6 text such as "::1", so the protocol check is what refuses
        // it.
        if (!address.setAddress(parser.value(bind)) || address.protocol() != QAbstractSocket::IPv4Protocol)
            return fail(QStringLiteral("--bind takes an IPv4 address, not '%1'").arg(parser.value(bind)));
        options.endpoint.address = address;
    }
    // Both listening ports accept 0, which the help text calls any free one.
    const auto portNumber = numberIn(parser.value(port), 0, 65535);
    if (!portNumber)
        return fail(
            QStringLiteral("--port takes a number from 0 to 65535, not '%1'").arg(parser.value(port)));
    options.endpoint.port = static_cast<quint16>(*portNumber);
    const auto upgradePortNumber = numberIn(parser.value(upgradePort), 0, 65535);
    if (!upgradePortNumber)
        return fail(QStringLiteral("--upgrade-port takes a number from 0 to 65535, not '%1'")
                        .arg(parser.value(upgradePort)));
    options.upgradePort = static_cast<quint16>(*upgradePortNumber);

    // Valid credentials are later written into every module by main.
    if (parser.isSet(lock)) {
        options.lock = credentials(parser.value(lock));
        if (!options.lock)
            return fail(
                QStringLiteral("--lock takes USER:PASSWORD, a user name and a password of at most 63 bytes "
                               "each, not '%1'")
                    .arg(parser.value(lock)));
    }

    // These are presence-only switches: given means true.
    options.faults.silent = parser.isSet(silent);
    options.mqttConnectionFails = parser.isSet(mqttFails);
    // Without --delay, faults.replyDelay keeps the value FaultSettings starts with.
    if (parser.isSet(delay)) {
        const auto ms = numberIn(parser.value(delay), 0, 600000);
        if (!ms)
            return fail(QStringLiteral("--delay takes milliseconds from 0 to 600000, not '%1'")
                            .arg(parser.value(delay)));
        options.faults.replyDelay = std::chrono::milliseconds(*ms);
    }
    // 0 is refused; going by the help text, 1 loses every reply and 3 loses every third.
    if (parser.isSet(dropEvery)) {
        const auto n = numberIn(parser.value(dropEvery), 1, 1000000);
        if (!n)
            return fail(QStringLiteral("--drop-every takes a number from 1 to 1000000, not '%1'")
                            .arg(parser.value(dropEvery)));
        options.faults.dropEvery = static_cast<std::uint32_t>(*n);
    }
    // Unlike the listening ports, the debug port is only a destination for copies, so 0 is
    // refused.
    const auto debugPortNumber = numberIn(parser.value(debugPort), 1, 65535);
    if (!debugPortNumber)
        return fail(QStringLiteral("--debug-port takes a number from 1 to 65535, not '%1'")
                        .arg(parser.value(debugPort)));
    options.debugPort = static_cast<quint16>(*debugPortNumber);
    // The value is checked only when given; when absent, debugFloodPerSecond stays 0 and main
    // never starts the flood.
    if (parser.isSet(debugFlood)) {
        const auto n = numberIn(parser.value(debugFlood), 1, 100000);
        if (!n)
            return fail(QStringLiteral("--debug-flood takes a number from 1 to 100000, not '%1'")
                            .arg(parser.value(debugFlood)));
        options.debugFloodPerSecond = static_cast<std::uint32_t>(*n);
    }
    options.faults.ackFromOtherMac = parser.isSet(otherMac);
    options.faults.ackWithoutApplying = parser.isSet(withoutApplying);
    return result;
}

}  // namespace norvane::sim
