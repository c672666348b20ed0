#pragma once
// The reward pictures. Each function draws phase 0 (the "…1" picture) or phase 1
// (the "…2" picture) of its pair onto a silver canvas of the pair's size.

#include <QImage>
#include <QPainter>
#include <QSize>
#include <QString>

#include <vector>

namespace artwork {

using DrawFunction = void (*)(QPainter& p, int phase);

struct PairSpec {
    const char* First;
    const char* Second;
    QSize FirstSize;
    QSize SecondSize;
    DrawFunction Draw;
    const char* Subject; // what the contact sheet says under the pair
};

// Figures.cpp
void DrawDance(QPainter& p, int phase);
void DrawVictory(QPainter& p, int phase);
void DrawThumb(QPainter& p, int phase);
void DrawJogger(QPainter& p, int phase);
void DrawJump(QPainter& p, int phase);
void DrawBike(QPainter& p, int phase);

// Things.cpp
void DrawPlane(QPainter& p, int phase);
void DrawCar(QPainter& p, int phase);
void DrawLamp(QPainter& p, int phase);
void DrawShuttle(QPainter& p, int phase);
void DrawBoot(QPainter& p, int phase);
void DrawRocket(QPainter& p, int phase);
void DrawTomato(QPainter& p, int phase);
void DrawStone(QPainter& p, int phase);
void DrawEgg(QPainter& p, int phase);

// Animals.cpp
void DrawElephant(QPainter& p, int phase);
void DrawPig(QPainter& p, int phase);
void DrawBee(QPainter& p, int phase);
void DrawDogSitting(QPainter& p, int phase);
void DrawDogBarking(QPainter& p, int phase);
void DrawDogRunning(QPainter& p, int phase);
void DrawHen(QPainter& p, int phase);
void DrawPanda(QPainter& p, int phase);
void DrawPenguin(QPainter& p, int phase);

// Hares.cpp
void DrawHareSitting(QPainter& p, int phase);
void DrawHareLeaping(QPainter& p, int phase);
void DrawHareRunning(QPainter& p, int phase);
void DrawHareCarrot(QPainter& p, int phase);
void DrawHareWaving(QPainter& p, int phase);

// The 29 pairs in the order of the animation table.
const std::vector<PairSpec>& Pairs();

// Title.cpp, Icon.cpp
QImage DrawTitle();
QImage DrawIcon(int size);
QString IconSvg();

} // namespace artwork
