/*
 * Decides which picture goes on each position of a sheet: the working stamp everywhere, or stamps
 * from the tray. usesTray makes that choice for the other methods, and positionIds turns the tray
 * and the choices stored per layout into one id per position. forLayout renders those ids for
 * printing, while miniatures takes the working pictures as they are.
 */
#include "print/PrintedSheet.h"

#include "picture/BothCores.h"

PrintedSheet::PrintedSheet(PrintedStamp stamp) : m_working(std::move(stamp)) {}

PrintedSheet::PrintedSheet(PrintedStamp working, QList<Kept> tray, QMap<int, SheetFill::Choice> choices)
    : m_working(std::move(working)), m_tray(std::move(tray)), m_choices(std::move(choices))
{}

QList<PrintedSheet::Kept> PrintedSheet::keptFrom(const QList<KeptStamp> &stamps)
{
    QList<Kept> kept;
    for (const KeptStamp &stamp : stamps)
        kept.append({stamp.id, PrintedStamp(stamp.picture, stamp.photo, stamp.recipe)});
    return kept;
}

// False for the poster and the calendar, which have no stamp positions, and for an empty tray, so
// these fall back to the working stamp.
bool PrintedSheet::usesTray(int layout, bool fromTray) const
{
    return fromTray && hasTray() && !Layouts::stampPositions(layout).isEmpty();
}

QList<int> PrintedSheet::positionIds(int layout, bool fromTray) const
{
    if (!usesTray(layout, fromTray))
        return {};
    QList<int> ids;
    for (const Kept &kept : m_tray)
        ids.append(kept.id);
    return SheetFill::resolve(ids, m_choices.value(layout), int(Layouts::stampPositions(layout).size()));
}

// The pointer leads into m_tray and is null for an unknown id. forLayout and miniatures
// dereference it, so the ids from SheetFill::resolve have to be tray ids.
const PrintedStamp *PrintedSheet::kept(int id) const
{
    for (const Kept &kept : m_tray)
        if (kept.id == id)
            return &kept.stamp;
    return nullptr;
}

PrintedSheet::Pictures PrintedSheet::forLayout(int layout, int dpi, bool sharp, bool fromTray) const
{
    Pictures result;
    const auto add = [&result](const PrintedStamp &stamp, const QImage &picture) {
        // Copies of a QImage share their cache key, so a different key means that the stamp was
        // rendered anew instead of returning its working picture.
        if (picture.cacheKey() != stamp.working().cacheKey())
            result.photographs.insert(picture.cacheKey());
    };
    if (!usesTray(layout, fromTray)) {
        const QImage picture = m_working.forLayout(layout, dpi, sharp);
        add(m_working, picture);
        result.pictures = {picture};
        return result;
    }
    const QList<int> ids = positionIds(layout, fromTray);
    // Each stamp is rendered once, however often it is repeated: ids 4, 7, 4, 7 give distinct 4,
    // 7, and the last loop puts results 0, 1, 0, 1 on the positions.
    QList<int> distinct;
    for (int id : ids)
        if (!distinct.contains(id))
            distinct.append(id);
    QList<QImage> rendered(distinct.size());
    QImage *const into = rendered.data(); // taken once: both cores write their own elements
    onBothCoresEach(int(distinct.size()),
                    [&](int index) { into[index] = kept(distinct.at(index))->forLayout(layout, dpi, sharp); });
    // Done after the parallel part, because add() inserts into one shared set.
    for (int index = 0; index < distinct.size(); ++index)
        add(*kept(distinct.at(index)), rendered.at(index));
    for (int id : ids)
        result.pictures.append(rendered.at(distinct.indexOf(id)));
    return result;
}

Layouts::SheetPictures PrintedSheet::miniatures(int layout, bool fromTray) const
{
    if (!usesTray(layout, fromTray))
        return {m_working.working()};
    Layouts::SheetPictures pictures;
    for (int id : positionIds(layout, fromTray))
        pictures.append(kept(id)->working());
    return pictures;
}
