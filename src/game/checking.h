// Checking an answer against its row's letters, and the messages for an answer that fails.
#pragma once

#include <QString>

namespace game {

// Whether every character of sIn can be matched to a distinct letter of row. Each match turns the
// row letter into a space, so a space in sIn after a used letter matches too: the space test of
// the check catches that separately.
bool IsWordInQuandrilWord(const QString& sIn, const QString& row);

QString cannotBeFormedMessage(const QString& answer, const QString& row);
QString containsSpaceMessage(const QString& answer);
QString notInDictionaryMessage(const QString& answer);

} // namespace game
