#pragma once

// The HTTP client window's control identifiers, by name.
namespace norvane::ids::httpc {

inline constexpr int kAddress = 1100;  // "服务器地址和端口": the address, then the port beside it
inline constexpr int kPort = 1101;
inline constexpr int kMode = 1291;    // "POST/GET"
inline constexpr int kHeader = 1292;  // "HTTP Header"
inline constexpr int kPostDemo = 1040;
inline constexpr int kGetDemo = 1041;
inline constexpr int kOk = 1021;
inline constexpr int kCancel = 2;  // the dialog's standard cancel

}  // namespace norvane::ids::httpc
