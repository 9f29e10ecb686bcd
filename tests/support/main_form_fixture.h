#pragma once
// The main window's tests' common ground: a program folder of the test's own (its
// dictionary and settings written there by the test), the message boxes answered and
// written down, and the window made as the application's main form, as far towards
// what a user sees as the test needs.

#include "gui/main_form.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/scoped_program.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <memory>

enum class FormShown {
    Hidden, ///< made and the main form, never shown
    Shown, ///< shown, as soon as it asked to be
    Exposed, ///< shown and painted on the screen
    Active, ///< exposed, active and the keyword box focused, as a user finds it
};

/// Destroys the window, and then no window is the application's main form.
struct MainFormEnd {
    void operator()(TMainForm* form) const;
};
using MainFormPointer = std::unique_ptr<TMainForm, MainFormEnd>;

/// The window over what the program's folder holds, the application's main form for
/// its life; a window that does not become what shown asks fails the test.
MainFormPointer OpenMainForm(FormShown shown = FormShown::Shown);

class MainFormFixture : public ::testing::Test {
protected:
    TempDir dir;
    ScopedProgram program{(dir.Path() / "Quillmere").string()};
    MessageBoxRecorder boxes;
};
