/*
 * Swaps the RunMessageBox hook for one that records the box and returns an answer without showing
 * it, and puts the old hook back at the end.
 */
#include "tests/support/message_box_recorder.h"

#include "gui/message_boxes.h"

#include <QPushButton>

MessageBoxRecorder::MessageBoxRecorder() : FPrevious(RunMessageBox)
{
    RunMessageBox = [this](QMessageBox& box) {
        // A box may have no default or escape button; that is recorded as NoButton.
        const auto standard
            = [&](QAbstractButton* button) { return button ? box.standardButton(button) : QMessageBox::NoButton; };
        shown.push_back({box.windowTitle(), box.text(), box.standardButtons(), standard(box.defaultButton()),
            standard(box.escapeButton()), box.textFormat()});
        // Runs after the recording and before the answer is chosen, so it can inspect the box in
        // shown and still queue an answer.
        if (whileShown) whileShown();
        if (!answers.empty()) {
            const auto answer = answers.front();
            answers.pop_front();
            return static_cast<int>(answer);
        }
        return static_cast<int>(box.standardButtons() & QMessageBox::No ? QMessageBox::No : QMessageBox::Ok);
    };
}

MessageBoxRecorder::~MessageBoxRecorder() { RunMessageBox = FPrevious; }
