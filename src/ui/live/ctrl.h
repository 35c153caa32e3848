#pragma once

#include <QDialog>
#include <QTimer>
#include <array>

#include "live/live_frames.h"
#include "live/panel_redraw.h"

class QComboBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace norvane::session {
class Session;
}

namespace norvane::ui {

class PictureButton;

// The control panel: one module's 32 inputs, 32 relay outputs, 8 analogue readings and 32 counters, live.
// It polls the module every 200 ms and redraws every 50 ms from the session's live-state mirror, which the
// module's replies refresh. A click on an output switches it at once; "全开" and "全关" switch all,
// "清除" clears the counters. Alt+J shows the two hidden calibration buttons. Its controls carry the
// identifiers of ids/ctrl_ids.h.
class ctrl final : public QDialog {
    Q_OBJECT
  public:
    // The panel of a listed module. It makes the mirror follow the module, from its record, at once.
    ctrl(session::Session& session, std::size_t module, QWidget* parent = nullptr);

    // The redraw's work, every 50 ms: shows the mirror's state.
    void redraw();

  private:
    void buildInputsAndOutputs(QVBoxLayout& layout);
    void buildCounters(QVBoxLayout& layout);
    void buildReadings(QVBoxLayout& layout);
    void buildCalibration(QVBoxLayout& layout);
    void send(const Bytes& frame);
    void outputClicked(std::size_t output);
    void switchAll(bool close);
    live::ReadingRange range() const;

    session::Session& session_;
    std::size_t module_;
    MacAddress mac_;
    live::DrawnOutputs drawn_;

    std::array<PictureButton*, live::kPoints> inputs_{};
    std::array<PictureButton*, live::kPoints> outputs_{};
    std::array<QLabel*, live::kPoints> counters_{};
    std::array<QLabel*, live::kReadings> readings_{};
    QComboBox* range_ = nullptr;
    std::array<QPushButton*, 2> calibration_{};

    QTimer poll_;    // the poll, every 200 ms
    QTimer redraw_;  // the redraw, every 50 ms
};

}  // namespace norvane::ui
