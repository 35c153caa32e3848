#pragma once

#include <QDialog>
#include <optional>

#include "logic/sequence_script.h"
#include "prompts/prompter.h"
#include "record/device_record.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;

namespace norvane::ui {

// The window's own texts (the compiler's are in logic/sequence_messages.h), UTF-8.
namespace sequence_texts {
inline constexpr const char* kTitle = "顺序控制";
inline constexpr const char* kHint = "语法:每个指令以 ; 结束 ，Y0=1 意思是 Y0 闭合,s100  是等待100ms";
inline constexpr const char* kFileFilter = "(*.txt);;所有文件 (*)";
// Shown in the window when the module's stored code could not be shown in full.
inline constexpr const char* kIncompleteNotice = "模块中的脚本有无法读出的部分，编辑框只显示了能读出的部分。";
// Closes the list of remarks when more were made than it shows; %1 how many more.
inline constexpr const char* kMoreRemarks = "……另有%1处";
// %1 the save frame's bytes with the new script, %2 the most a module takes, %3 how many bytes too many.
inline constexpr const char* kSaveRoomQuestion =
    "存入此脚本后配置数据为%1字节，超出模块最多接收的%2字节%3字节，\"保存\"将被拒绝。是否仍然存入？";
// %1 the file's name.
inline constexpr const char* kFileUnreadable = "无法读取文件 %1";
}  // namespace sequence_texts

// The sequence script window ("设置" beside "顺序控制"): the script as text, the demos, script files, and
// "电脑运行命令", the trial run on the PC. It opens on the text of the code the record holds; "确定" compiles
// the text into the record and into the application's compiled buffers. Nothing is sent. Its controls carry
// the identifiers of ids/sequence_ids.h.
class sequence final : public QDialog {
    Q_OBJECT
  public:
    // `compiled` is the application's copy of the last compiled script, which the trial run reads.
    sequence(record::DeviceRecord& record, logic::CompiledScript& compiled, Prompter& prompter,
             QWidget* parent = nullptr);
    ~sequence() override;

  private:
    void build();
    void loadDemo();
    void loadFile();
    void confirm();
    void runOnPc();
    // The edit's script compiled, once the user has agreed to what it leaves out and to replacing stored
    // code that could not be shown; nothing when it is refused or the user declines.
    std::optional<logic::CompiledScript> compileAgreed();
    // Into the record and the compiled buffers.
    void store(const logic::CompiledScript& script);

    record::DeviceRecord& record_;
    logic::CompiledScript& compiled_;
    Prompter& prompter_;
    bool storedShownInFull_ = true;

    QPlainTextEdit* script_ = nullptr;
    QComboBox* demos_ = nullptr;
    QLabel* incomplete_ = nullptr;
};

}  // namespace norvane::ui
