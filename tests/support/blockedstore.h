// SPDX-License-Identifier: GPL-3.0-or-later
// The real hall-of-fame store where nobody, the superuser included, can write: a regular file
// stands where its folder should be.
#pragma once

#include "platform/qt/qtsettingsstore.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace fakes {

struct BlockedStore {
    QTemporaryDir dir;
    std::unique_ptr<platform::QtSettingsStore> store;

    BlockedStore() {
        QFile blocker(dir.filePath(QStringLiteral("config")));
        if (!blocker.open(QIODevice::WriteOnly))
            qFatal("cannot make the blocking file");
        store = std::make_unique<platform::QtSettingsStore>(
            dir.filePath(QStringLiteral("config/Quandril")));
    }
};

} // namespace fakes
