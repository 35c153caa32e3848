#pragma once

#include <QDialog>
#include <QHostAddress>
#include <QTimer>

#include "upgrade/upgrade_datagram.h"
#include "upgrade/upgrade_exchange.h"

class QLineEdit;
class QProgressBar;
class QAbstractButton;

namespace norvane::net {
class UpgradeLink;
}

namespace norvane::ui {

class Prompter;
class StatusText;

// The firmware upgrade window: sends an image file to one module's upgrade port over a socket of its own,
// bound to the chosen card's address, one block per acknowledgement with repeats on its timer. The chosen
// file is kept for the life of the process, however the window is opened.
class fota final : public QDialog {
    Q_OBJECT
  public:
    // `local` is the chosen card's address (any address for the default entry).
    fota(Prompter& prompter, const QString& targetAddress, const QHostAddress& local,
         QWidget* parent = nullptr, quint16 modulePort = upgrade::kUpgradePort);
    ~fota() override;

  private:
    void chooseImage();
    void startUpgrade();
    void takeReplies();
    void apply(const upgrade::ExchangeStep& step);
    void showState();

    Prompter& prompter_;
    quint16 modulePort_;
    QHostAddress target_;
    upgrade::UpgradeExchange exchange_;
    QTimer timer_;
    // While blocks flow the count and the bar are redrawn at most this often, not once per block.
    QTimer redraw_;
    net::UpgradeLink* link_;
    QLineEdit* address_;
    QLineEdit* path_;
    QAbstractButton* start_;
    StatusText* status_;
    QProgressBar* progress_;
};

}  // namespace norvane::ui
