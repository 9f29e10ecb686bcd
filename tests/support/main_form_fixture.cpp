/*
 * Makes the main window, registers it and takes it through showing, exposure and activation one
 * stage at a time, returning at the stage the test asked for.
 */
#include "tests/support/main_form_fixture.h"

#include "gui/application.h"
#include "tests/support/children.h"

#include <QComboBox>
#include <QTest>

void MainFormEnd::operator()(TMainForm* form) const
{
    delete form;
    SetApplicationMainForm(nullptr);
}

MainFormPointer OpenMainForm(FormShown shown)
{
    MainFormPointer form(new TMainForm);
    SetApplicationMainForm(form.get());
    if (shown == FormShown::Hidden) return form;
    form->show();
    if (shown == FormShown::Shown) return form;
    // EXPECT records a failed wait and goes on, so the caller still receives a form.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    if (shown == FormShown::Exposed) return form;
    form->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(form.get())) << "the keys reach an active window";
    Child<QComboBox>(*form, "ComboKeyWord")->setFocus();
    return form;
}
