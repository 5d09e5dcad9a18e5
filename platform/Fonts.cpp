/*
 * Maps design font names to installed families, either for the whole program through Qt's
 * substitution table or for one font through its family list.
 */
#include "platform/Fonts.h"

#include <QStringList>

namespace Fonts {

QString standIn(const QString &designName)
{
    if (designName == QLatin1String("Arial") || designName == QLatin1String("MS Sans Serif"))
        return QStringLiteral("Liberation Sans");
    if (designName == QLatin1String("Comic Sans MS"))
        return QStringLiteral("Comic Neue");
    return designName;
}

void installSubstitutions()
{
    for (const char *name : {"Arial", "MS Sans Serif", "Comic Sans MS"}) {
        const QString designName = QString::fromLatin1(name);
        QFont::insertSubstitutions(designName, QStringList{standIn(designName), QStringLiteral("DejaVu Sans")});
    }
}

QFont font(const QString &designName, double pointSize, bool bold)
{
    QFont result;
    result.setFamilies({standIn(designName), designName});
    // The default of -1 leaves Qt's own size; setPointSizeF does not accept zero or less.
    if (pointSize > 0)
        result.setPointSizeF(pointSize);
    result.setBold(bold);
    return result;
}

} // namespace Fonts
