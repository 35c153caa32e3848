/*
 * Builds a grid of edit boxes, one per channel and setting, filled from the module record's PWM
 * presets, and writes them back through takeBoxes. Boxes sit in boxes_ in record order, so an
 * index from presetIndex names both a box and a record slot. "确定" stores the boxes and closes.
 * "启动" and "停止" also store them, then send one frame to the module built from the stored presets
 * and the run flag, so the record and the frame agree. A read-only box shows a fixed help text.
 */
#include "live/pwm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/command_button.h"
#include "controls/control_id.h"
#include "ids/pwm_ids.h"
#include "session.h"
#include "text/decimal.h"

namespace norvane::ui {
namespace {

using namespace ids::pwm;

// The module's own serial PWM command, for users who drive it over its serial line.
const char* const kHelpLines[] = {
    "指令HEX  48 3a 01(地址) 76(命令) 01(通道1-4) 01(00 不启用 01 启用 ) 00000000 (频率 100-100k) "
    "00000000(占空比0-100%) 00000000(脉冲数量0一直发) ",
    "00000000 （加速度 ms） 00000000(加速度起始频率) 45 44 ",
    "设置1通道 频率为ff占空比为30  发：48 3a 01 76 01 00 000000ff 00000030 00000000 00000000 00000000 45 44 ",
    " 收  48 3a 01 77 01 00 000000ff 00000030 00000000 00000000 00000000 45 44",
    " 读取 48 3a 01 78 01 00 00000000 00000000 00000000 00000000 00000000 45 44",
    " 收   48 3A 01 77 01 01 00 00 27 10 00 00 00 05 00 00 00 00 00 00 00 00 00 00 00 00 45 44",
    " 注意：其中加速度 功能尚未实现  ",
};

// Column headings, left to right; their order is the column index used by presetIndex and
// kColumns.
const char* const kHeadings[] = {"频率(100-100k hz)", "占空比(0-100 %)",
                                 "脉冲数(0:一直发,其他为发生个数,发送完停止)", "加减速(100-10000ms)",
                                 "加减速开始频率"};
// Keeps kColumns[column][channel] in the constructor within one identifier row per heading.
static_assert(std::size(kHeadings) == kColumns.size());

// Where preset k of channel c's column lies in record order.
std::size_t presetIndex(std::size_t column, std::size_t channel) {
    // The first two columns are interleaved per channel and the rest are grouped per column.
    // Channel 3's duty (column 1) is 2*3+1 = 7, channel 2's pulse count (column 2) is 8+0+2 = 10,
    // and channel 2's ramp time (column 3) is 8+4+2 = 14.
    return column < 2 ? 2 * channel + column : 8 + 4 * (column - 2) + channel;
}

}  // namespace

pwm::pwm(session::Session& session, std::size_t module, QWidget* parent)
    : QDialog(parent), session_(session), module_(module), record_(session.devices()[module]) {
    setWindowTitle(QStringLiteral("PWM"));
    auto* grid = new QGridLayout;
    for (std::size_t column = 0; column < std::size(kHeadings); ++column) {
        auto* heading = new QLabel(QString::fromUtf8(kHeadings[column]), this);
        heading->setWordWrap(true);
        heading->setAlignment(Qt::AlignCenter);
        // Row 0 holds the headings and column 0 the channel names, hence the +1 on both axes.
        grid->addWidget(heading, 0, static_cast<int>(column) + 1);
    }
    const live::PwmPresets presets = live::pwmPresets(record_);
    for (std::size_t channel = 0; channel < live::kPwmChannels; ++channel) {
        const QString name = QStringLiteral("PWM%1").arg(channel + 1);
        grid->addWidget(new QLabel(name, this), static_cast<int>(channel) + 1, 0);
        for (std::size_t column = 0; column < std::size(kHeadings); ++column) {
            const std::size_t k = presetIndex(column, channel);
            auto* box = new QLineEdit(QString::number(presets[k]), this);
            // The box can be found by the identifier of its column and channel.
            box->setObjectName(controlName(kColumns[column][channel]));
            box->setAccessibleName(name + QLatin1Char(' ') + QString::fromUtf8(kHeadings[column]));
            grid->addWidget(box, static_cast<int>(channel) + 1, static_cast<int>(column) + 1);
            boxes_[k] = box;
        }
    }

    auto* start = commandButton(kStart, QStringLiteral("启动"), this);
    auto* stop = commandButton(kStop, QStringLiteral("停止"), this);
    auto* ok = commandButton(kOk, QStringLiteral("确定"), this);
    auto* cancel = commandButton(kCancel, QStringLiteral("取消"), this);
    connect(start, &QPushButton::clicked, this, [this] { sendCommand(true); });
    connect(stop, &QPushButton::clicked, this, [this] { sendCommand(false); });
    connect(ok, &QPushButton::clicked, this, [this] {
        takeBoxes();
        accept();
    });
    // Cancel stores nothing; boxes reach the record only through "确定", "启动" or "停止".
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(start);
    buttons->addWidget(stop);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* help = new QPlainTextEdit(this);
    help->setObjectName(controlName(kHelp));
    help->setAccessibleName(QStringLiteral("串口PWM指令说明"));
    help->setReadOnly(true);
    QStringList lines;
    for (const char* line : kHelpLines) lines << QString::fromUtf8(line);
    help->setPlainText(lines.join(QLatin1Char('\n')));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->addWidget(help);
    resize(900, 420);
}

void pwm::takeBoxes() {
    live::PwmPresets presets{};
    // A number as the C library's atoi reads it, kept to 32 bits; no range is enforced.
    for (std::size_t k = 0; k < presets.size(); ++k)
        presets[k] = static_cast<std::int32_t>(
            static_cast<std::uint32_t>(text::parseDecimal(boxes_[k]->text().toStdString())));
    live::setPwmPresets(record_, presets);
}

void pwm::sendCommand(bool run) {
    // The boxes are stored first, even if the window is cancelled afterwards, and the frame is
    // built from the record as re-read after that.
    takeBoxes();
    session_.send(module_, live::pwmCommand(record_.mac(), live::pwmPresets(record_), run));
}

}  // namespace norvane::ui
