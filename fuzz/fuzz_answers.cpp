// SPDX-License-Identifier: GPL-3.0-or-later
// Five rows, their bonus codes, five answers and a small word list cut from the input. The whole
// check must agree with a model of its own: the letter test by counting letters, the word list as
// a set of upper-cased entries, the rows tested in order up to the first failure. Row scores are
// held to relations between scores rather than to a second copy of the sum, and bonus captions
// to the known pieces they are made of.
#include "fuzzsupport.h"
#include "game/bonus.h"
#include "game/checking.h"
#include "game/lettervalues.h"
#include "game/scoring.h"
#include "platform/random.h"
#include "wordlist/wordlist.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <span>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

// The tile values of A to Z.
constexpr int kLetterValues[26] = {1, 3, 3, 2,  1, 4, 2, 4, 1, 8, 5, 1, 3,
                                   1, 1, 3, 10, 1, 1, 1, 1, 4, 4, 8, 4, 10};
constexpr int kAllSeven = 50;
constexpr int kRowLength = 7;
// Seven tens, tripled, and the bonus for using all seven.
constexpr int kBestRow = 7 * 10 * 3 + kAllSeven;

std::u16string utf16(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size())};
}

// The letter rule by counting: a non-space character needs an unused copy in the row. A space
// taken stays a space, so once the row holds one (its own, or a letter already used by an
// earlier character of the answer) every later space matches.
bool formableByCounting(const QString& answer, const QString& upperRow) {
    std::map<char16_t, int> left;
    bool rowHasSpace = false;
    for (const char16_t c : utf16(upperRow))
        c == u' ' ? void(rowHasSpace = true) : void(++left[c]);
    for (const char16_t c : utf16(answer)) {
        if (c == u' ') {
            if (!rowHasSpace)
                return false;
        } else {
            if (left[c] == 0)
                return false;
            --left[c];
            rowHasSpace = true;
        }
    }
    return true;
}

bool isAtoZ(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'A' && c <= u'Z'; });
}

// Every caption a drawn code can have, written out.
const std::map<QString, QString>& drawnCaptions() {
    static const std::map<QString, QString> captions = [] {
        std::map<QString, QString> table{
            {QStringLiteral("---"), QString()},
            {QStringLiteral("DW-"), QStringLiteral("Double word score")},
            {QStringLiteral("TW-"), QStringLiteral("Tripple word score")}};
        const char* const places[] = {"first", "second", "third",  "fourth",
                                      "fifth", "sixth",  "seventh"};
        for (int d = 1; d <= 7; ++d) {
            const QString place = QLatin1StringView(places[d - 1]);
            table[QStringLiteral("DL%1").arg(d)] =
                QStringLiteral("Double letter score on the %1 letter").arg(place);
            table[QStringLiteral("TL%1").arg(d)] =
                QStringLiteral("Tripple letter score on the %1 letter").arg(place);
        }
        return table;
    }();
    return captions;
}

// Draws taken from the input, pushed towards the ends of [0, 1) where off-by-one faults live.
class InputRandom final : public platform::Random {
public:
    explicit InputRandom(FuzzedDataProvider& in)
        : in_(in) {}
    double next() override {
        switch (in_.ConsumeIntegralInRange(0, 3)) {
        case 0:
            return 0.0;
        case 1:
            return 1.0 - 0x1.0p-53;
        default:
            return in_.ConsumeProbability<double>() * (1.0 - 0x1.0p-53);
        }
    }
    void seed(std::span<const quint32>) override {}

private:
    FuzzedDataProvider& in_;
};

// The relations any row score keeps, whatever the answer and the code.
void checkRowScore(const QString& answer, const game::BonusCode& code,
                   const game::TileScores& values) {
    const auto score = [&](const QString& text, const QString& bonus) {
        return game::rowScore(text, game::BonusCode(bonus), values);
    };
    const int plain = score(answer, QStringLiteral("---"));
    const int seven = answer.size() == kRowLength ? kAllSeven : 0;
    FUZZ_CHECK(plain >= seven);
    if (answer.isEmpty())
        FUZZ_CHECK(plain == 0 && game::rowScore(answer, code, values) == 0);

    // Without a bonus, a score is the sum of its letters' own scores, in any order.
    int letters = 0;
    for (const QChar c : answer) {
        const char16_t u = c.unicode();
        const int value = u >= u'A' && u <= u'Z' ? kLetterValues[u - u'A'] : 0;
        FUZZ_CHECK(score(QString(c), QStringLiteral("---")) == value);
        letters += value;
    }
    FUZZ_CHECK_SHOW(plain == letters + seven, "answer %s: %d, letters %d\n",
                    fuzz::show(answer).c_str(), plain, letters);
    QString reversed = answer;
    std::reverse(reversed.begin(), reversed.end());
    FUZZ_CHECK(score(reversed, QStringLiteral("---")) == plain);

    // A word bonus multiplies the letters, never the 50; a letter bonus adds its letter again
    // (double) or twice (triple), when the answer reaches that position.
    FUZZ_CHECK(score(answer, QStringLiteral("DW-")) == 2 * letters + seven);
    FUZZ_CHECK(score(answer, QStringLiteral("TW-")) == 3 * letters + seven);
    for (int d = 1; d <= 9; ++d) {
        const int value =
            d <= answer.size() ? score(QString(answer[d - 1]), QStringLiteral("---")) : 0;
        FUZZ_CHECK(score(answer, QStringLiteral("DL%1").arg(d)) == plain + value);
        FUZZ_CHECK(score(answer, QStringLiteral("TL%1").arg(d)) == plain + 2 * value);
    }
    // Only the first three characters of a code count.
    FUZZ_CHECK(game::rowScore(answer, code, values) ==
               game::rowScore(answer, game::BonusCode(code.text().left(3)), values));
}

QString takeRow(FuzzedDataProvider& in) {
    QString row;
    switch (in.ConsumeIntegralInRange(0, 2)) {
    case 0: // as dealt
        for (int i = 0; i < kRowLength; ++i)
            row += QChar(u'A' + in.ConsumeIntegralInRange(0, 25));
        break;
    case 1: // letters of either case, as a test might pass them
        for (int i = 0; i < kRowLength; ++i) {
            const char16_t base = in.ConsumeBool() ? u'a' : u'A';
            row += QChar(char16_t(base + in.ConsumeIntegralInRange(0, 25)));
        }
        break;
    default:
        row = fuzz::takeString(in, kRowLength);
        while (row.size() < kRowLength)
            row += QChar(fuzz::kAwkward[row.size()]);
        break;
    }
    return row;
}

game::BonusCode takeCode(FuzzedDataProvider& in) {
    static const QString alphabet = QStringLiteral("-DTLW0123456789");
    switch (in.ConsumeIntegralInRange(0, 2)) {
    case 0: {
        const auto& drawn = drawnCaptions();
        auto it = drawn.begin();
        std::advance(it, in.ConsumeIntegralInRange<std::size_t>(0, drawn.size() - 1));
        return game::BonusCode(it->first);
    }
    case 1: {
        QString code;
        const int length = in.ConsumeIntegralInRange(0, 5);
        for (int i = 0; i < length; ++i)
            code += alphabet[in.ConsumeIntegralInRange<qsizetype>(0, alphabet.size() - 1)];
        return game::BonusCode(code);
    }
    default:
        return game::BonusCode(fuzz::takeString(in, 5));
    }
}

// Mostly characters of the row, so many answers can be formed; now and then a space, a lower-case
// copy or an awkward character.
QString takeAnswer(FuzzedDataProvider& in, const QString& row) {
    if (in.ConsumeIntegralInRange(0, 3) == 0)
        return fuzz::takeString(in, 24);
    const QString upperRow = row.toUpper();
    QString answer;
    const int length = in.ConsumeIntegralInRange(0, 9);
    for (int i = 0; i < length && in.remaining_bytes() > 0; ++i) {
        const int pick = in.ConsumeIntegralInRange(0, 10);
        if (pick < upperRow.size() && pick < kRowLength)
            answer += upperRow[pick];
        else if (pick == 7)
            answer += u' ';
        else if (pick == 8)
            answer += row[in.ConsumeIntegralInRange<qsizetype>(0, row.size() - 1)].toLower();
        else
            answer += QChar(fuzz::kAwkward[in.ConsumeIntegralInRange<std::size_t>(
                0, std::size(fuzz::kAwkward) - 1)]);
    }
    return answer;
}

// The model of a check: row by row, letters, then the space, then the word list; stop at the
// first.
std::optional<game::CheckFailure> modelCheck(const game::Rows& answers, const game::Rows& rows,
                                             const std::set<QString>& upperEntries) {
    for (int r = 0; r < game::kRows; ++r) {
        const QString& answer = answers[r];
        if (answer.isEmpty())
            continue;
        if (!formableByCounting(answer, rows[r].toUpper()))
            return game::CheckFailure{
                r, u'\'' + answer + QStringLiteral("' cannot be formed from '") + rows[r] + u'\'',
                game::Fault::CannotBeFormed};
        if (answer.contains(u' '))
            return game::CheckFailure{r, u'\'' + answer + QStringLiteral("' contains a space"),
                                      game::Fault::ContainsSpace};
        if (upperEntries.count(answer) == 0)
            return game::CheckFailure{r,
                                      u'\'' + answer + QStringLiteral("' is not in my dictionary"),
                                      game::Fault::NotInDictionary};
    }
    return std::nullopt;
}

// Captions: a drawn code's is one of the known ones; any other is made of the same pieces.
void checkCaptions(const game::BonusCodes& codes) {
    for (const game::BonusCode& code : codes) {
        const QString caption = game::bonusDescription(code);
        const auto known = drawnCaptions().find(code.text());
        if (known != drawnCaptions().end())
            FUZZ_CHECK_SHOW(caption == known->second, "code %s: caption %s\n",
                            fuzz::show(code.text()).c_str(), fuzz::show(caption).c_str());
        FUZZ_CHECK(caption == game::bonusDescription(game::BonusCode(code.text().left(3))));
        FUZZ_CHECK(caption.isEmpty() || caption.startsWith(QStringLiteral("Double ")) ||
                   caption.startsWith(QStringLiteral("Tripple ")) ||
                   caption.startsWith(QStringLiteral("letter score on the ")) ||
                   caption == QStringLiteral("word score"));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);

    const game::TileScores values = game::letterValues();
    for (int i = 0; i < 26; ++i)
        FUZZ_CHECK(game::letterValue(values, QChar(u'A' + i)) == kLetterValues[i]);

    game::Rows rows;
    game::BonusCodes codes;
    game::Rows answers;
    for (int r = 0; r < game::kRows; ++r) {
        rows[r] = takeRow(in);
        codes[r] = takeCode(in);
        answers[r] = takeAnswer(in, rows[r]);
        if (in.ConsumeBool())
            answers[r] = answers[r].toUpper(); // as the check's caller passes them
    }

    // The word list: some answers, as the file would hold them, and a few fixed words.
    QByteArray file("EXAMPLE\r\nmaple\r\nA\r\n\r\n");
    for (const QString& answer : answers) {
        if (in.ConsumeBool())
            file += (in.ConsumeBool() ? answer.toLower() : answer).toLatin1() + "\r\n";
    }
    const wordlist::WordList words(file);
    std::set<QString> upperEntries;
    for (qsizetype i = 0; i < words.size(); ++i)
        upperEntries.insert(fuzz::upperLatin1(words.entry(i)));

    const std::optional<game::CheckFailure> expected = modelCheck(answers, rows, upperEntries);

    const game::CheckResult result = game::checkAnswers(answers, rows, codes, values, words);
    FUZZ_CHECK_SHOW(result.failure == expected, "check failed at row %d, the model at row %d\n",
                    result.failure ? result.failure->row : -1, expected ? expected->row : -1);
    for (int r = 0; r < game::kRows; ++r) {
        FUZZ_CHECK(game::IsWordInQuandrilWord(answers[r], rows[r]) ==
                   formableByCounting(answers[r], rows[r].toUpper()));
        checkRowScore(answers[r], codes[r], values);
    }
    if (!result.failure) {
        int total = 0;
        for (int r = 0; r < game::kRows; ++r) {
            const int score = result.scores[r];
            FUZZ_CHECK(score == game::rowScore(answers[r], codes[r], values));
            // What a passing check lets through from a dealt row of capitals.
            if (isAtoZ(rows[r]))
                FUZZ_CHECK_SHOW(score <= kBestRow && answers[r].size() <= kRowLength,
                                "answer %s, code %s: score %d\n", fuzz::show(answers[r]).c_str(),
                                fuzz::show(codes[r].text()).c_str(), score);
            total += score;
        }
        FUZZ_CHECK(result.total == total);
    }

    checkCaptions(codes);

    // Codes as the game draws them: always one of the known codes.
    InputRandom random(in);
    for (const game::BonusCode& drawn : game::drawBonusCodes(random))
        FUZZ_CHECK_SHOW(drawnCaptions().count(drawn.text()) == 1, "drawn code %s\n",
                        fuzz::show(drawn.text()).c_str());
    return 0;
}
