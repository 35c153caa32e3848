#pragma once

#include <QHostAddress>
#include <QStringList>
#include <optional>
#include <variant>

#include "bytes.h"

namespace norvane::cli {

enum class Verb : std::uint8_t { Search, Show, Reboot, Reset, DeepReset };

// What the command line asked for.
struct Invocation {
    Verb verb = Verb::Search;
    std::optional<QHostAddress> card;  // --card: the card to search by; every card when absent
    int waitMs = 1000;                 // --wait: the longest a search lasts
    bool json = false;
    bool showPassword = false;
    MacAddress mac{};  // show and the maintenance verbs: the module
};

// Why the command line was refused, for standard error.
struct UsageError {
    QString message;
};

// Reads the arguments after the program's name.
std::variant<Invocation, UsageError> parseArguments(const QStringList& arguments);

// "AA-BB-CC-DD-EE-FF" (colons accepted in place of the dashes, either case), or nothing.
std::optional<MacAddress> parseMac(const QString& text);

// How the program is used, for standard error with a usage error.
QString usageText();

}  // namespace norvane::cli
