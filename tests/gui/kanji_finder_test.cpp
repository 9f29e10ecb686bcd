// The kanji finder and the kanji panel as a learner uses them, on an X server of the
// test's own and the Debian packages' data: 猫 drawn with the mouse from its KanjiVG
// strokes, chosen and put into the keyword box at its caret; 鬱 by two radicals from
// the keyboard, the others greyed; the panel's radical, parts and JLPT, a part clicked,
// a record of thousands of kanji, a dark palette, and its place on the screen.
// QUILLMERE_GRAB_DIR, when set, names a folder for pictures of the finder and the panel.
#include "gui/main_form.h"

#include "core/os/file_content.h"
#include "gui/drawing_pad.h"
#include "gui/kanji_finder_form.h"
#include "gui/kanji_panel.h"
#include "tests/support/children.h"
#include "tests/support/encodings.h"
#include "tests/support/main_form_fixture.h"
#include "tests/support/main_form_steps.h"
#include "tests/support/x_display.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

namespace {

const char* const Needed[] = {"/usr/share/edict/kanjidic2.xml.gz", "/var/lib/xjdic/radkfile",
    "/usr/share/tegaki/models/zinnia/handwriting-ja.model", "/usr/lib/python3/dist-packages/kanjidraw/data.json"};

// Saves a picture of widget for the documentation, when asked to.
void Grab(QWidget& widget, const char* name)
{
    const QByteArray folder = qgetenv("QUILLMERE_GRAB_DIR");
    if (!folder.isEmpty()) widget.grab().save(QString::fromUtf8(folder) + "/" + name);
}

class KanjiFinderTest : public MainFormFixture {
protected:
    void SetUp() override
    {
        for (const char* file : Needed)
            if (!std::filesystem::exists(file))
                GTEST_SKIP() << file << " is not installed (kanjidic-xml, xjdic, tegaki-zinnia-japanese, python3-kanjidraw)";
        dir.Write(
            "edict", Euc("　？？？ /EDICT header/\n猫 [ねこ] /(n) cat/(P)/\n憂鬱 [ゆううつ] /(adj-na,n) depression/gloom/\n"));
        dir.Write("Quillmere.ini", bounds);
        form = OpenMainForm(FormShown::Active);
        ASSERT_FALSE(HasFailure()) << "no keys reach a window that is not active";
    }

    QComboBox* Box() const { return Child<QComboBox>(*form, "ComboKeyWord"); }
    QString PanelText() const { return Child<QTextBrowser>(*form, "KanjiText")->toPlainText(); }
    // SEARCH > FIND KANJI by its key, the data read.
    KanjiFinderForm& OpenFinder()
    {
        QTest::keyClick(Box(), Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
        auto* finder = form->findChild<KanjiFinderForm*>(QStringLiteral("FormKanjiFinder"));
        if (!finder) throw std::runtime_error("Ctrl+Shift+K opened no finder");
        EXPECT_TRUE(QTest::qWaitFor([&] { return Child<QListWidget>(*finder, "ListRadicals")->count() > 0; }, 10000));
        return *finder;
    }
    void WaitForPanel(const char* shown)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return PanelText().contains(QString::fromUtf8(shown)); }, 10000))
            << shown << " not in " << PanelText().toStdString();
    }

    std::string bounds = "[Setting]\nFormLeft=40\nFormTop=40\nFormWidth=1000\nFormHeight=700\n";
    MainFormPointer form;
};

// 猫's KanjiVG strokes (a square of 256), each drawn from its first point to its last.
void DrawCat(DrawingPad& pad)
{
    const nlohmann::json data = nlohmann::json::parse(*ReadFileContent(Needed[3]));
    const double scale = pad.width() / 256.0;
    for (const auto& line : data["11"]["猫"]) {
        const QPointF from(line[0].get<double>() * scale, line[1].get<double>() * scale);
        const QPointF to(line[2].get<double>() * scale, line[3].get<double>() * scale);
        QTest::mousePress(&pad, Qt::LeftButton, {}, from.toPoint());
        for (int step = 1; step < 8; ++step) QTest::mouseMove(&pad, (from + (to - from) * step / 8.0).toPoint());
        QTest::mouseRelease(&pad, Qt::LeftButton, {}, to.toPoint());
    }
}

QStringList Items(const QListWidget& list)
{
    QStringList items;
    for (int row = 0; row < list.count(); ++row) items << list.item(row)->text();
    return items;
}

TEST_F(KanjiFinderTest, CatDrawnWithTheMouseIsChosenIntoTheKeywordBoxAtItsCaret)
{
    Box()->setEditText(QStringLiteral("子"));
    Box()->lineEdit()->setCursorPosition(0);
    KanjiFinderForm& finder = OpenFinder();
    auto& pad = *Child<DrawingPad>(finder, "DrawingPad");
    auto& candidates = *Child<QListWidget>(finder, "ListCandidates");
    DrawCat(pad);
    ASSERT_EQ(pad.Strokes().size(), 11u);
    const int place = static_cast<int>(Items(candidates).indexOf(QStringLiteral("猫")));
    EXPECT_GE(place, 0) << Items(candidates).join(' ').toStdString();
    EXPECT_LT(place, 10) << "among the first ten";
    Grab(finder, "kanji-finder.png");

    // Undo stroke takes the last back and the candidates follow; Clear leaves none.
    Child<QPushButton>(finder, "ButtonUndoStroke")->click();
    EXPECT_EQ(pad.Strokes().size(), 10u);
    Child<QPushButton>(finder, "ButtonClear")->click();
    EXPECT_TRUE(pad.Strokes().empty());
    EXPECT_EQ(candidates.count(), 0);

    DrawCat(pad);
    QListWidgetItem* cat = candidates.findItems(QStringLiteral("猫"), Qt::MatchExactly).value(0);
    ASSERT_NE(cat, nullptr);
    QTest::mouseClick(candidates.viewport(), Qt::LeftButton, {}, candidates.visualItemRect(cat).center());
    EXPECT_EQ(Box()->currentText(), "猫子") << "at the caret";
    EXPECT_FALSE(Child<QWidget>(*form, "KanjiPanel")->isHidden()) << "and shown in the kanji panel";
    EXPECT_TRUE(Child<QAction>(*form, "MenuKanji")->isChecked());
    WaitForPanel("ビョウ");
}

// 鬱 from the keyboard: the finder's key, 缶 and 木 picked in the radical table by
// typing them and Space, then the found list's mnemonic and Enter.
TEST_F(KanjiFinderTest, GloomByTwoRadicalsFromTheKeyboard)
{
    Box()->setEditText(QStringLiteral("憂"));
    KanjiFinderForm& finder = OpenFinder();
    auto& radicals = *Child<QListWidget>(finder, "ListRadicals");
    auto& found = *Child<QListWidget>(finder, "ListFound");
    QTest::keyClick(&finder, Qt::Key_R, Qt::AltModifier);
    ASSERT_TRUE(radicals.hasFocus()) << "Alt+R";
    for (const char* part : {"缶", "木"}) {
        // Typed as an input method hands a character over.
        QInputMethodEvent typed;
        typed.setCommitString(QString::fromUtf8(part));
        QApplication::sendEvent(&radicals, &typed);
        ASSERT_EQ(radicals.currentItem()->text(), QString::fromUtf8(part)) << "typed, found in the table";
        QTest::keyClick(&radicals, Qt::Key_Space);
    }
    EXPECT_EQ(Items(found), QStringList{QStringLiteral("鬱")});
    const auto item = [&](const char* glyph) { return radicals.findItems(QString::fromUtf8(glyph), Qt::MatchExactly).value(0); };
    EXPECT_EQ(item("犭")->flags(), Qt::NoItemFlags) << "鬱 holds no 犭: greyed";
    EXPECT_TRUE(item("冖")->flags() & Qt::ItemIsEnabled) << "鬱 holds 冖: it could still be picked";
    EXPECT_TRUE(item("缶")->isSelected());

    QTest::keyClick(&finder, Qt::Key_F, Qt::AltModifier);
    ASSERT_TRUE(found.hasFocus()) << "Alt+F";
    QTest::keyClick(&found, Qt::Key_Return);
    EXPECT_EQ(Box()->currentText(), "憂鬱");

    // Strokes and SKIP narrow alone and with the radicals; clearing the radicals frees them.
    Child<QPushButton>(finder, "ButtonClearRadicals")->click();
    EXPECT_TRUE(item("犭")->flags() & Qt::ItemIsEnabled);
    Child<QSpinBox>(finder, "SpinStrokes")->setValue(29);
    EXPECT_TRUE(Items(found).contains(QStringLiteral("鬱")));
    Child<QLineEdit>(finder, "EditSkip")->setText(QStringLiteral("2-14-15"));
    EXPECT_TRUE(Items(found).contains(QStringLiteral("鬱")));
    EXPECT_LE(Items(found).size(), 3) << "29 strokes and 2-14-15";
    Child<QLineEdit>(finder, "EditSkip")->setText(QStringLiteral("9-9"));
    EXPECT_FALSE(Child<QLineEdit>(finder, "EditSkip")->toolTip().isEmpty()) << "no SKIP code: says what one is";
}

TEST_F(KanjiFinderTest, ThePanelSaysWhatALearnerLooksForAndAPartFindsItsKanji)
{
    EnterInKeywordBox(*form, QStringLiteral("猫"));
    QTest::keyClick(Box(), Qt::Key_K, Qt::ControlModifier);
    WaitForPanel("ビョウ");
    for (const char* said : {"11 strokes", "jōyō, secondary school", "JLPT 2 of the former four levels", "radical 94 犬 (犭) dog",
             "SKIP 1-3-8", "parts: ", "frequency 1702"})
        EXPECT_TRUE(PanelText().contains(QString::fromUtf8(said))) << said << " in " << PanelText().toStdString();
    Grab(*form, "kanji-panel.png");

    auto& browser = *Child<QTextBrowser>(*form, "KanjiText");
    const QString html = browser.toHtml();
    const qsizetype part = html.indexOf(QLatin1String("part:"));
    ASSERT_GE(part, 0);
    emit browser.anchorClicked(QUrl(html.mid(part, html.indexOf(QLatin1Char('"'), part) - part)));
    auto* finder = form->findChild<KanjiFinderForm*>(QStringLiteral("FormKanjiFinder"));
    ASSERT_NE(finder, nullptr) << "a part opens the finder";
    const auto picked = Child<QListWidget>(*finder, "ListRadicals")->selectedItems();
    ASSERT_EQ(picked.size(), 1);
    EXPECT_TRUE(PanelText().contains(QStringLiteral("parts: ") + picked[0]->text())) << "its first part";
    EXPECT_TRUE(Items(*Child<QListWidget>(*finder, "ListFound")).contains(QStringLiteral("猫")));
}

TEST_F(KanjiFinderTest, ARecordOfThousandsOfKanjiShowsTheFirst)
{
    QString many;
    for (char32_t code = 0x4E00; many.size() < 8000; ++code) many += QString::fromUcs4(&code, 1);
    QTest::keyClick(Box(), Qt::Key_K, Qt::ControlModifier);
    auto& panel = *Child<KanjiPanel>(*form, "KanjiPanel");
    panel.ShowKanjiOf(many);
    WaitForPanel("more kanji: select fewer to see them");
    EXPECT_LE(Child<QTextBrowser>(*form, "KanjiText")->document()->blockCount(), KanjiPanel::MaxShownKanji + 10);
}

// A kanji dictionary past any real one's size beside the program is refused unread, and
// a model that is no model leaves the pad off; each is said with the package to install.
TEST_F(KanjiFinderTest, WhatCannotBeReadIsSaidWithItsPackage)
{
    std::filesystem::resize_file(dir.Write("kanjidic2.xml", ""), 1u << 30); // sparse: nothing is written
    dir.Write("handwriting-ja.model", "no model");
    EnterInKeywordBox(*form, QStringLiteral("猫"));
    QTest::keyClick(Box(), Qt::Key_K, Qt::ControlModifier);
    WaitForPanel("larger than any kanji dictionary");
    EXPECT_TRUE(PanelText().contains(QStringLiteral("kanjidic-xml"))) << PanelText().toStdString();

    KanjiFinderForm& finder = OpenFinder();
    const QString said = Child<QLabel>(finder, "LabelProblems")->text();
    EXPECT_TRUE(said.contains(QStringLiteral("tegaki-zinnia-japanese"))) << said.toStdString();
    EXPECT_FALSE(Child<DrawingPad>(finder, "DrawingPad")->isEnabled());
    EXPECT_GT(Child<QListWidget>(finder, "ListRadicals")->count(), 200) << "the radicals still work";
}

double Luminance(const QColor& colour)
{
    const auto channel = [](double value) { return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

TEST_F(KanjiFinderTest, LinksReadOnADarkPalette)
{
    QPalette dark;
    dark.setColor(QPalette::Base, Qt::black);
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::Link, Qt::blue);
    Child<KanjiPanel>(*form, "KanjiPanel")->setPalette(dark);
    EnterInKeywordBox(*form, QStringLiteral("猫"));
    QTest::keyClick(Box(), Qt::Key_K, Qt::ControlModifier);
    WaitForPanel("ビョウ");
    const QString style = Child<QTextBrowser>(*form, "KanjiText")->document()->defaultStyleSheet();
    const QColor link(style.mid(style.indexOf(QLatin1Char('#')), 7));
    ASSERT_TRUE(link.isValid()) << style.toStdString();
    EXPECT_GE((Luminance(link) + 0.05) / (Luminance(Qt::black) + 0.05), 4.5) << link.name().toStdString() << " on black";
}

// A 1,000 x 700 window on a 1,280 x 800 screen: where the screen has no room beside it,
// the window keeps its place and size and the panel takes its room from the results;
// where it has, the window grows by the panel and gives the room back.
TEST_F(KanjiFinderTest, ThePanelOpensInsideTheScreen)
{
    const QRect available = form->screen()->availableGeometry();
    for (const int left : {250, 10}) {
        form->move(left, 40);
        QTest::qWait(50);
        const QRect before = form->frameGeometry();
        Child<QAction>(*form, "MenuKanji")->trigger();
        QTest::qWait(50);
        EXPECT_TRUE(available.contains(form->frameGeometry())) << left;
        EXPECT_EQ(form->frameGeometry().topLeft(), before.topLeft()) << left;
        if (left == 250) {
            EXPECT_EQ(form->width(), 1000) << "no room: the results give it";
        } else {
            EXPECT_GT(form->width(), 1000) << "room: the window grows";
        }
        EXPECT_GT(Child<QWidget>(*form, "KanjiPanel")->width(), 150);
        Child<QAction>(*form, "MenuKanji")->trigger();
        QTest::qWait(50);
        EXPECT_EQ(form->width(), 1000) << "closed, the size is as before";
    }
}

} // namespace
