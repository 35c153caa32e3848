#include "prompts/message_box_prompter.h"

#include <QFileDialog>
#include <QMessageBox>

namespace norvane::ui {

void MessageBoxPrompter::inform(QWidget* parent, const QString& text) {
    // A plain box with OK, captioned with the application's name; its text may come from a module, so it is
    // never read as rich text.
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("dorn"), text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool MessageBoxPrompter::ask(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("dorn"), text, QMessageBox::Yes | QMessageBox::No,
                    parent);
    box.setTextFormat(Qt::PlainText);
    // Going on is never the default: Enter or Escape leaves things as they are.
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

QString MessageBoxPrompter::chooseFile(QWidget* parent, const QString& folder, const QString& filter) {
    // Opening only: the dialog insists on a file that exists.
    return QFileDialog::getOpenFileName(parent, QString(), folder, filter, nullptr, QFileDialog::ReadOnly);
}

}  // namespace norvane::ui
