#pragma once

#include <string>
#include <string_view>

// Script text is scanned by characters, never by bytes: a Chinese character is one unit, so none of its
// bytes can pass for a statement letter or a brace.
namespace norvane::logic {

// The characters of UTF-8 text; each byte that does not begin a valid sequence becomes U+FFFD.
std::u32string utf8Characters(std::string_view utf8);
std::string utf8Text(std::u32string_view characters);
bool isValidUtf8(std::string_view bytes);

}  // namespace norvane::logic
