#pragma once

// The trial run window's control identifiers, by name.
namespace norvane::ids::pcruncmd {

// The input buttons X0 to X31 follow one another.
inline constexpr int kFirstInput = 1074;
constexpr int inputButton(int n) {
    return kFirstInput + n;
}
// The output pictures: Y0 stands apart, Y1 to Y31 follow one another.
constexpr int outputPicture(int n) {
    return n == 0 ? 1040 : 1042 + n;
}

}  // namespace norvane::ids::pcruncmd
