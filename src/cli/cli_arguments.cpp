/*
 * Turns the words after the program name into an Invocation or a UsageError. The first word must
 * name a verb from kVerbs. Each later word is either the MAC, read only for verbs whose needsMac
 * is set and only once, or an option that takes() must allow for that verb. --card and --wait
 * consume the following word as their value. Every refusal carries its message followed by the
 * usage text.
 */
#include "cli_arguments.h"

#include <QRegularExpression>
#include <array>
#include <utility>

namespace norvane::cli {
namespace {

struct VerbName {
    const char* name;
    Verb verb;
    // Decides both whether a bare word is read as a MAC and whether parsing is refused when none
    // was given.
    bool needsMac;
};
constexpr std::array<VerbName, 5> kVerbs{{
    {"search", Verb::Search, false},
    {"show", Verb::Show, true},
    {"reboot", Verb::Reboot, true},
    {"reset", Verb::Reset, true},
    {"deep-reset", Verb::DeepReset, true},
}};

// The options each verb takes beside --json.
bool takes(Verb verb, const QString& option) {
    // Unknown options also fall through to false, so parseArguments reports them as "does not
    // take" rather than as unknown.
    if (option == QLatin1String("--json")) return verb == Verb::Search || verb == Verb::Show;
    if (option == QLatin1String("--card") || option == QLatin1String("--wait")) return verb == Verb::Search;
    if (option == QLatin1String("--show-password")) return verb == Verb::Show;
    return false;
}

UsageError refuse(const QString& message) {
    return {message + QLatin1Char('\n') + usageText()};
}

}  // namespace

QString usageText() {
    return QStringLiteral(
        "usage: norvane-cli search [--card ADDRESS] [--wait MS] [--json]\n"
        "       norvane-cli show MAC [--json] [--show-password]\n"
        "       norvane-cli reboot|reset|deep-reset MAC\n"
        "MAC is written AA-BB-CC-DD-EE-FF (colons accepted).");
}

std::optional<MacAddress> parseMac(const QString& text) {
    // Separators are checked one by one, so mixed forms such as "aa:BB-cc:dd-EE:ff" are accepted
    // too.
    static const QRegularExpression kMac(
        QStringLiteral("^([0-9A-Fa-f]{2})[-:]([0-9A-Fa-f]{2})[-:]([0-9A-Fa-f]{2})[-:]([0-9A-Fa-f]{2})[-:]"
                       "([0-9A-Fa-f]{2})[-:]([0-9A-Fa-f]{2})$"));
    const QRegularExpressionMatch match = kMac.match(text);
    if (!match.hasMatch()) return std::nullopt;
    MacAddress mac{};
    for (std::size_t i = 0; i < mac.size(); ++i)
        mac[i] = static_cast<std::uint8_t>(match.captured(static_cast<int>(i) + 1).toUInt(nullptr, 16));
    return mac;
}

std::variant<Invocation, UsageError> parseArguments(const QStringList& arguments) {
    if (arguments.isEmpty()) return refuse(QStringLiteral("norvane-cli: no verb given"));
    const auto* verb = std::ranges::find_if(
        kVerbs, [&](const VerbName& v) { return arguments.front() == QLatin1String(v.name); });
    if (verb == kVerbs.end())
        return refuse(QStringLiteral("norvane-cli: unknown verb '%1'").arg(arguments.front()));
    Invocation invocation;
    invocation.verb = verb->verb;
    bool macGiven = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (!argument.startsWith(QLatin1String("--"))) {
            // For search, or for a second bare word, mac stays empty, so the word is refused as
            // unexpected.
            const auto mac = verb->needsMac && !macGiven ? parseMac(argument) : std::nullopt;
            if (!mac) return refuse(QStringLiteral("norvane-cli: unexpected argument '%1'").arg(argument));
            invocation.mac = *mac;
            macGiven = true;
            continue;
        }
        // Checked before any value is consumed, so an option the verb does not take is refused
        // without swallowing the next word.
        if (!takes(verb->verb, argument))
            return refuse(
                QStringLiteral("norvane-cli: %1 does not take %2").arg(arguments.front(), argument));
        if (argument == QLatin1String("--json")) {
            invocation.json = true;
        } else if (argument == QLatin1String("--show-password")) {
            invocation.showPassword = true;
        } else {
            if (i + 1 == arguments.size())
                return refuse(QStringLiteral("norvane-cli: %1 needs a value").arg(argument));
            // The pre-increment skips the value word on the next pass. A value that starts with
            // "--" is still taken as the value.
            const QString& value = arguments[++i];
            if (argument == QLatin1String("--card")) {
                QHostAddress card;
                if (!card.setAddress(value) || card.protocol() != QAbstractSocket::IPv4Protocol)
                    return refuse(QStringLiteral("norvane-cli: '%1' is no IPv4 address").arg(value));
                invocation.card = card;
            } else {
                bool ok = false;
                invocation.waitMs = value.toInt(&ok);
                // Zero is accepted; text that is not an integer and negative numbers are refused.
                if (!ok || invocation.waitMs < 0)
                    return refuse(
                        QStringLiteral("norvane-cli: --wait wants milliseconds, not '%1'").arg(value));
            }
        }
    }
    // Checked only after the loop, since the MAC may come before or after the options.
    if (verb->needsMac && !macGiven)
        return refuse(QStringLiteral("norvane-cli: %1 needs the module's MAC").arg(arguments.front()));
    return invocation;
}

}  // namespace norvane::cli
