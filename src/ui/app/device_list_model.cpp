/*
 * Presents the device list to a Qt view as a five-column table of text. The model keeps its own
 * count of announced rows, `rows_`, apart from the list's size. `insertNewRows` raises that count
 * to the list's size in one insertion, `listCleared` drops it to zero through a reset, and
 * `refreshRow` signals only rows already announced. `data` reads the record afresh on each call,
 * turning addresses into text and the GBK fields into QString.
 */
#include "app/device_list_model.h"

#include <array>

#include "app/gbk_qstring.h"
#include "readout/address_text.h"

namespace norvane::ui {
namespace {

struct ColumnHeading {
    const char* title;
    int width;
};
// Indexed by `Column`, so the entries must stay in the order `kAddress` to `kName`; the array
// holds `kColumns` entries, so an extra one fails to compile.
constexpr std::array<ColumnHeading, DeviceListModel::kColumns> kColumnHeadings{{
    {"设备IP", 130},
    {"MAC地址", 150},
    {"固件版本", 80},
    {"型号", 100},
    {"设备名称", 180},
}};

}  // namespace

DeviceListModel::DeviceListModel(const record::DeviceList& list, QObject* parent)
    : QAbstractTableModel(parent), list_(list), rows_(static_cast<int>(list.count())) {}

int DeviceListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int DeviceListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QVariant DeviceListModel::data(const QModelIndex& index, int role) const {
    // Only the display role carries content; a row the list holds but `rows_` has not reached yet
    // stays empty.
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rows_) return {};
    const record::DeviceRecord& r = list_[static_cast<std::size_t>(index.row())];
    switch (index.column()) {
        case kAddress:
            return QString::fromStdString(readout::ipv4Text(r.sourceAddress()));
        case kMac:
            return QString::fromStdString(readout::macText(r.mac()));
        case kFirmware:
            return fromGbk(r.firmware());
        case kModel:
            return fromGbk(r.model());
        case kName:
            return fromGbk(r.name());
        default:
            return {};
    }
}

QVariant DeviceListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= kColumns)
        return {};
    return QString::fromUtf8(kColumnHeadings[static_cast<std::size_t>(section)].title);
}

void DeviceListModel::listCleared() {
    beginResetModel();
    rows_ = 0;
    endResetModel();
}

bool DeviceListModel::insertNewRows() {
    const int count = static_cast<int>(list_.count());
    if (count <= rows_) return false;
    // Example: `rows_` 3 and a list count of 5 announce rows 3 to 4 in one insertion.
    beginInsertRows({}, rows_, count - 1);
    rows_ = count;
    endInsertRows();
    return true;
}

void DeviceListModel::refreshRow(std::size_t index) {
    const int row = static_cast<int>(index);
    if (row >= rows_) return;  // not announced yet: it shows its texts when it is
    Q_EMIT dataChanged(this->index(row, 0), this->index(row, kColumns - 1), {Qt::DisplayRole});
}

int DeviceListModel::columnWidth(int column) {
    // `at()` throws `std::out_of_range` for a column outside 0 to 4, where `headerData` would
    // return an empty value.
    return kColumnHeadings.at(static_cast<std::size_t>(column)).width;
}

}  // namespace norvane::ui
