#pragma once
// What a task is, one alternative per layout, declared only: the kind table names the generators'
// type with it and stays free of Decimal. Task.h defines the alternatives.

#include <variant>

namespace kommaflink {

struct EquationData;
struct ExpressionData;
struct ComparisonData;
struct NumberLineData;
struct RoundingData;
struct PlaceValueData;
struct FractionData;

using TaskContent = std::variant<EquationData, ExpressionData, ComparisonData, NumberLineData, RoundingData,
                                 PlaceValueData, FractionData>;

} // namespace kommaflink
