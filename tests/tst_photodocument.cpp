// The photo document as data: sequences of what a load reports (first look,
// whole, halved copies, failure) and what a person does meanwhile (zoom,
// scroll, commands, Escape, another photo), with the phase they end in, what
// the view is drawn with and which waiting commands ran.
#include "Fixtures.h"
#include "picture/LoadingPicture.h"
#include "picture/PhotoDocument.h"

#include <QtTest>
#include <bit>

using namespace Fixtures;

namespace {

// A loader the test drives by hand: it keeps what the document asked for
// and answers when told.
class ScriptedLoad : public PhotoLoad
{
public:
    // Keeps the callbacks for the test to call later and ignores the view size and the last
    // argument. Emptying the list means that reductions holds only what was asked during the
    // current load.
    void start(const QString &path, Done done, FirstLook firstLook, QSize, Halved halved, Checked) override
    {
        m_path = path;
        m_done = std::move(done);
        m_firstLook = std::move(firstLook);
        m_halved = std::move(halved);
        reductions.clear();
    }
    // Dropping the callback is what makes isRunning() false.
    void abandon() override { m_done = nullptr; }
    bool isRunning() const override { return m_done != nullptr; }
    void requestReduced(int denominator, Reduced done) override
    {
        reductions << denominator;
        m_reduced = std::move(done);
    }

    // Sends the top left 480 x 360 pixels, as large as the view, along with the size of the whole
    // picture.
    void firstLook(const QImage &picture) { m_firstLook({picture.copy(0, 0, 480, 360), picture.size(), {}}); }
    void whole(const QImage &picture)
    {
        // Only the picture itself is delivered. Its halved copies come separately through
        // halved(), so a test can look at the time in between.
        Outcome outcome{m_path, {}, {picture}, {}};
        outcome.result.status = PictureLoader::Result::Loaded;
        // The callback is taken out before it is called, so isRunning() is already false inside
        // it, and a new load started from there would keep its own callback.
        std::exchange(m_done, nullptr)(std::move(outcome));
        m_wholeOf = picture;
    }
    // Sends the source picture with its copies, so that the receiver can tell which picture they
    // belong to. It needs an earlier whole().
    void halved() { m_halved(m_wholeOf, ZoomedPicture::halvedLevels(m_wholeOf)); }
    void fail()
    {
        Outcome outcome{m_path, {}, {}, {}};
        outcome.result.errorString = QStringLiteral("kapot");
        std::exchange(m_done, nullptr)(std::move(outcome));
    }
    void reduced(const QImage &picture, int denominator)
    {
        // Turns the denominator into an index in the halved copies: 2 gives 0, 4 gives 1 and 8
        // gives 2. It must be a power of two from 2 up.
        m_reduced(ZoomedPicture::halvedLevels(picture).at(std::countr_zero(unsigned(denominator)) - 1));
    }

    QList<int> reductions;

private:
    QString m_path;
    Done m_done;
    FirstLook m_firstLook;
    Halved m_halved;
    Reduced m_reduced;
    QImage m_wholeOf;
};

// Pixels that a render leaves untouched keep this odd colour, so a comparison shows them.
QImage blankView()
{
    return filled(480, 360, qRgb(1, 2, 3));
}

// The reference for a correct view: a new ZoomedPicture, given the whole at once, carries nothing
// over from earlier draws.
QImage completeView(const QImage &picture, int percent, QPoint scroll)
{
    ZoomedPicture complete;
    complete.setPicture(picture);
    return complete.view(percent, scroll, QSize(480, 360));
}

} // namespace

class PhotoDocumentTest : public QObject
{
    Q_OBJECT
private slots:
    void eventSequences_data();
    void eventSequences();
};

void PhotoDocumentTest::eventSequences_data()
{
    QTest::addColumn<bool>("photoBefore"); // an earlier photo is loaded whole first
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<PhotoDocument::Phase>("phase");
    QTest::addColumn<QString>("drawn"); // "new", "old", "first look", "nothing"
    QTest::addColumn<QString>("ran");   // the waiting commands that ran, in order
    using P = PhotoDocument::Phase;
    const auto row = [](const char *name, bool before, QStringList events, P phase, const char *drawn,
                        const char *ran = "") {
        QTest::newRow(name) << before << events << phase << QString::fromLatin1(drawn) << QString::fromLatin1(ran);
    };
    row("nothing yet", false, {}, P::Empty, "nothing");
    row("loading with nothing to show", false, {"load"}, P::Loading, "nothing");
    row("loading: the earlier photo stays in sight", true, {"load", "zoom 50", "scroll 20 10"}, P::Loading, "old");
    // The command comes before there is a first look, and the empty last column says that it does
    // not run.
    row("loading: no picture to work on", true, {"load", "command a"}, P::Loading, "old", "");
    // Expected as "new" because at 100 % from the top left the first look covers the entire 480 x
    // 360 view, so nothing tells it from the whole.
    row("first look stands in", true, {"load", "first look"}, P::FirstLook, "new");
    row("commands wait for the whole, in order", true, {"load", "first look", "command a", "command b"}, P::FirstLook,
        "new", "");
    // a and b wait and run when the whole arrives; c comes when the picture is complete and runs
    // at once, which gives "abc".
    row("the whole runs them once", true,
        {"load", "first look", "command a", "command b", "whole", "halved", "command c"}, P::Loaded, "new", "abc");
    row("no first look: commands run at once", false, {"load", "whole", "command a"}, P::Loaded, "new", "a");
    // The whole has arrived, but a view at 20 % is drawn from halved copies and these have not, so
    // the first look is still expected.
    row("zoomed out, the first look stands in until the halved copies", true,
        {"load", "first look", "zoom 20", "whole"}, P::Loaded, "first look");
    row("zoomed out, the halved copies draw the view", true, {"load", "first look", "zoom 20", "whole", "halved"},
        P::Loaded, "new");
    row("back at 100 % the whole draws at once, without the halved copies", true,
        {"load", "first look", "zoom 20", "command a", "whole", "zoom 100", "scroll 800 600"}, P::Loaded, "new", "a");
    // No "halved" event comes, yet the view must be right: with no first look to stand in, the
    // document cannot wait for the copies. They still count as pending afterwards.
    row("a zoom step with no first look makes the halved copies", false, {"load", "whole", "zoom 30"}, P::Loaded,
        "new");
    row("failure: the earlier photo is back, commands dropped", true, {"load", "first look", "command a", "fail"},
        P::Loaded, "old", "");
    row("failure with no earlier photo", false, {"load", "first look", "fail"}, P::Empty, "nothing");
    row("abandoned: the earlier photo is back", true, {"load", "first look", "zoom 20", "command a", "abandon"},
        P::Loaded, "old", "");
    // a was waiting on the load that is replaced, and b comes before the second load has a first
    // look. Neither may run.
    row("another photo replaces the load and its commands", true,
        {"load", "first look", "command a", "load", "command b", "first look", "whole"}, P::Loaded, "new", "");
    row("a finer look takes the first one's place", true, {"load", "first look", "finer look"}, P::FirstLook,
        "first look");
    // At 100 % from (800, 600) the view lies wholly outside the first look's 480 x 360 pixels, so
    // what shows comes from the half-size picture.
    row("scrolled past the first look at 100 %, a reduced whole fills in", true,
        {"load", "first look", "scroll 800 600", "reduced 2"}, P::FirstLook, "first look");
}

void PhotoDocumentTest::eventSequences()
{
    QFETCH(bool, photoBefore);
    QFETCH(QStringList, events);
    QFETCH(PhotoDocument::Phase, phase);
    QFETCH(QString, drawn);
    QFETCH(QString, ran);

    const QImage old = pattern(700, 500);
    const QImage next = pattern(1600, 1200).mirrored(true, true);
    // The document owns the loader. This plain pointer is only for driving it and is valid as long
    // as the document lives.
    auto *loader = new ScriptedLoad;
    PhotoDocument document(std::unique_ptr<PhotoLoad>(loader), QSize(480, 360));
    if (photoBefore) {
        document.load(QStringLiteral("oud.bmp"));
        loader->whole(old);
        // Completes the earlier photo, so that no halved copies are pending when the events begin.
        loader->halved();
    }
    QImage view = blankView();
    int percent = 100;
    QPoint scroll;
    QString commands;
    bool drew = document.render(percent, scroll, view);
    std::optional<LoadingPicture> standIn; // what the first look draws, worked out apart
    for (const QString &event : events) {
        const QStringList words = event.split(' ');
        // Zoom and scroll stay as they are, because the earlier photo may remain in sight until
        // the new one shows something.
        if (event == "load") {
            document.load(QStringLiteral("nieuw.jpg"));
            standIn.reset();
        } else if (event == "first look") {
            loader->firstLook(next);
            standIn.emplace(next.size(), next.copy(0, 0, 480, 360));
            percent = 100, scroll = QPoint(); // a new picture shows at 100 %, top left
        } else if (event == "finer look") {
            // Flipped another way than the whole, so that a view still drawn from the first look
            // would not match.
            const QImage finer = next.mirrored(true, false);
            loader->firstLook(finer);
            standIn.emplace(next.size(), finer.copy(0, 0, 480, 360));
        } else if (event == "whole") {
            loader->whole(next);
            // Without a first look, the whole is the first sight of the new photo and starts at
            // 100 %, top left. After a first look, the person's zoom and scroll are kept.
            if (!standIn)
                percent = 100, scroll = QPoint();
        } else if (event == "halved") {
            loader->halved();
        } else if (event == "fail") {
            loader->fail();
        } else if (event == "abandon") {
            document.abandon();
        } else if (words[0] == "zoom") {
            percent = words[1].toInt();
        } else if (words[0] == "scroll") {
            scroll = QPoint(words[1].toInt(), words[2].toInt());
        } else if (words[0] == "command") {
            // The name is captured by value, as the command may run many events later, when words
            // is gone.
            document.whenComplete([&commands, name = words[1]] { commands += name; });
        } else if (words[0] == "reduced") {
            // By now the document must have asked for exactly this one reduction since the load
            // began; a repeated request fails too.
            QCOMPARE(loader->reductions, QList<int>{words[1].toInt()});
            loader->reduced(next, words[1].toInt());
            // Index 0 is the half-size copy, so this event only fits a denominator of 2.
            standIn->setReduced(ZoomedPicture::halvedLevels(next).at(0));
        } else {
            // A mistyped event in a row fails here instead of being passed over.
            QFAIL(qPrintable("unknown event " + event));
        }
        // The view draws after every event, as it does when told of a change.
        drew = document.render(percent, scroll, view);
    }

    QCOMPARE(document.phase(), phase);
    QCOMPARE(commands, ran);
    // From the whole's arrival until its halved copies come.
    QCOMPARE(document.halvedPending(), events.lastIndexOf("whole") > events.lastIndexOf("halved"));
    // The view, drawn step by step, shows what a fresh one shows.
    QCOMPARE(drew, drawn != "nothing");
    if (drawn == "new")
        QVERIFY(view == completeView(next, percent, scroll));
    else if (drawn == "old")
        QVERIFY(view == completeView(old, percent, scroll));
    else if (drawn == "first look") {
        QImage expected = blankView();
        // Drawn onto the same blank colour as the view, so that undrawn pixels match as well.
        standIn->render(percent, scroll, expected);
        QVERIFY(view == expected);
        QVERIFY(view != completeView(next, percent, scroll));
    }
}

QTEST_MAIN(PhotoDocumentTest)
#include "tst_photodocument.moc"
