// SPDX-License-Identifier: GPL-3.0-or-later
// Telling the player what went wrong with their files.
#include "storage.h"

namespace platform {

// Fills each sentence with a single arg() call, so a "%1" within a folder's name is shown as it
// stands; chained calls would replace it with the next text.
QString failureText(const Failure& failure) {
    const bool settings = failure.file == Failure::SettingsFile;
    const QString what =
        settings ? QStringLiteral("The hall of fame") : QStringLiteral("Your record");
    // Comes before kind is looked at, as the sentences below all name a folder.
    if (failure.folder.isEmpty())
        return QStringLiteral("%1 cannot be kept: %2.").arg(what, failure.cause);
    switch (failure.kind) {
    case Failure::NotSaved:
        return QStringLiteral("%1 could not be saved in %2: %3.")
            .arg(what, failure.folder, failure.cause);
    case Failure::NotRead:
        return QStringLiteral("%1 could not be read in %2: %3.")
            .arg(what, failure.folder, failure.cause);
    case Failure::SetAside:
        return QStringLiteral("%1 in %2 could not be used (%3): kept as %4, and a new one begun.")
            .arg(what, failure.folder, failure.cause, failure.copy);
    }
    // Reached only when kind is none of the three; with no default, compilers can warn of an
    // unhandled new one.
    return {};
}

} // namespace platform
