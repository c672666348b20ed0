#pragma once
// The caption of a run: the exercise's title, a carriage return and the level the run started at,
// "Runden\r - gestartet im Profi-Level". The exercise window shows it as its title, the balance
// quotes it, and the result log stores it without the carriage return as the line's exercise
// column; the checker and the progress chart take that column apart with SplitRunCaption.

#include <optional>
#include <string>
#include <string_view>

namespace kommaflink {

// levelWord is the level's form for captions ("Fortgeschrittenen"; LevelName of
// core/exercise/ExerciseKind.h).
std::string RunCaption(std::string_view title, std::string_view levelWord);

struct RunCaptionParts {
    std::string_view Exercise;  // the title, empty when the column starts with the level part
    std::string_view LevelWord; // never empty
};

// The parts of a logged exercise column; nothing when it does not end in " - gestartet im …-Level".
std::optional<RunCaptionParts> SplitRunCaption(std::string_view column);

// The level of a caption's level word as the level popup names it ("Fortgeschrittenen" gives
// "Fortgeschrittener", "Experten" "Experte"); other words stay.
std::string LevelOfCaptionWord(std::string_view levelWord);

} // namespace kommaflink
