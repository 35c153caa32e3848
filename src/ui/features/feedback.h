#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <array>

#include "controls/field_form.h"
#include "features/module_query.h"

class QLabel;

namespace norvane::session {
class Session;
}

namespace norvane::ui {

// The output feedback window: for each of eight channels whether it is used and its threshold on the
// matching analogue input. "刷新ADC" asks the module for its readings (the address fixed at opening); from
// then on the readings the record holds are shown every 100 ms, scaled so that 2027 reads 20000. While the
// module has not answered the last request, the readings keep what they showed and, after half a second, a
// note beside them says it did not answer; an answer that comes late still shows. "确定" stores what the user
// changed, "取消" nothing.
class feedback final : public QDialog {
    Q_OBJECT
  public:
    feedback(session::Session& session, std::size_t module, QWidget* parent = nullptr);

  private:
    void refresh();
    void showReadings();
    void store();

    session::Session& session_;
    std::size_t module_;
    FieldForm form_;
    ModuleQuery query_;
    QTimer ticks_;
    QElapsedTimer sinceAsked_;
    std::array<QLabel*, 8> readings_{};
    QLabel* notAnswered_ = nullptr;
};

}  // namespace norvane::ui
