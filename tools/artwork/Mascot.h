#pragma once
// The program's mascot: a nimble comma with a face, used by the title picture and the icon.

#include <QPainter>
#include <QPainterPath>

namespace artwork {

// The comma's outline: a round dot of radius r at `centre` with a tail curling down-left.
QPainterPath CommaShape(QPointF centre, double r);

// The whole mascot running to the right: legs, arms, body, face.
void DrawMascot(QPainter& p, QPointF centre, double r);

} // namespace artwork
