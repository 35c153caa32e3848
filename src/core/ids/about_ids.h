#pragma once

// The About window's control identifiers, by name.
namespace norvane::ids::about {

// "确定", the dialog's standard OK button.
inline constexpr int kOk = 1;

}  // namespace norvane::ids::about
