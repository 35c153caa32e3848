#pragma once

#include <QString>

class QWidget;

namespace norvane::ui {

// Every message box of the tool goes through this, so that tests can answer them and catch any they did not
// expect. The application shows real message boxes.
class Prompter {
  public:
    virtual ~Prompter() = default;

    // A message the user closes with OK. Returns once it is closed; replies keep being handled meanwhile.
    virtual void inform(QWidget* parent, const QString& text) = 0;
    // A question the user answers yes or no; true for yes. Closing the box answers no.
    virtual bool ask(QWidget* parent, const QString& text) = 0;
    // An existing file the user picks, or an empty text when the choice is cancelled. `filter` is in the
    // file dialog's form ("固件 (*.bin);;所有文件 (*)").
    virtual QString chooseFile(QWidget* parent, const QString& folder, const QString& filter) = 0;
};

}  // namespace norvane::ui
