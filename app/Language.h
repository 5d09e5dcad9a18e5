#pragma once
// The language the program speaks. Its texts are written in Dutch; English
// comes from a translation. Every other language, and the C locale, gets the
// Dutch texts.
#include <QStringList>

namespace Language {

enum class Choice { Dutch, English };

// The language for a desktop that asks for these languages, most wanted
// first (as QLocale::uiLanguages gives them: "en-US", "nl", "de-DE", ...):
// the first of them the program speaks.
Choice chosen(const QStringList &uiLanguages);

// Installs the program's translation and Qt's own (for its standard dialogs
// and the command line's messages) for choice into the running application,
// in place of those of an earlier call.
void install(Choice choice);

// install() for the language the desktop asks for; returns it.
Choice installForDesktop();

} // namespace Language
