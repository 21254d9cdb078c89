// SPDX-License-Identifier: GPL-3.0-or-later
// Someone whom a permission really holds back, found by trying it rather than by the user id: the
// superuser passes every permission check, and so does fakeroot's pretend one, whose chmod leaves
// the owner the access it seems to take away.
#pragma once

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <utility>

namespace fakes {

// Read, entered and run by anyone, written by the owner alone: what another user needs of the
// folders and programs of a test.
constexpr QFileDevice::Permissions kOpenToAll =
    QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
    QFile::ReadOther | QFile::ExeOther;

// A copy of program in folder, which another user may run however the build folder is kept;
// empty if it could not be made.
inline QString runnableCopy(const QString& program, const QString& folder) {
    const QString copy = folder + u'/' + program.section(u'/', -1);
    return QFile::copy(program, copy) && QFile::setPermissions(copy, kOpenToAll) ? copy : QString();
}

struct HeldBack {
    bool found = false;
    // What runs a program as that user, before the program: nothing for this process's own.
    QStringList prefix;
    // Why no one was found, for the message of a skipped test.
    QString why;

    void start(QProcess& process, const QString& program, const QStringList& arguments) const {
        if (prefix.isEmpty())
            process.start(program, arguments);
        else
            process.start(prefix.first(), prefix.mid(1) + QStringList{program} + arguments);
    }
};

// The first of this process's user and nobody who can enter folder, and for whom probe, a shell
// script run with arguments as $1..., fails: it must succeed only while the access is allowed.
// Switching to nobody works for the superuser alone.
inline HeldBack heldBackBy(const QString& folder, const QString& probe,
                           const QStringList& arguments) {
    const QList<std::pair<QString, QStringList>> users{
        {QStringLiteral("this user"), {}},
        {QStringLiteral("nobody"),
         {QStringLiteral("setpriv"), QStringLiteral("--reuid=65534"),
          QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups"), QStringLiteral("--")}},
    };
    HeldBack result;
    QStringList tried;
    for (const auto& [name, prefix] : users) {
        result.prefix = prefix;
        const auto run = [&](const QString& script, const QStringList& scriptArguments) {
            QProcess process;
            process.setProcessChannelMode(QProcess::MergedChannels);
            result.start(process, QStringLiteral("sh"),
                         QStringList{QStringLiteral("-c"), script, QStringLiteral("sh")} +
                             scriptArguments);
            const bool ran =
                process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit;
            return std::pair{ran ? process.exitCode() : -1,
                             QString::fromLocal8Bit(process.readAll()).trimmed()};
        };
        if (const auto [status, output] = run(QStringLiteral("cd -- \"$1\""), {folder});
            status != 0)
            tried << QStringLiteral("%1 cannot be run there (%2)").arg(name, output);
        else if (run(probe, arguments).first == 0)
            tried << QStringLiteral("%1 is not held back").arg(name);
        else
            return {true, prefix, {}};
    }
    result.prefix.clear();
    result.why = QStringLiteral(
                     "no user the permissions hold back (the superuser and fakeroot pass them): ") +
                 tried.join(u"; ");
    return result;
}

} // namespace fakes
