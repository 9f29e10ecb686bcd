// The window's texts by the system's language: on a Japanese system exactly the
// program's own, on any other their English translation, with nothing Japanese left.
#include "gui/window_language.h"

#include "core/app/settings.h"
#include "gui/dictionary_texts.h"
#include "gui/load_file_form.h"
#include "gui/memory_lines.h"
#include "gui/message_boxes.h"
#include "gui/status_texts.h"
#include "tests/support/children.h"
#include "tests/support/message_box_recorder.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

bool HasJapanese(const QString& text)
{
    // U+3000 is the ideographic space; kana, kanji and full-width forms lie above it, while
    // accented Latin letters and the middle dot of the indexing note lie below.
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x3000; });
}

// Every text the program shows in Japanese, as the window shows it now.
std::vector<QString> JapaneseTexts()
{
    // The test picks texts by their index, so the order matters: 0 and 1 are these two, 2 to 6 the
    // labels, 7 to 15 the monitor's lines, 16 to 18 the box's title and buttons, 19 to 21 the last
    // three.
    std::vector<QString> texts{DownloadQuestion(), UnpackNotice()};
    TLoadFileForm form;
    for (const char* label : {"Label1", "Label2", "Label3", "Label4", "Label5"})
        texts.push_back(Child<QLabel>(form, label)->text());
    for (const std::string& line : MemoryMonitorLines({}, {})) texts.push_back(QString::fromStdString(line));
    MessageBoxRecorder boxes;
    QString yes, no;
    // The buttons can be read only while the box exists, so this runs during AskYesNo and keeps
    // their texts for afterwards.
    boxes.whileShown = [&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->button(QMessageBox::Yes)) {
                yes = box->button(QMessageBox::Yes)->text();
                no = box->button(QMessageBox::No)->text();
            }
    };
    AskYesNo(QStringLiteral("?"));
    texts.push_back(boxes.shown.at(0).title);
    texts.push_back(yes);
    texts.push_back(no);
    // Guarded turns the exception into a message box, the second one recorded, hence at(1) below.
    Guarded([] { throw SettingsWriteRefused("/etc/Quillmere.ini", "Permission denied"); });
    texts.push_back(boxes.shown.at(1).text);
    texts.push_back(UnpackQuestion(QStringLiteral("edict"), QStringLiteral("edict.zip"), QStringLiteral("/opt/q")));
    texts.push_back(IndexingNote());
    return texts;
}

TEST(WindowLanguage, JapaneseKeepsTheProgramsOwnTextsAndAnyOtherShowsThemInEnglish)
{
    UseWindowLanguage(QLocale(QLocale::Japanese, QLocale::Japan));
    const std::vector<QString> own = JapaneseTexts();
    ASSERT_EQ(own.size(), 22u);
    // The first 13 characters are the first sentence, up to and including its full stop.
    EXPECT_EQ(own[0].left(13), QStringLiteral("辞書ファイルがないですね。"));
    EXPECT_EQ(own[2], QStringLiteral("経過："));
    EXPECT_EQ(own[7], QStringLiteral("動的メモリ確保数:0"));
    EXPECT_EQ(own[16], QStringLiteral("情報"));
    EXPECT_EQ(own[17], QStringLiteral("はい(&Y)"));
    EXPECT_EQ(own[19], QStringLiteral("/etc/Quillmere.ini に書き込めません\nPermission denied"));
    EXPECT_EQ(own[20], QStringLiteral("辞書ファイル edict を edict.zip から\n/opt/q\nに解凍して、読み込みますか？"));
    // Chinese is here because it shares kanji with Japanese and must still get English; C names no
    // language at all.
    for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German, QLocale::Germany),
             QLocale(QLocale::C), QLocale(QLocale::Chinese, QLocale::China)}) {
        UseWindowLanguage(locale);
        const std::vector<QString> shown = JapaneseTexts();
        ASSERT_EQ(shown.size(), own.size());
        for (std::size_t i = 0; i < shown.size(); ++i) {
            // An empty text would pass the check for Japanese below, so a missing translation is
            // caught here.
            EXPECT_FALSE(shown[i].isEmpty()) << locale.name().toStdString() << " #" << i;
            EXPECT_FALSE(HasJapanese(shown[i])) << locale.name().toStdString() << ": " << shown[i].toStdString();
        }
        EXPECT_EQ(shown[16], QStringLiteral("Information")) << locale.name().toStdString();
        EXPECT_EQ(shown[17], QStringLiteral("&Yes")) << locale.name().toStdString();
        EXPECT_EQ(shown[19], QStringLiteral("Cannot write to /etc/Quillmere.ini\nPermission denied"));
        EXPECT_EQ(shown[21], QStringLiteral(" · plain search while the index is built"));
    }
    // The monitor's labels line up in English as they do in Japanese, full-width
    // characters counting two columns; the progress dialog's fit their places.
    UseWindowLanguage(QLocale(QLocale::English));
    // Made after the language is set, so that its labels are filled in English.
    TLoadFileForm form;
    for (const char* name : {"Label1", "Label2", "Label3", "Label4", "Label5"}) {
        const QLabel& label = *Child<QLabel>(form, name);
        EXPECT_LE(label.fontMetrics().horizontalAdvance(label.text()), label.width())
            << name << ": " << label.text().toStdString();
    }
    // The Japanese label 動的メモリ確保数 has 8 full-width characters, 16 columns, so its colon stands at
    // column 16. The English labels have to reach the same column, where a byte is a column.
    for (const std::string& line : MemoryMonitorLines({}, {})) EXPECT_EQ(line.find(':'), 16u) << line;
    // The language can be switched back while the program runs, and a locale without a country
    // given is enough.
    UseWindowLanguage(QLocale(QLocale::Japanese));
    EXPECT_EQ(JapaneseTexts(), own) << "back to the program's own";
}

} // namespace
