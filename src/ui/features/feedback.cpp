/*
 * Edits eight feedback channels and, on request, polls the module for its analogue readings. The
 * constructor builds the grid and fills it from the module's record. "刷新ADC" sends a poll through
 * query_ and starts a 100 ms timer whose ticks call showReadings(). Once query_ reports an answer,
 * that copies the record's readings into the labels. "确定" stores the form into the same record and
 * then closes.
 */
#include "features/feedback.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <chrono>

#include "controls/command_button.h"
#include "controls/control_id.h"
#include "controls/link_button.h"
#include "controls/ok_cancel.h"
#include "features/row_controls.h"
#include "fields/feedback_fields.h"
#include "ids/feedback_ids.h"
#include "live/live_frames.h"
#include "protocol/tags.h"
#include "session.h"

namespace norvane::ui {
namespace {

using namespace ids::feedback;
using namespace std::chrono_literals;

constexpr auto kRefreshPeriod = 100ms;
// How long a module may take to answer before the window says it did not.
constexpr auto kAnswerWait = 500ms;
constexpr int kThresholdWidth = 80;

const fields::FieldRow& row(int id) {
    return rowOf(fields::feedbackFields(), id);
}

}  // namespace

feedback::feedback(session::Session& session, std::size_t module, QWidget* parent)
    : QDialog(parent),
      session_(session),
      module_(module),
      form_(*this, fields::feedbackFields()),
      query_(session, module) {
    setWindowTitle(QStringLiteral("输出反馈"));
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("阀值"), this), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("ADC"), this), 0, 2);
    for (std::size_t k = 0; k < readings_.size(); ++k) {
        const int line = static_cast<int>(k) + 1;
        auto* threshold = fieldControl<QLineEdit>(row(kThreshold[k]), this);
        threshold->setFixedWidth(kThresholdWidth);
        auto* reading = new QLabel(this);
        reading->setObjectName(controlName(kReading[k]));
        reading->setAccessibleName(QStringLiteral("ADC%1").arg(k + 1));
        reading->setMinimumWidth(60);
        grid->addWidget(fieldControl<QCheckBox>(row(kChannel[k]), this), line, 0);
        grid->addWidget(threshold, line, 1);
        grid->addWidget(reading, line, 2);
        readings_[k] = reading;
    }
    notAnswered_ = new QLabel(QString::fromUtf8(kModuleDidNotAnswer), this);
    notAnswered_->setObjectName(QStringLiteral("notAnswered"));
    notAnswered_->setStyleSheet(QStringLiteral("color: #b00000"));
    // The note keeps its room while hidden, so the window does not jump when it shows.
    QSizePolicy keepRoom = notAnswered_->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    notAnswered_->setSizePolicy(keepRoom);
    notAnswered_->hide();
    // The note spans all eight reading lines in column 3, the only column given stretch.
    grid->addWidget(notAnswered_, 1, 3, static_cast<int>(readings_.size()), 1, Qt::AlignTop);
    grid->setColumnStretch(3, 1);

    auto* hint = new QLabel(
        QStringLiteral("阀值建议设置成工作时的一半，大于阀值时，反馈状态1；小于阀值时，反馈状态0。"), this);
    hint->setWordWrap(true);

    auto* buttons = new QHBoxLayout;
    auto* all = commandButton(kAll, QStringLiteral("全选"), this);
    auto* none = commandButton(kNone, QStringLiteral("全不选"), this);
    // The pair's flag is copied in by an init-capture, since a structured binding cannot be
    // captured directly before C++20. Each channel box is found again by its identifier and
    // changed in the window only.
    for (auto [button, checked] : {std::pair{all, true}, std::pair{none, false}}) {
        connect(button, &QPushButton::clicked, this, [this, checked = checked] {
            for (const int id : kChannel) findControl<QCheckBox>(*this, id)->setChecked(checked);
        });
        buttons->addWidget(button);
    }
    auto* refreshLink = new LinkButton(QStringLiteral("刷新ADC"), this);
    refreshLink->setObjectName(controlName(kRefresh));
    // It never becomes the default button when focused, so Enter in the window does not send a
    // poll.
    refreshLink->setAutoDefault(false);
    connect(refreshLink, &QPushButton::clicked, this, &feedback::refresh);
    buttons->addWidget(refreshLink);
    buttons->addStretch();
    // The callback stores and then accepts; addOkCancel does not close the window on "确定" by
    // itself.
    addOkCancel(*buttons, *this, kOk, kCancel, [this] { store(); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(hint);
    layout->addLayout(buttons);

    // Only refresh() starts the timer, so showReadings() never runs before sinceAsked_ has been
    // started.
    ticks_.setInterval(kRefreshPeriod);
    connect(&ticks_, &QTimer::timeout, this, &feedback::showReadings);
    form_.show(session_.devices()[module_]);
}

void feedback::refresh() {
    query_.send(live::statePoll(session_.devices()[module_].mac()), {protocol::tag::kAnalogue});
    // Restarted on every click, so the wait is measured from the latest request.
    sinceAsked_.start();
    // A second click asks again but does not hurry the refresh.
    if (!ticks_.isActive()) ticks_.start();
}

void feedback::showReadings() {
    // Until the module answers, the readings shown stay as they were: the record's would be old ones.
    const bool answered = query_.answered();
    // hasExpired takes milliseconds, hence count(). The note shows only from 500 ms after the
    // latest request while no awaited answer has come, and it hides on the first tick after one
    // does.
    notAnswered_->setVisible(!answered && sinceAsked_.hasExpired(kAnswerWait.count()));
    if (!answered) return;
    const record::DeviceRecord& record = session_.devices()[module_];
    for (std::size_t k = 0; k < readings_.size(); ++k)
        readings_[k]->setText(QString::fromStdString(fields::feedbackReadingText(record, k)));
}

void feedback::store() {
    // Check boxes and numbers are never refused.
    form_.store(session_.devices()[module_]);
    // The window is accepted only after the form has written its values into the record.
    accept();
}

}  // namespace norvane::ui
