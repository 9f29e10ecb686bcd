#include "gui/window_language.h"

#include <QCoreApplication>
#include <QTranslator>

#include <memory>

namespace {

std::unique_ptr<QTranslator> Installed;

} // namespace

void UseWindowLanguage(const QLocale& locale)
{
    if (Installed) QCoreApplication::removeTranslator(Installed.get());
    Installed.reset();
    if (locale.language() == QLocale::Japanese) return;
    auto english = std::make_unique<QTranslator>();
    // Built into the program, so that no installed file can be missing or stale.
    if (!english->load(QStringLiteral(":/translations/quillmere_en.qm"))) return;
    QCoreApplication::installTranslator(english.get());
    Installed = std::move(english);
}
