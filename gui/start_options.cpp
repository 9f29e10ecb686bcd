#include "gui/start_options.h"

#include <cstring>
#include <iterator>
#include <stdexcept>
#include <string>

namespace {

// A selection pasted by a shortcut is a word or a sentence: past this, the input is no
// keyword (a whole file piped in by mistake) and is refused rather than read on.
constexpr std::size_t MostInputBytes = 1 << 20;

QString ReadInput(std::istream& input)
{
    std::string text;
    char buffer[4096];
    while (input.read(buffer, sizeof buffer) || input.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(input.gcount()));
        if (text.size() > MostInputBytes) throw std::invalid_argument("--lookup -: the input is larger than 1 MiB");
    }
    if (text.ends_with('\n')) text.pop_back();
    if (text.ends_with('\r')) text.pop_back();
    QString decoded = QString::fromUtf8(text);
    if (decoded.toUtf8() != QByteArray::fromStdString(text))
        throw std::invalid_argument("--lookup -: the input is no UTF-8 text");
    return decoded;
}

} // namespace

StartOptions TakeStartOptions(int& argc, char** argv, std::istream& input)
{
    StartOptions options;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--lookup") != 0) {
            argv[kept++] = argv[i];
            continue;
        }
        if (i + 1 >= argc) throw std::invalid_argument("--lookup needs the text to look up, or - to read it from standard input");
        const char* text = argv[++i];
        options.lookup = std::strcmp(text, "-") == 0 ? ReadInput(input) : QString::fromLocal8Bit(text);
    }
    argc = kept;
    argv[argc] = nullptr;
    return options;
}
