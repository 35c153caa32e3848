/*
 * Edits a sequence script as text, opening on the decoded code of the record and flagging when
 * that code could not be decoded in full. Text comes from the edit, a chosen demo or a file, and
 * none of these touch the record. "确定" and "电脑运行命令" both go through compileAgreed, which asks the
 * user about anything in the way. Both then call store, which writes the record and the shared
 * compiled buffer and clears the incomplete flag. Only "确定" checks the save frame's size, and only
 * "电脑运行命令" opens the trial window over this one.
 */
#include "logic/sequence.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <span>

#include "controls/command_button.h"
#include "ids/sequence_ids.h"
#include "logic/pcruncmd.h"
#include "logic/sequence_messages.h"
#include "record/save_frame.h"

namespace norvane::ui {
namespace {

using namespace ids::sequence;
using namespace sequence_texts;

QString utf8(std::string_view text) {
    // The size is passed, so the view need not end in a null.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Script text as the edit shows it: one line break character, whichever the text came with.
QString shownScript(const std::string& text) {
    QString shown = QString::fromStdString(text);
    // A lone \r is left as it is.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

// The question before a script that leaves text out: what was left out and why, a few at most, each cut
// short.
QString remarksQuestion(const std::vector<logic::ScriptRemark>& remarks) {
    constexpr std::size_t kShown = 10;
    constexpr qsizetype kShownChars = 40;
    QStringList lines{utf8(logic::message::kRemarksHeading)};
    // For example, 12 remarks give 10 lines, then kMoreRemarks with 2.
    for (std::size_t i = 0; i < std::min(remarks.size(), kShown); ++i) {
        QString text = QString::fromStdString(remarks[i].text);
        if (text.size() > kShownChars) {
            // A 41-character text keeps 40 characters and gets "…". If the 40th character is the
            // first half of a surrogate pair, it keeps 39, so no pair is split.
            text.truncate(text.at(kShownChars - 1).isHighSurrogate() ? kShownChars - 1 : kShownChars);
            text.append(QStringLiteral("…"));
        }
        // Each line gives the reason, then the cut text in quotes.
        lines << QStringLiteral("%1：“%2”").arg(utf8(remarks[i].why), text);
    }
    if (remarks.size() > kShown) lines << utf8(kMoreRemarks).arg(remarks.size() - kShown);
    lines << utf8(logic::message::kAskContinue);
    return lines.join(QLatin1Char('\n'));
}

// The save frame's size once this script is stored: the save's own encoder, on a copy of the record.
std::size_t saveFrameSizeWith(const record::DeviceRecord& record, const logic::CompiledScript& script) {
    // A copy, so measuring leaves the record untouched if the user then declines.
    record::DeviceRecord copy = record;
    logic::storeScript(script, copy);
    return record::saveFrame(copy, protocol::Route::Local).size();
}

}  // namespace

sequence::sequence(record::DeviceRecord& record, logic::CompiledScript& compiled, Prompter& prompter,
                   QWidget* parent)
    : QDialog(parent), record_(record), compiled_(compiled), prompter_(prompter) {
    // Widgets come first; the stored code is then decoded from the main program and trigger area
    // and shown.
    build();
    const logic::CompiledScript stored = logic::storedScript(record_);
    const logic::ScriptText text = logic::decodeScript(stored.mainProgram, stored.triggerArea);
    script_->setPlainText(shownScript(text.text));
    // When decoding was incomplete, compileAgreed asks before the stored code is replaced.
    storedShownInFull_ = text.complete;
    incomplete_->setVisible(!text.complete);
}

sequence::~sequence() = default;

void sequence::build() {
    setWindowTitle(utf8(kTitle));

    script_ = new QPlainTextEdit(this);
    script_->setObjectName(controlName(kScript));
    script_->setAccessibleName(QStringLiteral("脚本"));
    // One statement line runs on to the right rather than wrapping, as the module's own text does.
    script_->setLineWrapMode(QPlainTextEdit::NoWrap);
    script_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves focus out of the edit instead of typing a tab.
    script_->setTabChangesFocus(true);

    incomplete_ = new QLabel(utf8(kIncompleteNotice), this);
    incomplete_->setStyleSheet(QStringLiteral("color: #C00000"));
    incomplete_->setWordWrap(true);

    auto* hint = new QLabel(utf8(kHint), this);

    demos_ = new QComboBox(this);
    demos_->setObjectName(controlName(kDemoList));
    demos_->setAccessibleName(QStringLiteral("demo"));
    for (std::size_t i = 0; i < logic::kDemoCount; ++i) demos_->addItem(utf8(logic::demoName(i)));
    // No demo is chosen at first, so loadDemo does nothing until the user picks one.
    demos_->setCurrentIndex(-1);
    demos_->setPlaceholderText(QStringLiteral("选择demo"));
    demos_->setSizeAdjustPolicy(QComboBox::AdjustToContents);

    auto* loadDemo = commandButton(kLoadDemo, QStringLiteral("加载demo"), this);
    auto* loadFile = commandButton(kLoadFile, QStringLiteral("从文件加载"), this);
    auto* ok = commandButton(kOk, QStringLiteral("确定"), this);
    auto* cancel = commandButton(kCancel, QStringLiteral("取消"), this);
    auto* runOnPc = commandButton(kRunOnPc, QStringLiteral("电脑运行命令"), this);
    connect(loadDemo, &QPushButton::clicked, this, &sequence::loadDemo);
    connect(loadFile, &QPushButton::clicked, this, &sequence::loadFile);
    connect(ok, &QPushButton::clicked, this, &sequence::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(runOnPc, &QPushButton::clicked, this, &sequence::runOnPc);

    auto* sources = new QHBoxLayout;
    sources->addWidget(demos_);
    sources->addWidget(loadDemo);
    sources->addSpacing(16);
    sources->addWidget(loadFile);
    sources->addStretch();

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(runOnPc);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(incomplete_);
    layout->addWidget(script_, 1);
    layout->addWidget(hint);
    layout->addLayout(sources);
    layout->addLayout(buttons);
    resize(760, 480);
}

void sequence::loadDemo() {
    const int chosen = demos_->currentIndex();
    if (chosen < 0) return;
    script_->setPlainText(shownScript(logic::demoScript(static_cast<std::size_t>(chosen))));
}

void sequence::loadFile() {
    const QString path = prompter_.chooseFile(this, QString(), utf8(kFileFilter));
    // Empty when the user cancelled the chooser.
    if (path.isEmpty()) return;
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        prompter_.inform(this, utf8(kFileUnreadable).arg(name));
        return;
    }
    // One byte past the most a script file may hold is enough to refuse a longer one.
    const QByteArray bytes = file.read(static_cast<qint64>(logic::kMaxScriptFileSize) + 1);
    // A read can fail after a successful open; the same message covers both.
    if (file.error() != QFileDevice::NoError) {
        prompter_.inform(this, utf8(kFileUnreadable).arg(name));
        return;
    }
    // scriptFileText judges the bytes and the file name. Its refusal text is shown as it is, and
    // the edit keeps its text.
    const auto loaded =
        logic::scriptFileText(std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                        static_cast<std::size_t>(bytes.size())),
                              name.toStdString());
    if (!loaded.text) {
        prompter_.inform(this, QString::fromStdString(loaded.refusal));
        return;
    }
    script_->setPlainText(shownScript(*loaded.text));
}

std::optional<logic::CompiledScript> sequence::compileAgreed() {
    // Checked in this order: a refusal ends it with a message, then remarks and then replacing
    // incompletely shown stored code each need a yes.
    const logic::ScriptCompilation compiled = logic::compileScript(script_->toPlainText().toStdString());
    if (compiled.refusal) {
        prompter_.inform(this, QString::fromStdString(*compiled.refusal));
        return std::nullopt;
    }
    if (!compiled.remarks.empty() && !prompter_.ask(this, remarksQuestion(compiled.remarks)))
        return std::nullopt;
    if (!storedShownInFull_ && !prompter_.ask(this, utf8(logic::message::kAskReplaceIncomplete)))
        return std::nullopt;
    return compiled.script;
}

void sequence::store(const logic::CompiledScript& script) {
    // Both the record and the application's buffer, which the trial run is given, are written.
    logic::storeScript(script, record_);
    compiled_ = script;
    // The record now holds what the edit shows.
    storedShownInFull_ = true;
    incomplete_->hide();
}

void sequence::confirm() {
    const auto script = compileAgreed();
    if (!script) return;
    const std::size_t frame = saveFrameSizeWith(record_, *script);
    // Asked only above the limit, with the frame's size, the limit and the excess; a 1100-byte
    // frame against a limit of 1024 would read 1100, 1024, 76. A no leaves the record and the
    // window as they were.
    if (frame > record::kSaveFrameLimit && !prompter_.ask(this, utf8(kSaveRoomQuestion)
                                                                    .arg(frame)
                                                                    .arg(record::kSaveFrameLimit)
                                                                    .arg(frame - record::kSaveFrameLimit)))
        return;
    store(*script);
    accept();
}

void sequence::runOnPc() {
    const auto script = compileAgreed();
    if (!script) return;
    // Stored before the run, so the trial runs the edit's script. Cancel on this window afterwards
    // does not undo it, and no size check is made here.
    store(*script);
    // Over this window, which stays open for the next change and trial.
    pcruncmd run(compiled_, this);
    // Modal: this window waits until the trial window closes, and that window's done ends the run.
    run.exec();
}

}  // namespace norvane::ui
