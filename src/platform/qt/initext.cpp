// SPDX-License-Identifier: GPL-3.0-or-later
// Escaping values the way Qt's INI reader unescapes them.
#include "initext.h"

namespace platform {

namespace {

bool isHexDigit(char32_t c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

void appendHexEscape(QByteArray& out, char32_t c) {
    out += "\\x";
    out += QByteArray::number(uint(c), 16);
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

QByteArray iniSection(const QString& section, const QMap<QString, QString>& values) {
    QByteArray text = '[' + section.toLatin1() + "]\n";
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        text += it.key().toLatin1() + '=' + iniValue(it.value()) + '\n';
    return text;
}

} // namespace platform
