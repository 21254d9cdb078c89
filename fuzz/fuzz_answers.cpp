// A row, a bonus code and an answer cut from the input. The letter test must agree with two
// references of our own, the row score with a recount from the letter values, and the bonus
// caption must be built from the known pieces.
#include "fuzzsupport.h"
#include "game/bonus.h"
#include "game/checking.h"
#include "game/lettervalues.h"
#include "game/scoring.h"
#include "platform/random.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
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

const QStringList kPlaces = {QStringLiteral("first"),  QStringLiteral("second"),
                             QStringLiteral("third"),  QStringLiteral("fourth"),
                             QStringLiteral("fifth"),  QStringLiteral("sixth"),
                             QStringLiteral("seventh")};

std::u16string utf16(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size())};
}

// The rule as stated: each answer character takes the first row character equal to it, which
// becomes a space; a character with nothing left to take fails the answer.
bool formableByTaking(const QString& answer, const QString& upperRow) {
    std::u16string row = utf16(upperRow);
    for (const char16_t c : utf16(answer)) {
        const std::size_t at = row.find(c);
        if (at == std::u16string::npos)
            return false;
        row[at] = u' ';
    }
    return true;
}

// The same rule by counting: a non-space character needs an unused copy in the row. A space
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

QChar at(const QString& text, qsizetype i) {
    return i < text.size() ? text[i] : QChar();
}

int multiplier(QChar kind) {
    return kind == u'D' ? 2 : kind == u'T' ? 3 : 1;
}

// Values of A to Z, nothing for any other character; a letter bonus on the position its third
// character names (1 to 9), a word bonus on the sum; 50 more for seven characters.
int expectedScore(const QString& answer, const QString& code) {
    if (answer.isEmpty())
        return 0;
    const int factor = multiplier(at(code, 0));
    const QChar target = at(code, 1);
    const QChar place = at(code, 2);
    const int bonusPosition =
        target == u'L' && place >= u'1' && place <= u'9' ? place.unicode() - u'0' : 0;
    int letters = 0;
    for (qsizetype i = 0; i < answer.size(); ++i) {
        const char16_t c = answer[i].unicode();
        const int value = c >= u'A' && c <= u'Z' ? kLetterValues[c - u'A'] : 0;
        letters += i + 1 == bonusPosition ? factor * value : value;
    }
    return letters * (target == u'W' ? factor : 1) + (answer.size() == 7 ? kAllSeven : 0);
}

QString expectedPlace(const QString& text) {
    if (text.size() == 1 && text[0] >= u'1' && text[0] <= u'7')
        return kPlaces[text[0].unicode() - u'1'];
    return {};
}

QString expectedCaption(const QString& code) {
    QString caption = at(code, 0) == u'D'   ? QStringLiteral("Double ")
                      : at(code, 0) == u'T' ? QStringLiteral("Tripple ")
                                            : QString();
    if (at(code, 1) == u'L')
        caption += QStringLiteral("letter score on the ") + expectedPlace(QString(at(code, 2))) +
                   QStringLiteral(" letter");
    else if (at(code, 1) == u'W')
        caption += QStringLiteral("word score");
    return caption;
}

// A code the draw can make: none, a letter bonus on positions 1 to 7, or a word bonus.
bool isDrawnCode(const QString& code) {
    if (code == QStringLiteral("---") || code == QStringLiteral("DW-") ||
        code == QStringLiteral("TW-"))
        return true;
    return code.size() == 3 && (code[0] == u'D' || code[0] == u'T') && code[1] == u'L' &&
           code[2] >= u'1' && code[2] <= u'7';
}

bool isAtoZ(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'A' && c <= u'Z'; });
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

void checkAnswer(const QString& answer, const QString& row, const QString& code,
                 const game::TileScores& values) {
    const QString upperRow = row.toUpper();
    const bool formable = game::IsWordInQuandrilWord(answer, row);
    const bool taking = formableByTaking(answer, upperRow);
    const bool counting = formableByCounting(answer, upperRow);
    FUZZ_CHECK_SHOW(formable == taking && taking == counting,
                    "answer %s, row %s: IsWordInQuandrilWord %d, first-match %d, counting %d\n",
                    fuzz::show(answer).c_str(), fuzz::show(row).c_str(), formable, taking,
                    counting);

    const int score = game::rowScore(answer, code, values);
    const int expected = expectedScore(answer, code);
    FUZZ_CHECK_SHOW(score >= 0 && score == expected, "answer %s, code %s: score %d, expected %d\n",
                    fuzz::show(answer).c_str(), fuzz::show(code).c_str(), score, expected);

    // What a passing check lets through: a word from a dealt row of capitals, without spaces.
    if (formable && isAtoZ(upperRow) && upperRow.size() == kRowLength && !answer.contains(u' ')) {
        FUZZ_CHECK(answer.size() <= kRowLength && isAtoZ(answer));
        FUZZ_CHECK_SHOW(score <= kBestRow, "answer %s, code %s: score %d\n",
                        fuzz::show(answer).c_str(), fuzz::show(code).c_str(), score);
    }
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

QString takeCode(FuzzedDataProvider& in) {
    static const QString alphabet = QStringLiteral("-DTLW0123456789");
    switch (in.ConsumeIntegralInRange(0, 2)) {
    case 0: {
        const int kind = in.ConsumeIntegralInRange(0, 4);
        if (kind == 0)
            return game::kNoBonus;
        if (kind == 1)
            return QStringLiteral("DW-");
        if (kind == 2)
            return QStringLiteral("TW-");
        return QString(QChar(kind == 3 ? u'D' : u'T')) + u'L' +
               QChar(u'1' + in.ConsumeIntegralInRange(0, 6));
    }
    case 1: {
        QString code;
        const int length = in.ConsumeIntegralInRange(0, 5);
        for (int i = 0; i < length; ++i)
            code += alphabet[in.ConsumeIntegralInRange<qsizetype>(0, alphabet.size() - 1)];
        return code;
    }
    default:
        return fuzz::takeString(in, 5);
    }
}

// Mostly characters of the row, so many answers can be formed; now and then a space, a lower-case
// copy or an awkward character.
QString takeAnswer(FuzzedDataProvider& in, const QString& row) {
    if (in.ConsumeBool())
        return fuzz::takeString(in, 24);
    const QString upperRow = row.toUpper();
    QString answer;
    const int length = in.ConsumeIntegralInRange(0, 12);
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);

    game::TileScores values{}; // as the window holds them: slot 27 stays 0
    game::SetTileScores(values);
    for (int i = 0; i < 26; ++i)
        FUZZ_CHECK(game::letterValue(values, QChar(u'A' + i)) == kLetterValues[i]);

    const QString row = takeRow(in);
    const QString code = takeCode(in);
    const QString answer = takeAnswer(in, row);

    FUZZ_CHECK(game::rowScore(QString(), code, values) == 0);
    checkAnswer(answer, row, code, values);
    checkAnswer(answer.toUpper(), row, code, values); // the check upper-cases what was typed

    const QString caption = game::bonusDescription(code);
    FUZZ_CHECK_SHOW(caption == expectedCaption(code), "code %s: caption %s\n",
                    fuzz::show(code).c_str(), fuzz::show(caption).c_str());
    const QString place = game::WordPlace(answer.left(2));
    FUZZ_CHECK(place == expectedPlace(answer.left(2)));

    // Codes as the game draws them: always one of the known codes, always a full caption.
    InputRandom random(in);
    for (const QString& drawn : game::SetScoreMultiplier(random)) {
        FUZZ_CHECK_SHOW(isDrawnCode(drawn), "drawn code %s\n", fuzz::show(drawn).c_str());
        const QString text = game::bonusDescription(drawn);
        if (drawn == game::kNoBonus) {
            FUZZ_CHECK(text.isEmpty());
        } else {
            FUZZ_CHECK_SHOW(text.startsWith(QStringLiteral("Double ")) ||
                                text.startsWith(QStringLiteral("Tripple ")),
                            "caption %s\n", fuzz::show(text).c_str());
            FUZZ_CHECK_SHOW(text.endsWith(QStringLiteral(" word score")) ||
                                std::any_of(kPlaces.begin(), kPlaces.end(),
                                            [&](const QString& p) {
                                                return text.endsWith(
                                                    QStringLiteral(" letter score on the ") + p +
                                                    QStringLiteral(" letter"));
                                            }),
                            "caption %s\n", fuzz::show(text).c_str());
        }
    }
    return 0;
}
