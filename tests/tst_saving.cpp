// Saving the working picture where it cannot go well: full disks, names the
// dialog cannot keep, read-only files. Driven through the File menu.
#include "MainWindowFixtures.h"
#include "SmallDisk.h"
#include "app/MainWindow.h"
#include "app/Startup.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QDirIterator>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

using namespace Fixtures;

// Drives File > Save As through its real dialogs and checks that a failed save leaves the target
// folder as it was and gives the reason. The rows of a test run one by one: init opens a fresh
// window on a photo, the test prepares a folder of its own, and cleanup closes the window. Each
// test takes a snapshot of the folder with contents(), saves with saveThroughMenu() and compares
// again, so the snapshot must come after all preparation and before the save. The temporary folder
// is shared by the rows; the window and the settings folder are not.
class SavingTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<MainWindow> main;
    QTemporaryDir dir;
    // Each row starts with no remembered folders: a save dialog opening in
    // the folder of the row before would list that row's files.
    std::unique_ptr<QTemporaryDir> settings;

    QAction *saveAs(int index) const { return menuItem(*main, "FileSaveAs", index); }
    // Every file under folder with its content.
    static QMap<QString, QByteArray> contents(const QString &folder)
    {
        // Sorted by path, so two snapshots compare equal whatever order the iterator visits the
        // files in. Hidden files and subfolders count too, so a temporary file left behind by a
        // failed save shows up as a difference.
        QMap<QString, QByteArray> files;
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            file.open(QIODevice::ReadOnly);
            files.insert(it.filePath(), file.readAll());
        }
        return files;
    }
    // Saves through the menu, typing path and agreeing to replace a file;
    // returns the message shown afterwards, if any.
    QString saveThroughMenu(int index, const QString &path)
    {
        QString message;
        // Captures itself by reference so that it can wait for a second box: the first may be the
        // question, and the failure comes after it.
        std::function<void(QWidget *)> answer = [&message, &answer](QWidget *box) {
            auto *messageBox = qobject_cast<QMessageBox *>(box);
            if (messageBox->button(QMessageBox::Yes)) {
                // The dialog's question whether to replace the file.
                messageBox->button(QMessageBox::Yes)->click();
                whenMessageBoxOpens(answer);
                return;
            }
            message = messageBox->windowTitle() + "|" + messageBox->text();
            messageBox->accept();
            // A refusal by the save dialog leaves the dialog open: leave it too.
            if (qobject_cast<QFileDialog *>(QApplication::activeModalWidget()))
                whenDialogOpens(cancel);
        };
        // The path is captured by value; message and answer are references to locals and are valid
        // only until this function returns.
        whenDialogOpens([path](QWidget *dialog) { typeFileName(dialog, path); });
        whenMessageBoxOpens(answer);
        QAction *action = saveAs(index);
        if (!action)
            return QStringLiteral("no menu item");
        action->trigger();
        QTest::qWait(50);
        return message;
    }
    static QByteArray encoded(const QImage &image, const char *format)
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, format, 100);
        return bytes;
    }

private slots:
    void initTestCase()
    {
        failOnUnexpectedWindows();
        prepareApplication(*qApp);
        QVERIFY(dir.isValid());
    }
    void init()
    {
        settings = std::make_unique<QTemporaryDir>();
        // Must come before the window is made: setPath has no effect on QSettings objects that
        // already exist.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings->path());
        showWithPhoto(main, dir.filePath("foto.bmp"), pattern(640, 480));
    }
    void cleanup()
    {
        checkAnswers();
        main.reset();
    }

    void fullDiskKeepsTheOldFileAndSaysWhy_data();
    void fullDiskKeepsTheOldFileAndSaysWhy();
    void dialogRefusesNamesItCannotSaveAsShown_data();
    void dialogRefusesNamesItCannotSaveAsShown();
};

void SavingTest::fullDiskKeepsTheOldFileAndSaysWhy_data()
{
    QTest::addColumn<int>("index");     // 1 Bmp, 2 Jpg
    QTest::addColumn<bool>("existing"); // over an existing file, or a new name
    QTest::addColumn<QString>("disk");  // "tmpfs" with freeBytes free, or "limit" of freeBytes per file
    QTest::addColumn<int>("freeBytes");
    QTest::addColumn<QString>("reason");
    for (int index : {1, 2}) {
        const char *format = index == 1 ? "bmp" : "jpg";
        for (bool existing : {false, true}) {
            const char *target = existing ? "over an old file" : "new name";
            QTest::addRow("%s, %s, disk full", format, target)
                << index << existing << "tmpfs" << 0 << "niet genoeg vrije ruimte";
            QTest::addRow("%s, %s, 4 KB free", format, target)
                << index << existing << "tmpfs" << 4096 << "niet genoeg vrije ruimte";
            // Going over a file-size limit is another error than a full disk, so these rows expect
            // another reason.
            QTest::addRow("%s, %s, write fails at 4 KB", format, target)
                << index << existing << "limit" << 4096 << "te groot";
        }
    }
}

void SavingTest::fullDiskKeepsTheOldFileAndSaysWhy()
{
    QFETCH(int, index);
    QFETCH(bool, existing);
    QFETCH(QString, disk);
    QFETCH(int, freeBytes);
    QFETCH(QString, reason);

    // Stamp JPGs are smaller than the 16 KB that Qt's save file keeps
    // buffered: the case in which its commit used to report success.
    const QImage stamp = main->workingPicture();
    if (index == 2)
        QVERIFY(encoded(stamp, "JPG").size() < 16 * 1024);
    // A picture that fitted in the free bytes would be saved without an error, and the row would
    // test nothing.
    QVERIFY(encoded(stamp, index == 1 ? "BMP" : "JPG").size() > freeBytes);

    // The row's name gives each row its own folder, for example "schijf_bmp,_new_name,_disk_full".
    // Only this last part has its spaces replaced, not the path of the temporary folder.
    const QString folder = dir.filePath(QStringLiteral("schijf_%1").arg(QTest::currentDataTag()).replace(' ', '_'));
    QDir().mkpath(folder);
    const QString path = folder + (index == 1 ? "/zegel.bmp" : "/zegel.jpg");
    std::unique_ptr<SmallDisk::Tmpfs> tmpfs;
    if (disk == "tmpfs") {
        // Mounted before the old file is written: a mount hides what the folder held until then.
        tmpfs = std::make_unique<SmallDisk::Tmpfs>(folder, 256);
        if (!tmpfs->mounted())
            QSKIP("mounting a tmpfs needs root; the file-size limit rows cover the same failure");
    }
    // The block closes the old file, so its bytes are on the disk before the free space is set and
    // the snapshot taken.
    if (existing) {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(encoded(filled(20, 20, qRgb(9, 8, 7)), index == 1 ? "BMP" : "JPG"));
    }
    if (tmpfs)
        QVERIFY(tmpfs->leaveFree(freeBytes));
    const QMap<QString, QByteArray> before = contents(folder);

    QString message;
    {
        // Lives for the save alone, so the limit covers neither the preparation nor the checks
        // below.
        std::unique_ptr<SmallDisk::FileSizeLimit> limit;
        if (disk == "limit")
            limit = std::make_unique<SmallDisk::FileSizeLimit>(freeBytes);
        message = saveThroughMenu(index, path);
    }

    // For a new name this means that no partial file remains; for an existing one, that the old
    // bytes are unchanged.
    QCOMPARE(contents(folder), before);
    QVERIFY2(message.startsWith(index == 2 ? "Vellora|File save not as JPG!\n" : "Vellora|"), qPrintable(message));
    QVERIFY2(message.contains(reason), qPrintable(message));
    QVERIFY(!message.contains("Onbekende fout"));
}

void SavingTest::dialogRefusesNamesItCannotSaveAsShown_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("readOnlyFile");
    QTest::addColumn<QString>("reason");
    QTest::newRow("double quote") << "zeg \"hallo\".bmp" << false << "aanhalingsteken";
    // 252 letters and the four characters of ".bmp" make 256 bytes, one more than the 255 that
    // common Linux file systems allow in a name.
    QTest::newRow("256 bytes") << QString(252, 'a') + ".bmp" << false << "te lang";
    QTest::newRow("255 bytes of two-byte letters")
        << QString(126, QChar(0xEB)) + "a.bmp" << false << "te lang"; // 252 + 6 bytes in UTF-8
    QTest::newRow("read-only file") << "alleen_lezen.bmp" << true << "alleen-lezen";
}

void SavingTest::dialogRefusesNamesItCannotSaveAsShown()
{
    QFETCH(QString, name);
    QFETCH(bool, readOnlyFile);
    QFETCH(QString, reason);
    const QString folder = dir.filePath(QStringLiteral("namen_%1").arg(QTest::currentDataTag()).replace(' ', '_'));
    QDir().mkpath(folder);
    if (readOnlyFile) {
        QFile old(folder + '/' + name);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("oud");
        old.close();
        old.setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    const QMap<QString, QByteArray> before = contents(folder);
    // A name taken apart wrongly could end up as a file in the working folder, which the snapshot
    // of the target folder would not show.
    const QStringList workingFolder = QDir::current().entryList(QDir::Files | QDir::Hidden);

    const QString message = saveThroughMenu(1, folder + '/' + name);

    QVERIFY2(message.contains(reason), qPrintable(message));
    // The refusal left the save dialog open and saveThroughMenu() cancelled it; nothing modal may
    // remain for the next row.
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(contents(folder), before);
    QCOMPARE(QDir::current().entryList(QDir::Files | QDir::Hidden), workingFolder);
}

// Supplies main() with the QApplication that initTestCase reaches as qApp. The moc file is
// included below because a Q_OBJECT class is declared in this source file.
QTEST_MAIN(SavingTest)
#include "tst_saving.moc"
