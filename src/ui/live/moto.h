#pragma once

#include <QDialog>
#include <array>

#include "live/pwm_motor_frames.h"
#include "record/device_record.h"

class QCheckBox;

namespace norvane::session {
class Session;
}

namespace norvane::ui {

class ColourButton;

// The motor window: stop, forward and reverse for each of sixteen motors, sent at once, and one tick box per
// motor kept in the record as its selection flag (stored by "确定", sent with the next save). The button of
// the last command sent to a motor shows green. Its controls carry the identifiers of ids/moto_ids.h.
class moto final : public QDialog {
    Q_OBJECT
  public:
    enum Button { Stop, Forward, Reverse };
    static const QColor kUntouched, kOther, kSent;

    // The window of a listed module, whose record it edits in place.
    moto(session::Session& session, std::size_t module, QWidget* parent = nullptr);

  private:
    live::MotorAction actionOf(Button button) const;
    void showSent(std::size_t motor, Button button);
    void motorCommand(std::size_t motor, Button button);
    void allMotors(Button button);
    void tickAll(bool ticked);
    void storeTicks();

    session::Session& session_;
    std::size_t module_;
    record::DeviceRecord& record_;
    std::array<QCheckBox*, live::kMotors> ticks_{};
    std::array<std::array<ColourButton*, 3>, live::kMotors> buttons_{};
    QCheckBox* acMotor_ = nullptr;
};

}  // namespace norvane::ui
