#pragma once
// The maker's two web addresses, opened from the Help menu.
#include <QString>

namespace WebLinks {

inline const QString SoftwarePage = QStringLiteral("https://varnhout.example/software");
inline const QString WebSite = QStringLiteral("https://varnhout.example/");
// The Help menu item that opens the web site carries the site's name.
inline const QString WebSiteName = QStringLiteral("varnhout.example");

} // namespace WebLinks
