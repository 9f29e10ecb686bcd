// DOWNLOAD end to end: from LOAD's question at a first start without a dictionary,
// through the download from a server on 127.0.0.1, to the saved archive, the notice
// and the opened folder; and the archive kept whole when anything goes wrong.
#include "gui/main_form.h"

#include "core/app/app_files.h"
#include "core/app/dictionary_texts.h"
#include "core/app/settings.h"
#include "gui/ansi_text.h"
#include "gui/application.h"
#include "tests/gui/desktop_recorder.h"
#include "tests/support/http_test_server.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/scoped_program.h"
#include "tests/support/temp_dir.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

const std::string Archive = std::string("PK\x03\x04", 4) + std::string(50000, 'z');

class DownloadCommandTest : public ::testing::Test {
protected:
    // A first start without a dictionary whose download question is answered Yes.
    std::unique_ptr<TMainForm> StartAnsweringYes(const std::string& url)
    {
        dir.Write("Quillmere.ini", "[download]\nEdictUrl=" + url + "\n");
        boxes.answers = {QMessageBox::Yes};
        return std::make_unique<TMainForm>();
    }
    std::vector<QString> BoxTexts() const
    {
        std::vector<QString> texts;
        for (const auto& box : boxes.shown) texts.push_back(box.text);
        return texts;
    }

    TempDir dir;
    ScopedProgram program{(dir.Path() / "Quillmere").string()};
    MessageBoxRecorder boxes;
    DesktopRecorder desktop;
};

TEST_F(DownloadCommandTest, FirstStartDownloadsSavesNotifiesAndOpensTheFolder)
{
    HttpTestServer server([](const HttpRequest&) { return HttpResponse{.body = Archive}; });
    bool mainShown = true;
    boxes.whileShown = [&] {
        mainShown = false;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "MainForm") mainShown |= w->isVisible();
    };
    auto form = StartAnsweringYes(server.Url("/pub/nihongo/edict.zip"));
    EXPECT_EQ(dir.Read("edict.zip"), Archive);
    EXPECT_EQ(BoxTexts(),
        (std::vector<QString>{
            FromAnsi(DownloadQuestion()).replace("\r\n", "\n"), FromAnsi(UnpackNotice()).replace("\r\n", "\n")}));
    EXPECT_EQ(desktop.targets, QStringList{FromFileName(AppPath)});
    EXPECT_FALSE(mainShown) << "all of it before the main window is shown";
    EXPECT_EQ(form->Dictionary().Count(), 0u) << "nothing is unpacked or loaded";
    EXPECT_EQ(form->Download().Bytes(), Archive);
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].headers.at("user-agent"), "Quillmere20030113");
}

TEST_F(DownloadCommandTest, FailedDownloadsLeaveTheOldArchiveAndShowNothing)
{
    HttpTestServer server([](const HttpRequest&) { return HttpResponse{.status = 404, .body = "<html>gone</html>"}; });
    for (const std::string& url : {server.Url("/edict.zip"), HttpTestServer::RefusingUrl()}) {
        dir.Write("edict.zip", "the old archive");
        boxes.shown.clear();
        auto form = StartAnsweringYes(url);
        EXPECT_EQ(dir.Read("edict.zip"), "the old archive") << url;
        EXPECT_EQ(boxes.shown.size(), 1u) << url << ": the question only";
        EXPECT_TRUE(desktop.targets.isEmpty()) << url;
    }
}

TEST_F(DownloadCommandTest, RefusedSaveShowsTheErrorAndNeitherNoticeNorFolder)
{
    HttpTestServer server([](const HttpRequest&) { return HttpResponse{.body = Archive}; });
    const std::string archive = dir.Write("edict.zip", "the old archive");
    std::filesystem::permissions(archive, std::filesystem::perms::owner_read);
    auto form = StartAnsweringYes(server.Url());
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[1].title, ApplicationTitle());
    EXPECT_TRUE(boxes.shown[1].text.startsWith("Cannot create file \"" + QString::fromStdString(archive) + "\""))
        << boxes.shown[1].text.toStdString();
    EXPECT_EQ(dir.Read("edict.zip"), "the old archive");
    EXPECT_TRUE(desktop.targets.isEmpty());
    EXPECT_NE(form, nullptr) << "the main window opens all the same";
}

} // namespace
