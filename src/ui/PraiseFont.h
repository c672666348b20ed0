#pragma once
// The random font of the praise word. Only families that can show the word are drawn:
// Latin writing system and every character of the word present, so a symbol font never
// turns the praise into unreadable signs. The list of installed families is read once.

#include "core/number/Random.h"

#include <QString>
#include <QStringList>

namespace kommaflink {

// The installed families that can show every character of word (kept per word).
const QStringList& FamiliesShowing(const QString& word);

// One of FamiliesShowing(word), uniformly; empty when there is none.
QString RandomReadableFamily(const QString& word, Random& random);

} // namespace kommaflink
