/*
 * Builds the upgrade window and drives an UpgradeExchange with it. startUpgrade checks the address
 * and the image file, then hands the image to the exchange. Each reply from the target and each
 * timer tick also goes into the exchange. apply carries out every step the exchange returns: it
 * sends the step's datagrams to target_ on modulePort_, starts or stops the repeat timer, and
 * redraws. The exchange holds the upgrade's state, and the widgets only mirror it through
 * showState. The chosen path lives in a function-local static shared by every window.
 */
#include "upgrade/fota.h"

#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QStyle>
#include <QToolButton>

#include "controls/control_id.h"
#include "controls/status_text.h"
#include "ids/fota_ids.h"
#include "prompts/prompter.h"
#include "upgrade/firmware_image.h"
#include "upgrade_link.h"

namespace norvane::ui {
namespace {

using namespace ids::fota;
// At most 25 redraws a second while blocks are being sent.
constexpr std::chrono::milliseconds kRedrawInterval{40};

// The chosen file, kept while the tool runs so that both openers and every reopening offer it again.
QString& chosenImage() {
    // Created on first use and kept until the process ends.
    static QString path;
    return path;
}

QToolButton* imageButton(int id, const QString& name, QStyle::StandardPixmap picture, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(controlName(id));
    button->setIcon(parent->style()->standardIcon(picture));
    button->setIconSize(QSize(32, 32));
    button->setToolTip(name);
    button->setAccessibleName(name);
    return button;
}

// Keeps the trailing slash, so "C:/fw/a.bin" gives "C:/fw/". A path without a slash gives an empty
// text.
QString folderOf(const QString& path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : path.left(slash + 1);
}

}  // namespace

fota::fota(Prompter& prompter, const QString& targetAddress, const QHostAddress& local, QWidget* parent,
           quint16 modulePort)
    : QDialog(parent), prompter_(prompter), modulePort_(modulePort) {
    setWindowTitle(QStringLiteral("固件升级"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("IP"), this), 0, 0);
    address_ = new QLineEdit(targetAddress, this);
    address_->setObjectName(controlName(kTargetAddress));
    address_->setAccessibleName(QStringLiteral("IP"));
    grid->addWidget(address_, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("固件"), this), 1, 0);
    path_ = new QLineEdit(chosenImage(), this);
    path_->setObjectName(controlName(kImagePath));
    path_->setAccessibleName(QStringLiteral("固件"));
    // Only chooseImage changes the shown path.
    path_->setReadOnly(true);
    grid->addWidget(path_, 1, 1);
    auto* choose = imageButton(kChooseImage, QStringLiteral("选择固件"), QStyle::SP_DirOpenIcon, this);
    grid->addWidget(choose, 1, 2);
    status_ = new StatusText(QStringLiteral("升级状态"), QString(), this);
    status_->setObjectName(controlName(kStatus));
    grid->addWidget(status_, 2, 0, 1, 3);
    progress_ = new QProgressBar(this);
    progress_->setObjectName(controlName(kProgress));
    progress_->setAccessibleName(QStringLiteral("升级进度"));
    progress_->setTextVisible(false);
    grid->addWidget(progress_, 3, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    start_ = imageButton(kStart, QStringLiteral("开始升级"), QStyle::SP_ArrowUp, this);
    auto* exit = imageButton(kExit, QStringLiteral("退出"), QStyle::SP_DialogCloseButton, this);
    buttons->addWidget(start_);
    buttons->addWidget(exit);
    grid->addLayout(buttons, 4, 0, 1, 3);
    setMinimumWidth(420);

    connect(choose, &QToolButton::clicked, this, &fota::chooseImage);
    connect(start_, &QToolButton::clicked, this, &fota::startUpgrade);
    connect(exit, &QToolButton::clicked, this, &QDialog::reject);
    timer_.setTimerType(Qt::PreciseTimer);
    // Each tick lets the exchange decide on repeats, and its step is carried out like any other.
    connect(&timer_, &QTimer::timeout, this, [this] { apply(exchange_.tick()); });
    // Single-shot, so a redraw is scheduled again only by the next step after it fires.
    redraw_.setSingleShot(true);
    redraw_.setInterval(kRedrawInterval);
    connect(&redraw_, &QTimer::timeout, this, &fota::showState);
    // Shows the exchange's initial status, range and button state before any upgrade runs.
    showState();

    link_ = new net::UpgradeLink(local, this);
    connect(link_, &net::UpgradeLink::datagramsArrived, this, &fota::takeReplies);
    // A failed bind is only reported. The window stays open.
    if (!link_->bound()) prompter_.inform(this, QStringLiteral("绑定失败!"));
}

fota::~fota() = default;

void fota::chooseImage() {
    const QString path = prompter_.chooseFile(this, folderOf(chosenImage()),
                                              QStringLiteral("(*.bin) (*.bin);;所有文件(*.*) (*)"));
    // A cancelled choice keeps the previous file.
    if (path.isEmpty()) return;
    chosenImage() = path;
    path_->setText(path);
}

void fota::startUpgrade() {
    // Clicks are ignored while an exchange is running.
    if (!exchange_.canStart()) return;
    const QString addressText = address_->text().trimmed();
    // With no file chosen, the click does nothing and shows no message.
    if (chosenImage().isEmpty()) return;
    // Only one module's address, written out whole: a broadcast, or a short form ("198.51.100" is
    // 198.51.0.100), would reach whatever answers there.
    QHostAddress target;
    if (addressText.count(QLatin1Char('.')) != 3 || !target.setAddress(addressText) ||
        target.protocol() != QAbstractSocket::IPv4Protocol ||
        target == QHostAddress(QHostAddress::Broadcast) || target == QHostAddress(QHostAddress::AnyIPv4)) {
        prompter_.inform(this, QStringLiteral("IP地址无效: %1").arg(addressText));
        return;
    }
    // The path is converted to the file system's encoding before it is opened.
    auto reading = upgrade::readFirmwareImage(QFile::encodeName(chosenImage()).toStdString());
    if (const auto* refusal = std::get_if<upgrade::ImageRefusal>(&reading)) {
        prompter_.inform(this,
                         QString::fromStdString(upgrade::refusalText(*refusal, chosenImage().toStdString())));
        return;
    }
    // The target is set only after every check has passed. From here on, takeReplies accepts only
    // this address.
    target_ = target;
    apply(exchange_.start(std::move(std::get<upgrade::FirmwareImage>(reading))));
}

void fota::takeReplies() {
    for (const net::UpgradeDatagram& datagram : link_->takeReceived()) {
        // Only the module being upgraded speaks for the upgrade.
        if (datagram.source.toIPv4Address() != target_.toIPv4Address()) continue;
        apply(exchange_.reply(datagram.bytes));
    }
}

void fota::apply(const upgrade::ExchangeStep& step) {
    // Datagrams go out before the timer changes, so a restarted timer counts from this send.
    for (const Bytes& datagram : step.send) link_->send(datagram, target_, modulePort_);
    switch (step.timer.kind) {
        case upgrade::TimerCommand::Kind::Keep:
            break;
        case upgrade::TimerCommand::Kind::Stop:
            timer_.stop();
            break;
        case upgrade::TimerCommand::Kind::Start:
            timer_.start(step.timer.period);
            break;
    }
    // A thousand blocks a second need not be drawn one by one; every other change shows at once.
    if (exchange_.phase() != upgrade::UpgradeExchange::Phase::SendingBlocks) {
        redraw_.stop();
        showState();
    } else if (!redraw_.isActive()) {
        redraw_.start();
    }
}

void fota::showState() {
    status_->setShownText(QString::fromStdString(exchange_.status()));
    // The range is set before the value, so the value is not clamped to the previous maximum.
    progress_->setRange(0, exchange_.progressMaximum());
    progress_->setValue(exchange_.progress());
    start_->setEnabled(exchange_.canStart());
}

}  // namespace norvane::ui
