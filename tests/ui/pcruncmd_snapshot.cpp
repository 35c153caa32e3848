// pcruncmd_snapshot FILE.png: renders the trial run window 1.5 s into the marquee demo, with X0 and X5 high,
// to a PNG file for a person to look at. Opens no socket.
#include <QApplication>
#include <QStyleFactory>
#include <QTest>
#include <cstdio>

#include "controls/control_id.h"
#include "ids/pcruncmd_ids.h"
#include "logic/pcruncmd.h"

using namespace norvane;

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    if (argc != 2) {
        std::fprintf(stderr, "usage: pcruncmd_snapshot FILE.png\n");
        return 2;
    }
    ui::pcruncmd window(logic::compileScript(logic::demoScript(0)).script);
    window.show();
    for (const int input : {ids::pcruncmd::inputButton(0), ids::pcruncmd::inputButton(5)})
        QTest::mouseClick(ui::findControl<QWidget>(window, input), Qt::LeftButton);
    QTest::qWait(1500);
    const QString file = QString::fromLocal8Bit(argv[1]);
    if (!window.grab().save(file)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return 1;
    }
    std::printf("%s (%dx%d)\n", qPrintable(file), window.width(), window.height());
    return window.width() <= 1366 && window.height() <= 768 ? 0 : 1;
}
