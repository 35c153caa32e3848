#pragma once

#include <cstddef>
#include <filesystem>
#include <iterator>

namespace norvane::test {

// The threads of this process, as the kernel lists them. A joined thread may stay listed for a moment.
inline std::size_t threadCount() {
    const std::filesystem::directory_iterator tasks("/proc/self/task");
    return static_cast<std::size_t>(std::distance(begin(tasks), end(tasks)));
}

}  // namespace norvane::test
