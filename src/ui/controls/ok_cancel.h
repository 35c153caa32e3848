#pragma once

#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>
#include <functional>

namespace norvane::ui {

// Appends "确定" and "取消" to a row of a window's buttons: "确定" runs `ok`; "取消" closes the window,
// storing nothing. Returns "确定", for a window that makes it its default button.
QPushButton* addOkCancel(QBoxLayout& row, QDialog& window, int okId, int cancelId, std::function<void()> ok);

}  // namespace norvane::ui
