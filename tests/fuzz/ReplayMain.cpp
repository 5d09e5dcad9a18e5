// Runs a fuzz target once over each file named, or each file in each folder
// named: the inputs that once made a target fail, kept so that CTest replays
// them in every build, with or without libFuzzer.
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    int replayed = 0;
    for (int i = 1; i < argc; ++i) {
        const QFileInfo named(QFile::decodeName(argv[i]));
        QFileInfoList files;
        if (!named.exists())
            continue; // a target that never failed has no folder of inputs
        if (named.isDir())
            files = QDir(named.filePath()).entryInfoList(QDir::Files, QDir::Name);
        else
            files.append(named);
        for (const QFileInfo &file : files) {
            QFile input(file.filePath());
            if (!input.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "cannot read %s\n", qPrintable(file.filePath()));
                return 1;
            }
            const QByteArray bytes = input.readAll();
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size()));
            ++replayed;
        }
    }
    std::printf("replayed %d inputs\n", replayed);
    return 0;
}
