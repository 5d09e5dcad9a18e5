#pragma once
// How the menus look, without touching their captions:
// - the menu bar underlines each menu's keyboard letter, which the menu
//   carries in its "mnemonic" property rather than as an '&' in its text;
// - a checkable item shows a check mark when it is on and nothing when off.
#include <QProxyStyle>

class MenuLook : public QProxyStyle
{
public:
    MenuLook();

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;
};
