#pragma once
// The modal dialog in front of the program while a loader works: what is loaded, a
// gauge, elapsed and remaining time, sizes and speed, Pause and Abort. It shows the
// loader's published progress once a frame, and only the loader's finish closes it.

#include "core/dictionary/record_store.h"
#include "core/loading/early_read.h"
#include "core/loading/load_dictionary.h"
#include "core/loading/loader_thread.h"
#include "core/os/memory_stream.h"
#include "gui/base_form.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QLabel;
class QPushButton;
class QTimer;
class TGauge;

class TLoadFileForm final : public T_BaseForm {
    Q_OBJECT

public:
    explicit TLoadFileForm(QWidget* parent = nullptr);
    ~TLoadFileForm() override;

    /// The thread that Pause and Abort act on, and whose progress the dialog shows
    /// every frame while it is up; its owner frees it.
    void SetChildThread(TLoaderThread* thread) { FChildThread = thread; }
    /// Shows the file loaded (a file system name), shortened to fit the label.
    void ShowFileName(const std::string& fileName);
    /// Shows the address downloaded (UTF-8 text).
    void ShowAddress(const std::string& url);
    /// The loader's OnProgress.
    void UpdateProgress(std::int32_t Total, std::int32_t Position);
    /// The loader's OnFinish: paints the last report and closes the dialog, also when
    /// it comes before the dialog is up.
    void LoaderFinished();
    /// Whether the user pressed Abort.
    bool Aborted() const { return FAborted; }
    /// For a dialog shown once its load is under way: the tick count the load began
    /// at, from which the elapsed time counts instead of the first report's.
    void LoadBegan(std::uint32_t tick) { FBegan = tick; }

    /// How long a local load runs before its dialog comes up: one that ends sooner is
    /// never seen, and the dialog would only flash.
    static constexpr std::chrono::milliseconds ShowDelay{500};

    /// The millisecond tick count; tests put a clock of their own here.
    std::function<std::uint32_t()> TickCount;

protected:
    void FormCreate() override;
    void FormKeyDown(int& Key, Qt::KeyboardModifiers Shift) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    TGauge* Gauge;
    QLabel* LblFileName;
    QLabel* LblTime01;
    QLabel* ImgIcon;
    QLabel* LblSize01;
    QLabel* LblSpeed;
    QLabel* LblTime02;
    QLabel* LblSize02;
    QPushButton* BtnAbort;
    QPushButton* BtnPause;

    void BtnAbortClick();
    void BtnPauseClick();
    /// Shows the progress published since the last frame.
    void FrameTick();
    void PaintProgress();

    QTimer* FFrameTimer;
    std::uint32_t FStartTick = 0;
    std::optional<std::uint32_t> FBegan;
    TLoaderThread* FChildThread = nullptr;
    bool FLoaderFinished = false;
    bool FAborted = false;
};

/// Runs a suspended loader under form, shown modally until the loader's finish closes
/// it: the progress painted every frame, the messages kept in order.
LoadResult RunUnderDialog(TLoadFileForm& form, TLoaderThread& loader);
/// Reads the text file FileName into List, under the dialog once the load has lasted
/// ShowDelay; returns whether the whole file was read. A failure that was not the
/// user's Abort is shown afterwards. An early read of the same file is followed
/// instead of reading the file again.
bool LoadLocalFile(const std::string& FileName, RecordStore& List, std::unique_ptr<EarlyRead> early = nullptr);
/// Downloads Url (UTF-8 text) into Stream under the dialog; returns whether the
/// whole body arrived. A failure that was not the user's Abort is shown afterwards.
bool LoadNetFile(const std::string& Url, const std::string& UserAgent, TMemoryStream& Stream);
