// SPDX-License-Identifier: GPL-3.0-or-later
// Reading words.dat whole and turning it into the word list, or into the reason it cannot be.
#pragma once

#include "wordlist.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace platform {
class FileSystem;
}

namespace wordlist {

// Exit statuses of a start-up that cannot deal: 53 is the classic "file not found" error number.
inline constexpr int kFileNotFound = 53;
inline constexpr int kNoDealableWord = 65;

struct LoadFailure {
    int exitStatus = 0;
    QString message;
};

struct FileContent {
    QByteArray text;
    std::optional<LoadFailure> failure;
};

struct LoadedWords {
    WordList words;
    std::optional<LoadFailure> failure;
};

QString wordListPath(const platform::FileSystem& files);

// The whole file in one read, each byte one character.
FileContent FileText(const platform::FileSystem& files, const QString& filename);

// The word list at path; fails when it cannot be read or holds nothing a board can be dealt from.
LoadedWords loadWordList(const platform::FileSystem& files, const QString& path);

} // namespace wordlist
