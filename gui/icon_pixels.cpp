// A build step: the window icon's PNGs decoded once, while building, into a C++ source
// of their pixels (ARGB32, this machine's byte order), so that no start of the window
// looks for an image reader and inflates four PNGs before the first paint.
// Usage: quillmere-icon-pixels OUTPUT.cpp PNG...  (each PNG square, named ...-SIZE.png)
#include <QImage>

#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: quillmere-icon-pixels OUTPUT.cpp PNG...\n");
        return 2;
    }
    std::string source = "// Made by quillmere-icon-pixels from the window icon's PNGs; not to be edited.\n"
                         "#include \"gui/window_icon.h\"\n\nnamespace {\n";
    std::string table = "} // namespace\n\nconst WindowIconImage WindowIconImages[] = {\n";
    for (int index = 2; index < argc; ++index) {
        const QImage image = QImage(QString::fromLocal8Bit(argv[index])).convertToFormat(QImage::Format_ARGB32);
        if (image.isNull() || image.width() != image.height()) {
            std::fprintf(stderr, "quillmere-icon-pixels: %s is no square image\n", argv[index]);
            return 1;
        }
        const std::string name = "Pixels" + std::to_string(index - 2);
        source += "alignas(4) const unsigned char " + name + "[] = {";
        const uchar* bytes = image.constBits();
        for (qsizetype at = 0; at < image.sizeInBytes(); ++at)
            source += (at % 24 == 0 ? "\n    " : " ") + std::to_string(bytes[at]) + ",";
        source += "\n};\n";
        table += "    {" + std::to_string(image.width()) + ", " + name + "},\n";
    }
    source += table + "};\nconst int WindowIconImageCount = " + std::to_string(argc - 2) + ";\n";
    std::ofstream(argv[1], std::ios::binary) << source;
    return 0;
}
