// feature_windows_snapshot OUTDIR: renders the MQTT, HTTP client, APN and GPS preset windows on a plausible
// module's record to PNG files for a person to look at. The MQTT window holds a session, whose socket is
// opened but sends nothing, so it runs only inside a test namespace (scripts/netns-run).
#include <QLabel>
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
#include "window_pictures.h"

using namespace norvane;

namespace {}  // namespace

int main(int argc, char** argv) {
    if (const auto violation = test::netnsViolation()) {
        std::fprintf(stderr, "feature_windows_snapshot runs only in a test namespace: %s\n",
                     violation->c_str());
        return 2;
    }
    test::PictureProgram program(argc, argv, "feature_windows_snapshot OUTDIR");
    if (!program.argument()) return 2;
    const QString out = *program.argument();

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
    const bool fits = test::savePicture(mqttWindow, out, QStringLiteral("mqtt.png")) &
                      test::savePicture(httpWindow, out, QStringLiteral("httpc.png")) &
                      test::savePicture(apnWindow, out, QStringLiteral("apn.png")) &
                      test::savePicture(gpsWindow, out, QStringLiteral("gps.png"));
    return fits ? 0 : 1;
}
