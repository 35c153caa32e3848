/*
 * Builds the DC motor dialog for one module. Each motor gets a tick box read from the record's
 * motor flags and three colour buttons, laid out in two blocks. A stop, forward or reverse button
 * sends its command at once through session_.send, and showSent marks the sent button green and
 * its siblings grey; the 220V box turns reverse into ReverseAc at the moment of sending. The ticks
 * go back into the record only through "确定"; "取消" rejects and leaves the flags, though the
 * commands already sent stand.
 */
#include "live/moto.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/colour_button.h"
#include "controls/command_button.h"
#include "controls/control_id.h"
#include "ids/moto_ids.h"
#include "record/layout.h"
#include "session.h"

namespace norvane::ui {
namespace {

using namespace ids::moto;
// Every motor must have its own set of control ids.
static_assert(kMotorIds.size() == live::kMotors);

// Indexed by the Button value b, like buttonIds.
const char* const kButtonTexts[] = {"停", "正转", "反转"};

}  // namespace

// Buttons not yet used for any command.
const QColor moto::kUntouched{244, 244, 244};
// The other buttons of a motor after a command.
const QColor moto::kOther{240, 240, 240};
// The button of the command last sent to that motor.
const QColor moto::kSent{0, 255, 0};

moto::moto(session::Session& session, std::size_t module, QWidget* parent)
    : QDialog(parent), session_(session), module_(module), record_(session.devices()[module]) {
    setWindowTitle(QStringLiteral("Dialog"));
    auto* group = new QGroupBox(QStringLiteral("直流电机"), this);
    auto* grid = new QGridLayout(group);
    // Two blocks of eight motors side by side.
    constexpr std::size_t kPerBlock = 8;
    for (std::size_t m = 0; m < live::kMotors; ++m) {
        const MotorIds& motor = kMotorIds[m];
        // Motor m = 10 goes to row 2 of the second block: its tick box in column 5 and its buttons
        // in columns 6 to 8.
        const int row = static_cast<int>(m % kPerBlock);
        const int column = static_cast<int>(m / kPerBlock) * 5;
        const QString name = QStringLiteral("电机%1").arg(m + 1);
        ticks_[m] = new QCheckBox(name, group);
        ticks_[m]->setObjectName(controlName(motor.tick));
        // The motor's flag byte at kMotorFlags + m; any non-zero value ticks the box.
        ticks_[m]->setChecked(record_.u8(record::offset::kMotorFlags + m) != 0);
        grid->addWidget(ticks_[m], row, column);
        const int buttonIds[] = {motor.stop, motor.forward, motor.reverse};
        for (int b = Stop; b <= Reverse; ++b) {
            auto* colour = new ColourButton(QString::fromUtf8(kButtonTexts[b]), group);
            colour->setObjectName(controlName(buttonIds[b]));
            colour->setAccessibleName(name + QLatin1Char(' ') + QString::fromUtf8(kButtonTexts[b]));
            colour->setColours(kUntouched, kUntouched);
            connect(colour, &QPushButton::clicked, this,
                    [this, m, b] { motorCommand(m, static_cast<Button>(b)); });
            grid->addWidget(colour, row, column + 1 + b);
            buttons_[m][static_cast<std::size_t>(b)] = colour;
        }
    }
    // Column 4 stays empty as a 24-pixel gap between the blocks.
    grid->setColumnMinimumWidth(4, 24);

    auto* all = commandButton(kTickAll, QStringLiteral("全选"), this);
    auto* none = commandButton(kTickNone, QStringLiteral("全不选"), this);
    acMotor_ = new QCheckBox(QStringLiteral("220V交流电机"), this);
    acMotor_->setObjectName(controlName(kAcMotor));
    auto* allStop = commandButton(kAllStop, QStringLiteral("全停"), this);
    auto* allForward = commandButton(kAllForward, QStringLiteral("全正转"), this);
    auto* allReverse = commandButton(kAllReverse, QStringLiteral("全反转"), this);
    auto* ok = commandButton(kOk, QStringLiteral("确定"), this);
    auto* cancel = commandButton(kCancel, QStringLiteral("取消"), this);
    connect(all, &QPushButton::clicked, this, [this] { tickAll(true); });
    connect(none, &QPushButton::clicked, this, [this] { tickAll(false); });
    connect(allStop, &QPushButton::clicked, this, [this] { allMotors(Stop); });
    connect(allForward, &QPushButton::clicked, this, [this] { allMotors(Forward); });
    connect(allReverse, &QPushButton::clicked, this, [this] { allMotors(Reverse); });
    connect(ok, &QPushButton::clicked, this, [this] {
        storeTicks();
        accept();
    });
    // Cancel stores no ticks.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* ticking = new QHBoxLayout;
    ticking->addWidget(all);
    ticking->addWidget(none);
    ticking->addWidget(acMotor_);
    ticking->addStretch();
    auto* commands = new QHBoxLayout;
    commands->addWidget(allStop);
    commands->addWidget(allForward);
    commands->addWidget(allReverse);
    commands->addStretch();
    commands->addWidget(ok);
    commands->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(ticking);
    layout->addLayout(commands);
}

live::MotorAction moto::actionOf(Button button) const {
    switch (button) {
        case Stop:
            return live::MotorAction::Stop;
        case Forward:
            return live::MotorAction::Forward;
        case Reverse:
            // Reverse leaves the switch for the AC check below.
            break;
    }
    // Read at the moment of the command.
    return acMotor_->isChecked() ? live::MotorAction::ReverseAc : live::MotorAction::Reverse;
}

void moto::showSent(std::size_t motor, Button button) {
    // First every button of the motor goes grey, then the sent one goes green.
    for (ColourButton* b : buttons_[motor]) b->setColours(kOther, kOther);
    buttons_[motor][static_cast<std::size_t>(button)]->setColours(kSent, kSent);
}

void moto::motorCommand(std::size_t motor, Button button) {
    showSent(motor, button);
    // One frame carrying only this motor's action.
    session_.send(module_, live::motorCommand(record_.mac(), live::oneMotor(motor, actionOf(button))));
}

void moto::allMotors(Button button) {
    // One frame per motor, each setting all sixteen, as the module has always been sent them.
    const live::MotorActions actions = live::everyMotor(actionOf(button));
    for (std::size_t m = 0; m < live::kMotors; ++m) {
        // Every motor's row is marked with the same button.
        showSent(m, button);
        session_.send(module_, live::motorCommand(record_.mac(), actions));
    }
}

void moto::tickAll(bool ticked) {
    // Only the boxes change; the record waits for "确定".
    for (QCheckBox* tick : ticks_) tick->setChecked(ticked);
}

void moto::storeTicks() {
    for (std::size_t m = 0; m < live::kMotors; ++m)
        record_.setU8(record::offset::kMotorFlags + m, ticks_[m]->isChecked() ? 1 : 0);
}

}  // namespace norvane::ui
