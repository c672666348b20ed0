#pragma once
// The state of the current run. The Session owns it and alone changes it (the task generator
// fills in the task); the window reads it through Session::Run.

#include "core/exercise/Task.h"

#include <cstdint>
#include <string>

namespace kommaflink {

struct RunState {
    // Chosen on the title window; kept across runs.
    int32_t Level = 1;
    bool NegativeNumbers = false;

    // Reset per run by PrepareRun.
    double ScaleFactor = 1.0;
    int32_t CorrectCount = 0;
    int32_t WrongCount = 0;
    bool LastAnswerRight = true;
    bool NeedNewTask = true;
    double TotalThinkTime = 0.0;
    int32_t AnswerButtonCount = 0;
    std::string PreviousKey; // NoRepeatKey of the task before

    ExerciseKind Kind = ExerciseKind::PlusSimple; // the run's exercise kind, chosen on the title window
    Task CurrentTask;                             // from the task generator
    bool TaskMissed = false;
    double LastThinkTime = 0.0;
    int32_t TaskStartTick = 0;

    // What the task generator needs of this run; the returned view of PreviousKey lives as long as the
    // state.
    TaskRequest MakeTaskRequest() const {
        return {Kind, Level, NegativeNumbers, CorrectCount, WrongCount, ScaleFactor, PreviousKey};
    }
};

} // namespace kommaflink
