#pragma once
// The state of the current run, shared by the title window, the exercise window,
// the task generators and the rewards. One instance is owned by the program; tests
// and the command-line sampler make their own.

#include <cstdint>
#include <string>

namespace kommaflink {

// The current task.
struct TaskRecord {
    int32_t TaskKind = 0;
    int32_t GapPosition = 0; // 1 = A, 2 = B, 3 = C of A op B = C; 0 = texts built by the generator
    std::string NumberText;
    std::string LeftText;
    std::string RightText;
    std::string SolutionText;
    bool TaskMissed = false;
};

// The number line from which the current picture is redrawn.
struct NumberLinePicture {
    int32_t StartLabel = 0;
    int32_t LabelExponent = 0;
    int32_t TargetSteps = 0;
    int32_t StepWidth = 0;
};

// The decimal fraction of a fraction task (numbers only; widths are measured by the window).
struct FractionPicture {
    int32_t Whole = 0;
    int32_t Numerator = 0;
    int32_t Denominator = 0;
};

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
    std::string PreviousLeftText;

    // Written by the dispatcher, the generators and the answer check.
    TaskRecord CurrentTask; // CurrentTask.TaskKind is the run's exercise kind
    std::string CorrectAnswer;
    std::string HelpText;
    double LastThinkTime = 0.0;
    int32_t TaskStartTick = 0;
    int32_t TaskLevel = 1;
    std::string TaskText;
    // Question or instruction shown above or beside the task, where the kind has one.
    std::string QuestionText;
    NumberLinePicture NumberLine;
    FractionPicture Fraction;
    // The simple kind drawn for the current task: the run's kind, or one of those a mixed kind draws.
    int32_t DrawnKind = 0;
    // Attempts the dispatcher needed for the current task (for measurements).
    int32_t AttemptCount = 0;

    // Reward animation (the two pictures themselves belong to the window).
    int32_t RewardStepX = 0;
    int32_t RewardStepY = 0;
    int32_t RewardDelay = 0;
    int32_t RewardFrame = 0;

    int32_t& TaskKind() { return CurrentTask.TaskKind; }
    int32_t TaskKind() const { return CurrentTask.TaskKind; }
};

} // namespace kommaflink
