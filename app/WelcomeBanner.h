#pragma once
#include <QImage>

// Draws the welcome banner into the view's image: a dark-red gradient (row y
// has red y div 2) with the grey-shadowed cyan title, the maker's line and the year.
void WelcomeBanner(QImage &view);
