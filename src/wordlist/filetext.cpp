// Loading words.dat, with a clear reason for every way it can fail.
#include "filetext.h"

#include "platform/filesystem.h"

#include <QDir>

namespace wordlist {

QString wordListPath(const platform::FileSystem& files) {
    return QDir::toNativeSeparators(files.programDirectory() + QStringLiteral("/words.dat"));
}

FileContent FileText(const platform::FileSystem& files, const QString& filename) {
    if (!files.isOrdinaryFile(filename))
        return {{}, LoadFailure{kFileNotFound, QStringLiteral("File not found: %1").arg(filename)}};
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
    WordList words(std::move(content.text));
    if (words.dealableCount() == 0) {
        return {{},
                LoadFailure{kNoDealableWord,
                            QStringLiteral("The word list %1 holds no seven-letter word made of "
                                           "the letters A to Z, so no board can be dealt.")
                                .arg(path)}};
    }
    return {std::move(words), std::nullopt};
}

} // namespace wordlist
