/*
 * Builds the access lock's login dialog over the tool's settings. The constructor fills the user
 * name edit, the password edit and the remember box from the settings. It also wires a show check
 * box that switches the password between hidden and plain text. Only the OK button's `store`
 * writes anything back, and it then accepts the dialog.
 */
#include "app/lock.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "app/gbk_qstring.h"
#include "controls/control_id.h"
#include "ids/lock_ids.h"
#include "protocol/lock_prefix.h"

namespace norvane::ui {
namespace {

using namespace ids::lock;

// Converts the edit's UTF-8 text to GBK and cuts it to `protocol::kLockTextLimit` bytes, so the
// settings hold no more than the lock field takes.
std::string cutToLockText(const QString& text) {
    return std::string(text::cutGbk(text::utf8ToGbk(text.toStdString()), protocol::kLockTextLimit));
}

// Gives a new control the object name for its id and returns it, so a control can be made and
// named inside the constructor's initializer list.
template <typename T>
T* named(T* control, int id) {
    control->setObjectName(controlName(id));
    return control;
}

}  // namespace

lock::lock(settings::ToolSettings& settings, QWidget* parent)
    : QDialog(parent),
      settings_(settings),
      user_(named(new QLineEdit(fromGbk(settings.user)), kUserName)),
      password_(named(new QLineEdit(fromGbk(settings.password)), kPassword)),
      remember_(named(new QCheckBox(QStringLiteral("记住用户名密码")), kRemember)) {
    setWindowTitle(QStringLiteral("设置密码"));
    password_->setEchoMode(QLineEdit::Password);
    remember_->setChecked(settings.remember);
    auto* show = named(new QCheckBox(QStringLiteral("显示")), kShowPassword);
    connect(show, &QCheckBox::toggled, this, [this](bool shown) {
        password_->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
        // Focus goes back to the password edit after the check box took it, so typing can go on.
        password_->setFocus();
    });
    auto* ok = named(new QPushButton(QStringLiteral("确定")), kOk);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &lock::store);

    auto* passwordRow = new QHBoxLayout;
    passwordRow->addWidget(password_, 1);
    passwordRow->addWidget(show);
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("用户名"), user_);
    form->addRow(QStringLiteral("密码"), passwordRow);
    form->addRow(remember_);
    form->addRow(ok);
}

void lock::store() {
    // Both texts are cut the same way; the remember flag is copied as it stands.
    settings_.user = cutToLockText(user_->text());
    settings_.password = cutToLockText(password_->text());
    settings_.remember = remember_->isChecked();
    accept();
}

}  // namespace norvane::ui
