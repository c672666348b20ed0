// The pictures in the program's resources: the 58 reward bitmaps, the title picture
// and the libjpeg reader that decodes it.

#include "core/rewards/RewardTable.h"
#include "ui/JpegImage.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QtTest>

#include <cstdint>

using kommaflink::DecodeJpeg;
using kommaflink::LoadTitlePicture;
using kommaflink::RewardAnimation;
using kommaflink::RewardAnimations;

namespace {

QString Name(std::string_view name) {
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

QString BitmapPath(std::string_view name) {
    return QStringLiteral(":/bitmaps/%1.bmp").arg(Name(name));
}

QByteArray ReadResource(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

uint32_t Le32(const QByteArray& b, int at) {
    return static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8 |
           static_cast<uint8_t>(b[at + 2]) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}

uint16_t Le16(const QByteArray& b, int at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

} // namespace

class ArtworkTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void bitmap_data();
    void bitmap();
    void noOtherBitmaps();
    void pairsDiffer();
    void titlePicture();
    void damagedJpeg_data();
    void damagedJpeg();
};

void ArtworkTest::bitmap_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    // Every picture the reward table names, at the table's size.
    for (const RewardAnimation& row : RewardAnimations()) {
        QTest::newRow(qPrintable(Name(row.Picture1)))
            << BitmapPath(row.Picture1) << row.Width1 << row.Height1;
        QTest::newRow(qPrintable(Name(row.Picture2)))
            << BitmapPath(row.Picture2) << row.Width2 << row.Height2;
    }
}

// Each bitmap is an uncompressed 16-colour BMP of its row's size whose palette holds
// the silver of the answer area, and whose corners are that silver, so that the
// picture drawn opaque shows no box around it.
void ArtworkTest::bitmap() {
    QFETCH(QString, path);
    QFETCH(int, width);
    QFETCH(int, height);
    const QByteArray bytes = ReadResource(path);
    QVERIFY2(!bytes.isEmpty(), qPrintable(path + " is not in the resources"));
    QVERIFY(bytes.size() >= 14 + 40 + 64);

    QCOMPARE(bytes.left(2), QByteArray("BM"));
    QCOMPARE(Le32(bytes, 2), static_cast<uint32_t>(bytes.size()));
    QCOMPARE(Le32(bytes, 14), 40u); // BITMAPINFOHEADER
    QCOMPARE(static_cast<int32_t>(Le32(bytes, 18)), width);
    QCOMPARE(static_cast<int32_t>(Le32(bytes, 22)), height); // positive: bottom-up
    QCOMPARE(Le16(bytes, 28), uint16_t{4});                  // bits per pixel
    QCOMPARE(Le32(bytes, 30), 0u);                           // BI_RGB, uncompressed
    const uint32_t colours = Le32(bytes, 46) == 0 ? 16 : Le32(bytes, 46);
    QCOMPARE(colours, 16u);
    const uint32_t stride = (static_cast<uint32_t>(width) * 4 + 31) / 32 * 4;
    QCOMPARE(Le32(bytes, 10), 14u + 40u + 16u * 4u);
    QCOMPARE(static_cast<uint32_t>(bytes.size()), Le32(bytes, 10) + stride * static_cast<uint32_t>(height));

    const QImage image(path);
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), QSize(width, height));
    QVERIFY(image.colorTable().contains(qRgb(192, 192, 192)));
    for (const QPoint corner :
         {QPoint(0, 0), QPoint(width - 1, 0), QPoint(0, height - 1), QPoint(width - 1, height - 1)})
        QCOMPARE(image.pixel(corner), qRgb(192, 192, 192));
}

// Every bitmap resource belongs to a row of the table; there are no strays.
void ArtworkTest::noOtherBitmaps() {
    QStringList expected;
    for (const RewardAnimation& row : RewardAnimations())
        expected << Name(row.Picture1) + ".bmp" << Name(row.Picture2) + ".bmp";
    expected.sort();
    QStringList actual = QDir(":/bitmaps").entryList(QDir::Files);
    actual.sort();
    QCOMPARE(actual, expected);
}

// The animation shows the two pictures in turn: identical pictures would show no motion.
void ArtworkTest::pairsDiffer() {
    for (const RewardAnimation& row : RewardAnimations()) {
        const QImage a(BitmapPath(row.Picture1));
        const QImage b(BitmapPath(row.Picture2));
        QVERIFY(!a.isNull() && !b.isNull());
        if (a.size() != b.size())
            continue; // the elephant's two pictures differ in height already
        int changed = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                changed += a.pixel(x, y) != b.pixel(x, y);
        // A few stray pixels would not read as movement at 100 pixels.
        QVERIFY2(changed >= a.width() * a.height() / 50, qPrintable(Name(row.Picture1)));
    }
}

void ArtworkTest::titlePicture() {
    const QImage title = LoadTitlePicture();
    QVERIFY(!title.isNull());
    QCOMPARE(title.size(), QSize(599, 376));
    // Where Qt has a JPEG plugin of its own, both decoders must agree.
    if (!QImageReader::supportedImageFormats().contains("jpeg"))
        QSKIP("Qt has no JPEG plugin to compare with");
    const QImage reference = QImage(":/title.jpg").convertToFormat(QImage::Format_RGB32);
    QCOMPARE(reference.size(), title.size());
    qint64 difference = 0;
    for (int y = 0; y < title.height(); ++y)
        for (int x = 0; x < title.width(); ++x) {
            const QRgb a = title.pixel(x, y), b = reference.pixel(x, y);
            difference += qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b));
        }
    QVERIFY(difference / (title.width() * title.height() * 3) <= 2);
}

void ArtworkTest::damagedJpeg_data() {
    const QByteArray title = ReadResource(":/title.jpg");
    QVERIFY(title.size() > 1000);
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("mayDecode"); // damage inside the picture data may go unnoticed
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("garbage") << QByteArray(4096, '\x5a') << false;
    QTest::newRow("start marker only") << QByteArray("\xff\xd8\xff", 3) << false;
    QTest::newRow("header only") << title.left(600) << false;
    QTest::newRow("cut in half") << title.left(title.size() / 2) << false;
    QTest::newRow("last bytes missing") << title.left(title.size() - 40) << false;
    QByteArray scribbled = title;
    for (qsizetype i = scribbled.size() / 3; i < scribbled.size() / 3 + 64; ++i)
        scribbled[i] = static_cast<char>(0xff - i % 7);
    QTest::newRow("scribbled middle") << scribbled << true;
}

// A damaged file gives a null image (or, where libjpeg cannot tell, a picture of the
// declared size) and never ends the program.
void ArtworkTest::damagedJpeg() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, mayDecode);
    const QImage image = DecodeJpeg(bytes);
    if (mayDecode && !image.isNull())
        QCOMPARE(image.size(), QSize(599, 376));
    else
        QVERIFY(image.isNull());
}

QTEST_GUILESS_MAIN(ArtworkTest)
#include "artwork_test.moc"
