#pragma once
// What is said about a task, from its typed content (never from the display texts): the question
// without its answer, the worked solution, a text alternative of the drawing, and the balance.

#include "core/exercise/Task.h"
#include "core/number/Decimal.h"

#include <cstdint>
#include <string>

namespace kommaflink {

// The task as a question: "drei Komma vier plus wie viel gleich fünf?", "Vergleiche … und …:
// kleiner, gleich oder größer?", "Runde vier Komma fünf sechs sieben acht auf Zehntel." Never
// contains the answer.
std::string SpokenTask(const Task& task);

// The right solution, for the correction: "drei Komma vier plus eins Komma sechs gleich fünf Komma
// null", "… ist kleiner als …", the hint of a missed click on the number line.
std::string SpokenSolution(const Task& task);

// What the correction dialog says: its heading and the solution.
std::string SpokenCorrection(const Task& task);

// A text alternative of the task's drawing that does not give the answer away ("Zahlenstrahl von
// null bis eins in Hundertstelschritten, der Pfeil zeigt auf die siebte Markierung nach der Null");
// empty for a task without a drawing.
std::string SpokenPicture(const Task& task);

// The success balance: "drei richtig gelöste Aufgaben, eine falsch gelöste Aufgabe,
// durchschnittliche Bedenkzeit vier Komma null null Sekunden". averageThinkTime is in seconds with
// the two decimals that the window shows (mantissa in hundredths, exponent -2).
std::string SpokenBalance(int32_t correctCount, int32_t wrongCount, const Decimal& averageThinkTime);

} // namespace kommaflink
