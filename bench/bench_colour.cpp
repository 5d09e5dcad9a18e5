// What converting a camera's Adobe RGB photo to sRGB adds to its load: a
// 6000 x 4000 JPEG loaded with its embedded profile and without it, rounds
// interleaved, medians reported.
#include "BenchPhoto.h"
#include "HostileFiles.h"
#include "Median.h"
#include "picture/PictureLoader.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <lcms2.h>
#include <vector>

namespace {

QByteArray adobeRgbProfile()
{
    const cmsCIExyY white{0.3127, 0.3290, 1};
    const cmsCIExyYTRIPLE primaries{{0.64, 0.33, 1}, {0.21, 0.71, 1}, {0.15, 0.06, 1}};
    cmsToneCurve *curve = cmsBuildGamma(nullptr, 563 / 256.0);
    cmsToneCurve *curves[3] = {curve, curve, curve};
    cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
    cmsUInt32Number size = 0;
    cmsSaveProfileToMem(profile, nullptr, &size);
    QByteArray bytes(qsizetype(size), '\0');
    cmsSaveProfileToMem(profile, bytes.data(), &size);
    cmsCloseProfile(profile);
    cmsFreeToneCurve(curve);
    return bytes;
}

double loadMs(const QString &path)
{
    QElapsedTimer clock;
    clock.start();
    const PictureLoader::Result result = PictureLoader::load(path);
    return result.status == PictureLoader::Result::Loaded ? clock.nsecsElapsed() / 1e6 : -1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QTemporaryDir dir;
    const QByteArray jpeg = HostileFiles::encoded(benchPhoto(6000, 4000), "jpeg");
    const QByteArray icc = adobeRgbProfile();
    // The profile in an APP2 marker right after the start of the file, as cameras put it.
    const QByteArray body = QByteArray("ICC_PROFILE\0\x01\x01", 14) + icc;
    QByteArray marker("\xff\xe2", 2);
    marker += char((body.size() + 2) >> 8);
    marker += char((body.size() + 2) & 0xff);
    const QString plain = dir.filePath(QStringLiteral("srgb.jpg")), tagged = dir.filePath(QStringLiteral("adobe.jpg"));
    for (const auto &[path, bytes] :
         {std::pair{plain, jpeg}, std::pair{tagged, jpeg.left(2) + marker + body + jpeg.mid(2)}}) {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }
    std::vector<double> untagged, converted;
    loadMs(plain); // both files in the page cache
    loadMs(tagged);
    for (int round = 0; round < 5; ++round) {
        untagged.push_back(loadMs(plain));
        converted.push_back(loadMs(tagged));
    }
    std::printf("6000 x 4000 JPEG: untagged %.0f ms, Adobe RGB converted to sRGB %.0f ms: +%.0f %% (goal <= 15 %%; "
                "median of 5)\n",
                median(untagged), median(converted), 100 * (median(converted) / median(untagged) - 1));
    return 0;
}
