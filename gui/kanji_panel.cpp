/*
 * Shows the dictionary entries of the kanji in a text as HTML with links. ShowKanjiOf keeps the
 * text and either shows it or requests the sources, whose Ready signal then leads to Show. There
 * LookUpKanji hands the entries to a KanjiHtml, which writes the page and puts each linked reading
 * or part into a vector of the panel; the link holds only the position there. LinkClicked turns
 * that position back into text and emits it, so page and vectors have to be renewed together.
 */
#include "gui/kanji_panel.h"

#include "core/encoding/utf8_characters.h"
#include "core/kanji/kangxi_radicals.h"
#include "gui/kanji_sources.h"

#include <QEvent>
#include <QFontDatabase>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The font that draws each kanji with its strokes numbered in order (Debian's
// fonts-kanjistrokeorders).
const char* const StrokeOrderFamily = "KanjiStrokeOrders";

QString Html(const std::string& utf8) { return QString::fromStdString(utf8).toHtmlEscaped(); }

// The relative luminance of WCAG, from 0 for black to 1 for white: each sRGB channel is made
// linear, then weighted by how bright the eye finds it.
double Luminance(const QColor& colour)
{
    const auto channel = [](double value) { return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

// The WCAG contrast ratio, the same whichever colour comes first: 1 for equal colours, and 1.05 /
// 0.05 = 21 for black on white.
double Contrast(const QColor& a, const QColor& b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The palette's link colour, made lighter on a dark base (or darker on a light one)
// until it reads as well as text should (a contrast of 4.5): a dark palette often keeps
// the link pure blue, which is all but lost on black.
QColor ReadableLink(const QPalette& palette)
{
    QColor link = palette.color(QPalette::Link);
    const QColor base = palette.color(QPalette::Base);
    const bool darkBase = Luminance(base) < 0.2;
    // Pure blue on black has (0.0722 + 0.05) / 0.05, about 2.4, and so is lightened. The limit of
    // 12 steps ends the loop for a colour that never gets there, such as black, which lighter()
    // leaves black.
    for (int step = 0; step < 12 && Contrast(link, base) < 4.5; ++step) link = darkBase ? link.lighter(125) : link.darker(125);
    return link;
}

// A grade outside the named ones, 7 for instance, is shown by its bare number.
QString GradeText(int grade)
{
    if (grade >= 1 && grade <= 6) return QStringLiteral("jōyō, school year %1").arg(grade);
    if (grade == 8) return QStringLiteral("jōyō, secondary school");
    if (grade == 9 || grade == 10) return QStringLiteral("jinmeiyō, for names");
    return QStringLiteral("grade %1").arg(grade);
}

QString RadicalText(int number)
{
    const KangxiRadical* radical = KangxiRadicalOf(number);
    if (!radical) return QStringLiteral("radical %1").arg(number);
    QString glyph = QString::fromUtf8(radical->glyph);
    // The variant is a C string, and an empty one means that there is none to show.
    if (*radical->variant) glyph += QStringLiteral(" (%1)").arg(QString::fromUtf8(radical->variant));
    return QStringLiteral("radical %1 %2 %3").arg(number).arg(glyph, QString::fromUtf8(radical->name));
}

// Each kanji as a block of HTML, the first MaxShownKanji of them; a reading is a link
// named by its number, a part one named "part:" and its number.
class KanjiHtml final : public KanjiSink {
public:
    // The vectors belong to the caller and are filled during the look-up. The font is looked for
    // once here, not for each kanji.
    KanjiHtml(const RadicalTable& radicals, std::vector<QString>& readings, std::vector<QString>& parts)
        : FRadicals(radicals),
          FReadings(readings),
          FParts(parts),
          FStrokeOrder(QFontDatabase::families().contains(QLatin1String(StrokeOrderFamily)))
    {}

    void Take(const KanjiEntry& entry) override
    {
        // Entries over the limit are counted but write no HTML and no links; End tells how many
        // were left out.
        if (++FTaken > KanjiPanel::MaxShownKanji) return;
        html += QStringLiteral("<p><span style=\"font-size:xx-large\">%1</span>").arg(Html(entry.kanji));
        if (FStrokeOrder)
            html += QStringLiteral(" <span style=\"font-family:'%1'; font-size:96px\">%2</span>")
                        .arg(QLatin1String(StrokeOrderFamily), Html(entry.kanji));
        // What a learner weighs first on a line of its own, then where to find it.
        QStringList level, place;
        if (entry.strokes > 0) level << QStringLiteral("%1 strokes").arg(entry.strokes);
        if (entry.grade) level << GradeText(*entry.grade);
        if (entry.jlpt) level << QStringLiteral("JLPT %1 of the former four levels").arg(*entry.jlpt);
        if (entry.frequency) place << QStringLiteral("frequency %1 of 2,500").arg(*entry.frequency);
        if (entry.radical > 0) place << RadicalText(entry.radical);
        if (entry.skip) place << QStringLiteral("SKIP %1").arg(QString::fromStdString(SkipText(*entry.skip)));
        for (const QStringList& figures : {level, place})
            if (!figures.isEmpty()) html += "<br>" + figures.join(QStringLiteral(" \u00B7 "));
        Parts(DecodeUtf8Character(entry.kanji, 0).code);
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
        if (count > KanjiPanel::MaxShownKanji)
            html += QStringLiteral("<p>And %1 more kanji: select fewer to see them.</p>").arg(count - KanjiPanel::MaxShownKanji);
    }

    QString html;

private:
    // The number is the vector's size before the push, so it runs on across kanji: after one with
    // two parts (0 and 1), the next one's parts start at 2.
    void Parts(char32_t kanji)
    {
        QStringList links;
        for (const std::uint16_t part : FRadicals.ComponentsOf(kanji)) {
            const QString glyph = QString::fromStdString(FRadicals.Radicals()[part].glyph);
            links << QStringLiteral("<a href=\"part:%1\">%2</a>").arg(FParts.size()).arg(glyph.toHtmlEscaped());
            FParts.push_back(glyph);
        }
        if (!links.isEmpty()) html += QStringLiteral("<br>parts: %1").arg(links.join(QLatin1Char(' ')));
    }
    // The on, kun and nanori readings share one run of numbers. The link shows the escaped
    // reading, while the vector keeps the plain one for LinkClicked.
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

    const RadicalTable& FRadicals;
    std::vector<QString>& FReadings;
    std::vector<QString>& FParts;
    const bool FStrokeOrder;
    int FTaken = 0;
};

} // namespace

KanjiPanel::KanjiPanel(KanjiSources& sources, QWidget* parent) : QWidget(parent), FSources(sources)
{
    setObjectName(QStringLiteral("KanjiPanel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    KanjiText = new QTextBrowser(this);
    KanjiText->setObjectName(QStringLiteral("KanjiText"));
    // The links are bare numbers, not pages; the browser would otherwise try to load them when
    // clicked.
    KanjiText->setOpenLinks(false);
    layout->addWidget(KanjiText);
    connect(KanjiText, &QTextBrowser::anchorClicked, this, &KanjiPanel::LinkClicked);
    connect(&FSources, &KanjiSources::Ready, this, &KanjiPanel::Show);
}

// Only the latest text is kept, so of several asked for while the sources are being read, the last
// one is shown.
void KanjiPanel::ShowKanjiOf(const QString& text)
{
    FText = text;
    if (!FSources.IsReady()) {
        FSources.Request();
        KanjiText->setHtml(QStringLiteral("<p>Reading the kanji dictionary\u2026</p>"));
        return;
    }
    Show();
}

void KanjiPanel::Show()
{
    // Text already on show is not built again, which keeps the page as it is when the same text is
    // asked for twice.
    if (!FText || FShown == FText || !FSources.IsReady()) return;
    FShown = FText;
    // Link numbers start from 0 on each page, so entries left from the last one would answer the
    // wrong links.
    FReadings.clear();
    FParts.clear();
    const KanjiDictionary& dictionary = FSources.Dictionary();
    if (dictionary.Count() == 0) {
        QString said;
        for (const QString& problem : FSources.Problems()) said += QStringLiteral("<p>%1</p>").arg(problem.toHtmlEscaped());
        KanjiText->setHtml(QStringLiteral("<p>No kanji dictionary could be read.</p>") + said);
        return;
    }
    KanjiHtml html(FSources.Radicals(), FReadings, FParts);
    LookUpKanji(dictionary, FText->toStdString(), html);
    // Set before setHtml, because Qt applies the default style sheet only to HTML that is set
    // after it.
    KanjiText->document()->setDefaultStyleSheet(QStringLiteral("a { color: %1; }").arg(ReadableLink(palette()).name()));
    KanjiText->setHtml(html.html);
}

void KanjiPanel::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::PaletteChange) return;
    // The link colour is fixed in the page when it is built, and without this reset Show would
    // return early for unchanged text.
    FShown.reset(); // drawn again in the new colours
    Show();
}

void KanjiPanel::LinkClicked(const QUrl& link)
{
    QString target = link.toString();
    const bool part = target.startsWith(QLatin1String("part:"));
    // Drops the five characters of "part:", so "part:7" means FParts[7], while a plain "7" means
    // FReadings[7].
    if (part) target.remove(0, 5);
    bool number = false;
    const std::size_t index = target.toULongLong(&number);
    const std::vector<QString>& links = part ? FParts : FReadings;
    if (!number || index >= links.size()) return;
    if (part) {
        emit PartClicked(links[index]);
        return;
    }
    QString reading = links[index];
    // The dots and hyphens that mark up a dictionary reading are taken out of the copy: "た.べる" is
    // emitted as "たべる".
    reading.remove(u'.').remove(u'-');
    emit ReadingClicked(reading);
}
