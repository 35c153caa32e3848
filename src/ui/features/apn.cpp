/*
 * Edits the APN block of a record through a private copy. The constructor copies the block from
 * the record into copy_, the form shows and stores into that copy, and the destructor copies the
 * block back. A change made elsewhere to that block while the window is open is overwritten on
 * close: the block becomes what it was at opening plus any stored edits.
 */
#include "features/apn.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "features/store_buttons.h"
#include "fields/apn_fields.h"
#include "ids/apn_ids.h"

namespace norvane::ui {
namespace {

using namespace ids::apn;

// The APN switch, the authentication, three 32-byte texts and four spare bytes.
constexpr std::size_t kBlock = 12380;
constexpr std::size_t kBlockSize = 102;

void copyBlock(const record::DeviceRecord& from, record::DeviceRecord& to) {
    // Copies exactly kBlockSize bytes at the same offset in both records, so the destination span
    // always has room for the source.
    std::ranges::copy(from.field(kBlock, kBlockSize), to.field(kBlock, kBlockSize).begin());
}

}  // namespace

apn::apn(record::DeviceRecord& record, Prompter& prompter, QWidget* parent)
    : QDialog(parent), record_(record), prompter_(prompter), form_(*this, fields::apnFields()) {
    copyBlock(record_, copy_);
    build();
    form_.show(copy_);
}

apn::~apn() {
    copyBlock(copy_, record_);
}

void apn::build() {
    setWindowTitle(QStringLiteral("APN设置"));
    const auto rows = fields::apnFields();
    const auto field = [&](int id) {
        QWidget* control = makeFieldControl(rowOf(rows, id), this);
        control->setMinimumWidth(240);
        return control;
    };
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("加密"), field(kAuthentication));
    form->addRow(QStringLiteral("APN名称"), field(kName));
    form->addRow(QStringLiteral("用户"), field(kUser));
    form->addRow(QStringLiteral("密码"), field(kPassword));

    QHBoxLayout* buttons = storeButtons(*this, kOk, kCancel, form_, copy_, prompter_);

    auto* whole = new QVBoxLayout(this);
    whole->addLayout(form);
    whole->addLayout(buttons);
}

}  // namespace norvane::ui
