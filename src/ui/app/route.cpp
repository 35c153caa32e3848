/*
 * Runs a dialog that edits a caller-owned vector of address ranges in place and mirrors it in a
 * three-column table, where row i shows ranges_[i]. The two address edits make up typed(), and the
 * count label is recomputed on every keystroke. add appends a range once settings::refusalToAdd
 * accepts it, deleteSelected removes the selected rows, and modify overwrites the topmost selected
 * row. Each change goes to the vector and to the table together, so the two stay matched by index.
 */
#include "app/route.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>
#include <set>

#include "controls/control_id.h"
#include "controls/ipv4_edit.h"
#include "ids/route_ids.h"
#include "prompts/prompter.h"
#include "settings/address_ranges.h"

namespace norvane::ui {
namespace {

using namespace ids::route;
using settings::AddressRange;

// Widths of the start, end and count columns; the list's minimum width is their sum plus 24, which
// is 404 pixels.
constexpr int kColumnWidths[] = {150, 150, 80};

// Gives a control the object name derived from its id, so that code and tests can find it, and
// returns the control so the call can sit in an initialiser.
template <typename T>
T* named(T* control, int id) {
    control->setObjectName(controlName(id));
    return control;
}

QString text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

}  // namespace

route::route(std::vector<AddressRange>& ranges, Prompter& prompter, QWidget* parent)
    : QDialog(parent),
      ranges_(ranges),
      prompter_(prompter),
      list_(named(new QTableWidget(0, 3), kRangeList)),
      start_(named(new Ipv4Edit, kStart)),
      end_(named(new Ipv4Edit, kEnd)),
      count_(named(new QLabel(QStringLiteral("0")), kCount)) {
    setWindowTitle(QStringLiteral("跨路由器搜索IP段"));
    list_->setHorizontalHeaderLabels(
        {QStringLiteral("开始IP"), QStringLiteral("结束IP"), QStringLiteral("IP数量")});
    for (int column = 0; column < 3; ++column)
        list_->horizontalHeader()->resizeSection(column, kColumnWidths[column]);
    list_->verticalHeader()->hide();
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setShowGrid(true);
    // The inactive highlight is given the same colour as the active one, so selected rows stay
    // plainly marked while focus is in the address edits.
    QPalette colours = list_->palette();
    colours.setColor(QPalette::Highlight, QColor(0x33, 0x99, 0xFF));
    colours.setColor(QPalette::Inactive, QPalette::Highlight, QColor(0x33, 0x99, 0xFF));
    list_->setPalette(colours);
    list_->setMinimumWidth(kColumnWidths[0] + kColumnWidths[1] + kColumnWidths[2] + 24);
    // Rows are filled from the vector in order, which sets up the row-to-index match that add,
    // deleteSelected and modify rely on.
    for (std::size_t i = 0; i < ranges_.size(); ++i) {
        list_->insertRow(static_cast<int>(i));
        showRow(static_cast<int>(i), ranges_[i]);
    }
    // Either edit changing recomputes the count from both edits.
    connect(start_, &QLineEdit::textChanged, this, &route::showTypedCount);
    connect(end_, &QLineEdit::textChanged, this, &route::showTypedCount);

    // Makes a named button wired to a member slot. Exit uses QDialog::reject; ranges already
    // changed stay changed, because every edit goes straight into the caller's vector.
    const auto button = [this](int id, const QString& label, void (route::*action)()) {
        auto* b = named(new QPushButton(label), id);
        connect(b, &QPushButton::clicked, this, action);
        return b;
    };
    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("开始IP")), 0, 0);
    fields->addWidget(start_, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("结束IP")), 1, 0);
    fields->addWidget(end_, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("IP数量")), 2, 0);
    fields->addWidget(count_, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(button(kAdd, QStringLiteral("添加"), &route::add));
    buttons->addWidget(button(kDeleteSelected, QStringLiteral("删除选中"), &route::deleteSelected));
    buttons->addWidget(button(kModify, QStringLiteral("修改"), &route::modify));
    buttons->addWidget(button(kExit, QStringLiteral("退出"), &route::reject));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addLayout(fields);
    layout->addLayout(buttons);
}

// The range formed by what the two edits hold now; nothing here checks its order or whether its
// parts are set.
AddressRange route::typed() const {
    return {start_->address(), end_->address()};
}

void route::showTypedCount() {
    count_->setText(QString::number(settings::addressCount(typed())));
}

void route::showRow(int row, const AddressRange& range) {
    const QString cells[] = {text(settings::addressText(range.start)), text(settings::addressText(range.end)),
                             QString::number(settings::addressCount(range))};
    for (int column = 0; column < 3; ++column)
        list_->setItem(row, column, new QTableWidgetItem(cells[column]));
}

void route::add() {
    const AddressRange range = typed();
    // If either edit still holds an unset address, add does nothing and shows no message.
    if (settings::isUnset(range.start) || settings::isUnset(range.end)) return;
    // settings::refusalToAdd holds the list's rules. A non-empty message is shown and nothing is
    // added.
    const std::string refusal = settings::refusalToAdd(ranges_, range);
    if (!refusal.empty()) {
        prompter_.inform(this, text(refusal));
        return;
    }
    ranges_.push_back(range);
    list_->insertRow(list_->rowCount());
    showRow(list_->rowCount() - 1, range);
}

void route::deleteSelected() {
    // The selected rows are gathered into a set so they are unique and sorted, then removed from
    // the highest down. Removing row 1 first would shift row 3 to row 2 and delete the wrong
    // range; with {1,3} selected, row 3 goes first.
    std::set<int> rows;
    for (const QModelIndex& index : list_->selectionModel()->selectedRows()) rows.insert(index.row());
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        list_->removeRow(*row);
        ranges_.erase(ranges_.begin() + *row);
    }
}

void route::modify() {
    const QModelIndexList selected = list_->selectionModel()->selectedRows();
    if (selected.isEmpty()) return;
    const AddressRange range = typed();
    if (settings::isUnset(range.start) || settings::isUnset(range.end)) return;
    // Only the topmost selected row is replaced, however many rows are selected; with rows 4 and 2
    // selected, row 2 gets the typed range.
    const int first =
        std::min_element(selected.begin(), selected.end(), [](const QModelIndex& a, const QModelIndex& b) {
            return a.row() < b.row();
        })->row();
    ranges_[static_cast<std::size_t>(first)] = range;
    showRow(first, range);
}

}  // namespace norvane::ui
