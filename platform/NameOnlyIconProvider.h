#pragma once
// Icons and type names for the file dialogs, decided from the name alone.
// Qt's own provider reads a file's first bytes when the name says nothing,
// and a pipe or a kernel file then blocks the dialog for good.
#include <QFileIconProvider>

class NameOnlyIconProvider : public QFileIconProvider
{
public:
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo &info) const override;
    QString type(const QFileInfo &info) const override;
};
