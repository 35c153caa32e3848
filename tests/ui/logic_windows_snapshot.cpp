// logic_windows_snapshot OUTDIR: renders the timer and linkage windows and their action windows, on a record
// with every code, day and range in use, and the sequence window with demo 1 loaded, to PNG files for a
// person to look at. Opens no socket.
#include <QComboBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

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
#include "window_pictures.h"

using namespace norvane;

namespace {

// Builds a record with varied timer entries, linkage rules, trigger modes and ADC conditions, so
// that the windows have differing values to draw.
record::DeviceRecord sampleRecord() {
    record::DeviceRecord r;
    for (std::size_t k = 0; k < logic::kTimerEntries; ++k) {
        // A timer is enabled unless k is a multiple of 3. Its weekday bits are (k·37) & 0x7F, so k
        // = 1 gives 37, and its time is k·2711 seconds modulo one day.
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

// The linkage window's analogue rows lie below its rule rows.
bool scrolledToEnd(QWidget& window) {
    auto* scroll = window.findChild<QScrollArea*>();
    // Without a scroll area this returns false, which makes the program exit with 1.
    if (!scroll) return false;
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    return true;
}

// The demo chosen in the list and loaded into the edit, as the user does.
void loadDemo(ui::sequence& window, int demo) {
    ui::findControl<QComboBox>(window, ids::sequence::kDemoList)->setCurrentIndex(demo);
    // Clicks the load button the way a user would, so the demo goes through the window's own
    // loading path.
    ui::findControl<QPushButton>(window, ids::sequence::kLoadDemo)->click();
}

}  // namespace

int main(int argc, char** argv) {
    test::PictureProgram program(argc, argv, "logic_windows_snapshot OUTDIR");
    if (!program.argument()) return 2;
    const QString out = *program.argument();
    record::DeviceRecord record = sampleRecord();
    ui::MessageBoxPrompter prompter;
    ui::timer timers(record, prompter);
    // Opens the action windows on timer 7 and linkage rule 33.
    ui::timeraction timerActions(record, 7);
    ui::xyap linkage(record);
    ui::xyapaction linkageActions(record, 33);
    logic::CompiledScript compiled;
    ui::sequence scripts(record, compiled, prompter);
    loadDemo(scripts, 1);
    // Uses & rather than &&, so every operand is evaluated and one failed picture does not stop
    // the others from being saved. The exit code is 1 if any of them fails.
    const bool fits = test::savePicture(timers, out, QStringLiteral("timer.png")) &
                      test::savePicture(timerActions, out, QStringLiteral("timeraction.png")) &
                      test::savePicture(linkage, out, QStringLiteral("xyap.png")) & scrolledToEnd(linkage) &
                      test::savePicture(linkage, out, QStringLiteral("xyap-analogue.png")) &
                      test::savePicture(linkageActions, out, QStringLiteral("xyapaction.png")) &
                      test::savePicture(scripts, out, QStringLiteral("sequence.png"));
    return fits ? 0 : 1;
}
