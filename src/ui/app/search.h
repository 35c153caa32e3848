#pragma once

#include <QDialog>
#include <QTimer>
#include <memory>
#include <vector>

#include "settings/tool_settings.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace norvane::session {
class Session;
}
namespace norvane::net {
class AddressSweeper;
}

namespace norvane::ui {

// The range sweep's window: sends the search to every address of the ranges, one per millisecond, from the
// sweep's thread, and shows how far it is. It closes when the sweep ends, or at once on "停止搜索"; when
// sends failed it stays open to say how many.
class search final : public QDialog {
    Q_OBJECT
  public:
    search(session::Session& session, const std::vector<settings::AddressRange>& ranges,
           QWidget* parent = nullptr);
    ~search() override;

    // What the sweep sends in all.
    std::uint64_t total() const;

  private:
    void refresh();
    void stopSweep();

    session::Session& session_;
    std::uint64_t failuresBefore_;
    std::unique_ptr<net::AddressSweeper> sweeper_;
    QLabel* address_;
    QLabel* progress_;
    QProgressBar* bar_;
    QPushButton* stop_;
    QTimer refresh_;
};

}  // namespace norvane::ui
