#include "app/Startup.h"

#include "app/Language.h"
#include "picture/FileName.h"
#include "platform/Fonts.h"

#include <QApplication>
#include <QFile>
#include <malloc.h>

void nameApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("Vellora"));
    QCoreApplication::setOrganizationName(QStringLiteral("Vellora")); // settings in ~/.config/Vellora/
    QCoreApplication::setApplicationVersion(QStringLiteral(VELLORA_VERSION));
}

CommandLine::Request readCommandLine(int &argc, char *argv[])
{
    QCoreApplication core(argc, argv);
    nameApplication();
    Language::installForDesktop();
    CommandLine::Request request = CommandLine::read(QCoreApplication::arguments());
    // A name that is not text reaches arguments() with bytes replaced: it is
    // opened by the bytes it came with.
    for (QString &file : request.files)
        if (FileName::lostBytes(file))
            for (int i = 1; i < argc; ++i)
                if (QFile::decodeName(argv[i]) == file)
                    file = FileName::openable(argv[i]);
    if (!request.files.isEmpty())
        request.file = request.files.constFirst();
    return request;
}

void prepareApplication(QApplication &)
{
    // Pictures are decoded on a loading thread and freed on this one. Left
    // to itself, glibc raises its mmap threshold after the first big free and
    // then keeps the next picture's larger copies in the loading thread's
    // heap, where freed memory is not given back. Fixed at 16 MB, the picture
    // and its larger copies go back to the system when they are replaced,
    // while smaller buffers keep being reused without fresh page faults.
    mallopt(M_MMAP_THRESHOLD, 16 * 1024 * 1024);
    nameApplication();
    // Ties the windows to the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("nl.vellora.Vellora"));
    Fonts::installSubstitutions();
    // Menus, labels and dialogs share the classic dialog font, as on the
    // original desktop, so that start-up loads one face less.
    QApplication::setFont(Fonts::font(QStringLiteral("MS Sans Serif"), 8));
    // The program and Qt's standard dialogs speak the desktop's language
    // when the program has it, and Dutch otherwise.
    Language::installForDesktop();
}
