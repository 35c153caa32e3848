// logic_windows_snapshot OUTDIR: renders the timer and linkage windows and their action windows, on a record
// with every code, day and range in use, and the sequence window with demo 1 loaded, to PNG files for a
// person to look at. Opens no socket.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTest>
#include <cstdio>

#include "controls/control_id.h"
#include "ids/sequence_ids.h"
#include "logic/linkage.h"
#include "logic/sequence.h"
#include "logic/timer.h"
#include "logic/timer_table.h"
#include "logic/timeraction.h"
#include "logic/xyap.h"
#include "logic/xyapaction.h"
#include "prompts/message_box_prompter.h"

using namespace norvane;

namespace {

record::DeviceRecord sampleRecord() {
    record::DeviceRecord r;
    for (std::size_t k = 0; k < logic::kTimerEntries; ++k) {
        logic::TimerEntry e{.enabled = static_cast<std::uint8_t>(k % 3 != 0),
                            .weekdays = static_cast<std::uint8_t>((k * 37) & 0x7F),
                            .seconds = static_cast<std::uint32_t>(k * 2711 % 86400)};
        for (std::size_t n = 0; n < logic::kTimerOutputs; ++n)
            e.setOutput(n, static_cast<logic::ActionCode>((n + k) % 4 == 2 ? 3 : (n + k) % 4));
        logic::setTimerEntry(r, k, e);
    }
    for (std::size_t rule = 0; rule < logic::kLinkageRules; ++rule) {
        logic::LinkageRule l;
        for (std::size_t t = 0; t < logic::kLinkageTargets; ++t)
            l.setTarget(t, static_cast<logic::ActionCode>((rule * 3 + t) % 4));
        logic::setLinkageRule(r, rule, l);
    }
    for (std::size_t j = 0; j < logic::kDigitalInputs; ++j)
        logic::setTriggerMode(r, j, static_cast<std::uint8_t>(j % 3));
    for (std::size_t k = 0; k < logic::kAnalogueInputs; ++k)
        logic::setAdcCondition(r, k,
                               {.range = static_cast<std::uint8_t>(k % 4),
                                .comparison = static_cast<std::uint8_t>(k % 3),
                                .value1 = static_cast<std::uint16_t>(420 + k),
                                .value2 = static_cast<std::uint16_t>(1234 * k)});
    return r;
}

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

// The linkage window's analogue rows lie below its rule rows.
bool scrolledToEnd(QWidget& window) {
    auto* scroll = window.findChild<QScrollArea*>();
    if (!scroll) return false;
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    return true;
}

// The demo chosen in the list and loaded into the edit, as the user does.
void loadDemo(ui::sequence& window, int demo) {
    ui::findControl<QComboBox>(window, ids::sequence::kDemoList)->setCurrentIndex(demo);
    ui::findControl<QPushButton>(window, ids::sequence::kLoadDemo)->click();
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    if (argc != 2) {
        std::fprintf(stderr, "usage: logic_windows_snapshot OUTDIR\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    record::DeviceRecord record = sampleRecord();
    ui::MessageBoxPrompter prompter;
    ui::timer timers(record, prompter);
    ui::timeraction timerActions(record, 7);
    ui::xyap linkage(record);
    ui::xyapaction linkageActions(record, 33);
    logic::CompiledScript compiled;
    ui::sequence scripts(record, compiled, prompter);
    loadDemo(scripts, 1);
    const bool fits = save(timers, out, QStringLiteral("timer.png")) &
                      save(timerActions, out, QStringLiteral("timeraction.png")) &
                      save(linkage, out, QStringLiteral("xyap.png")) & scrolledToEnd(linkage) &
                      save(linkage, out, QStringLiteral("xyap-analogue.png")) &
                      save(linkageActions, out, QStringLiteral("xyapaction.png")) &
                      save(scripts, out, QStringLiteral("sequence.png"));
    if (!fits) std::fprintf(stderr, "a window is larger than 1366x768\n");
    return fits ? 0 : 1;
}
