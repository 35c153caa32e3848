// pcruncmd_snapshot FILE.png: renders the trial run window 1.5 s into the marquee demo, with X0 and X5 high,
// to a PNG file for a person to look at. Opens no socket.
#include <QTest>

#include "controls/control_id.h"
#include "ids/pcruncmd_ids.h"
#include "logic/pcruncmd.h"
#include "window_pictures.h"

using namespace norvane;

int main(int argc, char** argv) {
    test::PictureProgram program(argc, argv, "pcruncmd_snapshot FILE.png");
    if (!program.argument()) return 2;
    ui::pcruncmd window(logic::compileScript(logic::demoScript(0)).script);
    window.show();
    for (const int input : {ids::pcruncmd::inputButton(0), ids::pcruncmd::inputButton(5)})
        QTest::mouseClick(ui::findControl<QWidget>(window, input), Qt::LeftButton);
    QTest::qWait(1500);
    return test::savePicture(window, *program.argument()) ? 0 : 1;
}
