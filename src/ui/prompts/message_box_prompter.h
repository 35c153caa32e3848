/*
 * Shows each prompt as a modal Qt message box, and file choices through Qt's open-file dialog.
 */
#pragma once

#include "prompts/prompter.h"

namespace norvane::ui {

class MessageBoxPrompter final : public Prompter {
  public:
    void inform(QWidget* parent, const QString& text) override;
    bool ask(QWidget* parent, const QString& text) override;
    QString chooseFile(QWidget* parent, const QString& folder, const QString& filter) override;
};

}  // namespace norvane::ui
