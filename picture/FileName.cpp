#include "picture/FileName.h"

namespace FileName {

bool lostBytes(const QString &path)
{
    return path.contains(QChar::ReplacementCharacter);
}

QString unreadableReason()
{
    return QStringLiteral("De naam van het bestand bevat tekens die niet gelezen kunnen worden. "
                          "Geef het bestand een andere naam en open het opnieuw.");
}

} // namespace FileName
