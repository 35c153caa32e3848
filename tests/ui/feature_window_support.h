#pragma once
// What the feature window tests share: a record whose every byte holds a pattern, a control's shown value as
// one text, and the offsets where two records differ.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <string>
#include <vector>

#include "controls/control_id.h"
#include "record/device_record.h"

namespace norvane::ui::test {

// Every byte set to a pattern, so that a write outside its field shows.
inline record::DeviceRecord patternedRecord() {
    record::DeviceRecord r;
    for (std::size_t i = 0; i < r.image().size(); ++i)
        r.image()[i] = static_cast<std::uint8_t>(0x5A ^ (i * 37));
    return r;
}

// What a control shows: a check box "1" or "0", a list its chosen item ("" for none), an edit or label its
// text.
inline QString shown(const QWidget& window, int id) {
    const QWidget* control = findControl(window, id);
    if (!control) return QStringLiteral("<no control %1>").arg(id);
    if (const auto* check = qobject_cast<const QCheckBox*>(control))
        return check->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (const auto* list = qobject_cast<const QComboBox*>(control)) return list->currentText();
    if (const auto* edit = qobject_cast<const QLineEdit*>(control)) return edit->text();
    if (const auto* label = qobject_cast<const QLabel*>(control)) return label->text();
    return QStringLiteral("<unknown kind %1>").arg(id);
}

// The offsets where two records differ, for a message that says where.
inline std::string differences(const record::DeviceRecord& actual, const record::DeviceRecord& expected) {
    std::string out;
    for (std::size_t i = 0; i < actual.image().size(); ++i)
        if (actual.image()[i] != expected.image()[i])
            out += std::to_string(i) + ": " + std::to_string(actual.image()[i]) + " (expected " +
                   std::to_string(expected.image()[i]) + ")\n";
    return out;
}

inline void expectSameRecord(const record::DeviceRecord& actual, const record::DeviceRecord& expected) {
    EXPECT_TRUE(actual == expected) << differences(actual, expected);
}

inline void click(const QWidget& window, int id) {
    QTest::mouseClick(findControl<QAbstractButton>(window, id), Qt::LeftButton);
}

inline void type(const QWidget& window, int id, const QString& text) {
    findControl<QLineEdit>(window, id)->setText(text);
}

inline void choose(const QWidget& window, int id, int index) {
    findControl<QComboBox>(window, id)->setCurrentIndex(index);
}

}  // namespace norvane::ui::test
