// live_windows_snapshot OUTDIR: renders the control panel, the debug monitor and the PWM and motor windows,
// live against virtual modules in this process, to PNG files for a person to look at. It opens sockets, so it
// runs only inside a test namespace (scripts/netns-run).
#include <QCheckBox>
#include <QTableView>
#include <QTest>
#include <QUdpSocket>
#include <cstdio>

#include "controls/control_id.h"
#include "ids/ctrl_ids.h"
#include "ids/debug_ids.h"
#include "ids/moto_ids.h"
#include "live/ctrl.h"
#include "live/debug.h"
#include "live/moto.h"
#include "live/pwm.h"
#include "live_fixture.h"
#include "netns_guard.h"
#include "protocol/requests.h"
#include "window_pictures.h"

using namespace norvane;

namespace {

// The control panel and the monitor as on a 1366x768 screen.
constexpr QSize kScreen{1366, 768};

}  // namespace

int main(int argc, char** argv) {
    if (const auto violation = test::netnsViolation()) {
        std::fprintf(stderr, "%s\n", violation->c_str());
        return 1;
    }
    test::PictureProgram program(argc, argv, "live_windows_snapshot OUTDIR");
    if (!program.argument()) return 2;
    const QString out = *program.argument();

    live_test::LiveModules modules(3);
    if (!modules.start() || !modules.search()) return 1;
    record::DeviceRecord& record = modules.session->devices()[0];
    bool ok = true;

    ui::debug monitor(net::DebugListener::Options{});
    monitor.show();
    modules.session->send(0, protocol::debugMode(record.mac(), true));

    ui::ctrl panel(*modules.session, 0);
    panel.show();
    QTest::qWait(1500);
    for (const int y : {2, 5, 6, 17, 30})
        QTest::mouseClick(ui::findControl(panel, ids::ctrl::kFirstOutput + y - 1), Qt::LeftButton);
    QTest::qWait(600);
    ok = test::savePicture(panel, out, QStringLiteral("ctrl.png"), kScreen) && ok;
    ok = test::savePicture(panel, out, QStringLiteral("ctrl-natural.png"), panel.minimumSizeHint()) && ok;

    // Odd datagrams beside the module's copies: a long one, broken GBK, Chinese text.
    ui::findControl<QCheckBox>(monitor, ids::debug::kAutoScroll)->setChecked(true);
    QUdpSocket odd;
    odd.writeDatagram(QByteArray(65507, 'Z'), QHostAddress::LocalHost, 1112);
    odd.writeDatagram(QByteArray("\x41\xFF\x42\xD6\r\n", 6), QHostAddress::LocalHost, 1112);
    odd.writeDatagram(QByteArray("\xB5\xF7\xCA\xD4\xD0\xC5\xCF\xA2 X1=1"), QHostAddress::LocalHost, 1112);
    QTest::qWait(500);
    auto* list = ui::findControl<QTableView>(monitor, ids::debug::kList);
    list->selectRow(list->model()->rowCount() - 3);
    ok = test::savePicture(monitor, out, QStringLiteral("debug.png"), kScreen) && ok;

    ui::pwm pwmWindow(*modules.session, 0);
    pwmWindow.show();
    ok = test::savePicture(pwmWindow, out, QStringLiteral("pwm.png"), pwmWindow.sizeHint()) && ok;

    ui::moto motoWindow(*modules.session, 0);
    motoWindow.show();
    QTest::mouseClick(ui::findControl(motoWindow, ids::moto::kMotorIds[2].forward), Qt::LeftButton);
    QTest::mouseClick(ui::findControl(motoWindow, ids::moto::kMotorIds[9].reverse), Qt::LeftButton);
    ok = test::savePicture(motoWindow, out, QStringLiteral("moto.png"), motoWindow.sizeHint()) && ok;
    return ok ? 0 : 1;
}
