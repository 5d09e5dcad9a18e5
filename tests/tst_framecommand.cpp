// Bewerken / "Kader kiezen" on a real portrait in the real window: the
// frame the program chooses takes in her face, turned too, the stamp shows
// that part of the photo, and undo takes it back.
#include "MainWindowFixtures.h"
#include "app/MainWindow.h"
#include "app/Startup.h"
#include "picture/PictureBox.h"
#include "stamp/DesignDocument.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

using namespace Fixtures;

namespace {

// Her eyes and the tip of her nose, measured by eye in the 512 x 512 portrait.
const QList<QPoint> Features{{205, 110}, {240, 110}, {222, 128}};

} // namespace

class FrameCommandTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<MainWindow> main;
    QTemporaryDir dir;
    QImage photo;

    QImage working() const { return main->findChild<PictureBox *>(QStringLiteral("Orgineel"))->image(); }
    std::optional<QRectF> selection() const
    {
        const std::optional<StampRecipe> &recipe = main->design().source().stamp.recipe;
        return recipe ? std::optional<QRectF>(recipe->selection) : std::nullopt;
    }

private slots:
    void initTestCase()
    {
        failOnUnexpectedWindows();
        QVERIFY(dir.isValid());
        prepareApplication(*qApp);
        photo = QImage(QStringLiteral(TEST_DATA "/astronaut.jpg")).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(photo.size(), QSize(512, 512));
    }
    void cleanup()
    {
        checkAnswers();
        main.reset();
    }

    void theFrameTakesInHerFaceAndUndoGoesBack_data()
    {
        QTest::addColumn<bool>("turned");
        QTest::newRow("upright") << false;
        QTest::newRow("Roteren") << true;
    }
    void theFrameTakesInHerFaceAndUndoGoesBack()
    {
        QFETCH(bool, turned);
        showWithPhoto(main, dir.filePath("portret.bmp"), photo);
        if (turned)
            menuItem(*main, "FlipRotatie")->trigger();
        QAction *frame = menuItem(*main, "EditFrame");
        QCOMPARE(frame->text(), QStringLiteral("Kader kiezen"));
        QCOMPARE(frame->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+K")));
        const QImage before = working();
        frame->trigger();
        QTRY_VERIFY(working() != before);
        const std::optional<QRectF> chosen = selection();
        QVERIFY(chosen);
        // As large as the photo allows: 512 / 163 of 127 is 398.9.
        QCOMPARE(chosen->toRect().size(), turned ? QSize(512, 399) : QSize(399, 512));
        for (const QPoint &feature : Features)
            QVERIFY2(chosen->contains(feature), qPrintable(QStringLiteral("(%1, %2) outside the frame")
                                                                .arg(feature.x())
                                                                .arg(feature.y())));
        if (turned) // her eyes in the frame's upper half
            QVERIFY(Features.first().y() - chosen->top() < chosen->height() / 2);
        else // her face in the middle across
            QVERIFY(std::abs(chosen->center().x() - Features.last().x()) <= 8);
        // The stamp shows that part of the photo, turned a quarter clockwise when asked.
        QImage part = photo.copy(chosen->toRect());
        if (turned)
            part = part.transformed(QTransform().rotate(90));
        const QImage expected =
            part.scaled(127, 163, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
        QVERIFY2(meanDifference(working().convertToFormat(QImage::Format_RGB32), expected) < 6,
                 qPrintable(QString::number(meanDifference(working(), expected))));
        QVERIFY(main->findChild<QLabel *>(QStringLiteral("InfoLabel"))->text().contains(QStringLiteral("gezicht")));
        menuItem(*main, "EditUndo")->trigger();
        QCOMPARE(working(), before);
    }
};

QTEST_MAIN(FrameCommandTest)
#include "tst_framecommand.moc"
