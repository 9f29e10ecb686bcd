// The progress dialog: its label texts from the progress events (with a clock of the
// test's own), its keys, a finish before it is up, and Pause and Abort on a real load.
#include "gui/load_file_form.h"
#include "tests/support/children.h"
#include "tests/support/message_box_recorder.h"

#include "core/loading/local_loader_thread.h"
#include "core/loading/net_loader_thread.h"
#include "gui/application.h"
#include "gui/gauge.h"
#include "gui/progress_texts.h"
#include "gui/qt_hand_off.h"
#include "tests/support/http_test_server.h"
#include "tests/support/load_dialog_watch.h"
#include "tests/support/slow_reads.h"
#include "tests/support/temp_dir.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Checks TLoadFileForm in two ways: fed by hand through UpdateProgress, ShowAddress and
// LoaderFinished, and driven by real loads through LoadLocalFile and RunUnderDialog. In the
// hand-fed tests the form reads its ticks from now, so speeds and times come out exact. A real
// load blocks the test until it ends, so whatever is to happen meanwhile is set up beforehand, as
// a LoadDialogWatch callback or a timer that runs from the dialog's event loop. SlowReads
// stretches a load until the dialog has time to appear.
struct Clock {
    // Not zero, so an elapsed time is right only if the form subtracts the tick of its first
    // report.
    std::uint32_t now = 5000;
};

// The form keeps a reference to the caller's clock, so the clock has to be declared before the
// form and outlive it.
std::unique_ptr<TLoadFileForm> FormWithClock(Clock& clock)
{
    auto form = std::make_unique<TLoadFileForm>();
    form->TickCount = [&clock] { return clock.now; };
    return form;
}

TEST(LoadFileForm, LabelsFollowTheProgressEvents)
{
    Clock clock;
    auto form = FormWithClock(clock);
    EXPECT_EQ(form->windowTitle(), ApplicationTitle() + "-LoadFileForm");
    EXPECT_EQ(Child<QPushButton>(*form, "BtnPause")->text(), "BtnPause");

    // The first report sets the starting tick. 2097152 bytes are 2 * 1024 * 1024, hence 2.000;
    // with no time passed there is no speed to work out, and the time labels keep their design
    // text, which is their own name.
    form->UpdateProgress(2097152, 0);
    EXPECT_EQ(Child<QLabel>(*form, "LblSize02")->text(), "2.000[MB]");
    EXPECT_EQ(Child<QLabel>(*form, "LblSize01")->text(), "0.000[MB]");
    EXPECT_EQ(Child<QLabel>(*form, "LblSpeed")->text(), "-----[MB/s]");
    EXPECT_EQ(Child<QLabel>(*form, "LblTime01")->text(), "LblTime01");
    EXPECT_EQ(Child<QLabel>(*form, "LblTime02")->text(), "LblTime02");
    EXPECT_EQ(Child<TGauge>(*form, "Gauge")->Progress(), 0);

    form->UpdateProgress(2097152, 524288); // in the same tick: gauge and amount only
    // 524288 of 2097152 is a quarter. Multiplying by 4 compares it with the maximum without fixing
    // the scale the gauge uses.
    EXPECT_EQ(Child<TGauge>(*form, "Gauge")->Progress() * 4, Child<TGauge>(*form, "Gauge")->MaxValue());
    EXPECT_EQ(Child<QLabel>(*form, "LblSize01")->text(), "0.500[MB]");
    EXPECT_EQ(Child<QLabel>(*form, "LblSpeed")->text(), "-----[MB/s]");
    EXPECT_EQ(Child<QLabel>(*form, "LblTime01")->text(), "LblTime01");

    clock.now += 1000;
    // 1048576 bytes in 1000 ticks of a millisecond give 1.000 MB/s, and the 1048576 bytes still to
    // come take one more second at that speed.
    form->UpdateProgress(2097152, 1048576);
    EXPECT_EQ(Child<QLabel>(*form, "LblSpeed")->text(), "1.000[MB/s]");
    EXPECT_EQ(Child<QLabel>(*form, "LblTime01")->text(), "  0:00:01");
    EXPECT_EQ(Child<QLabel>(*form, "LblTime02")->text(), "  0:00:01");
    EXPECT_EQ(Child<QLabel>(*form, "LblSize01")->text(), "1.000[MB]");
    EXPECT_EQ(Child<QLabel>(*form, "LblSize02")->text(), "2.000[MB]");

    clock.now += 1000;
    // 102848 bytes more than the total: the time left must stop at zero instead of going negative,
    // and the gauge at its maximum.
    form->UpdateProgress(2097152, 2200000); // past the total, as an LF file gets
    EXPECT_EQ(Child<QLabel>(*form, "LblTime02")->text(), "  0:00:00");
    EXPECT_EQ(Child<TGauge>(*form, "Gauge")->Progress(), Child<TGauge>(*form, "Gauge")->MaxValue());
}

TEST(LoadFileForm, AnAddressIsShownAsItStandsNeverAsMarkup)
{
    TLoadFileForm form;
    form.ShowAddress("http://127.0.0.1/?<h1>BIG</h1>");
    EXPECT_EQ(Child<QLabel>(form, "LblFileName")->text(), "http://127.0.0.1/?<h1>BIG</h1>");
    // A QLabel left at its default format guesses whether a text is markup and would draw the tag
    // as a heading. All labels are checked, not only the one that shows the address.
    for (const QLabel* label : form.findChildren<QLabel*>())
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
}

TEST(LoadFileForm, ZeroTotalKeepsTheGaugeEmpty)
{
    Clock clock;
    auto form = FormWithClock(clock);
    // With a total of 0 neither the gauge's share nor the time left may be worked out by dividing
    // by it. Speed and elapsed time don't need the total: 5243 bytes in one second are 5243 /
    // 1048576, or 0.005 MB/s.
    form->UpdateProgress(0, 0);
    clock.now += 1000;
    form->UpdateProgress(0, 5243);
    EXPECT_EQ(Child<TGauge>(*form, "Gauge")->Progress(), 0);
    EXPECT_EQ(Child<TGauge>(*form, "Gauge")->Text(), "0%");
    EXPECT_EQ(Child<QLabel>(*form, "LblSize02")->text(), "0.000[MB]");
    EXPECT_EQ(Child<QLabel>(*form, "LblTime02")->text(), "  0:00:00");
    EXPECT_EQ(Child<QLabel>(*form, "LblTime01")->text(), "  0:00:01");
    EXPECT_EQ(Child<QLabel>(*form, "LblSpeed")->text(), "0.005[MB/s]");
}

TEST(LoadFileForm, ElapsedTimeSurvivesTheTickCountWrapping)
{
    Clock clock;
    clock.now = 0xFFFFFC18; // one second before the wrap
    auto form = FormWithClock(clock);
    form->UpdateProgress(100000000, 0);
    // 0xFFFFFC18 is 1000 below 2^32, so 1000 ticks lead up to the wrap and 3000 follow it.
    // Unsigned 32-bit subtraction gives 4000, which is the four seconds expected.
    clock.now = 3000;
    form->UpdateProgress(100000000, 1000000);
    EXPECT_EQ(Child<QLabel>(*form, "LblTime01")->text(), "  0:00:04");
}

TEST(LoadFileForm, FinishBeforeTheDialogIsUpClosesItOnceItIs)
{
    TLoadFileForm form;
    // Comes before exec, so the form has to remember the finish: there is no running dialog to
    // close yet.
    form.LoaderFinished();
    QTimer guard;
    guard.setSingleShot(true);
    // If the finish were forgotten, exec would never return and the whole run would hang. done(1)
    // gives Accepted, so the check on Rejected fails as well in that case.
    QObject::connect(&guard, &QTimer::timeout, [&] {
        ADD_FAILURE() << "the dialog stayed up";
        form.done(1);
    });
    guard.start(5000);
    EXPECT_EQ(form.exec(), QDialog::Rejected);
}

TEST(LoadFileForm, EscDoesNothingAndEnterPressesTheFocusedButton)
{
    TLoadFileForm form;
    // open returns at once, unlike exec, so the test can send keys itself while the dialog is up.
    form.open();
    form.activateWindow();
    // The focus widget belongs to the active window, so the focus can't be checked before
    // activation has gone through.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_EQ(QApplication::focusWidget(), Child<QPushButton>(form, "BtnAbort"));
    QSignalSpy abortClicks(Child<QPushButton>(form, "BtnAbort"), &QPushButton::clicked);
    // A plain QDialog rejects itself on Esc. Here that would take the dialog away while its loader
    // still runs.
    QTest::keyClick(Child<QPushButton>(form, "BtnAbort"), Qt::Key_Escape);
    QTest::keyClick(Child<QPushButton>(form, "BtnAbort"), Qt::Key_Escape, Qt::ShiftModifier);
    EXPECT_TRUE(form.isVisible());
    QTest::keyClick(Child<QPushButton>(form, "BtnAbort"), Qt::Key_Return);
    EXPECT_EQ(abortClicks.count(), 1);
    EXPECT_TRUE(form.isVisible()) << "only the loader's finish closes it";
}

TEST(LoadFileForm, IsCentredOnTheScreenWhileThereIsNoMainWindow)
{
    TLoadFileForm form;
    form.show();
    // The frame, with title bar and borders, is what gets centred, and within the whole screen,
    // not the area left free by panels.
    const QRect screen = form.screen()->geometry();
    const QRect frame = form.frameGeometry();
    EXPECT_EQ(frame.x(), (screen.width() - frame.width()) / 2);
    EXPECT_EQ(frame.y(), (screen.height() - frame.height()) / 2);
}

TEST(LoadFileForm, IsCentredOverTheMainWindow)
{
    QWidget main;
    main.setGeometry(100, 50, 600, 400);
    SetApplicationMainForm(&main);
    TLoadFileForm form;
    form.show();
    // The dialog took its place during show, so the main window can be unregistered now. It must
    // be before main is destroyed, or the application would keep a pointer to a dead widget.
    SetApplicationMainForm(nullptr);
    // Frames on both sides: the dialog's frame is centred over the main window's.
    const QRect frame = form.frameGeometry();
    EXPECT_EQ(frame.x(), main.frameGeometry().x() + (main.frameGeometry().width() - frame.width()) / 2);
    EXPECT_EQ(frame.y(), main.frameGeometry().y() + (main.frameGeometry().height() - frame.height()) / 2);
}

// Null when no modal window is up or when it is another kind of window. The timers below look the
// dialog up through this at the moment they fire.
TLoadFileForm* ShownLoadFileForm() { return qobject_cast<TLoadFileForm*>(QApplication::activeModalWidget()); }

// A file of lines records long: at the pace of SlowReads, 1,000,000 take 1.7 s.
std::string LargeFile(const TempDir& dir, std::size_t lines)
{
    std::string text;
    // A line is 7 bytes with its newline, so 8 for each leaves room to spare and the text never
    // has to be moved as it grows.
    text.reserve(lines * 8);
    for (std::size_t i = 0; i < lines; ++i) text += "record\n";
    return dir.Write("large", text);
}

// The dialog comes up for a load that lasts, with the file it reads, and never for
// one over before it could be seen.
TEST(LoadLocalFile, ShowsTheDialogOnlyForALoadThatLasts)
{
    TempDir dir;
    const struct {
        const char* name;
        std::size_t lines;
        bool slow;
        int shown;
    } cases[] = {
        {"a load over at once", 1000, false, 0}, {"a load that lasts", 500000, true, 1}, // 0.85 s at the pace of SlowReads
    };
    for (const auto& c : cases) {
        const std::string file = LargeFile(dir, c.lines);
        // Built only for the slow case and destroyed at the end of the round, so the pace of one
        // case doesn't carry over to another.
        std::optional<SlowReads> slowReads;
        if (c.slow) slowReads.emplace();
        QString fileShown;
        // Runs while the dialog is up; for the load that is over at once it doesn't run, and
        // fileShown stays empty.
        LoadDialogWatch watch([&](TLoadFileForm& form) { fileShown = Child<QLabel>(form, "LblFileName")->text(); });
        RecordStore records;
        EXPECT_TRUE(LoadLocalFile(file, records)) << c.name;
        EXPECT_EQ(records.Count(), c.lines) << c.name;
        EXPECT_EQ(watch.shown, c.shown) << c.name;
        if (c.shown) {
            EXPECT_TRUE(fileShown.endsWith("/large")) << fileShown.toStdString();
        }
    }
}

TEST(LoadLocalFile, PauseHoldsTheLoadAndAbortEndsIt)
{
    TempDir dir;
    const SlowReads slowReads;
    const std::size_t lines = 1000000;
    const std::string file = LargeFile(dir, lines);
    // Two different start values, so the comparison for equality fails if the timers never fire.
    int heldAt = -1, laterAt = -2;
    // Pause once the dialog is up with the load under way, look at the gauge twice,
    // then abort.
    LoadDialogWatch watch([&](TLoadFileForm& form) {
        EXPECT_GT(Child<TGauge>(form, "Gauge")->Progress(), 0) << "the dialog shows how far the load has come";
        Child<QPushButton>(form, "BtnPause")->click();
        // A report already on its way when Pause was pressed may still arrive; then none.
        QTimer::singleShot(250, [&] {
            heldAt = Child<TGauge>(*ShownLoadFileForm(), "Gauge")->Progress();
            // Started from within the first timer, so the two looks are 250 ms apart however late
            // the first one came.
            QTimer::singleShot(250, [&] {
                laterAt = Child<TGauge>(*ShownLoadFileForm(), "Gauge")->Progress();
                // Abort is pressed while the load is still held, so it must also end a load that
                // is waiting to go on.
                Child<QPushButton>(*ShownLoadFileForm(), "BtnAbort")->click();
            });
        });
    });
    RecordStore records;
    // Returns only once the load has ended. The callbacks above write to locals of this test and
    // run during this call.
    EXPECT_FALSE(LoadLocalFile(file, records));
    EXPECT_GT(heldAt, 0);
    EXPECT_EQ(heldAt, laterAt) << "no progress while paused";
    EXPECT_GT(records.Count(), 0u) << "the records read before the stop stay";
    EXPECT_LT(records.Count(), lines);
}

TEST(LoadLocalFile, PauseTwiceLetsTheLoadGoOn)
{
    TempDir dir;
    const SlowReads slowReads;
    const std::size_t lines = 1000000;
    const std::string file = LargeFile(dir, lines);
    LoadDialogWatch watch([&](TLoadFileForm& form) {
        Child<QPushButton>(form, "BtnPause")->click();
        // The second click on the same button lets go what the first one held. The full count
        // afterwards shows that no record was lost or read twice over the pause.
        QTimer::singleShot(50, [&] { Child<QPushButton>(*ShownLoadFileForm(), "BtnPause")->click(); });
    });
    RecordStore records;
    EXPECT_TRUE(LoadLocalFile(file, records));
    EXPECT_EQ(records.Count(), lines);
}

// A read begun early that still runs at the load is followed under the same dialog,
// which comes up once it has lasted, and whose Abort stops the read.
TEST(LoadLocalFile, AReadBegunEarlyThatLastsShowsTheDialogAndAborts)
{
    TempDir dir;
    const SlowReads slowReads;
    const std::size_t lines = 1000000;
    const std::string file = LargeFile(dir, lines);
    MessageBoxRecorder boxes;
    LoadDialogWatch watch([&](TLoadFileForm& form) {
        EXPECT_GT(Child<TGauge>(form, "Gauge")->Progress(), 0) << "the dialog shows how far the read has come";
        Child<QPushButton>(form, "BtnAbort")->click();
    });
    RecordStore records;
    // The read is constructed as an argument and so exists before the load starts; the load takes
    // ownership of it.
    EXPECT_FALSE(LoadLocalFile(file, records, std::make_unique<EarlyRead>(file)));
    EXPECT_EQ(watch.shown, 1);
    EXPECT_GT(records.Count(), 0u) << "the records read before the stop stay";
    EXPECT_LT(records.Count(), lines);
    EXPECT_TRUE(boxes.shown.empty()) << "an Abort is no failure to tell";
}

TEST(LoadLocalFile, ShowsTheFullPathAndFailsForAMissingFileSayingWhy)
{
    TempDir dir;
    MessageBoxRecorder boxes;
    const std::string missing = (dir.Path() / "missing").string();
    QString shown;
    QTimer::singleShot(0, [&] {
        // The load may have failed before the dialog was up, so the form can be null here.
        if (auto* form = ShownLoadFileForm()) shown = Child<QLabel>(*form, "LblFileName")->text();
    });
    RecordStore records;
    // A record from before, to show that a load that fails still empties the store first.
    records.Add("earlier");
    EXPECT_FALSE(LoadLocalFile(missing, records));
    EXPECT_EQ(records.Count(), 0u);
    // Compares only from the file name on, so whatever the label puts before it makes no
    // difference.
    EXPECT_TRUE(QString::fromStdString(missing).endsWith(shown.mid(shown.indexOf(QLatin1String("missing")))))
        << shown.toStdString();
    ASSERT_EQ(boxes.shown.size(), 1u) << "after the dialog has closed";
    EXPECT_EQ(boxes.shown[0].text, "Cannot open \"" + QString::fromStdString(missing) + "\": No such file or directory");
}

// What the dialog painted of its progress: the amount read and the gauge, paint by paint.
class PaintedProgress final : public QObject {
public:
    explicit PaintedProgress(TLoadFileForm& form) : FSize(Child<QLabel>(form, "LblSize01")), FGauge(Child<TGauge>(form, "Gauge"))
    {
        // A filter object destroyed before the widgets is taken off them by Qt, so this watcher is
        // declared after the form and goes first.
        FSize->installEventFilter(this);
        FGauge->installEventFilter(this);
    }
    std::vector<QString> sizes;
    std::vector<std::int64_t> gauge;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The filter sees a paint event before the widget does, so it notes what is about to be
        // drawn. Qt merges updates, so there may be fewer entries than reports.
        if (event->type() == QEvent::Paint) {
            if (watched == FSize) sizes.push_back(FSize->text());
            if (watched == FGauge) gauge.push_back(FGauge->Progress());
        }
        // False passes the event on; true would keep the widget from painting at all.
        return false;
    }

private:
    QLabel* FSize;
    TGauge* FGauge;
};

// The gauge is expected to hold the byte position itself. The two ASSERTs leave only this helper
// when they fail, and they guard the calls to back below.
void ExpectForwardTo(const PaintedProgress& painted, std::int64_t position, const std::string& name)
{
    ASSERT_FALSE(painted.sizes.empty()) << name;
    ASSERT_FALSE(painted.gauge.empty()) << name;
    EXPECT_EQ(painted.sizes.back().toStdString(), FormatMegabytes(static_cast<double>(position))) << name << ": the last report";
    EXPECT_EQ(painted.gauge.back(), position) << name;
    EXPECT_TRUE(std::is_sorted(painted.gauge.begin(), painted.gauge.end())) << name << ": the gauge only moves forward";
}

TEST(RunUnderDialog, PaintsTheLastReportBeforeClosingAndKeepsEveryMessage)
{
    TempDir dir;
    {
        TLoadFileForm form;
        RecordStore records;
        std::string text;
        // 8 bytes a line make 8,000,000 in all, and 8000000 / 1048576 is the 7.629 expected below.
        for (int i = 0; i < 1000000; ++i) text += "record\r\n";
        TLocalLoaderThread loader(dir.Write("crlf", text), records, MainThreadHandOff());
        // Set up before the dialog runs, so that its first paint is noted too.
        const PaintedProgress painted(form);
        EXPECT_TRUE(RunUnderDialog(form, loader).succeeded);
        EXPECT_EQ(records.Count(), 1000000u);
        ExpectForwardTo(painted, 8000000, "a local load");
        EXPECT_EQ(painted.sizes.back(), "7.629[MB]");
    }
    {
        const std::string body(300000, 'z');
        HttpTestServer server([&](const HttpRequest&) { return HttpResponse{.body = body}; });
        TLoadFileForm form;
        TMemoryStream stream;
        TNetLoaderThread loader(server.Url("/edict.zip"), "QuillmereTest/1.0", stream, MainThreadHandOff());
        const PaintedProgress painted(form);
        const LoadResult result = RunUnderDialog(form, loader);
        EXPECT_TRUE(result.succeeded);
        EXPECT_EQ(result.messages,
            (std::vector<std::string>{"[  OK  ] InternetOpen(SESSION)",
                "[  OK  ] InternetOpenUrl(SERVICE) " + server.Url("/edict.zip"), "[  OK  ] InternetCloseHandle(SERVICE)",
                "[  OK  ] InternetCloseHandle(SESSION)"}))
            << "each message once, in order";
        // 206025 is 201 * 1025. The last report comes well before the 300000 bytes of the body, so
        // the gauge isn't expected to end full.
        ExpectForwardTo(painted, 206025, "a download, whose last report is after block 201");
    }
}

} // namespace
