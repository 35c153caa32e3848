#pragma once

// What every networked benchmark starts with: it runs only inside a test namespace. A benchmark of a window
// draws offscreen (unless told otherwise) in the look the tool runs with.
#include <QApplication>
#include <QStyleFactory>
#include <cstdio>
#include <memory>
#include <type_traits>

#include "netns_guard.h"

namespace norvane::bench {

// The application (QCoreApplication, or QApplication for windows), or nullptr after saying why outside a
// test namespace.
template <typename App>
std::unique_ptr<App> benchApp(int& argc, char** argv) {
    if (const auto violation = test::netnsViolation()) {
        std::fprintf(stderr, "%s\n", violation->c_str());
        return nullptr;
    }
    if constexpr (std::is_base_of_v<QApplication, App>) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        auto app = std::make_unique<App>(argc, argv);
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        return app;
    } else {
        return std::make_unique<App>(argc, argv);
    }
}

}  // namespace norvane::bench
