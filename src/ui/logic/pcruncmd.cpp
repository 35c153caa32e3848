/*
 * Lays out one input button and one output picture per trial point over a TrialRunner built from
 * the script, and polls the runner every 50 ms to redraw both. Clicks go to the runner, and the
 * pictures come only from its state. done stops the timer and then the runner.
 */
#include "logic/pcruncmd.h"

#include <QGridLayout>
#include <QLabel>

#include "ids/pcruncmd_ids.h"
#include "live/picture_button.h"

namespace norvane::ui {
namespace {

using namespace std::chrono_literals;
using namespace ids::pcruncmd;

constexpr auto kRefreshPeriod = 50ms;

QLabel* centred(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

}  // namespace

pcruncmd::pcruncmd(const logic::CompiledScript& script, QWidget* parent) : QDialog(parent), runner_(script) {
    setWindowTitle(QStringLiteral("电脑运行命令"));
    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->setHorizontalSpacing(3);
    // Rows: 0 input names, 1 input buttons, 2 a 24 px gap, 3 output names, 4 output pictures;
    // column 0 carries the row labels.
    grid->addWidget(new QLabel(QStringLiteral("输入（X）"), this), 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("输出（Y）"), this), 4, 0);
    for (std::size_t i = 0; i < logic::kTrialPoints; ++i) {
        const int n = static_cast<int>(i);
        const QString input = QStringLiteral("X%1").arg(n), output = QStringLiteral("Y%1").arg(n);
        grid->addWidget(centred(input, this), 0, n + 1);
        inputs_[i] = new PictureButton(inputButton(n), input, LivePicture::BlackDot, this);
        grid->addWidget(inputs_[i], 1, n + 1);
        connect(inputs_[i], &QAbstractButton::clicked, this, [this, i] { inputClicked(i); });
        grid->addWidget(centred(output, this), 3, n + 1);
        outputs_[i] = new PictureButton(outputPicture(n), output, LivePicture::OpenContact, this);
        // It only shows what the script did.
        outputs_[i]->setFocusPolicy(Qt::NoFocus);
        grid->addWidget(outputs_[i], 4, n + 1);
    }
    grid->setRowMinimumHeight(2, 24);
    // Drawn once now so the pictures match the runner before the first tick.
    refresh();
    connect(&refresh_, &QTimer::timeout, this, &pcruncmd::refresh);
    refresh_.start(kRefreshPeriod);
}

void pcruncmd::done(int result) {
    // The timer stops first so that no refresh reads the runner after it has stopped.
    refresh_.stop();
    runner_.stop();
    QDialog::done(result);
}

void pcruncmd::inputClicked(std::size_t input) {
    runner_.click(input);
    // Redrawn at once from the runner rather than at the next refresh.
    inputs_[input]->setPicture(runner_.inputHigh(input) ? LivePicture::GreenDot : LivePicture::BlackDot);
}

void pcruncmd::refresh() {
    const logic::TrialOutputs shown = runner_.outputs();
    for (std::size_t i = 0; i < logic::kTrialPoints; ++i) {
        // Any nonzero output shows as a closed contact.
        outputs_[i]->setPicture(shown[i] != 0 ? LivePicture::ClosedContact : LivePicture::OpenContact);
        inputs_[i]->setPicture(runner_.inputHigh(i) ? LivePicture::GreenDot : LivePicture::BlackDot);
    }
}

}  // namespace norvane::ui
