/*
 * Builds the modal About box: the window icon, the program name and version, and a default OK
 * button that accepts the dialog, laid out in one row at a fixed size.
 */
#include "app/cabout_dlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/control_id.h"
#include "ids/about_ids.h"

namespace norvane::ui {
namespace {
constexpr int kIconSize = 32;
}  // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("关于 dorn"));
    auto* icon = new QLabel;
    icon->setPixmap(windowIcon().pixmap(kIconSize, kIconSize));
    auto* text = new QLabel(QStringLiteral("dorn，1.0 版"));
    auto* ok = new QPushButton(QStringLiteral("确定"));
    // The object name comes from the control id, so the button can be found by that id.
    ok->setObjectName(controlName(ids::about::kOk));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addWidget(text, 1);
    top->addWidget(ok, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    // The size is fixed at the layout's preferred size, so the box can't be resized.
    setFixedSize(sizeHint());
}

}  // namespace norvane::ui
