#pragma once
// What the feature window tests share: a record whose every byte shows whether a window touched it, the
// user's hand on a window's controls, and the record expected after "确定".

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "bytes.h"
#include "controls/control_id.h"
#include "record/device_record.h"
#include "text/gbk.h"

namespace norvane::ui::test {

// Every byte set to a pattern that no window writes by chance.
inline void fillWithPattern(record::DeviceRecord& r) {
    for (std::size_t i = 0; i < record::DeviceRecord::kSize; ++i)
        r.setU8(i, static_cast<std::uint8_t>(0x5A ^ (i * 37)));
}

inline void type(const QWidget& window, int id, const std::string& utf8) {
    QLineEdit* edit = findControl<QLineEdit>(window, id);
    ASSERT_NE(edit, nullptr) << id;
    edit->setText(QString::fromStdString(utf8));
}
inline void choose(const QWidget& window, int id, int index) {
    QComboBox* list = findControl<QComboBox>(window, id);
    ASSERT_NE(list, nullptr) << id;
    list->setCurrentIndex(index);
}
inline void tick(const QWidget& window, int id, bool on) {
    QCheckBox* box = findControl<QCheckBox>(window, id);
    ASSERT_NE(box, nullptr) << id;
    box->setChecked(on);
}
inline void press(const QWidget& window, int id) {
    QPushButton* button = findControl<QPushButton>(window, id);
    ASSERT_NE(button, nullptr) << id;
    QTest::mouseClick(button, Qt::LeftButton);
}

// What a control shows: an edit's text, a list's chosen item ("" for none), a box "1" or "0", a label its
// text.
inline std::string shown(const QWidget& window, int id) {
    if (auto* edit = findControl<QLineEdit>(window, id)) return edit->text().toStdString();
    if (auto* list = findControl<QComboBox>(window, id))
        return list->currentIndex() < 0 ? std::string() : list->currentText().toStdString();
    if (auto* box = findControl<QCheckBox>(window, id)) return box->isChecked() ? "1" : "0";
    if (auto* label = findControl<QLabel>(window, id)) return label->text().toStdString();
    ADD_FAILURE() << "no control " << id;
    return {};
}

// Bytes at an offset of the record.
struct Stored {
    std::size_t offset;
    Bytes bytes;
};
// A text field as a text store leaves it: the GBK bytes, then zeros to the field's width.
inline Stored textField(std::size_t offset, std::size_t width, const std::string& utf8) {
    Bytes bytes(width, 0);
    const std::string gbk = text::utf8ToGbk(utf8);
    std::copy(gbk.begin(), gbk.end(), bytes.begin());
    return {offset, bytes};
}
inline Stored u16Field(std::size_t offset, std::uint16_t value) {
    return {offset, {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8)}};
}
inline Stored u32Field(std::size_t offset, std::uint32_t value) {
    return {offset,
            {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
             static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)}};
}

// The record is `before` with exactly these bytes changed; the first differing offset otherwise.
inline void expectOnly(const record::DeviceRecord& before, const record::DeviceRecord& after,
                       const std::vector<Stored>& changes) {
    record::DeviceRecord expected = before;
    for (const Stored& s : changes)
        for (std::size_t k = 0; k < s.bytes.size(); ++k) expected.setU8(s.offset + k, s.bytes[k]);
    for (std::size_t i = 0; i < record::DeviceRecord::kSize; ++i)
        if (expected.u8(i) != after.u8(i)) {
            ADD_FAILURE() << "offset " << i << ": expected " << int{expected.u8(i)} << ", holds "
                          << int{after.u8(i)};
            return;
        }
}

}  // namespace norvane::ui::test
