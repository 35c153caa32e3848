// What the command line accepts and what it refuses before anything is sent.
#include "cli_arguments.h"

#include <gtest/gtest.h>

namespace norvane::cli {
namespace {

// Splits on single spaces and drops empty pieces, so "" gives an empty argument list and doubled
// spaces add no empty arguments.
QStringList words(const char* line) {
    return QString::fromUtf8(line).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Every spelling of a MAC in these tests (colons or dashes, upper or lower case hex) must parse to
// these six bytes.
constexpr MacAddress kMac{0x02, 0x4E, 0x56, 0x00, 0x00, 0x0A};

TEST(CliArguments, ReadsEveryVerbAndItsOptions) {
    const auto search =
        std::get<Invocation>(parseArguments(words("search --card 198.51.100.1 --wait 250 --json")));
    EXPECT_EQ(search.verb, Verb::Search);
    EXPECT_EQ(search.card, QHostAddress(QStringLiteral("198.51.100.1")));
    EXPECT_EQ(search.waitMs, 250);
    EXPECT_TRUE(search.json);

    // With only the verb given, the wait falls back to 1000 ms, no card is chosen and output is
    // plain text.
    const auto defaults = std::get<Invocation>(parseArguments(words("search")));
    EXPECT_EQ(defaults.waitMs, 1000);
    EXPECT_FALSE(defaults.card.has_value());
    EXPECT_FALSE(defaults.json);

    const auto show = std::get<Invocation>(parseArguments(words("show 02:4e:56:00:00:0a --show-password")));
    EXPECT_EQ(show.verb, Verb::Show);
    EXPECT_EQ(show.mac, kMac);
    EXPECT_TRUE(show.showPassword);

    // Each of the three module verbs takes exactly one MAC; the dash form with upper-case hex is
    // used here.
    for (const auto& [line, verb] : {std::pair{"reboot 02-4E-56-00-00-0A", Verb::Reboot},
                                     std::pair{"reset 02-4E-56-00-00-0A", Verb::Reset},
                                     std::pair{"deep-reset 02-4E-56-00-00-0A", Verb::DeepReset}}) {
        const auto parsed = std::get<Invocation>(parseArguments(words(line)));
        EXPECT_EQ(parsed.verb, verb) << line;
        EXPECT_EQ(parsed.mac, kMac) << line;
    }
}

// Every line must come back as a UsageError carrying "usage:": no verb, an unknown verb, a missing
// MAC, a five-octet MAC, a non-hex digit, an option the verb does not take, a missing, negative or
// non-numeric wait, a card that is no IPv4 address, a MAC on search and two MACs on show.
TEST(CliArguments, RefusesWhatItDoesNotKnow) {
    for (const char* line :
         {"", "frobnicate", "show", "reboot 02-4E-56-00-00", "reboot 02-4E-56-00-00-0G",
          "reboot 02-4E-56-00-00-0A --json", "search --wait", "search --wait -5", "search --wait soon",
          "search --card 300.1.1.1", "search --card ::1", "search 02-4E-56-00-00-0A",
          "show 02-4E-56-00-00-0A 02-4E-56-00-00-0B", "show 02-4E-56-00-00-0A --card 198.51.100.1"}) {
        const auto parsed = parseArguments(words(line));
        // ASSERT, so a line that parses stops here before std::get<UsageError> would throw
        // std::bad_variant_access.
        ASSERT_TRUE(std::holds_alternative<UsageError>(parsed)) << '"' << line << '"';
        EXPECT_TRUE(std::get<UsageError>(parsed).message.contains(QStringLiteral("usage:"))) << line;
    }
}

}  // namespace
}  // namespace norvane::cli
