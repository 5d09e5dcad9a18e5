// The frame the program chooses for a photo: the largest of the stamp's
// proportions, around the faces with room above the heads, else in the
// middle. Expected frames are worked out by hand from that rule; the faces
// come from a real portrait whose features were measured by eye.
#include "picture/FaceDetector.h"
#include "picture/StampFraming.h"

#include <QTest>

namespace {

QImage portrait()
{
    return QImage(QStringLiteral(TEST_DATA "/astronaut.jpg")).convertToFormat(QImage::Format_RGB32);
}

// Her eyes and the tip of her nose in the 512 x 512 portrait.
const QList<QPoint> Features{{205, 110}, {240, 110}, {222, 128}};

} // namespace

class FramingTest : public QObject {
    Q_OBJECT

private slots:
    void theFrameIsAsLargeAsThePhotoAllowsAroundTheFaces_data();
    void theFrameIsAsLargeAsThePhotoAllowsAroundTheFaces();
    void aPortraitsFaceIsFoundAtAnySize_data();
    void aPortraitsFaceIsFoundAtAnySize();
    void noFaceIsFoundWhereThereIsNone();
    void aPortraitIsFramedAroundItsFace();
};

void FramingTest::theFrameIsAsLargeAsThePhotoAllowsAroundTheFaces_data()
{
    QTest::addColumn<QSize>("photo");
    QTest::addColumn<QSize>("shape");
    QTest::addColumn<QList<QRect>>("faces");
    QTest::addColumn<QRect>("frame");
    const QSize stamp(127, 163), turned(163, 127);
    const QSize wide(1000, 800), tall(600, 1000);
    // 1000 x 800: 800 / 163 is the smaller scale, 127 of it is 623.3 wide.
    QTest::newRow("no faces: the middle of a wide photo") << wide << stamp << QList<QRect>{} << QRect(189, 0, 623, 800);
    // 600 x 1000: 600 / 127 is the smaller, 163 of it is 770.1 high.
    QTest::newRow("no faces: the middle of a tall photo") << tall << stamp << QList<QRect>{} << QRect(0, 115, 600, 770);
    QTest::newRow("a face left of the middle")
        << wide << stamp << QList<QRect>{{400, 300, 100, 120}} << QRect(139, 0, 623, 800); // 450 - 311.5
    QTest::newRow("a face far right: the frame stops at the edge")
        << wide << stamp << QList<QRect>{{800, 300, 100, 120}} << QRect(377, 0, 623, 800);
    QTest::newRow("two faces far apart: between them")
        << wide << stamp << QList<QRect>{{50, 300, 100, 100}, {850, 300, 100, 100}} << QRect(189, 0, 623, 800);
    QTest::newRow("a face cut by the left edge")
        << wide << stamp << QList<QRect>{{-50, 100, 120, 120}} << QRect(0, 0, 623, 800);
    // Room of 0.6 face heights above the head: 200 - 60.
    QTest::newRow("a face high in a tall photo: room above the head")
        << tall << stamp << QList<QRect>{{250, 200, 100, 100}} << QRect(0, 140, 600, 770);
    QTest::newRow("a face low in a tall photo: the frame stops at the bottom")
        << tall << stamp << QList<QRect>{{250, 800, 100, 100}} << QRect(0, 230, 600, 770);
    QTest::newRow("a face cut by the top edge")
        << tall << stamp << QList<QRect>{{250, -30, 100, 100}} << QRect(0, 0, 600, 770);
    // The heights averaged: 200 - 0.6 * (100 + 200) / 2.
    QTest::newRow("faces of two sizes: room for the average head")
        << tall << stamp << QList<QRect>{{100, 200, 100, 100}, {350, 250, 200, 200}} << QRect(0, 110, 600, 770);
    // Turned: 1000 / 163 is the smaller scale, 127 of it is 779.1 high.
    QTest::newRow("turned, no faces") << wide << turned << QList<QRect>{} << QRect(0, 11, 1000, 779);
    QTest::newRow("turned, a face low down")
        << wide << turned << QList<QRect>{{400, 500, 100, 100}} << QRect(0, 21, 1000, 779);
    QTest::newRow("a face outside the photo counts for nothing")
        << wide << stamp << QList<QRect>{{1200, 300, 100, 100}} << QRect(189, 0, 623, 800);
    QTest::newRow("a photo of the stamp's own shape: all of it")
        << QSize(254, 326) << stamp << QList<QRect>{{10, 10, 50, 50}} << QRect(0, 0, 254, 326);
    QTest::newRow("a photo of no size") << QSize() << stamp << QList<QRect>{} << QRect();
}

void FramingTest::theFrameIsAsLargeAsThePhotoAllowsAroundTheFaces()
{
    QFETCH(QSize, photo);
    QFETCH(QSize, shape);
    QFETCH(QList<QRect>, faces);
    QFETCH(QRect, frame);
    QCOMPARE(StampFraming::frameFor(photo, shape, faces), frame);
}

void FramingTest::aPortraitsFaceIsFoundAtAnySize_data()
{
    QTest::addColumn<int>("scale");
    QTest::newRow("as taken, 512 x 512") << 1;
    QTest::newRow("8 times, 16 megapixels, found on a reduced copy") << 8;
}

void FramingTest::aPortraitsFaceIsFoundAtAnySize()
{
    QFETCH(int, scale);
    const QImage photo = portrait();
    QCOMPARE(photo.size(), QSize(512, 512));
    const QList<QRect> faces =
        FaceDetector::facesIn(photo.scaled(photo.size() * scale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    QCOMPARE(faces.size(), 1);
    for (const QPoint &feature : Features)
        QVERIFY2(faces.first().contains(feature * scale), qPrintable(QStringLiteral("(%1, %2) outside the face")
                                                                          .arg(feature.x() * scale)
                                                                          .arg(feature.y() * scale)));
    // Brows to chin: some 70 of the portrait's pixels, not her whole head.
    QVERIFY2(faces.first().height() > 50 * scale && faces.first().height() < 120 * scale,
             qPrintable(QString::number(faces.first().height())));
}

void FramingTest::noFaceIsFoundWhereThereIsNone()
{
    // Her helmet and suit, and a drawn pattern.
    QCOMPARE(FaceDetector::facesIn(portrait().copy(256, 256, 256, 256)), QList<QRect>());
    QImage pattern(800, 600, QImage::Format_RGB32);
    for (int y = 0; y < pattern.height(); ++y)
        for (int x = 0; x < pattern.width(); ++x)
            pattern.setPixel(x, y, qRgb((x * 7) % 256, (y * 5) % 256, (x + y) % 256));
    QCOMPARE(FaceDetector::facesIn(pattern), QList<QRect>());
    QCOMPARE(FaceDetector::facesIn(QImage()), QList<QRect>());
}

void FramingTest::aPortraitIsFramedAroundItsFace()
{
    const QImage photo = portrait();
    const QRect frame = StampFraming::frameFor(photo.size(), QSize(127, 163), FaceDetector::facesIn(photo));
    QCOMPARE(frame.size(), QSize(399, 512)); // 512 / 163 of 127 is 398.9
    // Her face in the middle across; the frame fills the height.
    QVERIFY2(std::abs(frame.center().x() - Features.last().x()) <= 8, qPrintable(QString::number(frame.left())));
    for (const QPoint &feature : Features)
        QVERIFY(frame.contains(feature));
}

QTEST_MAIN(FramingTest)
#include "tst_framing.moc"
