#pragma once

#include <array>
#include <string>

#include "bytes.h"

// How the tool writes a module's addresses wherever it shows them.
namespace norvane::readout {

// "%02X-%02X-%02X-%02X-%02X-%02X": upper-case hex, dash-separated.
std::string macText(const MacAddress& mac);

// "%d.%d.%d.%d", the first byte first.
std::string ipv4Text(const std::array<std::uint8_t, 4>& address);

}  // namespace norvane::readout
