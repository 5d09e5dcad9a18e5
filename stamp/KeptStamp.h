#pragma once
// A stamp kept in the tray, under the id the sheet's positions name it by.
#include "stamp/Design.h"
#include "stamp/StampSource.h"

#include <QImage>
#include <QMutex>
#include <memory>
#include <optional>

struct KeptStamp : StampSource {
    int id = 0; // given by the tray

    // The stamp as a design file keeps it: made by the first save, then
    // used by every later one (a kept stamp never changes).
    struct FileForm {
        QMutex lock;
        std::optional<TrayStamp> stamp;
    };
    std::shared_ptr<FileForm> fileForm = std::make_shared<FileForm>();
};
