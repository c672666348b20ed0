#pragma once
// The families the praise word may be drawn in (the session draws one of them): Latin writing
// system and every character of the word present, so a symbol font never turns the praise into
// unreadable signs. The list of installed families is read once.

#include <QString>
#include <QStringList>

namespace kommaflink {

// The installed families that can show every character of word (kept per word).
const QStringList& FamiliesShowing(const QString& word);

} // namespace kommaflink
