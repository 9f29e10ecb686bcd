// DOWNLOAD end to end: from LOAD's question at a first start without a dictionary,
// through the download from a server on 127.0.0.1, to the saved archive, the notice,
// and then either the dictionary unpacked and loaded or the opened folder; and the
// archive kept whole when anything goes wrong.
#include "gui/main_form.h"

#include "core/app/app_files.h"
#include "gui/application.h"
#include "gui/dictionary_texts.h"
#include "gui/file_names.h"
#include "tests/gui/desktop_recorder.h"
#include "tests/support/http_test_server.h"
#include "tests/support/main_form_steps.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/scoped_program.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zip_archive.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// A zip archive as far as its first and last records go.
const std::string Archive
    = std::string("PK\x03\x04", 4) + std::string(50000, 'z') + std::string("PK\x05\x06", 4) + std::string(18, '\0');

// Sets up what the form reaches for while it is being constructed: a folder without a dictionary,
// a program path inside it, and recorders in place of message boxes and desktop. A test sets its
// server, settings and answers first, then creates the form, and checks what is left in the folder
// and the recorders.
class DownloadCommandTest : public ::testing::Test {
protected:
    // A first start without a dictionary whose download question is answered Yes.
    std::unique_ptr<TMainForm> StartAnsweringYes(const std::string& url)
    {
        // The archive's name is not set here, so the download is saved under the default,
        // edict.zip.
        dir.Write("Quillmere.ini", "[download]\nEdictUrl=" + url + "\n");
        // One answer, for the download question. A test that wants the archive unpacked has to
        // queue its own answers for the boxes that follow.
        boxes.answers = {QMessageBox::Yes};
        // The constructor runs the whole download, boxes included, so a test can check the outcome
        // as soon as this returns.
        return std::make_unique<TMainForm>();
    }
    std::vector<QString> BoxTexts() const
    {
        std::vector<QString> texts;
        for (const auto& box : boxes.shown) texts.push_back(box.text);
        return texts;
    }

    // Declared first because the program path below is built from it; members are destroyed in
    // reverse order, so the folder also outlasts the others.
    TempDir dir;
    ScopedProgram program{(dir.Path() / "Quillmere").string()};
    MessageBoxRecorder boxes;
    // Takes the place of the desktop hand-off for the length of a test and puts the previous one
    // back afterwards, so no folder really opens.
    DesktopRecorder desktop;
};

// Two records, one of them Japanese, in the dictionary's EUC-JP.
const std::string Records = Euc("ねこ [猫] /(n) cat/\n") + "test /(n) a trial/\n";

QString UnpackQuestionHere()
{
    // The question shows the data folder without the last character of DataPath, which therefore
    // must not be empty.
    return UnpackQuestion(QStringLiteral("edict"), QStringLiteral("edict.zip"), FromFileName(DataPath).chopped(1));
}

TEST_F(DownloadCommandTest, FirstStartDownloadsSavesNotifiesAndOpensTheFolderWhenTheUnpackingIsDeclined)
{
    HttpTestServer server([](const HttpRequest&) { return HttpResponse{.body = Archive}; });
    // Starts as true so that the check below fails if no box comes up at all.
    bool mainShown = true;
    // Runs at each box and begins anew, so the value left at the end is the one seen at the last
    // box, the unpack question.
    boxes.whileShown = [&] {
        mainShown = false;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "MainForm") mainShown |= w->isVisible();
    };
    auto form = StartAnsweringYes(server.Url("/pub/nihongo/edict.zip"));
    EXPECT_EQ(dir.Read("edict.zip"), Archive);
    // Comparing the whole list fixes the order as well: question, notice after the save, then the
    // offer to unpack.
    EXPECT_EQ(BoxTexts(), (std::vector<QString>{DownloadQuestion(), UnpackNotice(), UnpackQuestionHere()}));
    EXPECT_EQ(desktop.targets, QStringList{FromFileName(AppPath)});
    EXPECT_FALSE(mainShown) << "all of it before the main window is shown";
    EXPECT_EQ(form->Dictionary().Count(), 0u) << "nothing is unpacked or loaded";
    EXPECT_EQ(form->Download().Bytes(), Archive);
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].headers.at("user-agent"), "Quillmere20030113");
}

TEST_F(DownloadCommandTest, YesUnpacksTheDictionaryBesideTheArchiveAndLoadsIt)
{
    // README comes before edict, so the dictionary has to be found by its name and not by its
    // place in the archive.
    const std::string archive = ZipArchive({{"README", "read me"}, {"edict", Records}});
    HttpTestServer server([&](const HttpRequest&) { return HttpResponse{.body = archive}; });
    dir.Write("Quillmere.ini", "[download]\nEdictUrl=" + server.Url() + "\n");
    // Answers are used in the order the boxes come: the download question, the notice, the unpack
    // question. The helper queues only the first, so this test writes its settings itself.
    boxes.answers = {QMessageBox::Yes, QMessageBox::Ok, QMessageBox::Yes};
    auto form = std::make_unique<TMainForm>();
    EXPECT_EQ(BoxTexts(), (std::vector<QString>{DownloadQuestion(), UnpackNotice(), UnpackQuestionHere()}));
    EXPECT_EQ(dir.Read("edict.zip"), archive) << "the archive stays";
    EXPECT_EQ(dir.Read("edict"), Records);
    EXPECT_EQ(form->Dictionary().Count(), 2u);
    EXPECT_TRUE(desktop.targets.isEmpty()) << "no folder to unpack by hand";
    EnterInKeywordBox(*form, QStringLiteral("猫"));
    // This dictionary has no header line, so its first entry is record 0.
    EXPECT_EQ(MemoLines(*form)[0], "[000000] ねこ [猫] /(n) cat/");
}

TEST_F(DownloadCommandTest, AnArchiveWithoutAGoodDictionaryIsKeptAndSaysWhy)
{
    const struct {
        const char* name;
        std::string archive;
        const char* said;
    } cases[] = {
        {"a broken entry", ZipWithBrokenEntry("edict", Records), "Cannot unpack edict.zip: edict in it is broken"},
        {"no entry of that name", ZipArchive({{"enamdict", Records}}), "Cannot unpack edict.zip: it holds no file named edict"},
    };
    for (const auto& c : cases) {
        HttpTestServer server([&](const HttpRequest&) { return HttpResponse{.body = c.archive}; });
        dir.Write("Quillmere.ini", "[download]\nEdictUrl=" + server.Url() + "\n");
        // The cases share one fixture, so what the case before left in the recorders is cleared.
        // Otherwise the count of four boxes would grow with every case.
        boxes.shown.clear();
        desktop.targets.clear();
        boxes.answers = {QMessageBox::Yes, QMessageBox::Ok, QMessageBox::Yes};
        auto form = std::make_unique<TMainForm>();
        EXPECT_EQ(dir.Read("edict.zip"), c.archive) << c.name;
        // A failed unpacking must not leave a partial dictionary. The next case depends on this
        // too, since a file named edict would keep the download question from coming up.
        EXPECT_FALSE(std::filesystem::exists(dir.Path() / "edict")) << c.name;
        // The download question, the notice, the unpack question and then the failure, which is
        // why index 3 is read below.
        ASSERT_EQ(boxes.shown.size(), 4u) << c.name;
        EXPECT_EQ(boxes.shown[3].title, ApplicationTitle()) << c.name;
        EXPECT_TRUE(boxes.shown[3].text.startsWith(c.said)) << c.name << ": " << boxes.shown[3].text.toStdString();
        EXPECT_EQ(desktop.targets, QStringList{FromFileName(AppPath)}) << c.name << ": left to the user, in the folder";
        EXPECT_EQ(form->Dictionary().Count(), 0u) << c.name;
    }
}

TEST_F(DownloadCommandTest, AFolderTheDesktopCannotOpenIsSaidWithTheReason)
{
    HttpTestServer server([](const HttpRequest&) { return HttpResponse{.body = Archive}; });
    // The recorder notes the folder as handed over and then reports this reason through the
    // callback, unlike its fail flag, which throws at once.
    desktop.failLater = QStringLiteral("xdg-open: no method available for opening '/somewhere'");
    auto form = StartAnsweringYes(server.Url());
    ASSERT_EQ(boxes.shown.size(), 4u);
    EXPECT_EQ(boxes.shown[3].title, ApplicationTitle());
    EXPECT_EQ(boxes.shown[3].text,
        "The folder " + FromFileName(AppPath) + " could not be opened.\nxdg-open: no method available for opening '/somewhere'");
}

TEST_F(DownloadCommandTest, FailedDownloadsLeaveTheOldArchiveAndSayWhy)
{
    HttpTestServer server([](const HttpRequest& request) {
        if (request.path == "/login") return HttpResponse{.body = "<html>please log in</html>"};
        // Archive is 50026 bytes long, so the first 20000 begin with the signature of a zip but
        // lack the record that ends one. The login page lacks both.
        if (request.path == "/cut") return HttpResponse{.body = Archive.substr(0, 20000)};
        return HttpResponse{.status = 404, .body = "<html>gone</html>"};
    });
    const struct {
        const char* name;
        std::string url;
        const char* shown;
    } cases[] = {
        {"not found", server.Url("/edict.zip"), "[FAILED] HttpQueryInfo(STATUS) 404"},
        {"nobody listening", HttpTestServer::RefusingUrl(), "[FAILED] InternetOpenUrl(SERVICE) "},
        {"a page instead of the archive", server.Url("/login"), "[FAILED] The download for edict.zip is no whole zip archive"},
        {"an archive cut short", server.Url("/cut"), "[FAILED] The download for edict.zip is no whole zip archive"},
    };
    for (const auto& c : cases) {
        // Written anew for each case, so that an archive damaged in one case cannot hide what
        // happens in the next.
        dir.Write("edict.zip", "the old archive");
        boxes.shown.clear();
        auto form = StartAnsweringYes(c.url);
        EXPECT_EQ(dir.Read("edict.zip"), "the old archive") << c.name;
        ASSERT_EQ(boxes.shown.size(), 2u) << c.name << ": the question, then the failure";
        EXPECT_EQ(boxes.shown[1].title, ApplicationTitle());
        // Only the beginning is compared, as the refused connection's message goes on after the
        // text given here.
        EXPECT_TRUE(boxes.shown[1].text.startsWith(c.shown)) << c.name << ": " << boxes.shown[1].text.toStdString();
        EXPECT_TRUE(desktop.targets.isEmpty()) << c.name;
    }
}

TEST_F(DownloadCommandTest, AbortedDownloadsShowNothing)
{
    // The stall is set at 2000, far below the archive's 50026 bytes, so the download cannot
    // complete and its dialog is still open when the timer fires.
    HttpTestServer server([](const HttpRequest&) { return HttpResponse{.body = Archive, .stallAfter = 2000}; });
    // Set before the form is created, because the constructor does not return while the download
    // runs. The timer fires in the event loop of the dialog, which is then the active modal
    // widget.
    QTimer::singleShot(300, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            if (auto* abort = dialog->findChild<QPushButton*>("BtnAbort")) abort->click();
    });
    dir.Write("edict.zip", "the old archive");
    auto form = StartAnsweringYes(server.Url());
    EXPECT_EQ(dir.Read("edict.zip"), "the old archive");
    EXPECT_EQ(boxes.shown.size(), 1u) << "the question only";
}

TEST_F(DownloadCommandTest, AnArchiveNameThatIsTheProgramIsRefused)
{
    HttpTestServer server([](const HttpRequest&) { return HttpResponse{.body = Archive}; });
    dir.Write("Quillmere", "the program");
    // EdictZip replaces the default archive name with the program's own file name, in the same
    // folder, so saving the download would overwrite the program.
    dir.Write("Quillmere.ini", "[download]\nEdictUrl=" + server.Url() + "\nEdictZip=Quillmere\n");
    boxes.answers = {QMessageBox::Yes};
    auto form = std::make_unique<TMainForm>();
    EXPECT_EQ(dir.Read("Quillmere"), "the program");
    // The question and then the refusal; no unpack notice follows.
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_TRUE(boxes.shown[1].text.contains("the program's own")) << boxes.shown[1].text.toStdString();
}

TEST_F(DownloadCommandTest, RefusedSaveShowsTheErrorAndNeitherNoticeNorFolder)
{
    HttpTestServer server([](const HttpRequest&) { return HttpResponse{.body = Archive}; });
    const std::string archive = dir.Write("edict.zip", "the old archive");
    // Leaves only the owner's right to read: opening the archive for writing fails, while the
    // check below can still read it. This needs a user bound by file permissions, which root is
    // not.
    std::filesystem::permissions(archive, std::filesystem::perms::owner_read);
    auto form = StartAnsweringYes(server.Url());
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[1].title, ApplicationTitle());
    // The message quotes the full path, which dir.Write returned when it made the file.
    EXPECT_TRUE(boxes.shown[1].text.startsWith("Cannot create file \"" + QString::fromStdString(archive) + "\""))
        << boxes.shown[1].text.toStdString();
    EXPECT_EQ(dir.Read("edict.zip"), "the old archive");
    EXPECT_TRUE(desktop.targets.isEmpty());
    EXPECT_NE(form, nullptr) << "the main window opens all the same";
}

} // namespace
