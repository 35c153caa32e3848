// norvane-cli: the modules on the network from a terminal, without a display. It holds the same session with
// the modules as the desktop tool.
#include <QCoreApplication>
#include <QTextStream>
#include <algorithm>

#include "cli_arguments.h"
#include "session.h"
#include "verbs.h"

using namespace norvane;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The arguments after the program's name are parsed; a refused command line goes to standard
    // error and ends with kUsage before any session is opened.
    const auto parsed = cli::parseArguments(QCoreApplication::arguments().mid(1));
    if (const auto* refused = std::get_if<cli::UsageError>(&parsed)) {
        QTextStream(stderr) << refused->message << '\n';
        return cli::kUsage;
    }
    const cli::Invocation& invocation = std::get<cli::Invocation>(parsed);
    session::Session session;
    // Entry 0 stands for a run without --card; a matching card is numbered from 1 by its position
    // in session.cards(), so the first card becomes entry 1.
    int entry = 0;
    if (invocation.card) {
        const auto& cards = session.cards();
        // The card is matched by its address alone; an address that no card has ends the program
        // with kNoNetwork.
        const auto card = std::ranges::find(cards, *invocation.card, &net::NetworkCard::address);
        if (card == cards.end()) {
            QTextStream(stderr) << "norvane-cli: no network card has the address "
                                << invocation.card->toString() << '\n';
            return cli::kNoNetwork;
        }
        entry = static_cast<int>(card - cards.begin()) + 1;
    }
    if (!session.chooseCard(entry)) {
        QTextStream(stderr) << "norvane-cli: cannot open the network on " << invocation.card->toString()
                            << '\n';
        return cli::kNoNetwork;
    }
    return cli::run(session, invocation);
}
