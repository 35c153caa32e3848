#pragma once

#include <QDialog>
#include <vector>

#include "settings/tool_settings.h"

class QLabel;
class QTableWidget;

namespace norvane::ui {

class Ipv4Edit;
class Prompter;

// The cross-router ranges window: edits the main window's range list in place, one row per range.
class route final : public QDialog {
    Q_OBJECT
  public:
    route(std::vector<settings::AddressRange>& ranges, Prompter& prompter, QWidget* parent = nullptr);

  private:
    settings::AddressRange typed() const;
    void showTypedCount();
    void showRow(int row, const settings::AddressRange& range);
    void add();
    void deleteSelected();
    void modify();

    std::vector<settings::AddressRange>& ranges_;
    Prompter& prompter_;
    QTableWidget* list_;
    Ipv4Edit* start_;
    Ipv4Edit* end_;
    QLabel* count_;
};

}  // namespace norvane::ui
