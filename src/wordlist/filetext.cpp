// SPDX-License-Identifier: GPL-3.0-or-later
// Loading words.dat, with a clear reason for every way it can fail.
#include "filetext.h"

#include "platform/filesystem.h"

#include <QDir>
#include <QLocale>

namespace wordlist {

namespace {
// "4.0 GB", counted in 1024s as most file managers here do.
QString dataSize(qint64 bytes, int decimals) {
    return QLocale::c().formattedDataSize(bytes, decimals, QLocale::DataSizeTraditionalFormat);
}

LoadFailure notDealable(const QString& path, const char* reason) {
    return {kNoDealableWord, QStringLiteral("The word list %1 %2, so no board can be dealt.")
                                 .arg(path, QLatin1StringView(reason))};
}
} // namespace

QString wordListPath(const platform::FileSystem& files) {
    return QDir::toNativeSeparators(files.programDirectory() + QStringLiteral("/words.dat"));
}

FileContent FileText(const platform::FileSystem& files, const QString& filename) {
    const platform::FileStatus status = files.status(filename);
    switch (status.kind) {
    case platform::FileStatus::Missing:
        return {{}, LoadFailure{kFileNotFound, QStringLiteral("File not found: %1").arg(filename)}};
    case platform::FileStatus::Other:
        return {{},
                LoadFailure{kFileNotFound, QStringLiteral("%1 is not a regular file: it is %2.")
                                               .arg(filename, status.what)}};
    case platform::FileStatus::Unreachable:
        return {{},
                LoadFailure{kFileNotFound,
                            QStringLiteral("Cannot read %1: %2").arg(filename, status.what)}};
    case platform::FileStatus::Regular:
        break;
    }
    // Refused before reading: a huge file would take minutes and gigabytes to turn out useless.
    if (status.size > WordList::kMaxBytes) {
        return {{},
                LoadFailure{kNoDealableWord,
                            QStringLiteral("The word list %1 is %2, larger than any word list "
                                           "the game reads (at most %3).")
                                .arg(filename, dataSize(status.size, 1),
                                     dataSize(WordList::kMaxBytes, 0))}};
    }
    platform::FileRead read = files.readAll(filename, WordList::kMaxBytes);
    if (!read.error.isEmpty()) {
        return {{},
                LoadFailure{kFileNotFound,
                            QStringLiteral("Cannot read %1: %2").arg(filename, read.error)}};
    }
    return {std::move(read.bytes), std::nullopt};
}

LoadedWords loadWordList(const platform::FileSystem& files, const QString& path) {
    FileContent content = FileText(files, path);
    if (content.failure)
        return {{}, content.failure};
    const bool empty = content.text.isEmpty();
    WordList words(std::move(content.text));
    if (empty)
        return {{}, notDealable(path, "is empty")};
    // Without a single CR LF there are no entries at all: most likely a list saved with
    // another system's line ends.
    if (words.size() == 0)
        return {{}, notDealable(path, "has no CR LF line ends, which every line needs")};
    if (words.dealableCount() == 0)
        return {{}, notDealable(path, "holds no seven-letter word made of the letters A to Z")};
    return {std::move(words), std::nullopt};
}

} // namespace wordlist
