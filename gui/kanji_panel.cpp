#include "gui/kanji_panel.h"

#include "core/app/app_files.h"

#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {

QString Html(const std::string& utf8) { return QString::fromStdString(utf8).toHtmlEscaped(); }

// Each kanji as a block of HTML; a reading is a link named by its number.
class KanjiHtml final : public KanjiSink {
public:
    explicit KanjiHtml(std::vector<QString>& readings) : FReadings(readings) {}

    void Take(const KanjiEntry& entry) override
    {
        // What a learner weighs first on a line of its own, then where to find it.
        QStringList level, place;
        if (entry.strokes > 0) level << QStringLiteral("%1 strokes").arg(entry.strokes);
        if (entry.grade) level << QStringLiteral("grade %1").arg(*entry.grade);
        if (entry.jlpt) level << QStringLiteral("JLPT %1").arg(*entry.jlpt);
        if (entry.frequency) place << QStringLiteral("frequency %1").arg(*entry.frequency);
        if (entry.radical > 0) place << QStringLiteral("radical %1").arg(entry.radical);
        html += QStringLiteral("<p><span style=\"font-size:xx-large\">%1</span>").arg(Html(entry.kanji));
        for (const QStringList& figures : {level, place})
            if (!figures.isEmpty()) html += "<br>" + figures.join(QStringLiteral(" \u00B7 "));
        Readings("on", entry.onReadings);
        Readings("kun", entry.kunReadings);
        Readings("nanori", entry.nanori);
        QStringList meanings;
        for (const std::string& meaning : entry.meanings) meanings << Html(meaning);
        if (!meanings.isEmpty()) html += "<br>" + meanings.join(QStringLiteral("; "));
        html += QStringLiteral("</p>");
    }
    void End(std::int32_t count) override
    {
        if (count == 0) html = QStringLiteral("<p>No kanji.</p>");
    }

    QString html;

private:
    void Readings(const char* label, const std::vector<std::string>& readings)
    {
        if (readings.empty()) return;
        QStringList links;
        for (const std::string& reading : readings) {
            links << QStringLiteral("<a href=\"%1\">%2</a>").arg(FReadings.size()).arg(Html(reading));
            FReadings.push_back(QString::fromStdString(reading));
        }
        html += QStringLiteral("<br>%1: %2").arg(QLatin1String(label), links.join(QStringLiteral(", ")));
    }

    std::vector<QString>& FReadings;
};

} // namespace

KanjiPanel::KanjiPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("KanjiPanel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    KanjiText = new QTextBrowser(this);
    KanjiText->setObjectName(QStringLiteral("KanjiText"));
    KanjiText->setOpenLinks(false);
    layout->addWidget(KanjiText);
    connect(KanjiText, &QTextBrowser::anchorClicked, this, &KanjiPanel::LinkClicked);
}

const KanjiDictionary* KanjiPanel::Dictionary()
{
    if (!FDictionary && FFailure.isEmpty()) {
        try {
            FDictionary = KanjiDictionary::Load(KanjiDictionaryFile());
        } catch (const std::exception& e) {
            FFailure = QString::fromStdString(e.what());
        }
    }
    return FDictionary ? &*FDictionary : nullptr;
}

void KanjiPanel::ShowKanjiOf(const QString& text)
{
    if (FShown == text) return;
    FShown = text;
    FReadings.clear();
    const KanjiDictionary* dictionary = Dictionary();
    if (!dictionary) {
        KanjiText->setHtml(QStringLiteral("<p>KANJIDIC cannot be read: %1</p><p>Install the package kanjidic, or put the file "
                                          "kanjidic beside the program.</p>")
                               .arg(FFailure.toHtmlEscaped()));
        return;
    }
    KanjiHtml html(FReadings);
    LookUpKanji(*dictionary, text.toStdString(), html);
    KanjiText->setHtml(html.html);
}

void KanjiPanel::LinkClicked(const QUrl& link)
{
    bool number = false;
    const std::size_t index = link.toString().toULongLong(&number);
    if (!number || index >= FReadings.size()) return;
    QString reading = FReadings[index];
    reading.remove(u'.').remove(u'-');
    emit ReadingClicked(reading);
}
