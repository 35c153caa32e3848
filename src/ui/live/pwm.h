#pragma once

#include <QDialog>
#include <array>

#include "live/pwm_motor_frames.h"
#include "record/device_record.h"

class QLineEdit;

namespace norvane::session {
class Session;
}

namespace norvane::ui {

// The PWM window ("PWM"): edits the module's four channel presets in its record, which reach the module with
// the next save, and starts ("启动") or stops ("停止") all four channels at once with the values in the
// boxes. Its controls carry the identifiers of ids/pwm_ids.h.
class pwm final : public QDialog {
    Q_OBJECT
  public:
    // The window of a listed module, whose record it edits in place.
    pwm(session::Session& session, std::size_t module, QWidget* parent = nullptr);

  private:
    void takeBoxes();
    void sendCommand(bool run);

    session::Session& session_;
    std::size_t module_;
    record::DeviceRecord& record_;
    std::array<QLineEdit*, live::kPwmPresetCount> boxes_{};  // in record order
};

}  // namespace norvane::ui
