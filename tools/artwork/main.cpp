// kommaflink-artwork <resources-dir> <contact-sheet.png>
// Draws every picture of the program from code and writes the resource files.

#include "BmpWriter.h"
#include "Draw.h"
#include "JpegWriter.h"
#include "Palette.h"
#include "Subjects.h"

#include <QBuffer>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QSaveFile>
#include <QTextStream>

#include <cstdio>
#include <stdexcept>

namespace artwork {

// The single list behind the bitmaps, the resource file and the contact sheet, so a new pair added
// here reaches all three. First and Second become file names and must be unique, or one picture
// would overwrite another.
const std::vector<PairSpec>& Pairs() {
    static const std::vector<PairSpec> pairs = {
        {"DANCE_1", "DANCE_2", {100, 108}, {100, 108}, DrawDance, "dancing child"},
        {"PLANE_1", "PLANE_2", {100, 100}, {100, 100}, DrawPlane, "plane"},
        {"AUTO_1", "AUTO_2", {100, 100}, {100, 100}, DrawCar, "car"},
        {"LAMPE_1", "LAMPE_2", {100, 105}, {100, 105}, DrawLamp, "lamp on / off"},
        {"V_1", "V_2", {100, 100}, {100, 100}, DrawVictory, "V for victory"},
        {"DAUM_1", "DAUM_2", {100, 100}, {100, 100}, DrawThumb, "thumb up"},
        {"SHUTTLE_1", "SHUTTLE_2", {80, 105}, {80, 105}, DrawShuttle, "space shuttle"},
        {"STIEFEL_1", "STIEFEL_2", {100, 100}, {100, 100}, DrawBoot, "walking boot"},
        {"ELE_1", "ELE_2", {92, 106}, {92, 102}, DrawElephant, "elephant"},
        {"PIG_1", "PIG_2", {100, 100}, {100, 100}, DrawPig, "pig"},
        {"BEE_1", "BEE_2", {95, 105}, {95, 105}, DrawBee, "bee"},
        {"HUND_QV1", "HUND_QV2", {120, 119}, {120, 119}, DrawDogSitting, "dog wagging"},
        {"HUND_WT1", "HUND_WT2", {120, 120}, {120, 120}, DrawDogBarking, "dog barking"},
        {"HUND_PN1", "HUND_PN2", {120, 120}, {120, 120}, DrawDogRunning, "dog running"},
        {"TOMATO_1", "TOMATO_2", {102, 71}, {102, 71}, DrawTomato, "tomato"},
        {"HUHN_1", "HUHN_2", {126, 93}, {126, 93}, DrawHen, "chicken"},
        {"STEIN_1", "STEIN_2", {100, 100}, {100, 100}, DrawStone, "stone"},
        {"BIKE_1", "BIKE_2", {80, 106}, {80, 106}, DrawBike, "bicycle"},
        {"RAK_1", "RAK_2", {114, 87}, {114, 87}, DrawRocket, "rocket"},
        {"JOG_1", "JOG_2", {54, 150}, {54, 150}, DrawJogger, "jogger"},
        {"KY_HASE1", "KY_HASE2", {110, 90}, {110, 90}, DrawHareSitting, "hare sitting"},
        {"WT_HASE1", "WT_HASE2", {125, 80}, {125, 80}, DrawHareLeaping, "hare leaping"},
        {"QV_HASE1", "QV_HASE2", {128, 72}, {128, 72}, DrawHareRunning, "hare running"},
        {"ZG_HASE1", "ZG_HASE2", {123, 77}, {123, 77}, DrawHareCarrot, "hare with carrot"},
        {"YD_HASE1", "YD_HASE2", {101, 68}, {101, 68}, DrawHareWaving, "hare waving"},
        {"EI_1", "EI_2", {60, 100}, {60, 100}, DrawEgg, "egg cracking"},
        {"PANDA_1", "PANDA_2", {52, 82}, {52, 82}, DrawPanda, "panda"},
        {"PINGU_1", "PINGU_2", {76, 86}, {76, 86}, DrawPenguin, "penguin"},
        {"JIB_1", "JIB_2", {100, 100}, {100, 100}, DrawJump, "jumping figure"},
    };
    return pairs;
}

namespace {

// QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed run
// leaves the old file whole. The || chain stops at the first step that fails, and errorString()
// then describes that step.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error("cannot write " + path.toStdString() + ": " +
                                 file.errorString().toStdString());
}

QByteArray Png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        throw std::runtime_error("PNG encoding failed");
    return bytes;
}

// One reward picture, drawn smooth and then reduced to the palette.
QImage Render(const PairSpec& pair, int phase) {
    // The two phases may differ in size, as the elephant does with 106 and 102 rows.
    const QSize size = phase == 0 ? pair.FirstSize : pair.SecondSize;
    QImage canvas = NewCanvas(size.width(), size.height());
    {
        // The painter lives in its own block so that it has finished with the canvas before
        // Quantise() reads it.
        QPainter p(&canvas);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        pair.Draw(p, phase);
    }
    return Quantise(canvas);
}

// Works in two passes: the first finds the height of each row, which the sheet's size depends on,
// and the second draws. `pictures` must be in the order of Pairs(), because the captions are
// looked up by index.
QImage ContactSheet(const std::vector<std::pair<QImage, QImage>>& pictures) {
    // A cell holds two pictures of up to 128 pixels, doubled, and the gap: 2 * 128 * 2 + 8 = 520.
    // A wider picture would run into the next cell.
    constexpr int columns = 3, scale = 2, margin = 16, gap = 8, caption = 22,
                  cellWidth = 2 * 128 * scale + gap;
    std::vector<int> rowHeights;
    for (size_t i = 0; i < pictures.size(); ++i) {
        // The taller picture of the pair counts: 108 rows give 108 * 2 + 22 = 238. The first cell
        // of a row opens a new entry, so back() has something to refer to for the others.
        const int h = std::max(pictures[i].first.height(), pictures[i].second.height()) * scale + caption;
        if (i % columns == 0)
            rowHeights.push_back(h);
        else
            rowHeights.back() = std::max(rowHeights.back(), h);
    }
    int height = margin;
    for (int h : rowHeights)
        height += h + margin;
    QImage sheet(margin + columns * (cellWidth + margin), height, QImage::Format_RGB32);
    sheet.fill(QColor(232, 232, 232));
    QPainter p(&sheet);
    QFont font("DejaVu Sans");
    font.setPixelSize(14);
    p.setFont(font);
    int y = margin;
    for (size_t i = 0; i < pictures.size(); ++i) {
        const size_t row = i / columns;
        const int x = margin + static_cast<int>(i % columns) * (cellWidth + margin);
        // scaled() does not smooth by default, so each pixel becomes a plain 2 x 2 block and the
        // sheet shows the real bitmap.
        const QImage a = pictures[i].first.scaled(pictures[i].first.size() * scale);
        const QImage b = pictures[i].second.scaled(pictures[i].second.size() * scale);
        p.drawImage(x, y, a);
        p.drawImage(x + a.width() + gap, y, b);
        const PairSpec& pair = Pairs()[i];
        p.setPen(Qt::black);
        p.drawText(QRect(x, y + std::max(a.height(), b.height()) + 2, cellWidth, caption - 4),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   QString("%1 / %2 — %3").arg(pair.First, pair.Second, pair.Subject));
        // Move down after the last cell of a row. The second test covers an incomplete row: 29
        // pairs fill nine rows and leave two for the tenth.
        if (i % columns == columns - 1 || i + 1 == pictures.size())
            y += rowHeights[row] + margin;
    }
    return sheet;
}

// The paths are relative to the .qrc file, which Run() writes next to the bitmaps and icons
// folders. Names here must match those Run() uses.
QByteArray ResourceList() {
    QByteArray out;
    QTextStream s(&out);
    s << "<!-- Written by kommaflink-artwork; the pictures are drawn by tools/artwork. -->\n";
    s << "<RCC>\n  <qresource prefix=\"/\">\n";
    s << "    <file>title.jpg</file>\n";
    for (const PairSpec& pair : Pairs()) {
        s << "    <file>bitmaps/" << pair.First << ".bmp</file>\n";
        s << "    <file>bitmaps/" << pair.Second << ".bmp</file>\n";
    }
    // The window's own icon sizes; the larger ones and the SVG are installed for the icon theme.
    for (int size : {16, 32, 48})
        s << "    <file>icons/kommaflink-" << size << ".png</file>\n";
    s << "  </qresource>\n</RCC>\n";
    // The stream buffers its text; without the flush, `out` could be returned incomplete.
    s.flush();
    return out;
}

// Any failure throws and ends the run at once; files written before it stay.
void Run(const QString& resources, const QString& sheetPath) {
    const QDir dir(resources);
    // mkpath() also succeeds when the folder is already there, so the tool can be run again over
    // its own output.
    if (!dir.mkpath("bitmaps") || !dir.mkpath("icons"))
        throw std::runtime_error("cannot create folders under " + resources.toStdString());

    std::vector<std::pair<QImage, QImage>> pictures;
    for (const PairSpec& pair : Pairs()) {
        const QImage first = Render(pair, 0);
        const QImage second = Render(pair, 1);
        // Compared after the reduction to 16 colours, so a change too faint to survive it counts
        // as none. Such a pair would show no movement.
        if (first == second)
            throw std::runtime_error(std::string("the two pictures of ") + pair.First + " are the same");
        WriteFile(dir.filePath(QString("bitmaps/%1.bmp").arg(pair.First)), EncodeBmp4(first));
        WriteFile(dir.filePath(QString("bitmaps/%1.bmp").arg(pair.Second)), EncodeBmp4(second));
        pictures.emplace_back(first, second);
    }
    WriteFile(dir.filePath("title.jpg"), EncodeJpeg(DrawTitle(), 92));
    for (int size : {16, 32, 48, 128, 256})
        WriteFile(dir.filePath(QString("icons/kommaflink-%1.png").arg(size)), Png(DrawIcon(size)));
    WriteFile(dir.filePath("icons/kommaflink.svg"), IconSvg().toUtf8());
    // Written after the files it lists, so a run that fails earlier does not produce a new list.
    WriteFile(dir.filePath("resources.qrc"), ResourceList());
    // Unlike the other outputs, this path is not taken relative to the resources folder, and its
    // own folder must already exist.
    WriteFile(sheetPath, Png(ContactSheet(pictures)));
    std::printf("wrote %zu bitmaps, title.jpg, icons and resources.qrc to %s; contact sheet %s\n",
                2 * Pairs().size(), qPrintable(resources), qPrintable(sheetPath));
}

} // namespace
} // namespace artwork

// Returns 0 on success, 1 when drawing or writing fails and 2 for wrong arguments, so a build step
// can stop on failure.
int main(int argc, char** argv) {
    // Drawing needs fonts but no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt chooses its platform while this object is built, so the variable has to be set before. It
    // must also exist before any text is drawn, since fonts depend on it.
    QGuiApplication app(argc, argv);
    // Taken from Qt rather than argv, so options that Qt handles itself are not counted. Three
    // entries: the program name and the two paths.
    const QStringList args = QGuiApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: kommaflink-artwork <resources-dir> <contact-sheet.png>\n");
        return 2;
    }
    // Run() and its helpers report errors only by throwing; here they become one line on stderr.
    try {
        artwork::Run(args[1], args[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kommaflink-artwork: %s\n", e.what());
        return 1;
    }
    return 0;
}
