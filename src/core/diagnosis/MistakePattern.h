#pragma once
// The typical mistakes with decimal numbers that a wrong answer can show, each with the id the
// sampler prints and the line the correction dialog shows. The table order runs from the most
// specific to the most general pattern: the dialog shows the first one found.

#include <array>
#include <optional>
#include <string_view>

namespace kommaflink {

enum class MistakePattern {
    CommaSeparates,   // 5,4 + 6,13 = 11,17: whole parts and digits after the comma as two numbers
    PlacesMisaligned, // 3,4 + 1,25 = 1,59: digits aligned at the right end instead of at the comma
    CommaMisplaced,   // the right digits with the comma moved by one to three places
    CarryDropped,     // a carry of the written addition forgotten
    BorrowDropped,    // a borrow of the written subtraction forgotten, or the smaller digit taken from the
                      // larger
    InverseOperation, // a + _ = c answered with a + c
    SignDropped,      // the right value with the wrong sign
    LeftToRight,      // an expression worked strictly from left to right
    BracketsIgnored,  // an expression worked as if it had no brackets
    LongerIsLarger,   // the number with more decimal places taken for the larger
    ShorterIsLarger,  // the number with fewer decimal places taken for the larger
    ZerosIgnored,     // 0,039 = 0,0039: zeros after the comma ignored
    Truncated,        // rounding by cutting off
    WrongPlace,       // rounded to the place one finer or one coarser than asked
    NeighbourPlace,   // the digit one place left or right of the asked one
    FractionDigits,   // 3/10 written as 3,10
    ScaleMisread,     // the number line read with ten times or a tenth of its step
};

struct MistakePatternRow {
    MistakePattern Pattern;
    std::string_view Id;   // fixed: printed by the sampler, stored in the history
    std::string_view Hint; // the line a child reads below the worked solution
};

// clang-format off
inline constexpr std::array<MistakePatternRow, 17> MistakePatterns{{
    {MistakePattern::CommaSeparates, "comma-separates",
     "Das Komma trennt keine zwei Zahlen: Nach dem Komma kommen Zehntel, Hundertstel, Tausendstel."},
    {MistakePattern::PlacesMisaligned, "places-misaligned",
     "Schreibe die Zahlen so untereinander, dass die Kommas genau untereinander stehen."},
    {MistakePattern::CommaMisplaced, "comma-misplaced",
     "Die Ziffern stimmen, nur das Komma steht an der falschen Stelle. Überschlage vorher, wie groß das Ergebnis ungefähr ist."},
    {MistakePattern::CarryDropped, "carry-dropped",
     "Denk an den Übertrag: Ergibt eine Spalte 10 oder mehr, wandert eine 1 in die nächste Spalte links."},
    {MistakePattern::BorrowDropped, "borrow-dropped",
     "Ist oben die kleinere Ziffer, brauchst du einen Übertrag aus der Spalte links. Die Ziffern dürfen nicht getauscht werden."},
    {MistakePattern::InverseOperation, "inverse-operation",
     "Gesucht ist die Zahl in der Lücke. Setze deine Zahl ein und rechne nach, ob die Gleichung stimmt."},
    {MistakePattern::SignDropped, "sign-dropped",
     "Achte auf das Vorzeichen: Ist das Ergebnis größer oder kleiner als null?"},
    {MistakePattern::LeftToRight, "left-to-right",
     "Punkt vor Strich: Zuerst wird mal und geteilt gerechnet, danach plus und minus."},
    {MistakePattern::BracketsIgnored, "brackets-ignored",
     "Was in Klammern steht, wird zuerst gerechnet."},
    {MistakePattern::LongerIsLarger, "longer-is-larger",
     "Mehr Ziffern nach dem Komma machen eine Zahl nicht größer. Vergleiche Stelle für Stelle: erst die Zehntel, dann die Hundertstel."},
    {MistakePattern::ShorterIsLarger, "shorter-is-larger",
     "Weniger Ziffern nach dem Komma machen eine Zahl nicht größer. Vergleiche Stelle für Stelle: erst die Zehntel, dann die Hundertstel."},
    {MistakePattern::ZerosIgnored, "zeros-ignored",
     "Nullen direkt nach dem Komma zählen mit: Sie schieben die anderen Ziffern an kleinere Stellen."},
    {MistakePattern::Truncated, "truncated",
     "Beim Runden entscheidet die nächste Ziffer: Ist sie 5 oder größer, wird aufgerundet."},
    {MistakePattern::WrongPlace, "wrong-place",
     "Schau genau, auf welche Stelle gerundet werden soll, und zähle die Stellen nach dem Komma ab."},
    {MistakePattern::NeighbourPlace, "neighbour-place",
     "Zähle ab dem Komma: Zehntel, Hundertstel, Tausendstel, Zehntausendstel."},
    {MistakePattern::FractionDigits, "fraction-digits",
     "Der Nenner sagt, welche Stelle gemeint ist: 7/100 sind 7 Hundertstel, also 0,07."},
    {MistakePattern::ScaleMisread, "scale-misread",
     "Schau zuerst, wie viel ein Schritt von Strich zu Strich ist, und zähle dann."},
}};
// clang-format on

constexpr const MistakePatternRow& RowOf(MistakePattern pattern) {
    return MistakePatterns[static_cast<size_t>(pattern)];
}

constexpr bool TableFollowsTheEnum() {
    for (size_t i = 0; i < MistakePatterns.size(); ++i) {
        if (static_cast<size_t>(MistakePatterns[i].Pattern) != i) {
            return false;
        }
    }
    return true;
}
static_assert(TableFollowsTheEnum());

constexpr std::string_view PatternId(MistakePattern pattern) {
    return RowOf(pattern).Id;
}

constexpr std::string_view PatternHint(MistakePattern pattern) {
    return RowOf(pattern).Hint;
}

constexpr std::optional<MistakePattern> PatternOfId(std::string_view id) {
    for (const MistakePatternRow& row : MistakePatterns) {
        if (row.Id == id) {
            return row.Pattern;
        }
    }
    return std::nullopt;
}

} // namespace kommaflink
