// SPDX-License-Identifier: GPL-3.0-or-later
// Short definitions of the list's words, from definitions.dat: read only when one is first asked
// for, and never trusted, since the file may be missing, damaged or written to do harm.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QObject>
#include <QString>
#include <QStringView>

#include <atomic>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace platform {
class FileSystem;
}

namespace wordlist {

// A word's short definition, and for an inflected form the word it comes from ("award" for
// AWARDED), in whose sense the definition is given.
struct Definition {
    QString base; // empty for a word defined as itself
    QString text;

    friend bool operator==(const Definition&, const Definition&) = default;
};

// The file is a header line, then one line per word: the word in small letters a-z, a tab, and
// one of: its definition; the word it comes from, a tab and the definition of that word in the
// sense the form has; or "=" and another word whose line it shares, that word being its base
// when its own line names none. Lines end with LF (a CR before it is dropped).
class Definitions {
public:
    // The shipped file is under 3 MB; anything far larger is not ours and is not read. The cap
    // also keeps every offset within 32 bits.
    static constexpr qint64 kMaxBytes = 16LL * 1024 * 1024;
    // Longer lines are skipped, so that no definition can flood a tooltip.
    static constexpr qsizetype kMaxLineBytes = 512;
    static constexpr qsizetype kMaxWordBytes = 64;
    // How many "=" pointers a lookup follows before giving up: the shipped file needs one, and
    // the bound ends every cycle.
    static constexpr int kMaxHops = 4;
    static constexpr QByteArrayView kHeader = "quandril-definitions 2";

    Definitions() = default;

    // No definitions when the header is not ours or the text is over kMaxBytes; a line that is
    // not a well-formed entry is skipped; of two entries for one word the first counts. Time
    // linear in the text for a sorted file, n log n otherwise.
    static Definitions parse(QByteArray text);

    qsizetype size() const { return qsizetype(entries_.size()); }
    bool isEmpty() const { return entries_.empty(); }

    // The definition of word in any mix of cases, its pointers followed; none for a word the file
    // does not define, or whose pointers lead nowhere or round in a cycle.
    std::optional<Definition> definition(QStringView word) const;

private:
    struct Entry {
        quint32 start; // of the word
        quint32 tab;   // after the word
        quint32 end;   // of the definition or pointer
    };
    QByteArrayView wordOf(const Entry& e) const;
    QByteArrayView valueOf(const Entry& e) const;
    std::optional<QByteArrayView> find(QByteArrayView word) const;

    QByteArray text_;
    std::vector<Entry> entries_; // by word, byte order, each word once
};

// definitions.dat beside the word list.
QString definitionsPath(const platform::FileSystem& files);

// The definitions at path; none, and no error, when the file is missing, unreadable, not a
// regular file or too large.
Definitions loadDefinitions(const platform::FileSystem& files, const QString& path);

// The definitions, read on a thread of their own the first time they are wanted, never at
// start-up: however large or slow the file, nothing that asks for one waits. Until they are
// read, no word has one; ready() tells when they are.
class DefinitionsOnDemand final : public QObject {
    Q_OBJECT
public:
    // files outlives the definitions.
    DefinitionsOnDemand(const platform::FileSystem& files, QString path, QObject* parent = nullptr);
    // Waits for a reading under way.
    ~DefinitionsOnDemand() override;
    Q_DISABLE_COPY_MOVE(DefinitionsOnDemand)

    // Starts reading them, the first time.
    void want();
    // The definition of word once they are read, wanting them first; none until then.
    std::optional<Definition> definition(QStringView word);

signals:
    // They are read, on this object's thread; from now on definition() answers.
    void ready();

private:
    const platform::FileSystem& files_;
    QString path_;
    std::once_flag started_;
    std::thread reader_;
    std::atomic<bool> read_{false};
    Definitions definitions_; // written by the reader, then only read, once read_ is set
};

} // namespace wordlist
