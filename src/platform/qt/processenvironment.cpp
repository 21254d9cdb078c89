// SPDX-License-Identifier: GPL-3.0-or-later
// Environment variables of the running process, and its account's name.
#include "processenvironment.h"

#include <QtGlobal>

#include <array>
#include <pwd.h>
#include <unistd.h>

namespace platform {

QString ProcessEnvironment::value(const QString& name) const {
    return qEnvironmentVariable(name.toLocal8Bit().constData());
}

QString ProcessEnvironment::accountName() const {
    passwd entry{};
    passwd* found = nullptr;
    std::array<char, 4096> buffer{};
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return {};
    return QString::fromLocal8Bit(found->pw_name);
}

} // namespace platform
