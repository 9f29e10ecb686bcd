// The yardstick of the window's start-up: an empty Qt Widgets window with what the
// main window shows (an editable combo box and a text box) in a Japanese font, and
// nothing else. Its title ends as the main window's does, so the start-up benchmark
// sees it mapped the same way.
#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("empty-MainForm"));
    window.setFont(QFont(QStringLiteral("IPAGothic")));
    auto* layout = new QVBoxLayout(&window);
    auto* combo = new QComboBox(&window);
    combo->setEditable(true);
    layout->addWidget(combo);
    layout->addWidget(new QPlainTextEdit(&window), 1);
    window.resize(287, 336);
    window.show();
    return app.exec();
}
