/*
 * A proxy style that changes two things in menus and leaves the rest to the base style. In the
 * menu bar it underlines the letter held in an action's "mnemonic" property, and in menus it draws
 * a bare check mark instead of the style's box or dot. Both work on a copy of the style option, so
 * the actions keep their text and state.
 */
#include "app/MenuLook.h"

#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionMenuItem>

namespace {

// The caption with an '&' before the menu's keyboard letter, for drawing only.
QString withUnderline(const QString &caption, QChar letter)
{
    const int at = caption.indexOf(letter, 0, Qt::CaseInsensitive);
    if (at < 0)
        return caption;
    QString marked = caption;
    marked.replace(QLatin1Char('&'), QStringLiteral("&&"));
    // Each '&' before the letter was doubled and moves it one place on. "Foto & Kleur" with K: at
    // is 7, one '&' precedes it, so the mark goes in at 8 and gives "Foto && &Kleur".
    return marked.insert(at + caption.left(at).count(QLatin1Char('&')), QLatin1Char('&'));
}

void drawCheckMark(QPainter *painter, const QStyleOptionMenuItem &item)
{
    // In the column the style keeps for check marks, left of the text.
    const int side = qMin(item.rect.height(), qMax(item.maxIconWidth, 16));
    const QRectF box(item.rect.left() + 4, item.rect.center().y() - side / 2.0 + 0.5, side, side);
    QPainterPath mark;
    mark.moveTo(box.left() + 0.25 * side, box.top() + 0.52 * side);
    mark.lineTo(box.left() + 0.43 * side, box.top() + 0.70 * side);
    mark.lineTo(box.left() + 0.76 * side, box.top() + 0.30 * side);
    const QPalette::ColorGroup group = item.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    const QPalette::ColorRole role = item.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text;
    // The caller goes on using this painter, so pen, brush and smoothing are put back afterwards.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(
        QPen(item.palette.color(group, role), qMax(1.5, side / 9.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(mark);
    painter->restore();
}

} // namespace

MenuLook::MenuLook() = default;

void MenuLook::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                           const QWidget *widget) const
{
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (element == CE_MenuBarItem && item) {
        const auto *bar = qobject_cast<const QMenuBar *>(widget);
        // The option carries no action, so it is looked up by position; comparing the texts below
        // keeps another item's letter from being used.
        const QAction *action = bar ? bar->actionAt(item->rect.center()) : nullptr;
        const QChar letter = action ? action->property("mnemonic").toChar() : QChar();
        if (!letter.isNull() && action->text() == item->text) {
            QStyleOptionMenuItem marked(*item);
            marked.text = withUnderline(item->text, letter);
            QProxyStyle::drawControl(element, &marked, painter, widget);
            return;
        }
    }
    if (element == CE_MenuItem && item && item->checkType != QStyleOptionMenuItem::NotCheckable) {
        // The style would draw an empty box, or a dot, in the check column:
        // draw the item as a plain one, then the mark when it is on.
        QStyleOptionMenuItem plain(*item);
        plain.checkType = QStyleOptionMenuItem::NotCheckable;
        plain.checked = false;
        plain.state &= ~(State_On | State_Off);
        QProxyStyle::drawControl(element, &plain, painter, widget);
        // Asks the untouched item, since plain has lost its mark, and draws last so that the
        // item's background does not cover it.
        if (item->checked)
            drawCheckMark(painter, *item);
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}
