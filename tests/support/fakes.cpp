// The fakes' less obvious parts.
#include "fakes.h"

namespace fakes {

wordlist::WordList wordList(const QByteArrayList& entries) {
    QByteArray file;
    for (const QByteArray& entry : entries)
        file += entry + "\r\n";
    return wordlist::WordList(file);
}

double ScriptedRandom::next() {
    ++drawn_;
    if (draws_.empty())
        return fallback_.generateDouble();
    const double r = draws_.front();
    draws_.pop_front();
    return r;
}

void ScriptedRandom::scriptDeal(const std::array<int, 5>& words, int dealable,
                                const std::array<QString, 5>& codes) {
    for (const int word : words) {
        script({pick(word, dealable)});
        for (int p = 0; p < 7; ++p)
            script({pick(p, 7)});
    }
    for (const QString& code : codes) {
        const int band = code == u"---"           ? 0
                         : code.startsWith(u"DL") ? 400
                         : code.startsWith(u"TL") ? 600
                         : code == u"DW-"         ? 700
                                                  : 900;
        script({pick(band, 1000)});
        if (band == 400 || band == 600)
            script({pick(code.at(2).digitValue() - 1, 7)});
    }
}

void MemoryFiles::holds(const QByteArray& text) {
    status_ = {platform::FileStatus::Regular, text.size(), {}};
    bytes = text;
}

platform::FileRead MemoryFiles::readAll(const QString& /*path*/, qint64 maxBytes) const {
    ++reads;
    if (!readError.isEmpty())
        return {{}, readError};
    if (bytes.size() > maxBytes)
        return {{}, QStringLiteral("too large")};
    return {bytes, {}};
}

void MemoryStore::setValue(const QString& key, const QString& value) {
    values.insert(key, value);
    writes << key + QLatin1Char('=') + value;
    dirty_ = true;
}

void MemoryStore::begin() {
    ++transactions;
    dirty_ = false;
}

bool MemoryStore::commit() {
    copiesKept += copyDue_ && dirty_;
    copyDue_ = false;
    return !(failWrites && dirty_);
}

QString ScriptedInputBox::ask(QWidget* over, const QString& p, const QString& t, const QString& d) {
    ++asked;
    parent = over;
    prompt = p;
    title = t;
    defaultText = d;
    if (whileOpen)
        whileOpen();
    return answer;
}

void ShownHallOfFame::show(const halloffame::Table& table, QWidget* over,
                           const std::optional<halloffame::Place>& entry) {
    shown << table;
    entries << entry;
    parent = over;
    if (whileOpen)
        whileOpen();
}

} // namespace fakes
