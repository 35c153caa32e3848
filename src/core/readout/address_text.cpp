/*
 * Formats addresses with snprintf into stack buffers sized for the longest text.
 */
#include "readout/address_text.h"

#include <cstdio>

namespace norvane::readout {

std::string macText(const MacAddress& mac) {
    // Six two-digit pairs and five dashes make 17 characters, plus the terminator.
    char text[18];
    std::snprintf(text, sizeof text, "%02X-%02X-%02X-%02X-%02X-%02X", mac[0], mac[1], mac[2], mac[3], mac[4],
                  mac[5]);
    return text;
}

std::string ipv4Text(const std::array<std::uint8_t, 4>& address) {
    char text[16];
    std::snprintf(text, sizeof text, "%d.%d.%d.%d", address[0], address[1], address[2], address[3]);
    return text;
}

}  // namespace norvane::readout
