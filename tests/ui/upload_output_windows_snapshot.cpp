// upload_output_windows_snapshot OUTDIR: renders the auto-upload, communication time-out, power-off, output
// feedback and strobe windows to PNG files for a person to look at, the feedback window refreshed from a
// virtual module in this process. It opens sockets, so it runs only inside a test namespace
// (scripts/netns-run).
#include <QTest>
#include <cstdio>

#include "controls/control_id.h"
#include "features/dornupload.h"
#include "features/feedback.h"
#include "features/flash.h"
#include "features/netbreak.h"
#include "features/poweroff.h"
#include "ids/feedback_ids.h"
#include "live_fixture.h"
#include "netns_guard.h"
#include "prompts/message_box_prompter.h"
#include "window_pictures.h"

using namespace norvane;

namespace {

// Every input condition and output state in use, some ranges in hundredths, strobes on every third output.
void fillSample(record::DeviceRecord& r) {
    for (std::size_t j = 0; j < 8; ++j) r.setU8(3286 + j, static_cast<std::uint8_t>(0xE4 >> (j % 4)));
    for (std::size_t k = 0; k < 8; ++k) {
        const std::size_t entry = 3294 + 8 * k;
        r.setU8(entry, k % 2), r.setU8(entry + 1, static_cast<std::uint8_t>(k % 4));
        r.setU16(entry + 2, static_cast<std::uint16_t>(450 + 10 * k)), r.setU16(entry + 4, 1200);
        r.setU8(entry + 6, k % 2);
    }
    for (std::size_t j = 0; j < 9; ++j) r.setU8(3440 + j, 0x24);
    r.setU32(3436, 30);
    for (std::size_t s = 0; s < 32; ++s) {
        r.setU8(11780 + 12 * s, s % 3 == 0);
        r.setU32(11784 + 12 * s, 5), r.setU32(11788 + 12 * s, 10);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (const auto violation = test::netnsViolation()) {
        std::fprintf(stderr, "%s\n", violation->c_str());
        return 1;
    }
    test::PictureProgram program(argc, argv, "upload_output_windows_snapshot OUTDIR");
    if (!program.argument()) return 2;
    const QString out = *program.argument();

    live_test::LiveModules modules(1);
    if (!modules.start() || !modules.search()) return 1;
    record::DeviceRecord& record = modules.session->devices()[0];
    fillSample(record);
    ui::MessageBoxPrompter prompter;
    bool ok = true;

    ui::dornupload upload(record, prompter);
    ok = test::savePicture(upload, out, QStringLiteral("dornupload.png")) && ok;
    ui::netbreak timeout(record);
    ok = test::savePicture(timeout, out, QStringLiteral("netbreak.png")) && ok;
    ui::poweroff powerOff(record);
    ok = test::savePicture(powerOff, out, QStringLiteral("poweroff.png")) && ok;
    ui::flash strobe(record);
    ok = test::savePicture(strobe, out, QStringLiteral("flash.png")) && ok;

    ui::feedback readings(*modules.session, 0);
    readings.show();
    QTest::mouseClick(ui::findControl(readings, ids::feedback::kRefresh), Qt::LeftButton);
    QTest::qWait(400);
    ok = test::savePicture(readings, out, QStringLiteral("feedback.png")) && ok;
    modules.host->faults().setSilent(true);
    QTest::mouseClick(ui::findControl(readings, ids::feedback::kRefresh), Qt::LeftButton);
    QTest::qWait(800);
    ok = test::savePicture(readings, out, QStringLiteral("feedback-silent.png")) && ok;
    return ok ? 0 : 1;
}
