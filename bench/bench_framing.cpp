// How long choosing a stamp's frame takes for one photo of 6000 x 4000:
// the reduced copy for the face detector, the detector itself (dlib's
// frontal faces, on at most a megapixel), and the frame. The portrait from
// the tests is laid into a camera-like photo at a phone's face size; the
// median of 5 runs on one core (goal: 150 ms a photo).
#include "BenchPhoto.h"
#include "Median.h"
#include "picture/FaceDetector.h"
#include "picture/StampFraming.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <cstdio>

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QImage photo = cameraPhoto(6000, 4000);
    const QImage portrait(QStringLiteral(TEST_DATA "/astronaut.jpg"));
    {
        QPainter painter(&photo);
        painter.drawImage(QRect(2200, 600, 1600, 1600), portrait); // her face some 280 pixels high
    }
    std::vector<double> detect, frame;
    QList<QRect> faces;
    for (int round = 0; round < 5; ++round) {
        QElapsedTimer clock;
        clock.start();
        faces = FaceDetector::facesIn(photo);
        detect.push_back(clock.nsecsElapsed() / 1e6);
        clock.restart();
        const QRect chosen = StampFraming::frameFor(photo.size(), QSize(127, 163), faces);
        frame.push_back(clock.nsecsElapsed() / 1e6);
        if (round == 0)
            std::printf("frame %d,%d %d x %d around %lld face(s)\n", chosen.x(), chosen.y(), chosen.width(),
                        chosen.height(), qlonglong(faces.size()));
    }
    std::printf("6000 x 4000 photo: faces found in %.1f ms (reduced copy and detector), frame chosen in %.3f ms; "
                "median of 5 (goal: 150 ms)\n",
                median(detect), median(frame));
    return faces.size() == 1 ? 0 : 1;
}
