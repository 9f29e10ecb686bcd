// The progress dialog and the local load under it.
#include "gui/load_file_form.h"

#include "core/loading/early_loader_thread.h"
#include "core/loading/local_loader_thread.h"
#include "core/loading/net_loader_thread.h"
#include "core/os/canonical_path.h"
#include "core/os/tick_count.h"
#include "gui/application.h"
#include "gui/file_names.h"
#include "gui/form_controls.h"
#include "gui/gauge.h"
#include "gui/message_boxes.h"
#include "gui/progress_texts.h"
#include "gui/qt_hand_off.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>

namespace {

// The Abort button's picture, a red cross, drawn here: the style's stock cancel icon
// is looked up through the icon theme, which cost every load's dialog about 8 ms.
QIcon AbortGlyph(qreal pixelRatio)
{
    QPixmap glyph(QSize(16, 16) * pixelRatio);
    glyph.setDevicePixelRatio(pixelRatio);
    glyph.fill(Qt::transparent);
    QPainter painter(&glyph);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0xC0, 0x10, 0x10), 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
    painter.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
    return QIcon(glyph);
}

} // namespace

TLoadFileForm::TLoadFileForm(QWidget* parent) : T_BaseForm(QStringLiteral("LoadFileForm"), parent), TickCount(GetTickCount)
{
    setObjectName(QStringLiteral("LoadFileForm"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(354, 145);

    // Abort comes first, so that it has the focus (and Enter presses it) at the start.
    BtnAbort = AddControl<QPushButton>(this, "BtnAbort", QStringLiteral("Abort"), {264, 112, 75, 25});
    BtnAbort->setIcon(AbortGlyph(devicePixelRatio()));
    BtnPause = AddControl<QPushButton>(this, "BtnPause", QStringLiteral("BtnPause"), {184, 112, 75, 25});

    Gauge = new TGauge(this);
    Gauge->setObjectName(QStringLiteral("Gauge"));
    Gauge->setGeometry(48, 24, 297, 25);

    LblFileName = AddControl<QLabel>(this, "LblFileName", QStringLiteral("LblFileName"), {48, 8, 300, 13});
    LblTime01 = AddControl<QLabel>(this, "LblTime01", QStringLiteral("LblTime01"), {88, 56, 100, 13});
    ImgIcon = AddControl<QLabel>(this, "ImgIcon", QString(), {8, 8, 33, 33});
    LblSize01 = AddControl<QLabel>(this, "LblSize01", QStringLiteral("LblSize01"), {88, 72, 100, 13});
    LblSpeed = AddControl<QLabel>(this, "LblSpeed", QStringLiteral("LblSpeed"), {88, 88, 100, 13});
    AddControl<QLabel>(this, "Label1", QCoreApplication::translate("TLoadFileForm", "経過："), {48, 56, 39, 13});
    AddControl<QLabel>(this, "Label2", QCoreApplication::translate("TLoadFileForm", "残り："), {200, 56, 39, 13});
    AddControl<QLabel>(this, "Label3", QCoreApplication::translate("TLoadFileForm", "読込："), {48, 72, 39, 13});
    AddControl<QLabel>(this, "Label4", QCoreApplication::translate("TLoadFileForm", "全体："), {200, 72, 39, 13});
    AddControl<QLabel>(this, "Label5", QCoreApplication::translate("TLoadFileForm", "速度："), {48, 88, 39, 13});
    LblTime02 = AddControl<QLabel>(this, "LblTime02", QStringLiteral("LblTime02"), {240, 56, 100, 13});
    LblSize02 = AddControl<QLabel>(this, "LblSize02", QStringLiteral("LblSize02"), {240, 72, 100, 13});

    connect(BtnAbort, &QPushButton::clicked, this, &TLoadFileForm::BtnAbortClick);
    connect(BtnPause, &QPushButton::clicked, this, &TLoadFileForm::BtnPauseClick);
    FFrameTimer = new QTimer(this);
    FFrameTimer->setTimerType(Qt::PreciseTimer);
    FFrameTimer->setInterval(TLoaderThread::FramePeriod);
    connect(FFrameTimer, &QTimer::timeout, this, &TLoadFileForm::FrameTick);
    FormCreate();
}

TLoadFileForm::~TLoadFileForm() { FormDestroy(); }

void TLoadFileForm::FormCreate()
{
    T_BaseForm::FormCreate();
    ImgIcon->setPixmap(ApplicationIcon().pixmap(32, 32));
}

void TLoadFileForm::FormKeyDown(int&, Qt::KeyboardModifiers) {}

void TLoadFileForm::BtnAbortClick()
{
    if (!FChildThread) return;
    FAborted = true;
    if (FChildThread->Suspended()) FChildThread->Resume();
    FChildThread->Terminate();
}

void TLoadFileForm::BtnPauseClick()
{
    if (!FChildThread) return;
    if (FChildThread->Suspended())
        FChildThread->Resume();
    else
        FChildThread->Suspend();
}

void TLoadFileForm::UpdateProgress(std::int32_t Total, std::int32_t Position)
{
    if (Position != 0) {
        Gauge->SetProgress(Position);
        const std::uint32_t elapsed = TickCount() - FStartTick; // right across a wrap of the tick count
        if (elapsed != 0) {
            const double speed = static_cast<double>(Position) / elapsed;
            const std::int64_t remaining = std::max<std::int64_t>(std::int64_t{Total} - Position, 0);
            // Beyond what 32 bits of milliseconds hold (24.8 days), the longest they hold is shown.
            const double remainingMs = std::min(std::nearbyint(static_cast<double>(remaining) / speed),
                static_cast<double>(std::numeric_limits<std::int32_t>::max()));
            LblSpeed->setText(QString::fromStdString(FormatSpeed(speed)));
            LblTime01->setText(QString::fromStdString(FormatDuration(elapsed)));
            LblTime02->setText(QString::fromStdString(FormatDuration(static_cast<std::uint32_t>(remainingMs))));
        }
    } else {
        FStartTick = FBegan.value_or(TickCount());
        Gauge->SetMaxValue(Total);
        Gauge->SetProgress(0);
        LblSpeed->setText(QStringLiteral("-----[MB/s]"));
        LblSize02->setText(QString::fromStdString(FormatMegabytes(Total)));
    }
    LblSize01->setText(QString::fromStdString(FormatMegabytes(Position)));
}

void TLoadFileForm::FrameTick()
{
    if (FChildThread && FChildThread->DeliverProgress()) PaintProgress();
}

// The labels and the gauge in one repaint: each paint is a round trip to the display
// server, so a frame makes one.
void TLoadFileForm::PaintProgress()
{
    if (!isVisible()) return;
    QRegion changed;
    for (const QWidget* shown : {static_cast<QWidget*>(Gauge), static_cast<QWidget*>(LblSize01), static_cast<QWidget*>(LblSize02),
             static_cast<QWidget*>(LblTime01), static_cast<QWidget*>(LblTime02), static_cast<QWidget*>(LblSpeed)})
        changed += shown->geometry();
    repaint(changed);
}

void TLoadFileForm::ShowFileName(const std::string& fileName)
{
    const QFontMetrics metrics(LblFileName->font());
    const auto width = [&](std::string_view text) { return metrics.horizontalAdvance(FromFileName(text)); };
    const std::string fullName = std::filesystem::path(AbsolutePath(fileName)).lexically_normal().string();
    LblFileName->setText(FromFileName(ShortenPath(fullName, width, LblFileName->width())));
}

void TLoadFileForm::ShowAddress(const std::string& url)
{
    // The address as it stands; one wider than the label is cut at its right edge.
    LblFileName->setText(QString::fromStdString(url));
    LblFileName->repaint();
}

void TLoadFileForm::LoaderFinished()
{
    FLoaderFinished = true;
    if (!isVisible()) return;
    PaintProgress(); // the last report, delivered just before the finish
    done(QDialog::Rejected);
}

void TLoadFileForm::showEvent(QShowEvent* event)
{
    T_BaseForm::showEvent(event);
    if (FLoaderFinished) {
        QMetaObject::invokeMethod(
            this, [this] { done(QDialog::Rejected); }, Qt::QueuedConnection);
        return;
    }
    // The first frame at once: a load of the real dictionary is over in a frame or two.
    QTimer::singleShot(0, this, &TLoadFileForm::FrameTick);
    FFrameTimer->start();
}

void TLoadFileForm::hideEvent(QHideEvent* event)
{
    FFrameTimer->stop();
    T_BaseForm::hideEvent(event);
}

void TLoadFileForm::closeEvent(QCloseEvent* event)
{
    if (FLoaderFinished)
        T_BaseForm::closeEvent(event);
    else
        event->ignore();
}

namespace {

// The dialog watches the run: its events go to the dialog, and the wait is the dialog
// itself, shown modally until the loader's finish closes it.
class DialogObserver final : public LoadObserver {
public:
    explicit DialogObserver(TLoadFileForm& form) : LoadObserver(MainThreadHandOff()), FForm(form) {}

    void Started(TLoaderThread& loader) override { FForm.SetChildThread(&loader); }
    void Progress(std::int32_t total, std::int32_t position) override { FForm.UpdateProgress(total, position); }
    void Finished() override { FForm.LoaderFinished(); }
    void Wait(TLoaderThread&) override { FForm.exec(); }

private:
    TLoadFileForm& FForm;
};

// A local load watched without the dialog until it has lasted long enough to be seen:
// then the dialog comes up as it would have at the start, its clock counting from the
// start. A load over before that is never seen, nor is its dialog ever made.
class DelayedDialogObserver final : public LoadObserver {
public:
    explicit DelayedDialogObserver(std::string fileName) : LoadObserver(MainThreadHandOff()), FFileName(std::move(fileName)) {}

    void Started(TLoaderThread&) override { FBegan = GetTickCount(); }
    void Progress(std::int32_t total, std::int32_t position) override
    {
        if (FForm) FForm->UpdateProgress(total, position);
    }
    void Finished() override
    {
        if (FForm) FForm->LoaderFinished();
    }
    void Wait(TLoaderThread& loader) override
    {
        // Meanwhile the loader's messages and finish are served as under the dialog, and
        // no click reaches the window.
        bool due = false;
        MainThread().ServeUntil([&] { return loader.RunEnded() || due; }, {TLoadFileForm::ShowDelay, [&] { due = true; }});
        if (loader.RunEnded()) return;
        FForm = std::make_unique<TLoadFileForm>();
        FForm->LoadBegan(FBegan);
        FForm->ShowFileName(FFileName);
        FForm->SetChildThread(&loader);
        FForm->exec();
    }
    bool Aborted() const { return FForm && FForm->Aborted(); }

private:
    std::string FFileName;
    std::uint32_t FBegan = 0;
    std::unique_ptr<TLoadFileForm> FForm;
};

// A run that failed on its own, not by the user's Abort, says why once its dialog has
// closed: the dialog itself shows no messages.
bool Outcome(bool aborted, const LoadResult& result)
{
    if (result.succeeded || aborted) return result.succeeded;
    std::string failure;
    for (const std::string& message : result.messages)
        if (message.rfind("[  OK  ]", 0) != 0) failure += (failure.empty() ? "" : "\n") + message;
    ShowErrorBox(QString::fromUtf8(failure.empty() ? "The load failed" : failure));
    return false;
}

} // namespace

LoadResult RunUnderDialog(TLoadFileForm& form, TLoaderThread& loader)
{
    DialogObserver observer(form);
    return RunLoader(loader, observer);
}

bool LoadLocalFile(const std::string& FileName, RecordStore& List, std::unique_ptr<EarlyRead> early)
{
    if (early && early->FileName() != FileName) early.reset();
    // A read over already is taken as it stands: no loader, no hand-over to wait for.
    if (early && early->WaitEnded(std::chrono::milliseconds(0))) return Outcome(false, early->TakeResult(List));
    std::unique_ptr<TLoaderThread> thread;
    if (early)
        thread = std::make_unique<TEarlyLoaderThread>(std::move(early), List, MainThreadHandOff());
    else
        thread = std::make_unique<TLocalLoaderThread>(FileName, List, MainThreadHandOff());
    DelayedDialogObserver observer(FileName);
    const LoadResult result = RunLoader(*thread, observer);
    return Outcome(observer.Aborted(), result);
}

bool LoadNetFile(const std::string& Url, const std::string& UserAgent, TMemoryStream& Stream)
{
    TLoadFileForm form;
    form.ShowAddress(Url);
    TNetLoaderThread thread(Url, UserAgent, Stream, MainThreadHandOff());
    return Outcome(form.Aborted(), RunUnderDialog(form, thread));
}
