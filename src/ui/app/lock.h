#pragma once

#include <QDialog>

#include "settings/tool_settings.h"

class QLineEdit;
class QCheckBox;

namespace norvane::ui {

// The access lock's login window ("设置密码"): the user name, the password and whether the settings file
// remembers them. "确定" stores them into `settings` (each text cut to 64 GBK bytes on a character
// boundary); closed otherwise, it changes nothing.
class lock final : public QDialog {
    Q_OBJECT
  public:
    explicit lock(settings::ToolSettings& settings, QWidget* parent = nullptr);

  private:
    void store();

    settings::ToolSettings& settings_;
    QLineEdit* user_;
    QLineEdit* password_;
    QCheckBox* remember_;
};

}  // namespace norvane::ui
