// feature_windows_snapshot OUTDIR: renders the MQTT, HTTP client, APN and GPS preset windows on a plausible
// module's record to PNG files for a person to look at. The MQTT window holds a session, whose socket is
// opened but sends nothing, so it runs only inside a test namespace (scripts/netns-run).
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QStyleFactory>
#include <QTest>
#include <cstdio>

#include "features/apn.h"
#include "features/gps.h"
#include "features/httpc.h"
#include "features/mqtt.h"
#include "netns_guard.h"
#include "prompts/message_box_prompter.h"
#include "session.h"
#include "sim/plausible_record.h"

using namespace norvane;

namespace {

bool save(QWidget& window, const QString& directory, const QString& name) {
    window.show();
    QTest::qWait(120);
    const QString file = QDir(directory).filePath(name);
    if (!window.grab().save(file)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return false;
    }
    std::printf("%s (%dx%d)\n", qPrintable(file), window.width(), window.height());
    return window.width() <= 1366 && window.height() <= 768;
}

}  // namespace

int main(int argc, char** argv) {
    if (const auto violation = test::netnsViolation()) {
        std::fprintf(stderr, "feature_windows_snapshot runs only in a test namespace: %s\n",
                     violation->c_str());
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    if (argc != 2) {
        std::fprintf(stderr, "usage: feature_windows_snapshot OUTDIR\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);

    session::Session session;
    const record::DeviceRecord sample = sim::plausibleRecord(0);
    *session.devices().findOrAdd(sample.mac()).record = sample;
    record::DeviceRecord& record = session.devices()[0];
    record.setU32(12376, 0xFFECED30);  // a southern latitude
    ui::MessageBoxPrompter prompter;

    ui::mqtt mqttWindow(session, 0, prompter);
    // As after a query the module did not answer.
    if (auto* note = mqttWindow.findChild<QLabel*>(QStringLiteral("noAnswer"))) note->show();
    ui::httpc httpWindow(record, prompter);
    ui::apn apnWindow(record, prompter);
    ui::gps gpsWindow(record, prompter);
    const bool fits = save(mqttWindow, out, QStringLiteral("mqtt.png")) &
                      save(httpWindow, out, QStringLiteral("httpc.png")) &
                      save(apnWindow, out, QStringLiteral("apn.png")) &
                      save(gpsWindow, out, QStringLiteral("gps.png"));
    if (!fits) std::fprintf(stderr, "a window is larger than 1366x768\n");
    return fits ? 0 : 1;
}
