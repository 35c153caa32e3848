#pragma once

#include <string>
#include <string_view>

// Every text the sequence window shows about a script, one constant each (UTF-8). A message about one
// statement, block or file is the constant followed by that subject in quotes (see `aboutSubject`).
namespace norvane::logic::message {

// Refusals of the compiler: nothing is stored.
inline constexpr std::string_view kStatementTooLong = "语句超过63个字符：";
inline constexpr std::string_view kBlockTooLong = "触发块超过1023个字符：";
inline constexpr std::string_view kBlockWithoutClose = "触发块缺少结尾的 }：";
inline constexpr std::string_view kBlockWithoutOpen = "触发块缺少 {：";
inline constexpr std::string_view kBlockBadEdge = "触发块的方式只能是 _l、_h 或 _lh：";
inline constexpr std::string_view kBlockBadInput = "触发块的输入编号应为0到255的数字：";
inline constexpr std::string_view kBodyTooLong = "触发块的指令代码超过1021字节：";
inline constexpr std::string_view kWaitTooLong = "等待时间超出范围(-2147483648到2147483647毫秒)：";
inline constexpr std::string_view kMainProgramTooLong = "主程序代码超过4094字节，超出于语句：";
inline constexpr std::string_view kTriggerAreaTooLong = "触发块代码合计超过4094字节，超出于触发块：";

// Why text was left out of the code (ScriptRemark::why).
inline constexpr std::string_view kWhyUnrecognised = "无法识别的语句";
inline constexpr std::string_view kWhyAfterLastStatement = "最后一个 ; 之后的文字被忽略";
inline constexpr std::string_view kWhyBeforeBlock = "触发块 x 之前的文字被忽略";
inline constexpr std::string_view kWhyUnread = "语句中未读取的文字被忽略";
inline constexpr std::string_view kWhyBodyWithoutSemicolon = "触发块中缺少结尾 ; 的语句被忽略";

// Script files.
inline constexpr std::string_view kFileTooLarge = "脚本文件超过64KB，未加载：";
inline constexpr std::string_view kFileBinary = "脚本文件不是文本文件，未加载：";
inline constexpr std::string_view kFileUndecodable = "脚本文件既不是UTF-8也不是GBK文本，未加载：";

// Questions the window asks before going on.
inline constexpr std::string_view kAskReplaceIncomplete =
    "模块中保存的脚本有部分代码无法显示为文字，确定后将被替换。是否继续？";
inline constexpr std::string_view kRemarksHeading = "以下文字没有编译成指令：";
inline constexpr std::string_view kAskContinue = "是否继续？";

// "<message>“<subject>”".
inline std::string aboutSubject(std::string_view message, std::string_view subject) {
    std::string text(message);
    text.append("“").append(subject).append("”");
    return text;
}

}  // namespace norvane::logic::message
