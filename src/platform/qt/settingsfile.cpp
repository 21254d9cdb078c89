// SPDX-License-Identifier: GPL-3.0-or-later
// Reading Quandril.conf, and writing it under the lock every running game takes, so that no game
// loses another's entry.
#include "settingsfile.h"

#include "platform/settingslayout.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryFile>

#include <algorithm>

namespace platform {

namespace {

const QString kHallOfFame = settings::hallOfFameSection();
const QString kWindow = settings::windowSection() + u'/';
const QString kName = settings::fileName();
const QString kNoFolder = QStringLiteral("neither XDG_CONFIG_HOME nor HOME is an absolute path");
const QString kTooLarge = kName + QStringLiteral(" is over 4 MB, too large to read");
// Short enough that every value of a table, escaped, stays far below what the game reads back.
constexpr qsizetype kLongestValue = 16384;

files::Outcome failed(const QString& cause, Failure::Kind kind = Failure::NotSaved) {
    return {cause, kind, false, {}, {}};
}

bool isHexDigit(char32_t c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

void appendHexEscape(QByteArray& out, char32_t c) {
    out += "\\x" + QByteArray::number(uint(c), 16);
}

// The game's name for a key of the file as QSettings reads it ("HiScores/Name01" is "Name01",
// "Window/Width" stays as it is); "" for anything else, which is not the game's.
QString ownKey(const QString& key) {
    const qsizetype slash = key.indexOf(u'/');
    const QStringView rest = QStringView(key).mid(slash + 1);
    if (slash < 0 || rest.isEmpty() || !std::all_of(rest.begin(), rest.end(), [](QChar c) {
            return c.isDigit() || (c.unicode() < 128 && c.isLetter());
        }))
        return {};
    if (key.left(slash) == kHallOfFame)
        return rest.toString();
    return key.left(slash + 1) == kWindow ? key : QString();
}

QByteArray section(const QString& name, const Settings& settings) {
    QByteArray text = '[' + name.toLatin1() + "]\n";
    for (auto it = settings.cbegin(); it != settings.cend(); ++it)
        text += it.key().toLatin1() + '=' + iniValue(it.value()) + '\n';
    return text;
}

} // namespace

QByteArray iniValue(QStringView value) {
    QByteArray body;
    body.reserve(value.size() + 8);
    // Outside quotes the reader trims spaces at either end, ends the line at ';' and splits a list
    // at ','.
    bool quoted = value.startsWith(u' ') || value.endsWith(u' ');
    // The reader takes every hex digit after \x as part of the escape, so a digit that follows
    // one is escaped too.
    bool afterHexEscape = false;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const qsizetype start = i;
        char32_t c = value[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < value.size() && value[i + 1].isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), value[++i].unicode());
        if (afterHexEscape && isHexDigit(c)) {
            appendHexEscape(body, c);
            continue;
        }
        afterHexEscape = false;
        if (c == '\\' || c == '"') {
            body += '\\';
            body += char(c);
        } else if (c < 0x20 || QChar::isSurrogate(c) || c == 0xFEFF) {
            // Control characters; a half of a surrogate pair on its own, which UTF-8 cannot
            // carry; and the byte order mark, which the reader drops where its UTF-8 starts
            // again after an escape. \x turns back into the very same UTF-16 unit.
            appendHexEscape(body, c);
            afterHexEscape = true;
        } else {
            quoted = quoted || c == ';' || c == ',' || c == '=';
            body += value.sliced(start, i + 1 - start).toUtf8();
        }
    }

    QByteArray out;
    out.reserve(body.size() + 3);
    if (quoted)
        out += '"';
    // The reader takes a value that starts with '@' for a typed one ("@ByteArray(...)"), and "@@"
    // for a plain '@'.
    if (value.startsWith(u'@'))
        out += '@';
    out += body;
    if (quoted)
        out += '"';
    return out;
}

QByteArray iniText(const Settings& settings) {
    Settings hallOfFame;
    Settings window;
    for (auto it = settings.cbegin(); it != settings.cend(); ++it)
        (it.key().startsWith(kWindow) ? window : hallOfFame)
            .insert(it.key().mid(it.key().startsWith(kWindow) ? kWindow.size() : 0), it.value());
    QByteArray text = section(kHallOfFame, hallOfFame);
    return window.isEmpty() ? text : text + '\n' + section(kWindow.chopped(1), window);
}

SettingsFile::SettingsFile(QString folder)
    : folder_(std::move(folder))
    , file_(folder_ + u'/' + kName) {}

files::Outcome SettingsFile::read(std::optional<Settings>& values) {
    const files::Found found = files::judge(file_);
    if (folder_.isEmpty() || found.kind == files::Found::Refused)
        return failed(folder_.isEmpty() ? kNoFolder : found.cause, Failure::NotRead);
    if (found.kind == files::Found::Missing) {
        values = Settings();
        return {};
    }
    // Never parsed, which would take seconds and hundreds of megabytes: moved aside at the next
    // write, under the lock, so that it is no table another game has just written.
    QByteArray bytes;
    return found.size > kMaxBytes ? failed(kTooLarge, Failure::NotRead)
                                  : parse(found, values, bytes);
}

files::Outcome SettingsFile::parse(const files::Found& found, std::optional<Settings>& values,
                                   QByteArray& bytes) {
    QFile file(found.file);
    if (!file.open(QIODevice::ReadOnly))
        return failed(kName + QStringLiteral(" cannot be read: ") + file.errorString(),
                      Failure::NotRead);
    bytes = file.read(kMaxBytes);
    // Known by what it holds: files written within one tick of the file system's clock are
    // stamped alike, so that another game's new table can look like the old one.
    if (bytes != parsedBytes_) {
        // QSettings keeps what it read of a file until its size or time changes: it reads these
        // very bytes, from a copy of a name of its own.
        QTemporaryFile copy(QDir::tempPath() + QStringLiteral("/quandril-XXXXXX.conf"));
        if (!copy.open() || copy.write(bytes) != bytes.size() || !copy.flush())
            return failed(kName + QStringLiteral(" cannot be read: no room for a copy in ") +
                              QDir::tempPath() + QStringLiteral(": ") + copy.errorString(),
                          Failure::NotRead);
        const QSettings read(copy.fileName(), QSettings::IniFormat);
        // The game's own keys holding text, a hand-edited list (bare commas) as its text; a typed
        // value ("@Rect(...)") is not the game's, and is kept only in the copy of the file.
        cached_.clear();
        for (const QString& key : read.allKeys()) {
            const QString own = ownKey(key);
            const QVariant value = read.value(key);
            if (!own.isEmpty() && value.typeId() == QMetaType::QStringList)
                cached_.insert(own, value.toStringList().join(QStringLiteral(", ")));
            else if (!own.isEmpty() && value.typeId() == QMetaType::QString)
                cached_.insert(own, value.toString());
        }
        parsedBytes_ = bytes;
    }
    values = cached_;
    return {};
}

files::Outcome SettingsFile::current(const files::Found& found, const Settings& known,
                                     std::optional<Settings>& settings, QByteArray& bytes) {
    settings = Settings();
    if (found.kind == files::Found::Refused)
        return failed(found.cause);
    files::Outcome outcome;
    if (found.kind == files::Found::File && found.size > kMaxBytes) {
        outcome.setAside = files::moveAside(file_, QStringLiteral(".too-big"), outcome.cause);
        outcome.cause =
            outcome.setAside.isEmpty()
                ? kTooLarge + QStringLiteral(", and cannot be moved aside: ") + outcome.cause
                : QString();
        outcome.setAsideCause = kTooLarge;
        settings = known;
    } else if (found.kind == files::Found::File) {
        // What could not be read is not the game's to replace.
        if (outcome = parse(found, settings, bytes); !outcome.cause.isEmpty())
            return outcome;
    }
    return outcome;
}

QString SettingsFile::keepCopy(const QByteArray& bytes) const {
    // Named after what it holds, so that the same contents are kept once.
    const QString name =
        file_ + QStringLiteral(".kept-") +
        QString::fromLatin1(
            QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().left(12));
    const QString why = QFileInfo::exists(name) ? QString() : files::writeWhole(name, bytes);
    return why.isEmpty() ? why : QStringLiteral("no copy of %1 could be kept: %2").arg(kName, why);
}

files::Outcome SettingsFile::save(const QList<SettingsChange>& changes, const Settings& known,
                                  QDeadlineTimer lockWait, std::optional<Settings>& values) {
    const auto apply = [&changes](Settings settings, bool& copy) {
        for (const SettingsChange& change : changes)
            copy = change(settings) || copy;
        return settings;
    };
    bool copy = false;
    // Nearly every start finds a table: a change that changes nothing needs no lock and no write.
    if (std::optional<Settings> now;
        read(now).cause.isEmpty() && now && apply(*now, copy) == *now) {
        values = now;
        return {};
    }
    if (folder_.isEmpty() || !QDir().mkpath(folder_))
        return failed(folder_.isEmpty()
                          ? kNoFolder
                          : files::writeTrouble(QFileInfo(folder_).absolutePath(),
                                                QStringLiteral("its folder cannot be made")));
    files::Lock lock;
    files::Outcome outcome =
        failed(lock.take(folder_ + QStringLiteral("/Quandril.hiscores.lock"), lockWait));
    outcome.held = lockWait.hasExpired();
    if (!outcome.cause.isEmpty())
        return outcome;
    // Judged and read again under the lock: another game may have written since.
    const files::Found found = files::judge(file_);
    std::optional<Settings> before;
    QByteArray old;
    if (outcome = current(found, known, before, old); !outcome.cause.isEmpty())
        return outcome;
    copy = false;
    Settings after = apply(*before, copy);
    QByteArray text = iniText(after);
    if (text.size() > kMaxBytes) {
        // Only a hand-edited name comes near: kept whole in the copy, shortened here so that the
        // table can go on being written.
        for (QString& value : after)
            value.truncate(kLongestValue);
        text = iniText(after);
        copy = true;
    }
    // Whatever a rewrite would not keep (comments, other sections, hand edits) is kept in a copy
    // first; when none can be made, the file stays.
    if (!old.isEmpty() && (copy || old != iniText(*before)))
        outcome.cause = keepCopy(old);
    // Written in the place of the file a link leads to, and the link stays.
    const QString target =
        found.kind == files::Found::File && outcome.setAside.isEmpty() ? found.file : file_;
    if (outcome.cause.isEmpty())
        outcome.cause = files::writeWhole(target, text);
    // The folder the player would mend is the one the link leads to.
    if (const QString there = QFileInfo(target).absolutePath(); there != folder_)
        outcome.cause.replace(QStringLiteral("its folder"), there)
            .replace(QStringLiteral("its disk"), QStringLiteral("the disk of ") + there);
    if (outcome.cause.isEmpty()) {
        parsedBytes_ = text;
        cached_ = after;
        values = after;
    }
    return outcome;
}

} // namespace platform
