#pragma once
// The language of the window's texts. The program's own texts are those of a Japanese
// system (its dialog labels and messages in Japanese, its menus and status texts in
// English); on a system set to any other language their English translation, from
// gui/translations/quillmere_en.ts, takes the Japanese ones' place.

#include <QLocale>

/// Installs the texts for locale (the system's at the start): the program's own for
/// Japanese, English for any other. Called again, it replaces the earlier choice.
void UseWindowLanguage(const QLocale& locale);
