/*
 * Carries out each command-line verb on an open session and prints the outcome. run dispatches on
 * the verb, and every verb begins with a broadcast search waited for by runSearch before it reads
 * the session's device list. Search prints every module found; show and the maintenance verbs
 * first find the one module with the invocation's MAC. Reboot and the resets then wait in a local
 * event loop for the session's operationFinished signal. Findings go to standard output, failures
 * to standard error, and the return value is an Exit status.
 */
#include "verbs.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>
#include <cstdio>

#include "readout/address_text.h"
#include "search_run.h"
#include "session.h"
#include "shown_fields.h"
#include "text/gbk.h"

namespace norvane::cli {
namespace {

// Firmware, model and name are stored as GBK bytes in the record and are converted to UTF-8 before
// becoming a QString.
QString fromGbk(std::string_view gbk) {
    return QString::fromStdString(text::gbkToUtf8(gbk));
}

QString macText(const MacAddress& mac) {
    return QString::fromStdString(readout::macText(mac));
}

// Flushes at once, because each call makes a new stream on standard output.
void print(const QString& text) {
    QTextStream(stdout) << text << Qt::flush;
}

void printError(const QString& text) {
    QTextStream(stderr) << "norvane-cli: " << text << '\n' << Qt::flush;
}

int search(session::Session& session, const Invocation& invocation) {
    runSearch(session, invocation.waitMs);
    const record::DeviceList& modules = session.devices();
    // Keys and values share one order: key k pairs with value k, both in the JSON object and as
    // the k-th tab-separated column.
    const QStringList keys{QStringLiteral("address"), QStringLiteral("mac"), QStringLiteral("firmware"),
                           QStringLiteral("model"), QStringLiteral("name")};
    QJsonArray listed;
    QString lines;
    for (std::size_t i = 0; i < modules.count(); ++i) {
        const record::DeviceRecord& r = modules[i];
        const QStringList values{QString::fromStdString(readout::ipv4Text(r.sourceAddress())),
                                 macText(r.mac()), fromGbk(r.firmware()), fromGbk(r.model()),
                                 fromGbk(r.name())};
        QJsonObject module;
        for (qsizetype k = 0; k < keys.size(); ++k) module.insert(keys[k], values[k]);
        listed.append(module);
        lines += values.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    // With no module in the list, the text form prints nothing and the JSON form an empty array.
    print(invocation.json ? QString::fromUtf8(QJsonDocument(listed).toJson()) : lines);
    return kSuccess;
}

// The module with the invocation's MAC, found by a search, or nothing after saying so.
std::optional<std::size_t> findModule(session::Session& session, const Invocation& invocation) {
    runSearch(session, invocation.waitMs);
    // The returned index is the module's place in session.devices(), which show reads and the
    // maintenance calls take.
    const auto found = session.find(invocation.mac);
    if (!found) printError(QStringLiteral("no module %1 answered the search").arg(macText(invocation.mac)));
    return found;
}

int show(session::Session& session, const Invocation& invocation) {
    const auto module = findModule(session, invocation);
    if (!module) return kNoAnswer;
    const std::vector<ShownField> fields = shownFields(session.devices()[*module], invocation.showPassword);
    if (invocation.json) {
        QJsonArray array;
        for (const ShownField& field : fields)
            array.append(QJsonObject{{QStringLiteral("id"), field.id},
                                     {QStringLiteral("field"), field.name},
                                     {QStringLiteral("value"), field.value}});
        print(QString::fromUtf8(QJsonDocument(array).toJson()));
        return kSuccess;
    }
    QString lines;
    for (const ShownField& field : fields)
        lines += field.name + QStringLiteral(": ") + field.value + QLatin1Char('\n');
    print(lines);
    return kSuccess;
}

// Reboot or a factory reset: the operation ends with the module's acknowledgement or its time-out.
int maintain(session::Session& session, const Invocation& invocation) {
    const auto module = findModule(session, invocation);
    if (!module) return kNoAnswer;
    QEventLoop loop;
    bool succeeded = false;
    QString status;
    // The first operationFinished signal, whatever its operation, stores its success and status
    // text and ends the wait.
    QObject::connect(&session, &session::Session::operationFinished, &loop,
                     [&](operation::Operation, bool ok, const QString& text) {
                         succeeded = ok;
                         status = text;
                         loop.quit();
                     });
    // Reset and DeepReset both send a factory reset; the deep flag is true only for DeepReset.
    if (invocation.verb == Verb::Reboot)
        session.reboot(*module);
    else
        session.factoryReset(*module, invocation.verb == Verb::DeepReset);
    loop.exec();
    // A failed or timed-out operation exits with kNoAnswer and names the MAC together with the
    // session's status text.
    if (!succeeded) {
        printError(QStringLiteral("%1 acknowledged nothing (%2)").arg(macText(invocation.mac), status));
        return kNoAnswer;
    }
    print(status + QLatin1Char('\n'));
    return kSuccess;
}

}  // namespace

int run(session::Session& session, const Invocation& invocation) {
    switch (invocation.verb) {
        case Verb::Search:
            return search(session, invocation);
        case Verb::Show:
            return show(session, invocation);
        case Verb::Reboot:
        case Verb::Reset:
        case Verb::DeepReset:
            return maintain(session, invocation);
    }
    return kUsage;
}

}  // namespace norvane::cli
